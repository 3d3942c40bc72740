// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed program as a teacher or an administrator runs it from a terminal: what it answers,
// on which output, with which status, with a screen, without one, or with one out of reach.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSize>
#include <QTest>

namespace {
enum class Ecran { Aucun, Injoignable, HorsEcran };

QProcessEnvironment Environnement(Ecran ecran)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    if (ecran == Ecran::Injoignable)
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":9917")); // no X server there
    else if (ecran == Ecran::HorsEcran)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

QString Texte(const QByteArray &octets)
{
    return QString::fromUtf8(octets);
}
} // namespace

Q_DECLARE_METATYPE(Ecran)

class TstLigneDeCommande : public QObject {
    Q_OBJECT
private slots:
    // Each case ends by itself: a question is answered, a bad argument or a missing screen refused.
    void answersAndRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Ecran>("ecran");
        QTest::addColumn<int>("statut");
        QTest::addColumn<QString>("sortie");  // pattern of the standard output
        QTest::addColumn<QString>("erreurs"); // pattern of the error output

        const QString aide = QStringLiteral("^Utilisation : genolys \\[OPTION\\]…\n(.*\n)*  --videoprojecteur .*\n"
                                            "(.*\n)*  --agrandissement=F .*\n(.*\n)*  --version .*\n");
        const QString version = QStringLiteral("^genolys [0-9]+\\.[0-9]+\n.*GPL");
        const QString inconnu = QStringLiteral("^genolys : argument inconnu « %1 » ; les options : genolys --help\n$");
        const QString injoignable = QStringLiteral("^genolys : impossible de joindre l'écran « %1 » \\(%2\\) ; .*\n$");

        QTest::newRow("help, no screen") << QStringList{"--help"} << Ecran::Aucun << 0 << aide << "^$";
        QTest::newRow("help, over SSH to an unreachable screen")
            << QStringList{"--help"} << Ecran::Injoignable << 0 << aide << "^$";
        QTest::newRow("help in French words too") << QStringList{"--aide"} << Ecran::Aucun << 0 << aide << "^$";
        QTest::newRow("help before a bad value")
            << QStringList{"--agrandissement=9", "--help"} << Ecran::Aucun << 0 << aide << "^$";
        QTest::newRow("version, no screen") << QStringList{"--version"} << Ecran::Aucun << 0 << version << "^$";
        QTest::newRow("version, unreachable screen")
            << QStringList{"--version"} << Ecran::Injoignable << 0 << version << "^$";

        QTest::newRow("unknown option, no screen")
            << QStringList{"--aide-moi"} << Ecran::Aucun << 2 << "^$" << inconnu.arg("--aide-moi");
        QTest::newRow("unknown option, with a screen")
            << QStringList{"--videoprojecteur", "-zoom"} << Ecran::HorsEcran << 2 << "^$" << inconnu.arg("-zoom");
        QTest::newRow("a word after Qt's option and its value")
            << QStringList{"-style", "Fusion", "mot"} << Ecran::HorsEcran << 2 << "^$" << inconnu.arg("mot");
        QTest::newRow("control characters not sent to the terminal")
            << QStringList{"\x1b]0;titre\x07"} << Ecran::Aucun << 2 << "^$" << inconnu.arg("\\?\\]0;titre\\?");
        QTest::newRow("bad factor, no screen")
            << QStringList{"--agrandissement=0"} << Ecran::Aucun << 2 << "^$"
            << "^genolys : agrandissement refusé « 0 » : il faut un nombre de 1 à 8, par exemple "
               "--agrandissement=1,5\n$";

        QTest::newRow("no screen: the installed command")
            << QStringList{} << Ecran::Aucun << 1 << "^$"
            << "^genolys : aucun écran trouvé \\(ni variable DISPLAY, ni option -display\\) ; sur une machine "
               "sans écran, lancez : xvfb-run -s '-screen 0 1024x768x24' genolys\n$";
        QTest::newRow("the display of -display, DISPLAY unset")
            << QStringList{"-display", ":9918"} << Ecran::Aucun << 1 << "^$" << injoignable.arg(":9918", "option -display");
        QTest::newRow("-display before DISPLAY")
            << QStringList{"--display", ":9918"} << Ecran::Injoignable << 1 << "^$"
            << injoignable.arg(":9918", "option -display");
        QTest::newRow("DISPLAY") << QStringList{} << Ecran::Injoignable << 1 << "^$"
                                 << injoignable.arg(":9917", "variable DISPLAY");
    }
    void answersAndRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Ecran, ecran);
        QFETCH(int, statut);
        QFETCH(QString, sortie);
        QFETCH(QString, erreurs);

        QProcess programme;
        programme.setProcessEnvironment(Environnement(ecran));
        programme.start(QStringLiteral(GENOLYS_PROGRAM), arguments);
        QVERIFY(programme.waitForFinished(60000));
        QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
        const QString out = Texte(programme.readAllStandardOutput());
        const QString err = Texte(programme.readAllStandardError());
        QVERIFY2(QRegularExpression(sortie).match(out).hasMatch(), qPrintable(out));
        QVERIFY2(QRegularExpression(erreurs).match(err).hasMatch(), qPrintable(err));
        QCOMPARE(programme.exitCode(), statut);
    }

    // The projector's factor and a factor asked for are bounded by the biggest window: the program
    // starts itself again at the bound, in the same process, keeping its name (an administrator's
    // script looks for it: pgrep -x genolys reads /proc/PID/comm); an option brought down says so.
    void restartsAtTheBound_data()
    {
        QTest::addColumn<QSize>("ecran");
        QTest::addColumn<QString>("option");
        QTest::addColumn<double>("minimum"); // every window fits above it
        QTest::addColumn<double>("maximum"); // the tallest window (486 pixels) would not fit above
        QTest::addColumn<QString>("erreurs");
        const QString borne = QStringLiteral("^genolys : agrandissement 8 ramené à %1 : au-delà, les fenêtres ne "
                                             "tiennent pas sur l'écran \\(%2\\)\n$");
        // At 2 on 1920 x 1080, the translation strip's letters (6 pixels) are 12 pixels high.
        QTest::newRow("projector, 1920x1080") << QSize(1920, 1080) << "--videoprojecteur" << 2.0 << 1080 / 486.0
                                              << "^$";
        QTest::newRow("projector, 1366x768") << QSize(1366, 768) << "--videoprojecteur" << 1.41 << 768 / 486.0
                                             << "^$";
        QTest::newRow("8 on 1920x1080") << QSize(1920, 1080) << "--agrandissement=8" << 2.0 << 1080 / 486.0
                                        << borne.arg("2,[0-9]+", "1920 × 1080");
        QTest::newRow("8 on 1024x768") << QSize(1024, 768) << "--agrandissement=8" << 1.25 << 768 / 486.0
                                       << borne.arg("1,[0-9]+", "1024 × 768");
    }
    void restartsAtTheBound()
    {
        QFETCH(QSize, ecran);
        QFETCH(QString, option);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(QString, erreurs);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        QFile config(dossier.filePath(QStringLiteral("ecran.json")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral(R"({"screens":[{"name":"s","x":0,"y":0,"width":%1,"height":%2,)"
                                    R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                         .arg(ecran.width())
                         .arg(ecran.height())
                         .toUtf8());
        config.close();

        QProcess programme;
        QProcessEnvironment env = Environnement(Ecran::Aucun);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier.path());
        programme.setProcessEnvironment(env);
        programme.start(QStringLiteral(GENOLYS_PROGRAM), {option});
        QVERIFY(programme.waitForStarted());
        const QString proc = QStringLiteral("/proc/%1/").arg(programme.processId());
        const auto lire = [&](const char *nom) {
            QFile f(proc + QLatin1String(nom));
            return f.open(QIODevice::ReadOnly) ? Texte(f.readAll()).replace(QChar(0), QChar(' ')) : QString();
        };
        const QRegularExpression facteur(QStringLiteral("--agrandissement=([0-9.]+) "));
        QTRY_VERIFY_WITH_TIMEOUT(facteur.match(lire("cmdline")).hasMatch() && !lire("cmdline").contains(option),
                                 30000);
        const double f = facteur.match(lire("cmdline")).captured(1).toDouble();
        QVERIFY2(f >= minimum && f <= maximum, qPrintable(QString::number(f)));
        QTRY_COMPARE_WITH_TIMEOUT(lire("comm"), QStringLiteral("genolys\n"), 10000);
        programme.kill();
        programme.waitForFinished();
        const QString err = Texte(programme.readAllStandardError());
        QVERIFY2(QRegularExpression(erreurs).match(err).hasMatch(), qPrintable(err));
    }
};

QTEST_GUILESS_MAIN(TstLigneDeCommande)
#include "tst_ligne_de_commande.moc"
