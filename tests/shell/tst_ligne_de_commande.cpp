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
// Starts the real executable as a child process and judges it from outside, by its two outputs,
// its exit status and its entries under /proc. One set of cases covers runs that end by
// themselves; the others start a run that stays open on a simulated screen, wait for what it does,
// then kill it. This enum picks the display the child will see, and Environnement turns it into
// environment variables. The longer runs go through Lancer, which must come before any reading of
// /proc because the readers need the child's process id.
enum class Ecran { Aucun, Injoignable, HorsEcran };

QProcessEnvironment Environnement(Ecran ecran)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The rest of the environment is inherited, but these three would let the desktop running the
    // tests decide which screen the child finds. With them gone, Aucun needs no branch of its own
    // below.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    if (ecran == Ecran::Injoignable)
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":9917")); // no X server there
    else if (ecran == Ecran::HorsEcran)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// The messages hold accents, « » and …, so the bytes must be decoded as UTF-8 before they are
// compared with the patterns.
QString Texte(const QByteArray &octets)
{
    return QString::fromUtf8(octets);
}
} // namespace

// Lets the enum travel through a QtTest data column and QFETCH. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Ecran)

class TstLigneDeCommande : public QObject {
    Q_OBJECT
private slots:
    // Each case ends by itself: a question is answered, a bad argument or a missing screen refused.
    void answersAndRefusals_data()
    {
        // Each row streams its five values in the order of these columns. The last two are regular
        // expressions: an empty pattern would match any output, so silence is written ^$.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Ecran>("ecran");
        QTest::addColumn<int>("statut");
        QTest::addColumn<QString>("sortie");  // pattern of the standard output
        QTest::addColumn<QString>("erreurs"); // pattern of the error output

        // The dot does not match a line break, so each (.*\n)* skips whole lines: the three
        // options must each begin a line, in this order, with other lines allowed between and
        // after them.
        const QString aide = QStringLiteral("^Utilisation : genolys \\[OPTION\\]…\n(.*\n)*  --videoprojecteur .*\n"
                                            "(.*\n)*  --agrandissement=F .*\n(.*\n)*  --version .*\n");
        // GPL has to be on the second line, since the dot cannot cross into a third.
        const QString version = QStringLiteral("^genolys [0-9]+\\.[0-9]+\n.*GPL");
        // What replaces %1 becomes part of a pattern, so callers escape its special characters.
        // The closing \n$ makes further text after the message fail the match.
        const QString inconnu = QStringLiteral("^genolys : argument inconnu « %1 » ; les options : genolys --help\n$");
        const QString injoignable = QStringLiteral("^genolys : impossible de joindre l'écran « %1 » \\(%2\\) ; .*\n$");

        QTest::newRow("help, no screen") << QStringList{"--help"} << Ecran::Aucun << 0 << aide << "^$";
        // The status stays 0 although DISPLAY leads nowhere: help has to be answered without
        // needing the screen.
        QTest::newRow("help, over SSH to an unreachable screen")
            << QStringList{"--help"} << Ecran::Injoignable << 0 << aide << "^$";
        QTest::newRow("help in French words too") << QStringList{"--aide"} << Ecran::Aucun << 0 << aide << "^$";
        // The bad value comes first and is still not reported: 9 is above the limit of 8, yet the
        // request for help wins.
        QTest::newRow("help before a bad value")
            << QStringList{"--agrandissement=9", "--help"} << Ecran::Aucun << 0 << aide << "^$";
        QTest::newRow("version, no screen") << QStringList{"--version"} << Ecran::Aucun << 0 << version << "^$";
        QTest::newRow("version, unreachable screen")
            << QStringList{"--version"} << Ecran::Injoignable << 0 << version << "^$";

        // This word begins with the valid --aide, so recognising options by their beginning would
        // wrongly print the help.
        QTest::newRow("unknown option, no screen")
            << QStringList{"--aide-moi"} << Ecran::Aucun << 2 << "^$" << inconnu.arg("--aide-moi");
        // The valid option before it is passed over, and the message names only the faulty
        // argument.
        QTest::newRow("unknown option, with a screen")
            << QStringList{"--videoprojecteur", "-zoom"} << Ecran::HorsEcran << 2 << "^$" << inconnu.arg("-zoom");
        // Fusion belongs to -style and must not be taken for a stray word; only the third argument
        // is refused.
        QTest::newRow("a word after Qt's option and its value")
            << QStringList{"-style", "Fusion", "mot"} << Ecran::HorsEcran << 2 << "^$" << inconnu.arg("mot");
        // ESC ] 0 ; titre BEL would change a terminal's title. Each of the two control characters
        // comes back as a question mark, giving ?]0;titre?, and the pattern escapes ? and ].
        QTest::newRow("control characters not sent to the terminal")
            << QStringList{"\x1b]0;titre\x07"} << Ecran::Aucun << 2 << "^$" << inconnu.arg("\\?\\]0;titre\\?");
        const QString manque = QStringLiteral("^genolys : il manque la valeur de --agrandissement : écrivez-la après "
                                             "un signe égal, sans espace, par exemple --agrandissement=%1\n$");
        QTest::newRow("factor without its value") << QStringList{"--agrandissement"} << Ecran::Aucun << 2 << "^$"
                                                  << manque.arg("1,5");
        // The suggestion repeats the value that was typed, 1.5 with its dot, where the case above
        // falls back on 1,5.
        QTest::newRow("factor with its value after a space")
            << QStringList{"--agrandissement", "1.5"} << Ecran::Aucun << 2 << "^$" << manque.arg("1\\.5");
        // Status 2 although there is no screen either: the argument is judged before the screen is
        // looked for. The list must include offscreen, which the other tests rely on.
        QTest::newRow("a platform not installed, no screen")
            << QStringList{"-platform", "nosuchplugin"} << Ecran::Aucun << 2 << "^$"
            << "^genolys : plateforme « nosuchplugin » refusée \\(option -platform\\) : elle n'est pas installée ; "
               "celles qui le sont : .*offscreen.*\n$";
        // Two dashes work like one, and the option is still refused when QT_QPA_PLATFORM names a
        // usable platform.
        QTest::newRow("a platform not installed, with a screen")
            << QStringList{"--platform", "nosuchplugin"} << Ecran::HorsEcran << 2 << "^$"
            << "^genolys : plateforme .*\n$";
        // /dev/zero has no end, so a program that tried to read the whole sheet would not finish;
        // the refusal must come before the reading.
        QTest::newRow("a style sheet")
            << QStringList{"-stylesheet", "/dev/zero"} << Ecran::HorsEcran << 2 << "^$"
            << "^genolys : option « -stylesheet » refusée : Genolys n'en a pas besoin ; les options : "
               "genolys --help\n$";
        QTest::newRow("a style sheet after =") << QStringList{"-stylesheet=/dev/zero"} << Ecran::HorsEcran << 2 << "^$"
                                               << "^genolys : option « -stylesheet=/dev/zero » refusée : .*\n$";
        QTest::newRow("bad factor, no screen")
            << QStringList{"--agrandissement=0"} << Ecran::Aucun << 2 << "^$"
            << "^genolys : agrandissement refusé « 0 » : il faut un nombre de 1 à 8, par exemple "
               "--agrandissement=1,5\n$";

        // From here on the status is 1, for a screen that cannot be had, where a refused argument
        // gives 2.
        QTest::newRow("no screen: the installed command")
            << QStringList{} << Ecran::Aucun << 1 << "^$"
            << "^genolys : aucun écran trouvé \\(ni variable DISPLAY, ni option -display\\) ; sur une machine "
               "sans écran, lancez : xvfb-run -s '-screen 0 1024x768x24' genolys\n$";
        QTest::newRow("the display of -display, DISPLAY unset")
            << QStringList{"-display", ":9918"} << Ecran::Aucun << 1 << "^$" << injoignable.arg(":9918", "option -display");
        // Both routes are set, to different displays: seeing :9918 and not :9917 in the message
        // proves that the option wins.
        QTest::newRow("-display before DISPLAY")
            << QStringList{"--display", ":9918"} << Ecran::Injoignable << 1 << "^$"
            << injoignable.arg(":9918", "option -display");
        // The number must stay the one that Environnement puts in DISPLAY.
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
        // The arguments go to the program as a list, with no shell between, so the control
        // characters arrive unchanged.
        programme.start(QStringLiteral(GENOLYS_PROGRAM), arguments);
        // A program that opened its window instead of answering would stay running and fail here
        // after a minute.
        QVERIFY(programme.waitForFinished(60000));
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
        const QString out = Texte(programme.readAllStandardOutput());
        const QString err = Texte(programme.readAllStandardError());
        QVERIFY2(QRegularExpression(sortie).match(out).hasMatch(), qPrintable(out));
        QVERIFY2(QRegularExpression(erreurs).match(err).hasMatch(), qPrintable(err));
        // Compared after the texts, so that a wrong answer first shows what the program printed.
        QCOMPARE(programme.exitCode(), statut);
    }

    // The projector's factor, a factor asked for and Qt's own variable are bounded by the biggest
    // window, measured at the first start, unscaled: the program starts itself again at the bound, in
    // the same process, keeping its name (an administrator's script looks for it: pgrep -x genolys
    // reads /proc/PID/comm); a factor brought down says so, naming the screen as it is.
    void restartsAtTheBound_data()
    {
        QTest::addColumn<QSize>("ecran");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("variable"); // QT_SCALE_FACTOR; empty: unset
        QTest::addColumn<double>("minimum");   // every window fits above it
        QTest::addColumn<double>("maximum");   // the tallest window (486 pixels) would not fit above
        QTest::addColumn<QString>("erreurs");
        // The factors in these messages carry a decimal comma, unlike the restart argument, which
        // has a dot.
        const QString borne = QStringLiteral("^genolys : %1 ramené à %2 : au-delà, les fenêtres ne "
                                             "tiennent pas sur l'écran \\(%3\\)\n$");
        const QStringList projecteur{"--videoprojecteur"}, huit{"--agrandissement=8"};
        // At 2 on 1920 x 1080, the translation strip's letters (6 pixels) are 12 pixels high.
        QTest::newRow("projector, 1920x1080") << QSize(1920, 1080) << projecteur << "" << 2.0 << 1080 / 486.0 << "^$";
        // 768 / 486 is about 1.58, so the factor must fall between 1.41 and 1.58. The projector's
        // factor is brought down in silence, unlike one asked for by number.
        QTest::newRow("projector, 1366x768") << QSize(1366, 768) << projecteur << "" << 1.41 << 768 / 486.0 << "^$";
        // The variable's 3 is neither used nor mentioned: the projector option takes its place.
        QTest::newRow("projector, not Qt's variable") << QSize(1366, 768) << projecteur << "3" << 1.41 << 768 / 486.0
                                                      << "^$";
        QTest::newRow("8 on 1920x1080") << QSize(1920, 1080) << huit << "" << 2.0 << 1080 / 486.0
                                        << borne.arg("agrandissement 8", "2,[0-9]+", "1920 × 1080");
        QTest::newRow("8 on 1024x768") << QSize(1024, 768) << huit << "" << 1.25 << 768 / 486.0
                                       << borne.arg("agrandissement 8", "1,[0-9]+", "1024 × 768");
        // Seen at 1.5, 1024 x 768 is 683 x 512 logical pixels, which may stand for 1025 x 768: the
        // bound is found unscaled, and the screen named as it is.
        QTest::newRow("1.5 on 1024x768") << QSize(1024, 768) << QStringList{"--agrandissement=1,5"} << "" << 1.25
                                         << 1.49 << borne.arg("agrandissement 1,5", "1,4[0-9]+", "1024 × 768");
        QTest::newRow("Qt's variable 3 on 1024x768") << QSize(1024, 768) << QStringList{} << "3" << 1.25 << 768 / 486.0
                                                     << borne.arg("QT_SCALE_FACTOR=3", "1,[0-9]+", "1024 × 768");
        // Both limits are 1.5, so the factor must pass through unchanged, and a restart is
        // expected even though nothing is brought down.
        QTest::newRow("Qt's variable within the bound") << QSize(1920, 1080) << QStringList{} << "1.5" << 1.5 << 1.5
                                                        << "^$";
    }
    void restartsAtTheBound()
    {
        QFETCH(QSize, ecran);
        QFETCH(QStringList, options);
        QFETCH(QString, variable);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(QString, erreurs);
        // Declared before the process so that it is destroyed after it: on an early return the
        // child is stopped before its directory is removed.
        QTemporaryDir dossier;
        QProcess programme;
        Lancer(programme, dossier, ecran, options, variable);
        const double f = FacteurApresRedemarrage(programme);
        // A run that did not restart gives -1, which is below every minimum in the table.
        QVERIFY2(f >= minimum && f <= maximum, qPrintable(QString::number(f)));
        // The kernel sets this name anew whenever a process executes a program, so the restart
        // could change it. It is polled because the arguments may be visible before the name is
        // settled.
        QTRY_COMPARE_WITH_TIMEOUT(Lire(programme, "comm"), QStringLiteral("genolys\n"), 10000);
        programme.kill();
        programme.waitForFinished();
        // Read only once the process has ended, so that the text covers both the first start and
        // the restarted program; the silent rows depend on that.
        const QString err = Texte(programme.readAllStandardError());
        QVERIFY2(QRegularExpression(erreurs).match(err).hasMatch(), qPrintable(err));
    }

    // One bound, whatever the route: the projector, the option and Qt's variable bring the program to
    // the very same factor on the same screen.
    void everyRouteHasTheSameBound_data()
    {
        QTest::addColumn<QSize>("ecran");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1280x1024") << QSize(1280, 1024);
    }
    void everyRouteHasTheSameBound()
    {
        QFETCH(QSize, ecran);
        QList<double> facteurs;
        // The third route has no option at all and passes its 8 through QT_SCALE_FACTOR.
        const std::pair<QStringList, QString> routes[] = {
            {{"--videoprojecteur"}, ""}, {{"--agrandissement=8"}, ""}, {{}, "8"}};
        for (const auto &[options, variable] : routes) {
            QTemporaryDir dossier;
            QProcess programme;
            Lancer(programme, dossier, ecran, options, variable);
            // Three routes that did not restart would give three equal values, -1, but the wait
            // inside has then already marked the test as failed.
            facteurs << FacteurApresRedemarrage(programme);
            programme.kill();
            programme.waitForFinished();
        }
        QCOMPARE(facteurs[1], facteurs[0]);
        QCOMPARE(facteurs[2], facteurs[0]);
    }

    // A factor below 1 from Qt's variable is brought to 1, said in one French line: the program then
    // runs as designed, without starting again.
    void factorBelowOneBroughtToOne()
    {
        QTemporaryDir dossier;
        QProcess programme;
        Lancer(programme, dossier, QSize(1024, 768), {}, QStringLiteral("0.5"));
        QString err;
        // Each read empties the buffer and the message may come in pieces, so every retry adds
        // what is new to the text already received.
        QTRY_VERIFY_WITH_TIMEOUT((err += Texte(programme.readAllStandardError())).contains('\n'), 30000);
        QCOMPARE(err, QString::fromUtf8("genolys : QT_SCALE_FACTOR=0,5 ramené à 1 : en dessous de 1, les textes et "
                                        "les images du programme seraient trop petits et ses fenêtres coupées "
                                        "(écran 1024 × 768)\n"));
        QCOMPARE(programme.state(), QProcess::Running);
        // A restart would show the factor among the arguments; its absence proves that this is
        // still the first start.
        QVERIFY(!Lire(programme, "cmdline").contains(QStringLiteral("--agrandissement")));
        programme.kill();
        programme.waitForFinished();
    }

private:
    // The program on an offscreen screen of this size, with these options and QT_SCALE_FACTOR.
    static void Lancer(QProcess &programme, const QTemporaryDir &dossier, QSize ecran, const QStringList &options,
                       const QString &variable)
    {
        // A failed check here leaves only this helper: the test is marked as failed, but its
        // caller goes on.
        QVERIFY(dossier.isValid());
        QFile config(dossier.filePath(QStringLiteral("ecran.json")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // A device pixel ratio of 1 and equal DPI values keep the simulated screen from adding any
        // scaling of its own to the factor being measured.
        config.write(QStringLiteral(R"({"screens":[{"name":"s","x":0,"y":0,"width":%1,"height":%2,)"
                                    R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                         .arg(ecran.width())
                         .arg(ecran.height())
                         .toUtf8());
        // Closing writes the buffered text out before the child opens the file.
        config.close();
        QProcessEnvironment env = Environnement(Ecran::Aucun);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
        // Qt's log messages would land on the error output, where the tests expect the program's
        // own line or nothing.
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier.path());
        // A value inherited from the tester's session is dropped first; an empty argument then
        // means unset, not set to nothing.
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
        if (!variable.isEmpty())
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), variable);
        programme.setProcessEnvironment(env);
        programme.start(QStringLiteral(GENOLYS_PROGRAM), options);
        // Lire builds its path from the process id, which exists only once the program has
        // started.
        QVERIFY(programme.waitForStarted());
    }

    // In cmdline a null character ends each argument, the last included, so after the replacement
    // each one is followed by a space. A file that cannot be opened gives an empty string, which
    // polling callers treat as not ready yet.
    static QString Lire(const QProcess &programme, const char *nom)
    {
        QFile f(QStringLiteral("/proc/%1/").arg(programme.processId()) + QLatin1String(nom));
        return f.open(QIODevice::ReadOnly) ? Texte(f.readAll()).replace(QChar(0), QChar(' ')) : QString();
    }

    // The factor the program started itself again at, read from its arguments; -1 if it did not.
    static double FacteurApresRedemarrage(const QProcess &programme)
    {
        // The closing space demands a whole argument made of digits and dots. The 1,5 typed by a
        // user therefore does not match, while the 1.4… of the restart does.
        const QRegularExpression facteur(QStringLiteral("--agrandissement=([0-9.]+) "));
        // The macro returns without a value on failure, which a function returning a double does
        // not allow, hence the lambda. The typed --agrandissement=8 already fits the pattern at
        // the first start, so =8 is ruled out to wait for the restarted program.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(facteur.match(Lire(programme, "cmdline")).hasMatch()
                                           && !Lire(programme, "cmdline").contains(QStringLiteral("=8 ")),
                                       30000); }();
        const QRegularExpressionMatch lu = facteur.match(Lire(programme, "cmdline"));
        return lu.hasMatch() ? lu.captured(1).toDouble() : -1;
    }
};

// The test itself needs no display, only the event loop that the timed retries and QProcess use.
QTEST_GUILESS_MAIN(TstLigneDeCommande)
#include "tst_ligne_de_commande.moc"
