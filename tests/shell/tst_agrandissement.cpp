// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/menus.h"
#include "shell/Noir.h"
#include "shell/agrandissement.h"
#include "shell/application.h"
#include "pairing/ucompl.h"
#include "shell/uespace.h"
#include "shell/umessa.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"

#include <QtTest>

namespace ag = genolys::agrandissement;

Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(ag::Demande)
Q_DECLARE_METATYPE(ag::Options::Mode)
Q_DECLARE_METATYPE(ag::Reprise)

namespace {
// The design the first table is worked out for: a window of 1024 x 768 logical pixels.
const QSize Conception(1024, 768);
// The letters of the translation's mRNA strip are drawn 6 logical pixels high (pixel art).
constexpr double HauteurLettresBande = 6;
} // namespace

class TestAgrandissement : public QObject {
    Q_OBJECT

    struct Appel {
        double facteur;
        std::vector<ag::ToucheGardee> touches;
    };
    std::vector<Appel> appels;

    // Ctrl++ from 1 on the test's screen (800 x 800): the first step, or the bound below it.
    static double UnPasAuDessusDeUn()
    {
        return std::min(1.25, ag::FacteurEcran(QSize(800, 800), 1, TailleConception()));
    }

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
        const double calcule = ag::FacteurEcran(ecran, actuel, Conception);
        QCOMPARE(calcule, facteur);
        QCOMPARE(ag::Paliers(calcule), paliers);
        // The design fits the screen at every step above 1, in device pixels (to the half logical
        // pixel the logical size was rounded to).
        const QSizeF natif = QSizeF(ecran) * actuel;
        for (const double p : paliers) {
            if (p == 1)
                continue;
            QVERIFY2(Conception.width() * p <= natif.width() + actuel / 2, qPrintable(QString::number(p)));
            QVERIFY2(Conception.height() * p <= natif.height() + actuel / 2, qPrintable(QString::number(p)));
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
    // focused button ask for one restart at the step the keys lead to, however quickly pressed.
    void mainMenuKeysRestartAtTheStep_data()
    {
        QTest::addColumn<double>("actuel");
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<int>("fois");
        QTest::addColumn<double>("attendu");
        const int ctrl = Qt::ControlModifier, plus = int(ctrl | Qt::ShiftModifier);
        // At 4, the screen is 3200 x 3200 device pixels: steps by a quarter up to the biggest
        // window's bound.
        const double borne4 = ag::FacteurEcran(QSize(800, 800), 4, TailleConception());
        QTest::newRow("Ctrl+- at 4") << 4.0 << int(Qt::Key_Minus) << ctrl << 1 << 3.75;
        QTest::newRow("3 x Ctrl+- at 4") << 4.0 << int(Qt::Key_Minus) << ctrl << 3 << 3.25;
        QTest::newRow("12 x Ctrl+- at 4: down to 1") << 4.0 << int(Qt::Key_Minus) << ctrl << 12 << 1.0;
        QTest::newRow("20 x Ctrl+- at 4: no lower than 1") << 4.0 << int(Qt::Key_Minus) << ctrl << 20 << 1.0;
        QTest::newRow("20 x Ctrl++ at 1: up to the bound") << 1.0 << int(Qt::Key_Plus) << plus << 20
                                                            << ag::FacteurEcran(QSize(800, 800), 1, TailleConception());
        QTest::newRow("Ctrl++ at 4: the bound") << 4.0 << int(Qt::Key_Plus) << plus << 1
                                                << (borne4 > 4 ? 4.25 : -1.0);
        QTest::newRow("Ctrl+0 at 2") << 2.0 << int(Qt::Key_0) << ctrl << 1 << 1.0;
        QTest::newRow("Ctrl+0 at 1") << 1.0 << int(Qt::Key_0) << ctrl << 1 << -1.0;
        QTest::newRow("- alone at 2") << 2.0 << int(Qt::Key_Minus) << 0 << 1 << -1.0;
        QTest::newRow("Ctrl+1 at 2") << 2.0 << int(Qt::Key_1) << ctrl << 1 << -1.0;
    }
    void mainMenuKeysRestartAtTheStep()
    {
        QFETCH(double, actuel);
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        QFETCH(int, fois);
        QFETCH(double, attendu);
        QCOMPARE(FormNoir->screen()->geometry().size(), QSize(800, 800));
        ag::DefinirFacteurActuel(actuel);
        appels.clear();
        FormNoir->Button1->setFocus();
        for (int i = 0; i < fois; ++i)
            QTest::keyClick(FormNoir->Button1, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
        if (attendu < 0) {
            QVERIFY(!ag::ChangementEnCours());
            QVERIFY(appels.empty());
        } else {
            QVERIFY(appels.empty()); // gathered first
            QVERIFY(QTest::qWaitFor([this] { return !appels.empty(); })); // looked at every 10 ms
            QCOMPARE(appels.size(), size_t(1));
            QCOMPARE(appels.front().facteur, attendu);
            QVERIFY(appels.front().touches.empty());
            QVERIFY(!ag::ChangementEnCours());
        }
    }

    // A key pressed while the change waits is not lost: the change is made at once and the key
    // handed over; the new main menu receives it.
    void keyDuringTheChangeIsHandedOver()
    {
        ag::DefinirFacteurActuel(1);
        appels.clear();
        FormNoir->Button1->setFocus();
        QTest::keyClick(FormNoir->Button1, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(ag::ChangementEnCours());
        QTest::keyClick(FormNoir->Button1, Qt::Key_3);
        QVERIFY(FormTrans->isHidden()); // not opened under the change
        QVERIFY(QTest::qWaitFor([this] { return !appels.empty(); }));
        QCOMPARE(appels.size(), size_t(1));
        QCOMPARE(appels.front().facteur, UnPasAuDessusDeUn());
        QCOMPARE(appels.front().touches, (std::vector<ag::ToucheGardee>{{Qt::Key_3, 0, "3"}}));

        // Delivered to the focused control of the new menu.
        ag::RejouerTouches(FormNoir, {{Qt::Key_Tab, 0, "\t"}});
        QTRY_VERIFY(FormNoir->Button4->hasFocus());
        FormNoir->Button1->setFocus();
    }

    // A restart keeps what the teacher and the pupil set: read back from the text handed over into
    // new windows, it is as it was.
    void restartKeepsWhatWasSet_data()
    {
        QTest::addColumn<bool>("verrouBouton"); // the lock set with its button
        QTest::addColumn<bool>("verrouMenu");   // the lock set from the menu
        QTest::addColumn<bool>("exercice");
        QTest::addColumn<QString>("traduction");
        QTest::addColumn<QString>("transcription");
        QTest::newRow("nothing set") << false << false << false << QString() << QString();
        QTest::newRow("exercise, locked with the button") << true << false << true << QString() << QString();
        QTest::newRow("automatic, locked from the menu") << false << true << false << "AUGGCCUAA" << QString();
        QTest::newRow("exercise, locked from the menu") << false << true << true << QString() << "TACGGATT";
        QTest::newRow("entries, unlocked") << false << false << true << QString::fromUtf8("AUGÉ") << "TACGCATTG";
    }
    void restartKeepsWhatWasSet()
    {
        QFETCH(bool, verrouBouton);
        QFETCH(bool, verrouMenu);
        QFETCH(bool, exercice);
        QFETCH(QString, traduction);
        QFETCH(QString, transcription);
        fenetres.reset();
        fenetres = std::make_unique<Fenetres>(QSize(800, 600));
        if (exercice)
            testing::choose(FormTrad->Exercice1);
        if (verrouBouton)
            FormTrad->ButVer->click();
        if (verrouMenu)
            testing::choose(FormTrad->VERROUILLER1);
        QTest::keyClicks(FormTrad->EditSeq, traduction);
        QTest::keyClicks(FormTrans->EditSeq, transcription);
        QVERIFY(CeQuiSeraitPerdu().isEmpty());
        auto etat = [] {
            return std::tuple(FormTrad->Mode1->isEnabled(), FormTrad->ButVer->isEnabled(), FormTrad->ButX->isEnabled(),
                              FormTrad->ButXX->isEnabled(), FormTrad->ButVer->isChecked(), FormTrad->ButX->isChecked(),
                              FormTrad->ButXX->isChecked(), FormTrad->Exercice1->isChecked(), FormTrad->EditSeq->text(),
                              FormTrans->EditSeq->text(), FormTrans->ButSaisieTerminee->isEnabled());
        };
        const auto avant = etat();
        const std::string transmis = ag::EcrireReprise(ReleverReprise());

        fenetres.reset();
        fenetres = std::make_unique<Fenetres>(QSize(800, 600));
        const std::optional<ag::Reprise> lu = ag::LireReprise(transmis);
        QVERIFY(lu);
        AppliquerReprise(*lu);
        QCOMPARE(etat(), avant);
        FormNoir->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormNoir));
    }

    // A damaged or hand-made text gives nothing, never part of a state: each cut of a whole one,
    // and texts wrong in one field.
    void damagedHandOverGivesNothing_data()
    {
        QTest::addColumn<QString>("texte");
        ag::Reprise reprise;
        reprise.verrouille = true;
        reprise.exercice = true;
        reprise.boutonsEnfonces = 5;
        reprise.saisieTraduction = "AUGGCC";
        reprise.saisieTranscription = "TACG";
        reprise.touches = {{Qt::Key_3, 0, "3"}, {Qt::Key_Q, int(Qt::AltModifier), "q"}};
        const std::string entier = ag::EcrireReprise(reprise);
        QCOMPARE(ag::LireReprise(entier), std::optional<ag::Reprise>(reprise));
        for (std::size_t n = 0; n < entier.size(); ++n)
            QTest::addRow("cut at %zu", n) << QString::fromStdString(entier.substr(0, n));
        QTest::newRow("other version") << "R2;v=1;e=1;b=0;t=;s=;k=;fin";
        QTest::newRow("lock 2") << "R1;v=2;e=1;b=0;t=;s=;k=;fin";
        QTest::newRow("buttons 8") << "R1;v=1;e=1;b=8;t=;s=;k=;fin";
        QTest::newRow("fields swapped") << "R1;e=1;v=1;b=0;t=;s=;k=;fin";
        QTest::newRow("field twice") << "R1;v=1;e=1;b=0;t=;s=;k=;k=;fin";
        QTest::newRow("entry not hexadecimal") << "R1;v=1;e=1;b=0;t=4X;s=;k=;fin";
        QTest::newRow("entry with a control character") << "R1;v=1;e=1;b=0;t=411B;s=;k=;fin";
        QTest::newRow("entry not UTF-8") << "R1;v=1;e=1;b=0;t=41E9;s=;k=;fin";
        QTest::newRow("entry too long") << "R1;v=1;e=1;b=0;t=" + QString(2 * 300, '4') + ";s=;k=;fin";
        QTest::newRow("key without text field") << "R1;v=1;e=1;b=0;t=;s=;k=51.0;fin";
        QTest::newRow("key code negative") << "R1;v=1;e=1;b=0;t=;s=;k=-51.0.33;fin";
        QTest::newRow("modifiers out of range") << "R1;v=1;e=1;b=0;t=;s=;k=51.64.33;fin";
        QTest::newRow("empty key") << "R1;v=1;e=1;b=0;t=;s=;k=51.0.33,;fin";
    }
    void damagedHandOverGivesNothing()
    {
        QFETCH(QString, texte);
        QVERIFY(!ag::LireReprise(texte.toStdString()));
    }

    // When a translation or transcription is under way, which a restart cannot keep, the pupil is
    // asked first; refusing changes nothing.
    void workUnderWayAsksFirst()
    {
        ag::DefinirFacteurActuel(1);
        appels.clear();
        utrad::ARNmTrad = std::string_view("AUGGCCUAA");
        FormNoir->Button1->setFocus();
        QTest::keyClick(FormNoir->Button1, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(FormNoir->questionAgrandissement());
        QVERIFY(FormNoir->questionAgrandissement()->text().contains(QString::fromUtf8("la traduction en cours")));
        QVERIFY(!ag::ChangementEnCours());
        FormNoir->questionAgrandissement()->reject();
        QTRY_VERIFY(!FormNoir->questionAgrandissement());
        QVERIFY(!ag::ChangementEnCours());

        FormNoir->Button1->setFocus();
        QTest::keyClick(FormNoir->Button1, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(FormNoir->questionAgrandissement());
        FormNoir->questionAgrandissement()->buttons().front()->click(); // "Changer"
        QVERIFY(QTest::qWaitFor([this] { return !appels.empty(); }));
        QCOMPARE(appels.size(), size_t(1));
        QCOMPARE(appels.front().facteur, UnPasAuDessusDeUn());
        utrad::ARNmTrad = std::string_view();
    }

    // Every factor keeps every window on the screen: the bound is the largest factor at which the
    // biggest window, measured, fits; on a 1920 x 1080 projector the strip's letters are then at
    // least 12 pixels high.
    void boundFitsEveryWindow_data()
    {
        QTest::addColumn<QSize>("ecran");
        QTest::addColumn<double>("minimum");
        QTest::newRow("1024x768") << QSize(1024, 768) << 1.0;
        QTest::newRow("1366x768") << QSize(1366, 768) << 1.25;
        QTest::newRow("1280x1024") << QSize(1280, 1024) << 1.5;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 12 / HauteurLettresBande;
        QTest::newRow("3840x2160") << QSize(3840, 2160) << 4.0;
        QTest::newRow("800x600: smaller than the windows") << QSize(800, 600) << 1.0;
    }
    void boundFitsEveryWindow()
    {
        QFETCH(QSize, ecran);
        QFETCH(double, minimum);
        const QSize conception = TailleConception();
        for (QWidget *f : std::initializer_list<QWidget *>{FormTrad, FormTrans, FormQuestion, FormStruct, FormCompl,
                                                           FormMessage, FormEspace, FormCode, FormNoir->Panel1}) {
            QVERIFY2(f->width() < conception.width() + 1 && f->height() < conception.height() + 1,
                     qPrintable(f->objectName()));
        }
        const double borne = ag::FacteurEcran(ecran, 1, conception);
        QVERIFY2(borne >= minimum, qPrintable(QString::number(borne)));
        if (borne > 1) {
            QVERIFY(conception.width() * borne <= ecran.width() + 0.5);
            QVERIFY(conception.height() * borne <= ecran.height() + 0.5);
        }
        // The largest: a 1/32 more would not fit.
        const double plus = borne + 1.0 / 32;
        QVERIFY(conception.width() * plus > ecran.width() + 0.5 || conception.height() * plus > ecran.height() + 0.5);
        // The same bound seen from a factor already enlarged, as the keys see it.
        const QSize vu = (QSizeF(ecran) / borne).toSize();
        QCOMPARE(ag::FacteurEcran(vu, borne, conception), borne);
    }

    void boundTold()
    {
        QCOMPARE(QString::fromStdString(ag::MessageFacteurBorne(8, 2.15625, QSize(1920, 1080))),
                 QString::fromUtf8("agrandissement 8 ramené à 2,15625 : au-delà, les fenêtres ne tiennent pas sur "
                                   "l'écran (1920 × 1080)"));
    }

    void initTestCase()
    {
        fenetres = std::make_unique<Fenetres>(QSize(800, 600));
        FormNoir->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormNoir));
        ag::DefinirRedemarrage([this](double facteur, const std::vector<ag::ToucheGardee> &touches) {
            appels.push_back({facteur, touches});
        });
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
