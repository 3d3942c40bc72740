// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed program as a teacher or an administrator runs it from a terminal: what it answers,
// on which output, with which status, with a screen, without one, or with one out of reach.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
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

    // A change of enlargement starts the program again in the same process: it keeps its name,
    // which an administrator's script looks for (pgrep -x genolys reads /proc/PID/comm).
    void nameKeptAfterRestart()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        QFile config(dossier.filePath(QStringLiteral("ecran.json")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // A 1920 x 1080 screen, where the projector's mode starts the program again, enlarged.
        config.write(R"({"screens":[{"name":"s","x":0,"y":0,"width":1920,"height":1080,)"
                     R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
        config.close();

        QProcess programme;
        QProcessEnvironment env = Environnement(Ecran::Aucun);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
        programme.setProcessEnvironment(env);
        programme.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        programme.start(QStringLiteral(GENOLYS_PROGRAM), {QStringLiteral("--videoprojecteur")});
        QVERIFY(programme.waitForStarted());
        const QString proc = QStringLiteral("/proc/%1/").arg(programme.processId());
        const auto lire = [&](const char *nom) {
            QFile f(proc + QLatin1String(nom));
            return f.open(QIODevice::ReadOnly) ? Texte(f.readAll()).replace(QChar(0), QChar(' ')) : QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(lire("cmdline").contains(QLatin1String("--agrandissement=1.40625")), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(lire("comm"), QStringLiteral("genolys\n"), 10000);
        programme.kill();
        programme.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TstLigneDeCommande)
#include "tst_ligne_de_commande.moc"
