// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/Noir.h"
#include "shell/agrandissement.h"
#include "shell/application.h"

#include <QtTest>

namespace ag = genolys::agrandissement;

Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(ag::Demande)
Q_DECLARE_METATYPE(ag::Options::Mode)

class TestAgrandissement : public QObject {
    Q_OBJECT

    struct Appel {
        double facteur;
        std::string arnm;
    };
    std::vector<Appel> appels;

private slots:
    // The screen's factor and the steps up to it, for the usual screens and projectors.
    void factorAndStepsFollowTheScreen_data()
    {
        QTest::addColumn<QSize>("ecran");
        QTest::addColumn<double>("actuel");
        QTest::addColumn<double>("facteur");
        QTest::addColumn<std::vector<double>>("paliers");
        QTest::newRow("1024x768") << QSize(1024, 768) << 1.0 << 1.0 << std::vector<double>{1};
        QTest::newRow("smaller: never below 1") << QSize(800, 600) << 1.0 << 1.0 << std::vector<double>{1};
        QTest::newRow("1366x768") << QSize(1366, 768) << 1.0 << 1.0 << std::vector<double>{1};
        QTest::newRow("1280x1024: the width decides") << QSize(1280, 1024) << 1.0 << 1.25 << std::vector<double>{1, 1.25};
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0 << 1.40625 << std::vector<double>{1, 1.25, 1.40625};
        QTest::newRow("1920x1079: one pixel short") << QSize(1920, 1079) << 1.0 << 1.375
                                                     << std::vector<double>{1, 1.25, 1.375};
        QTest::newRow("2048x1536: on a step") << QSize(2048, 1536) << 1.0 << 2.0
                                               << std::vector<double>{1, 1.25, 1.5, 1.75, 2};
        QTest::newRow("2560x1440") << QSize(2560, 1440) << 1.0 << 1.875
                                   << std::vector<double>{1, 1.25, 1.5, 1.75, 1.875};
        QTest::newRow("3840x2160") << QSize(3840, 2160) << 1.0 << 2.8125
                                   << std::vector<double>{1, 1.25, 1.5, 1.75, 2, 2.25, 2.5, 2.75, 2.8125};
        // Seen while enlarged: the logical size is the screen's divided by the factor, rounded.
        QTest::newRow("1920x1080 seen at 1.25") << QSize(1536, 864) << 1.25 << 1.40625
                                                << std::vector<double>{1, 1.25, 1.40625};
        QTest::newRow("1920x1080 seen at its factor") << QSize(1365, 768) << 1.40625 << 1.40625
                                                      << std::vector<double>{1, 1.25, 1.40625};
        QTest::newRow("3840x2160 seen at 2.75") << QSize(1396, 785) << 2.75 << 2.8125
                                                << std::vector<double>{1, 1.25, 1.5, 1.75, 2, 2.25, 2.5, 2.75, 2.8125};
        QTest::newRow("1024x768 seen at 2") << QSize(512, 384) << 2.0 << 1.0 << std::vector<double>{1};
    }
    void factorAndStepsFollowTheScreen()
    {
        QFETCH(QSize, ecran);
        QFETCH(double, actuel);
        QFETCH(double, facteur);
        QFETCH(std::vector<double>, paliers);
        const double calcule = ag::FacteurEcran(ecran, actuel);
        QCOMPARE(calcule, facteur);
        QCOMPARE(ag::Paliers(calcule), paliers);
        // The design fits the screen at every step above 1, in device pixels (to the half logical
        // pixel the logical size was rounded to).
        const QSizeF natif = QSizeF(ecran) * actuel;
        for (const double p : paliers) {
            if (p == 1)
                continue;
            QVERIFY2(ag::LargeurConception * p <= natif.width() + actuel / 2, qPrintable(QString::number(p)));
            QVERIFY2(ag::HauteurConception * p <= natif.height() + actuel / 2, qPrintable(QString::number(p)));
        }
    }

    void keysAskForAStep_data()
    {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<ag::Demande>("demande");
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, pave = Qt::KeypadModifier;
        QTest::newRow("Ctrl++ (with Shift)") << int(Qt::Key_Plus) << (ctrl | shift) << ag::Demande::Plus;
        QTest::newRow("Ctrl+= (the + key unshifted)") << int(Qt::Key_Equal) << ctrl << ag::Demande::Plus;
        QTest::newRow("Ctrl++ on the keypad") << int(Qt::Key_Plus) << (ctrl | pave) << ag::Demande::Plus;
        QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << ctrl << ag::Demande::Moins;
        QTest::newRow("Ctrl+- on the keypad") << int(Qt::Key_Minus) << (ctrl | pave) << ag::Demande::Moins;
        QTest::newRow("Ctrl+0") << int(Qt::Key_0) << ctrl << ag::Demande::Initial;
        QTest::newRow("Ctrl+0, French keyboard") << int(Qt::Key_Agrave) << ctrl << ag::Demande::Initial;
        QTest::newRow("+ alone") << int(Qt::Key_Plus) << shift << ag::Demande::Aucune;
        QTest::newRow("0 alone") << int(Qt::Key_0) << 0 << ag::Demande::Aucune;
        QTest::newRow("Ctrl+Alt++") << int(Qt::Key_Plus) << int(ctrl | Qt::AltModifier) << ag::Demande::Aucune;
        QTest::newRow("Alt+1 (a module)") << int(Qt::Key_1) << int(Qt::AltModifier) << ag::Demande::Aucune;
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << ctrl << ag::Demande::Aucune;
    }
    void keysAskForAStep()
    {
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        QFETCH(ag::Demande, demande);
        QCOMPARE(ag::DemandeDeTouche(touche, Qt::KeyboardModifiers(modificateurs)), demande);
    }

    // -1: no change asked.
    void stepFromTheCurrentFactor_data()
    {
        QTest::addColumn<ag::Demande>("demande");
        QTest::addColumn<double>("actuel");
        QTest::addColumn<double>("ecran");
        QTest::addColumn<double>("attendu");
        QTest::newRow("+ from 1") << ag::Demande::Plus << 1.0 << 2.8125 << 1.25;
        QTest::newRow("+ from 1.25") << ag::Demande::Plus << 1.25 << 2.8125 << 1.5;
        QTest::newRow("+ from 2.75: the screen's own") << ag::Demande::Plus << 2.75 << 2.8125 << 2.8125;
        QTest::newRow("+ at the top") << ag::Demande::Plus << 2.8125 << 2.8125 << -1.0;
        QTest::newRow("+ on a 1024x768 screen") << ag::Demande::Plus << 1.0 << 1.0 << -1.0;
        QTest::newRow("+ from above the screen's") << ag::Demande::Plus << 3.0 << 1.40625 << -1.0;
        QTest::newRow("+ from between two steps") << ag::Demande::Plus << 1.3 << 2.0 << 1.5;
        QTest::newRow("- from the screen's own") << ag::Demande::Moins << 1.40625 << 1.40625 << 1.25;
        QTest::newRow("- from 1.5") << ag::Demande::Moins << 1.5 << 2.0 << 1.25;
        QTest::newRow("- from above the screen's") << ag::Demande::Moins << 3.0 << 1.40625 << 1.40625;
        QTest::newRow("- from between two steps") << ag::Demande::Moins << 1.3 << 2.0 << 1.25;
        QTest::newRow("- at 1") << ag::Demande::Moins << 1.0 << 2.0 << -1.0;
        QTest::newRow("0 from 2") << ag::Demande::Initial << 2.0 << 2.0 << 1.0;
        QTest::newRow("0 at 1") << ag::Demande::Initial << 1.0 << 2.0 << -1.0;
        QTest::newRow("another key") << ag::Demande::Aucune << 2.0 << 2.0 << -1.0;
    }
    void stepFromTheCurrentFactor()
    {
        QFETCH(ag::Demande, demande);
        QFETCH(double, actuel);
        QFETCH(double, ecran);
        QFETCH(double, attendu);
        const std::optional<double> palier = ag::PalierDemande(demande, actuel, ecran);
        QCOMPARE(palier.value_or(-1), attendu);
    }

    void optionsAreRead_data()
    {
        QTest::addColumn<std::vector<std::string>>("arguments");
        QTest::addColumn<ag::Options::Mode>("mode");
        QTest::addColumn<double>("facteur");
        QTest::addColumn<std::vector<std::string>>("autres");
        using M = ag::Options::Mode;
        using V = std::vector<std::string>;
        QTest::newRow("none") << V{} << M::Normal << 1.0 << V{};
        QTest::newRow("projector") << V{"--videoprojecteur"} << M::Videoprojecteur << 1.0 << V{};
        QTest::newRow("projector, accented") << V{"--vidéoprojecteur"} << M::Videoprojecteur << 1.0 << V{};
        QTest::newRow("factor") << V{"--agrandissement=1.5"} << M::Facteur << 1.5 << V{};
        QTest::newRow("factor, decimal comma") << V{"--agrandissement=1,75"} << M::Facteur << 1.75 << V{};
        QTest::newRow("factor 1") << V{"--agrandissement=1"} << M::Facteur << 1.0 << V{};
        QTest::newRow("factor 8") << V{"--agrandissement=8"} << M::Facteur << 8.0 << V{};
        QTest::newRow("the last one wins") << V{"--agrandissement=2", "--videoprojecteur"} << M::Videoprojecteur
                                           << 2.0 << V{};
        QTest::newRow("Qt's own passed on") << V{"-platform", "xcb", "--agrandissement=1.25"} << M::Facteur << 1.25
                                            << V{"-platform", "xcb"};
    }
    void optionsAreRead()
    {
        QFETCH(std::vector<std::string>, arguments);
        QFETCH(ag::Options::Mode, mode);
        QFETCH(double, facteur);
        QFETCH(std::vector<std::string>, autres);
        const ag::Analyse analyse = ag::AnalyserArguments(arguments);
        QVERIFY(analyse.options);
        QVERIFY(analyse.erreur.empty());
        QCOMPARE(analyse.options->mode, mode);
        if (mode == ag::Options::Mode::Facteur)
            QCOMPARE(analyse.options->facteur, facteur);
        QCOMPARE(analyse.options->autres, autres);
        QVERIFY(analyse.options->arnmTransmis.empty());
    }

    void badValuesAreRefused_data()
    {
        QTest::addColumn<std::string>("argument");
        QTest::addColumn<QString>("message");
        const QString facteur = QString::fromUtf8(
            "agrandissement refusé « %1 » : il faut un nombre de 1 à 8, par exemple --agrandissement=1,5");
        QTest::newRow("no value") << std::string("--agrandissement") << facteur.arg("");
        QTest::newRow("empty value") << std::string("--agrandissement=") << facteur.arg("");
        QTest::newRow("a word") << std::string("--agrandissement=grand") << facteur.arg("grand");
        QTest::newRow("below 1") << std::string("--agrandissement=0.5") << facteur.arg("0.5");
        QTest::newRow("zero") << std::string("--agrandissement=0") << facteur.arg("0");
        QTest::newRow("above 8") << std::string("--agrandissement=8.25") << facteur.arg("8.25");
        QTest::newRow("negative") << std::string("--agrandissement=-2") << facteur.arg("-2");
        QTest::newRow("exponent") << std::string("--agrandissement=1e0") << facteur.arg("1e0");
        QTest::newRow("two separators") << std::string("--agrandissement=1.2.5") << facteur.arg("1.2.5");
        QTest::newRow("trailing separator") << std::string("--agrandissement=2.") << facteur.arg("2.");
        QTest::newRow("leading separator") << std::string("--agrandissement=.5") << facteur.arg(".5");
        QTest::newRow("infinity") << std::string("--agrandissement=inf") << facteur.arg("inf");
        QTest::newRow("nan") << std::string("--agrandissement=nan") << facteur.arg("nan");
        QTest::newRow("spaces") << std::string("--agrandissement= 2") << facteur.arg(" 2");
        QTest::newRow("control character shown as ?") << std::string("--agrandissement=2\x1b[2J")
                                                      << facteur.arg("2?[2J");
        QTest::newRow("long value cut") << std::string("--agrandissement=") + std::string(50, '1')
                                        << facteur.arg(QString(40, '1') + QString::fromUtf8("…"));
        const QString arnm = QString::fromUtf8("ARN messager transmis illisible « %1 »");
        QTest::newRow("mRNA: odd length") << std::string("--arnm-transmis=415") << arnm.arg("415");
        QTest::newRow("mRNA: not hexadecimal") << std::string("--arnm-transmis=AUGC") << arnm.arg("AUGC");
        QTest::newRow("mRNA: lower case") << std::string("--arnm-transmis=4a") << arnm.arg("4a");
        QTest::newRow("mRNA: longer than a sequence") << std::string("--arnm-transmis=") + std::string(98, '4')
                                                      << arnm.arg(QString(40, '4') + QString::fromUtf8("…"));
    }
    void badValuesAreRefused()
    {
        QFETCH(std::string, argument);
        QFETCH(QString, message);
        const ag::Analyse analyse = ag::AnalyserArguments({"--videoprojecteur", argument});
        QVERIFY(!analyse.options);
        QCOMPARE(QString::fromStdString(analyse.erreur), message);
    }

    void unknownArgumentsAreNamedSafely()
    {
        QCOMPARE(QString::fromStdString(ag::MessageArgumentInconnu("--agrandisement=2")),
                 QString::fromUtf8("argument inconnu « --agrandisement=2 » ; les options : genolys --help"));
        QCOMPARE(QString::fromStdString(ag::MessageArgumentInconnu("\x1b]0;x\x07")),
                 QString::fromUtf8("argument inconnu « ?]0;x? » ; les options : genolys --help"));
    }

    // What a restart passes is read back whole: the factor exactly, the mRNA byte for byte (any
    // byte a pupil's text may hold), the other arguments in their order.
    void restartArgumentsReadBack_data()
    {
        QTest::addColumn<double>("facteur");
        QTest::addColumn<std::string>("arnm");
        QTest::addColumn<QString>("texteFacteur");
        QTest::newRow("1, no mRNA") << 1.0 << std::string() << "1";
        QTest::newRow("1.25") << 1.25 << std::string("AUGCCCUAA") << "1.25";
        QTest::newRow("1920x1080's") << 1.40625 << std::string("AUG") << "1.40625";
        QTest::newRow("3840x2160's") << 2.8125 << std::string(48, 'U') << "2.8125";
        QTest::newRow("odd bytes") << 1.5 << std::string("A\xE9 \x01\xFF-;$(x)", 11) << "1.5";
    }
    void restartArgumentsReadBack()
    {
        QFETCH(double, facteur);
        QFETCH(std::string, arnm);
        QFETCH(QString, texteFacteur);
        QCOMPARE(QString::fromStdString(ag::TexteFacteur(facteur)), texteFacteur);
        const std::vector<std::string> autres{"-platform", "xcb"};
        const std::vector<std::string> arguments = ag::ArgumentsRedemarrage(facteur, arnm, autres);
        QCOMPARE(arguments.front(), "--agrandissement=" + texteFacteur.toStdString());
        const ag::Analyse analyse = ag::AnalyserArguments(arguments);
        QVERIFY(analyse.options);
        QCOMPARE(analyse.options->mode, ag::Options::Mode::Facteur);
        QCOMPARE(analyse.options->facteur, facteur);
        QCOMPARE(analyse.options->arnmTransmis, arnm);
        QCOMPARE(analyse.options->autres, autres);
    }

    // On the real main menu (offscreen screen: 800 x 800 logical pixels), keys pressed on its
    // focused button ask for a restart at the step, with the hand-over mRNA.
    void mainMenuKeysRestartAtTheStep_data()
    {
        QTest::addColumn<double>("actuel");
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<double>("attendu");
        const int ctrl = Qt::ControlModifier;
        // At 2, the screen is 1600 x 1600 device pixels: steps 1, 1.25, 1.5 and its own 1.5625.
        QTest::newRow("Ctrl+- at 2") << 2.0 << int(Qt::Key_Minus) << ctrl << 1.5625;
        QTest::newRow("Ctrl++ at 2") << 2.0 << int(Qt::Key_Plus) << int(ctrl | Qt::ShiftModifier) << -1.0;
        QTest::newRow("Ctrl+0 at 2") << 2.0 << int(Qt::Key_0) << ctrl << 1.0;
        QTest::newRow("Ctrl++ at 1.25") << 1.25 << int(Qt::Key_Equal) << ctrl << -1.0;
        QTest::newRow("Ctrl+- at 1.25") << 1.25 << int(Qt::Key_Minus) << ctrl << 1.0;
        QTest::newRow("Ctrl+0 at 1") << 1.0 << int(Qt::Key_0) << ctrl << -1.0;
        QTest::newRow("- alone at 2") << 2.0 << int(Qt::Key_Minus) << 0 << -1.0;
        QTest::newRow("Ctrl+1 at 2") << 2.0 << int(Qt::Key_1) << ctrl << -1.0;
    }
    void mainMenuKeysRestartAtTheStep()
    {
        QFETCH(double, actuel);
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        QFETCH(double, attendu);
        QCOMPARE(FormNoir->screen()->geometry().size(), QSize(800, 800));
        ag::DefinirFacteurActuel(actuel);
        appels.clear();
        ARNmTransmis = "AUGGCC";
        FormNoir->Button1->setFocus();
        QTest::keyClick(FormNoir->Button1, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
        if (attendu < 0) {
            QVERIFY(appels.empty());
        } else {
            QCOMPARE(appels.size(), size_t(1));
            QCOMPARE(appels.front().facteur, attendu);
            QCOMPARE(appels.front().arnm, std::string("AUGGCC"));
        }
        ARNmTransmis = genolys::SeqNucleotides();
    }

    void initTestCase()
    {
        fenetres = std::make_unique<Fenetres>(QSize(800, 600));
        FormNoir->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormNoir));
        ag::DefinirRedemarrage([this](double facteur, const std::string &arnm) { appels.push_back({facteur, arnm}); });
    }
    void cleanupTestCase()
    {
        ag::DefinirRedemarrage({});
        ag::DefinirFacteurActuel(1);
        fenetres.reset();
    }

private:
    std::unique_ptr<Fenetres> fenetres;
};

QTEST_MAIN(TestAgrandissement)
#include "tst_agrandissement.moc"
