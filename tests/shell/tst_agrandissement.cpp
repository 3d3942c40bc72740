// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/menus.h"
#include "shell/Noir.h"
#include "shell/agrandissement.h"
#include "shell/application.h"
#include "pairing/ucompl.h"
#include "lesson/uespace.h"
#include "lesson/umessa.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"
#include "translation/ucompar.h"

#include <QClipboard>
#include <QtTest>

#include <array>

namespace ag = genolys::agrandissement;

// Lets QTest keep these types in its data columns. The declarations must stand at global scope,
// before the first addColumn or QFETCH that uses them.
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

// The windows, the current factor and the measured bound are shared by all the tests, which run in
// the order of their declaration; initTestCase comes first and cleanupTestCase last, wherever they
// stand. A test that changes one of these has to leave usable values behind for the next.
class TestAgrandissement : public QObject {
    Q_OBJECT

    struct Appel {
        // One restart asked for: its factor and the keys to hand over. The callback set in
        // initTestCase adds an entry here instead of restarting the program.
        double facteur;
        std::vector<ag::ToucheGardee> touches;
    };
    // To be cleared before each key whose effect is tested, otherwise an earlier request would end
    // the wait at once.
    std::vector<Appel> appels;

    // Ctrl++ from 1 on the test's screen (800 x 800): the first step, or the bound below it.
    static double UnPasAuDessusDeUn()
    {
        // The bound depends on the size of the biggest window, measured at run time, so the
        // expected step is worked out here and not written as a number.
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
        // Width gives 1366 / 1024, about 1.33, but height gives 768 / 768 = 1: the smaller ratio
        // is the factor.
        QTest::newRow("1366x768") << QSize(1366, 768) << 1.0 << 1.0 << std::vector<double>{1};
        QTest::newRow("1280x1024: the width decides") << QSize(1280, 1024) << 1.0 << 1.25 << std::vector<double>{1, 1.25};
        // 1080 / 768 = 1.40625 is below 1920 / 1024 = 1.875. The steps go up by quarters while
        // they stay under the factor, and the factor itself is the last one.
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0 << 1.40625 << std::vector<double>{1, 1.25, 1.40625};
        // 1079 / 768 is about 1.405, between 44/32 and 45/32. Factors are rounded down to a 1/32,
        // hence 1.375: one pixel less costs a whole 1/32.
        QTest::newRow("1920x1079: one pixel short") << QSize(1920, 1079) << 1.0 << 1.375
                                                     << std::vector<double>{1, 1.25, 1.375};
        // Here the factor falls on a quarter and must appear once in the list, not twice.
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
        // 2160 / 2.75 = 785.45 is seen as 785, and 785 x 2.75 = 2158.75 would give a little less
        // than 2.8125. The half pixel lost in rounding has to be allowed for to find the real
        // factor again.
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
        // Step 1 is left out because it is offered even where the design does not fit, as on 800 x
        // 600.
        for (const double p : paliers) {
            if (p == 1)
                continue;
            // Half a logical pixel is actuel / 2 device pixels. In the row seen at 2.75, the
            // height needed is 768 x 2.8125 = 2160 and the one allowed 2158.75 + 1.375 = 2160.125.
            QVERIFY2(Conception.width() * p <= natif.width() + actuel / 2, qPrintable(QString::number(p)));
            QVERIFY2(Conception.height() * p <= natif.height() + actuel / 2, qPrintable(QString::number(p)));
        }
    }

    void keysAskForAStep_data()
    {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<ag::Demande>("demande");
        // Plain integers, to match the type of the column; the test turns them back into Qt's
        // flags.
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, pave = Qt::KeypadModifier;
        // Shift is accepted with Ctrl because many keyboards need it to type +. The next row
        // covers the same key pressed without it.
        QTest::newRow("Ctrl++ (with Shift)") << int(Qt::Key_Plus) << (ctrl | shift) << ag::Demande::Plus;
        QTest::newRow("Ctrl+= (the + key unshifted)") << int(Qt::Key_Equal) << ctrl << ag::Demande::Plus;
        QTest::newRow("Ctrl++ on the keypad") << int(Qt::Key_Plus) << (ctrl | pave) << ag::Demande::Plus;
        QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << ctrl << ag::Demande::Moins;
        QTest::newRow("Ctrl+- on the keypad") << int(Qt::Key_Minus) << (ctrl | pave) << ag::Demande::Moins;
        QTest::newRow("Ctrl+0") << int(Qt::Key_0) << ctrl << ag::Demande::Initial;
        // The key that carries 0 on a French keyboard types à without Shift, and Qt reports that
        // letter as the key.
        QTest::newRow("Ctrl+0, French keyboard") << int(Qt::Key_Agrave) << ctrl << ag::Demande::Initial;
        QTest::newRow("+ alone") << int(Qt::Key_Plus) << shift << ag::Demande::Aucune;
        QTest::newRow("0 alone") << int(Qt::Key_0) << 0 << ag::Demande::Aucune;
        // Alt added to Ctrl makes it another shortcut, which must not zoom.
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
        // The next quarter, 3, is beyond the screen's 2.8125, so the step up is that bound itself.
        QTest::newRow("+ from 2.75: the screen's own") << ag::Demande::Plus << 2.75 << 2.8125 << 2.8125;
        QTest::newRow("+ at the top") << ag::Demande::Plus << 2.8125 << 2.8125 << -1.0;
        QTest::newRow("+ on a 1024x768 screen") << ag::Demande::Plus << 1.0 << 1.0 << -1.0;
        // Already above what the screen allows, as after a move to a smaller one: + must not bring
        // the factor down.
        QTest::newRow("+ from above the screen's") << ag::Demande::Plus << 3.0 << 1.40625 << -1.0;
        // The current factor need not be a step. From 1.3, + goes to the first step above, 1.5,
        // and not to 1.3 + 0.25.
        QTest::newRow("+ from between two steps") << ag::Demande::Plus << 1.3 << 2.0 << 1.5;
        QTest::newRow("- from the screen's own") << ag::Demande::Moins << 1.40625 << 1.40625 << 1.25;
        QTest::newRow("- from 1.5") << ag::Demande::Moins << 1.5 << 2.0 << 1.25;
        // The first step below 3 is the screen's own factor, the top of its list, so one key is
        // enough to come back within bounds.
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
        // Factors are at least 1, so -1 cannot be confused with one and can stand for an empty
        // result in the table.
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
        // The factor of this row is not compared, since the mode that wins is not Facteur; only
        // the mode and the other arguments count.
        QTest::newRow("the last one wins") << V{"--agrandissement=2", "--videoprojecteur"} << M::Videoprojecteur
                                           << 2.0 << V{};
        // An argument that is not the program's own is kept in `autres`, in its order, with its
        // value, so that Qt receives it as it was typed.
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
        // A successful reading gives options and an empty error; badValuesAreRefused checks the
        // opposite pair.
        QVERIFY(analyse.options);
        QVERIFY(analyse.erreur.empty());
        QCOMPARE(analyse.options->mode, mode);
        // The factor has a meaning in this mode only, so it is left unchecked in the others.
        if (mode == ag::Options::Mode::Facteur)
            QCOMPARE(analyse.options->facteur, facteur);
        QCOMPARE(analyse.options->autres, autres);
        QVERIFY(analyse.options->arnmTransmis.empty());
    }

    void badValuesAreRefused_data()
    {
        QTest::addColumn<std::string>("argument");
        QTest::addColumn<QString>("message");
        // Expected messages are spelt out in full, with %1 for the part that varies, so that a
        // change of wording shows up here.
        const QString facteur = QString::fromUtf8(
            "agrandissement refusé « %1 » : il faut un nombre de 1 à 8, par exemple --agrandissement=1,5");
        const QString manque = QString::fromUtf8("il manque la valeur de --agrandissement : écrivez-la après un signe "
                                                 "égal, sans espace, par exemple --agrandissement=%1");
        QTest::newRow("no value") << std::string("--agrandissement") << manque.arg("1,5");
        QTest::newRow("empty value") << std::string("--agrandissement=") << manque.arg("1,5");
        // The value went to the next argument. As it is a usable number, the advice repeats it as
        // typed, 1.75; in the next row "mot" is not one and the advice falls back on 1,5.
        QTest::newRow("value after a space") << std::string("--agrandissement\n1.75") << manque.arg("1.75");
        QTest::newRow("a word after a space") << std::string("--agrandissement\nmot") << manque.arg("1,5");
        QTest::newRow("a word") << std::string("--agrandissement=grand") << facteur.arg("grand");
        QTest::newRow("below 1") << std::string("--agrandissement=0.5") << facteur.arg("0.5");
        QTest::newRow("zero") << std::string("--agrandissement=0") << facteur.arg("0");
        QTest::newRow("above 8") << std::string("--agrandissement=8.25") << facteur.arg("8.25");
        QTest::newRow("negative") << std::string("--agrandissement=-2") << facteur.arg("-2");
        // 1e0 equals 1, which is in range, but a value may hold digits and one separator and
        // nothing else. The same rule keeps out inf, nan and spaces, which a general number parser
        // might take.
        QTest::newRow("exponent") << std::string("--agrandissement=1e0") << facteur.arg("1e0");
        QTest::newRow("two separators") << std::string("--agrandissement=1.2.5") << facteur.arg("1.2.5");
        QTest::newRow("trailing separator") << std::string("--agrandissement=2.") << facteur.arg("2.");
        QTest::newRow("leading separator") << std::string("--agrandissement=.5") << facteur.arg(".5");
        QTest::newRow("infinity") << std::string("--agrandissement=inf") << facteur.arg("inf");
        QTest::newRow("nan") << std::string("--agrandissement=nan") << facteur.arg("nan");
        QTest::newRow("spaces") << std::string("--agrandissement= 2") << facteur.arg(" 2");
        // The message may be printed in a terminal: the escape character becomes ? so that a
        // quoted argument cannot send it a command.
        QTest::newRow("control character shown as ?") << std::string("--agrandissement=2\x1b[2J")
                                                      << facteur.arg("2?[2J");
        // Fifty digits are quoted as the first forty and an ellipsis, so the message keeps a
        // bounded length.
        QTest::newRow("long value cut") << std::string("--agrandissement=") + std::string(50, '1')
                                        << facteur.arg(QString(40, '1') + QString::fromUtf8("…"));
        const QString arnm = QString::fromUtf8("ARN messager transmis illisible « %1 »");
        // The mRNA travels as two hexadecimal digits per byte, so three digits cannot be whole
        // bytes.
        QTest::newRow("mRNA: odd length") << std::string("--arnm-transmis=415") << arnm.arg("415");
        // U and G are not hexadecimal digits: an mRNA written in clear is refused, not taken as it
        // stands.
        QTest::newRow("mRNA: not hexadecimal") << std::string("--arnm-transmis=AUGC") << arnm.arg("AUGC");
        QTest::newRow("mRNA: lower case") << std::string("--arnm-transmis=4a") << arnm.arg("4a");
        // 98 digits make 49 bytes, one more than the 48 that restartArgumentsReadBack passes
        // successfully.
        QTest::newRow("mRNA: longer than a sequence") << std::string("--arnm-transmis=") + std::string(98, '4')
                                                      << arnm.arg(QString(40, '4') + QString::fromUtf8("…"));
    }
    void badValuesAreRefused()
    {
        QFETCH(std::string, argument);
        QFETCH(QString, message);
        // A line break separates two arguments.
        std::vector<std::string> arguments{"--videoprojecteur"};
        // The bad argument comes after a valid one, which checks that one error refuses the whole
        // line even when something before it was understood.
        for (const QString &a : QString::fromStdString(argument).split(QLatin1Char('\n')))
            arguments.push_back(a.toStdString());
        const ag::Analyse analyse = ag::AnalyserArguments(arguments);
        // No options at all on an error, so a caller cannot start with half of what was asked.
        QVERIFY(!analyse.options);
        QCOMPARE(QString::fromStdString(analyse.erreur), message);
    }

    void unknownArgumentsAreNamedSafely()
    {
        QCOMPARE(QString::fromStdString(ag::MessageArgumentInconnu("--agrandisement=2")),
                 QString::fromUtf8("argument inconnu « --agrandisement=2 » ; les options : genolys --help"));
        // The escape and bell characters would set the title of a terminal; both come out as ?.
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
        // The factor is written with a decimal point for the command line, whereas the messages to
        // the user show a comma.
        QTest::newRow("1, no mRNA") << 1.0 << std::string() << "1";
        QTest::newRow("1.25") << 1.25 << std::string("AUGCCCUAA") << "1.25";
        QTest::newRow("1920x1080's") << 1.40625 << std::string("AUG") << "1.40625";
        QTest::newRow("3840x2160's") << 2.8125 << std::string(48, 'U') << "2.8125";
        // Bytes that are no valid UTF-8, a control character and signs that a shell would
        // interpret: written as hexadecimal digits, none of them can change the command line. The
        // length, 11, is given because the text is a run of bytes, not of letters.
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
        // The factor comes first in the list, ahead of the mRNA and of the arguments passed on.
        QCOMPARE(arguments.front(), "--agrandissement=" + texteFacteur.toStdString());
        const ag::Analyse analyse = ag::AnalyserArguments(arguments);
        QVERIFY(analyse.options);
        QCOMPARE(analyse.options->mode, ag::Options::Mode::Facteur);
        // Multiples of 1/32 such as 1.40625 are exact both in binary and in a few decimals, so the
        // factor survives the trip through text without loss.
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
        // One step down from 4 is 3.75. Each further press counts from the step already asked for
        // and not from the current factor, so three presses lead to 3.25.
        QTest::newRow("Ctrl+- at 4") << 4.0 << int(Qt::Key_Minus) << ctrl << 1 << 3.75;
        QTest::newRow("3 x Ctrl+- at 4") << 4.0 << int(Qt::Key_Minus) << ctrl << 3 << 3.25;
        // From 4 to 1 there are twelve quarters, so the twelfth press reaches 1. The next row goes
        // on to twenty presses to check that the eight extra ones change nothing.
        QTest::newRow("12 x Ctrl+- at 4: down to 1") << 4.0 << int(Qt::Key_Minus) << ctrl << 12 << 1.0;
        QTest::newRow("20 x Ctrl+- at 4: no lower than 1") << 4.0 << int(Qt::Key_Minus) << ctrl << 20 << 1.0;
        QTest::newRow("20 x Ctrl++ at 1: up to the bound") << 1.0 << int(Qt::Key_Plus) << plus << 20
                                                            << ag::FacteurEcran(QSize(800, 800), 1, TailleConception());
        QTest::newRow("Ctrl++ at 4: the bound") << 4.0 << int(Qt::Key_Plus) << plus << 1
                                                << (borne4 > 4 ? 4.25 : -1.0);
        QTest::newRow("Ctrl+0 at 2") << 2.0 << int(Qt::Key_0) << ctrl << 1 << 1.0;
        // Already at 1: no change is started, which the table notes as -1.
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
        // The expected steps are worked out for this screen size; on another one the table would
        // be wrong, so the test stops here first.
        QCOMPARE(FormNoir->screen()->geometry().size(), QSize(800, 800));
        // Tells the module which factor it is running at. The windows are not really enlarged: the
        // screen stays 800 x 800 logical pixels and only the calculation changes.
        ag::DefinirFacteurActuel(actuel);
        appels.clear();
        FormNoir->Button1->setFocus();
        for (int i = 0; i < fois; ++i)
            QTest::keyClick(FormNoir->Button1, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
        // Nothing asked: no change may be waiting either, or a restart could still come after the
        // test has ended.
        if (attendu < 0) {
            QVERIFY(!ag::ChangementEnCours());
            QVERIFY(appels.empty());
        } else {
            // The presses are gathered for a moment before the restart, which is how twelve quick
            // ones make a single request. An immediate call would show up here.
            QVERIFY(appels.empty()); // gathered first
            QVERIFY(QTest::qWaitFor([this] { return !appels.empty(); })); // looked at every 10 ms
            QCOMPARE(appels.size(), size_t(1));
            QCOMPARE(appels.front().facteur, attendu);
            QVERIFY(appels.front().touches.empty());
            // The change is over once the callback has been called, so the next key starts from a
            // clean state.
            QVERIFY(!ag::ChangementEnCours());
        }
    }

    // A key pressed while the change waits makes it at once. A printable key is handed over, and the
    // new main menu receives it; any other (Escape, Backspace, Tab, Enter, Ctrl+letter) would act
    // there unseen, and is not.
    void keyDuringTheChangeIsHandedOver_data()
    {
        // Two integers per key: key i is at 2 * i and its modifiers at 2 * i + 1, with its text at
        // i in the next column.
        QTest::addColumn<QList<int>>("touches"); // key, modifiers, key, modifiers…
        QTest::addColumn<QStringList>("textes");
        // The first `gardees` keys are expected in the request and the others must be missing from
        // it.
        QTest::addColumn<int>("gardees"); // how many of the first keys are handed over
        const int alt = Qt::AltModifier, ctrl = Qt::ControlModifier;
        QTest::newRow("3") << QList<int>{Qt::Key_3, 0} << QStringList{"3"} << 1;
        QTest::newRow("Alt+4") << QList<int>{Qt::Key_4, alt} << QStringList{"4"} << 1;
        QTest::newRow("a letter with an accent")
            << QList<int>{Qt::Key_Eacute, 0} << QStringList{QString::fromUtf8("é")} << 1;
        // Its text is a control character, not an empty string, so having a text is not enough to
        // be handed over: the character must be printable.
        QTest::newRow("Escape") << QList<int>{Qt::Key_Escape, 0} << QStringList{"\x1b"} << 0;
        QTest::newRow("Backspace") << QList<int>{Qt::Key_Backspace, 0} << QStringList{"\b"} << 0;
        QTest::newRow("Tab") << QList<int>{Qt::Key_Tab, 0} << QStringList{"\t"} << 0;
        QTest::newRow("Enter") << QList<int>{Qt::Key_Return, 0} << QStringList{"\r"} << 0;
        QTest::newRow("Ctrl+A") << QList<int>{Qt::Key_A, ctrl} << QStringList{"\x01"} << 0;
        QTest::newRow("an arrow") << QList<int>{Qt::Key_Down, 0} << QStringList{""} << 0;
        // U+200F has no visible form and changes the direction of the text around it, so it counts
        // as not printable although it is no control character.
        QTest::newRow("a right-to-left mark")
            << QList<int>{Qt::Key_unknown, 0} << QStringList{QString(QChar(0x200F))} << 0;
    }
    void keyDuringTheChangeIsHandedOver()
    {
        QFETCH(QList<int>, touches);
        QFETCH(QStringList, textes);
        QFETCH(int, gardees);
        ag::DefinirFacteurActuel(1);
        appels.clear();
        FormNoir->Button1->setFocus();
        QTest::keyClick(FormNoir->Button1, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        // Makes sure that the change is really waiting; without it the keys below would act on the
        // menu in the ordinary way.
        QVERIFY(ag::ChangementEnCours());
        std::vector<ag::ToucheGardee> attendues;
        for (int i = 0; i < textes.size(); ++i) {
            const auto modificateurs = Qt::KeyboardModifiers(touches[2 * i + 1]);
            // Built by hand because the text matters as much as the key here, and a simulated
            // click would choose it by itself. sendEvent delivers it before the next line runs.
            QKeyEvent touche(QEvent::KeyPress, touches[2 * i], modificateurs, textes[i]);
            QApplication::sendEvent(FormNoir->Button1, &touche);
            if (i < gardees)
                attendues.push_back({touches[2 * i], int(modificateurs), textes[i].toStdString()});
        }
        // The 3 of the first row belongs to a module of this menu. While a change waits it must be
        // kept for the new menu and open nothing here.
        QVERIFY(FormTrans->isHidden() && FormStruct->isHidden()); // not opened under the change
        QVERIFY(QTest::qWaitFor([this] { return !appels.empty(); }));
        QCOMPARE(appels.size(), size_t(1));
        QCOMPARE(appels.front().facteur, UnPasAuDessusDeUn());
        QCOMPARE(appels.front().touches, attendues);
    }

    // Delivered to the focused control of the new menu.
    void handedOverKeysReachTheNewMenu()
    {
        FormNoir->Button1->setFocus();
        // A Tab is not among the keys a change keeps, but it suits this test of the delivery: the
        // focus it moves from Button1 to Button4 shows that it arrived.
        ag::RejouerTouches(FormNoir, {{Qt::Key_Tab, 0, "\t"}});
        // Waits, since the replayed keys may be delivered later from the event loop.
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
        // An accented letter checks that an entry goes across as UTF-8 and not cut down to the
        // letters of a sequence.
        QTest::newRow("entries, unlocked") << false << false << true << QString::fromUtf8("AUGÉ") << "TACGCATTG";
    }
    void restartKeepsWhatWasSet()
    {
        QFETCH(bool, verrouBouton);
        QFETCH(bool, verrouMenu);
        QFETCH(bool, exercice);
        QFETCH(QString, traduction);
        QFETCH(QString, transcription);
        // The old windows are destroyed before the new ones are built. Assigning directly would
        // build the second set while the first one still exists, with the global Form pointers
        // common to both.
        fenetres.reset();
        fenetres = std::make_unique<Fenetres>(QSize(800, 600));
        // The mode is chosen before the lock that holds it. The two columns for the lock cover its
        // two controls, whose button states may differ and have to be restored each in its own
        // way.
        if (exercice)
            testing::choose(FormTrad->Exercice1);
        if (verrouBouton)
            FormTrad->ButVer->click();
        if (verrouMenu)
            testing::choose(FormTrad->VERROUILLER1);
        QTest::keyClicks(FormTrad->EditSeq, traduction);
        QTest::keyClicks(FormTrans->EditSeq, transcription);
        // The translation's record: refused entries (any text, separators included) and quiz answers.
        FormTrad->journal().refus = {{QString::fromUtf8("ARN messager"), QString::fromUtf8("AUG;C,U.é\t"), 3,
                                      QString::fromUtf8("Lettres refusées ; seules A, U, G et C")},
                                     {QString::fromUtf8("ARN messager"), "AU", genolys::NullePart, "Trop court"}};
        FormTrad->journal().reponses = {{1, "AUG", "Met", true, false}, {2, "GCC", "", false, true}};
        // Everything set above has to go across, so the program must announce no loss for it.
        QVERIFY(CeQuiSeraitPerdu().isEmpty());
        // Reads the windows through the global pointers at each call, so the same lambda describes
        // the old windows first and the new ones later. The record is flattened into strings to
        // let one comparison cover it all.
        auto etat = [] {
            QStringList journal;
            for (const CompteRendu::Refus &r : FormTrad->journal().refus)
                journal << r.etape << r.saisie << QString::number(qint64(r.position)) << r.message;
            for (const CompteRendu::Reponse &r : FormTrad->journal().reponses)
                journal << QString::number(r.numero) << r.codon << r.donnee << QString::number(r.juste)
                        << QString::number(r.abandon);
            return std::tuple(FormTrad->Mode1->isEnabled(), FormTrad->ButVer->isEnabled(), FormTrad->ButX->isEnabled(),
                              FormTrad->ButXX->isEnabled(), FormTrad->ButVer->isChecked(), FormTrad->ButX->isChecked(),
                              FormTrad->ButXX->isChecked(), FormTrad->Exercice1->isChecked(), FormTrad->EditSeq->text(),
                              FormTrans->EditSeq->text(), FormTrans->ButSaisieTerminee->isEnabled(), journal);
        };
        const auto avant = etat();
        // Taken while the old windows still exist, since it is read from them; the next line
        // destroys them.
        const std::string transmis = TexteDeReprise({});

        fenetres.reset();
        fenetres = std::make_unique<Fenetres>(QSize(800, 600));
        QVERIFY(Reprendre(transmis));
        QCOMPARE(etat(), avant);
        // The new main menu is shown and exposed for the tests that follow, which press keys on
        // it.
        FormNoir->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormNoir));
    }

    // A damaged, cut or hand-made line costs only the part that is damaged: every field read is as
    // written or its default, and the lock, first, is read whenever its field is whole.
    void damagedHandOverCostsOnlyItsPart_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("lisible");
        QTest::addColumn<bool>("verrouille");
        // Each field is given a value other than its default, so that a field lost on the way
        // differs from one read correctly.
        ag::Reprise reprise;
        reprise.verrouille = true;
        reprise.exercice = true;
        reprise.boutonsEnfonces = 5;
        reprise.saisieTraduction = "AUGGCC";
        reprise.saisieTranscription = "TACG";
        reprise.touches = {{Qt::Key_3, 0, "3"}, {Qt::Key_Q, int(Qt::AltModifier), "q"}};
        reprise.refusTraduction = {{"ARN", "AUX", 2, "Lettre"}};
        reprise.reponsesTraduction = {{1, "AUG", "Met", true, false}};
        reprise.mesure = {QSize(1366, 768), 1.46875};
        const std::string entier = ag::EcrireReprise(reprise);
        // The whole line must read back exactly; without that, the cuts below would prove nothing.
        QCOMPARE(ag::LireReprise(entier), std::optional<ag::Reprise>(reprise));
        // The position just after the separator that closes the lock's field. A line cut before it
        // could have lost further digits, so the lock must not be read from it.
        const std::size_t finVerrou = entier.find(";v=1;") + 5;
        // Every possible cut, from the empty line to the one short of its last character. Two
        // characters, the mark R2, are enough for the line to be recognised, even with no field
        // left to read.
        for (std::size_t n = 0; n < entier.size(); ++n)
            QTest::addRow("cut at %zu", n) << QString::fromStdString(entier.substr(0, n)) << (n >= 2)
                                           << (n >= finVerrou);
        // Another mark refuses the line as a whole: fields of another layout could be taken for
        // something else.
        QTest::newRow("other version") << "R1;v=1;e=1;b=0;t=;s=;k=;fin" << false << false;
        // A value other than the two known ones counts as damage, and the lock falls back on its
        // default, open.
        QTest::newRow("lock 2") << "R2;v=2;e=1;b=0;t=;s=;k=;fin" << true << false;
        QTest::newRow("buttons 8") << "R2;v=1;e=1;b=8;t=;s=;k=;fin" << true << true;
        QTest::newRow("fields swapped") << "R2;e=1;v=1;b=0;t=;s=;k=;fin" << true << true;
        // The first v wins, so a second one further on, such as v=0, cannot open the lock.
        QTest::newRow("field twice: the first") << "R2;v=1;e=1;v=0;b=0;t=;s=;k=;fin" << true << true;
        QTest::newRow("entry not hexadecimal") << "R2;v=1;e=1;b=0;t=4X;s=;k=;fin" << true << true;
        // 4109 is "A" followed by a tab. The checks accept this entry read as written or left
        // empty, but not a part of it.
        QTest::newRow("entry with a control character") << "R2;v=1;e=1;b=0;t=4109;s=;k=;fin" << true << true;
        // 41E9 is "A" and a byte that is no complete UTF-8 character; here too the entry is whole
        // or empty.
        QTest::newRow("entry not UTF-8") << "R2;v=1;e=1;b=0;t=41E9;s=;k=;fin" << true << true;
        // 10000 digits make 5000 bytes. This entry must come out empty, not cut to a length that
        // fits.
        QTest::newRow("entry too long") << "R2;v=1;e=1;b=0;t=" + QString(2 * 5000, '4') + ";s=;k=;fin" << true << true;
        // A key is three fields, code, modifiers and text. 51.0 lacks the third and cannot be
        // replayed.
        QTest::newRow("key without text field") << "R2;v=1;e=1;b=0;t=;s=;k=51.0;fin" << true << true;
        QTest::newRow("key code negative") << "R2;v=1;e=1;b=0;t=;s=;k=-51.0.33;fin" << true << true;
        QTest::newRow("modifiers out of range") << "R2;v=1;e=1;b=0;t=;s=;k=51.64.33;fin" << true << true;
        // 1B is the text of Escape. A line made by hand must not bring in a key that the change
        // itself would have refused to keep.
        QTest::newRow("key typing Escape") << "R2;v=1;e=1;b=0;t=;s=;k=51.0.1B;fin" << true << true;
        QTest::newRow("empty key") << "R2;v=1;e=1;b=0;t=;s=;k=51.0.33,;fin" << true << true;
        QTest::newRow("refusal damaged") << "R2;v=1;e=1;b=0;t=;s=;k=;r=41.41.x.41,41.42.-.43;fin" << true << true;
        // The factor 9 is above the largest one accepted, 8, so the measure is dropped as a whole
        // and the screen size with it.
        QTest::newRow("bound out of range") << "R2;v=1;m=1366.768.9;fin" << true << true;
        // The last field has no closing separator: 4142 may be the start of a longer entry, so
        // "AB" must not be read, while the lock before it is.
        QTest::newRow("no end") << "R2;v=1;e=1;b=0;t=4142" << true << true;
        // Empty, unknown and repeated parts are skipped without harm to the valid field in their
        // midst.
        QTest::newRow("garbage around") << "R2;;x;==;v=1;zz=3;fin;fin" << true << true;
    }
    void damagedHandOverCostsOnlyItsPart()
    {
        QFETCH(QString, texte);
        QFETCH(bool, lisible);
        QFETCH(bool, verrouille);
        const std::optional<ag::Reprise> lu = ag::LireReprise(texte.toStdString());
        // Unreadable and readable but damaged are two results: the first gives no record at all,
        // the second a record with defaults in it.
        QCOMPARE(bool(lu), lisible);
        if (!lu)
            return;
        QCOMPARE(lu->verrouille, verrouille);
        // Every part is as written or empty: nothing half-read, no key that is not printable.
        const ag::Reprise vide;
        QVERIFY(lu->exercice == vide.exercice || texte.contains(";e=1;"));
        // 5 is what the complete line holds and 0 the default; the 8 of the damaged row must not
        // appear.
        QVERIFY(lu->boutonsEnfonces == 0 || lu->boutonsEnfonces == 5);
        for (const ag::ToucheGardee &t : lu->touches)
            QVERIFY(ag::ToucheImprimable(t.texte));
        // The complete entries of the table's lines. A longer one that was cut, such as "AUG" from
        // "AUGGCC", is not listed and would fail.
        for (const std::string *saisie : {&lu->saisieTraduction, &lu->saisieTranscription})
            QVERIFY(saisie->empty() || *saisie == "AUGGCC" || *saisie == "TACG" || *saisie == "A\t"
                    || *saisie == "A\xE9");
        QVERIFY(lu->mesure == vide.mesure || lu->mesure == (ag::Mesure{QSize(1366, 768), 1.46875}));
        QVERIFY(lu->refusTraduction.size() <= 1);
    }

    // A pupil never undoes the teacher's lock, whatever keys, pastes and zoom changes follow one
    // another: random sequences of them, each zoom change handing the windows over to new ones as a
    // restart does. The seed is given on failure.
    void aPupilNeverUndoesTheLock()
    {
        const quint32 graine = QRandomGenerator::global()->generate();
        // A generator of its own, started from one number: putting the number shown on failure in
        // place of `graine` plays the same sequence again.
        QRandomGenerator hasard(graine);
        // bounded(n) gives 0 to n - 1, so each index is valid for a list that is not empty.
        const auto choisir = [&hasard](const auto &liste) { return liste[hasard.bounded(int(std::size(liste)))]; };
        // Pieces of pasted text: letters, separators of the hand-over line, control and invisible
        // characters, letters of other scripts.
        const QString morceaux[] = {"AUG", "tacg", "\t", "\n", "\r\n", ";", ",", ".", "=", "fin", "R2;v=0;", "k=",
                                    QString(QChar(0x1b)), QString(QChar(0)), QString(QChar(0x7f)),
                                    QString(QChar(0x200b)), QString(QChar(0x202e)), QString(QChar(0xfeff)),
                                    QString::fromUtf8("é"), QString::fromUtf8("🧬"), " "};
        // The text goes with the key because the change decides on the text whether to keep it,
        // while the menu acts on the key.
        struct Touche {
            Qt::Key touche;
            Qt::KeyboardModifiers modificateurs;
            QString texte;
        };
        const Touche touches[] = {{Qt::Key_Escape, {}, "\x1b"}, {Qt::Key_Backspace, {}, "\b"}, {Qt::Key_Tab, {}, "\t"},
                                  {Qt::Key_Return, {}, "\r"}, {Qt::Key_Delete, {}, "\x7f"}, {Qt::Key_F1, {}, ""},
                                  {Qt::Key_Down, {}, ""}, {Qt::Key_A, {}, "a"}, {Qt::Key_Semicolon, {}, ";"},
                                  {Qt::Key_Comma, {}, ","}, {Qt::Key_Period, {}, "."}, {Qt::Key_Space, {}, " "},
                                  {Qt::Key_V, Qt::ControlModifier, "\x16"},
                                  {Qt::Key_Eacute, {}, QString::fromUtf8("é")},
                                  {Qt::Key_1, Qt::AltModifier, "1"}, {Qt::Key_unknown, {}, QString(QChar(0x202e))}};
        auto texteAuHasard = [&] {
            QString t;
            // n starts between 0 and 5 and the loop includes 0, so a text has one to six pieces
            // and is not empty.
            for (int n = hasard.bounded(6); n >= 0; --n)
                t += choisir(morceaux);
            return t;
        };
        // Six sets of windows with four changes each: the lock must hold through repeated
        // hand-overs, not just through the first.
        for (int essai = 0; essai < 6; ++essai) {
            fenetres.reset();
            fenetres = std::make_unique<Fenetres>(QSize(800, 600));
            FormNoir->show();
            const bool exercice = hasard.bounded(2);
            if (exercice)
                testing::choose(FormTrad->Exercice1);
            if (hasard.bounded(2))
                FormTrad->ButVer->click();
            else
                testing::choose(FormTrad->VERROUILLER1);
            // The controls that tell whether the mode can be changed, and the mode itself. They
            // are read through the global pointers, so the call is good for each new set of
            // windows.
            const auto mode = [] {
                return std::tuple(FormTrad->ButVer->isEnabled(), FormTrad->ButX->isEnabled(),
                                  FormTrad->ButXX->isEnabled(), FormTrad->Mode1->isEnabled(),
                                  FormTrad->exerciceChecked());
            };
            const auto verrouille = mode();
            // Proof that the lock is on before the changes begin. If it had not taken, the later
            // comparisons would hold between unlocked windows and mean nothing.
            QCOMPARE(std::get<0>(verrouille), false);
            for (int changement = 0; changement < 4; ++changement) {
                // Pastes into the entry boxes, and texts put there whole.
                for (tk::Edit *saisie : {FormTrad->EditSeq, FormTrans->EditSeq}) {
                    // A paste goes through the box's handling of keys, setText does not. Both are
                    // tried because they may leave different characters in the box.
                    if (hasard.bounded(2)) {
                        QGuiApplication::clipboard()->setText(texteAuHasard());
                        QTest::keyClick(saisie, Qt::Key_V, Qt::ControlModifier);
                    } else {
                        saisie->setText(texteAuHasard());
                    }
                }
                // Read back from the boxes, which may have altered the text put in; what must go
                // across is what they really hold.
                const QString traduction = FormTrad->EditSeq->text(), transcription = FormTrans->EditSeq->text();
                // A zoom key that changes the factor, then keys while the change waits.
                appels.clear();
                // The key has to suit the factor: at 1, minus and 0 would ask for nothing and the
                // wait below would fail. So + goes with 1, and minus or 0 with 2.
                const bool depuisUn = hasard.bounded(2);
                ag::DefinirFacteurActuel(depuisUn ? 1 : 2);
                // The menu is new at each change, and its button takes the focus only in an active
                // window.
                FormNoir->activateWindow();
                FormNoir->Button1->setFocus();
                const Qt::Key zoom = depuisUn ? Qt::Key_Plus : choisir(std::array{Qt::Key_Minus, Qt::Key_0});
                QTest::keyClick(FormNoir->Button1, zoom, Qt::ControlModifier);
                QVERIFY(ag::ChangementEnCours());
                // Zero to four keys, so the change that no key interrupts is covered too.
                for (int n = hasard.bounded(5); n > 0; --n) {
                    const Touche t = choisir(touches);
                    QKeyEvent appui(QEvent::KeyPress, t.touche, t.modificateurs, t.texte);
                    QApplication::sendEvent(FormNoir->Button1, &appui);
                }
                QVERIFY(QTest::qWaitFor([this] { return !appels.empty(); }));
                // The restart: the line handed over, read by new windows.
                const std::string ligne = TexteDeReprise(appels.front().touches);
                fenetres.reset();
                fenetres = std::make_unique<Fenetres>(QSize(800, 600));
                FormNoir->show();
                const std::optional<ag::Reprise> lu = Reprendre(ligne);
                QVERIFY2(lu, qPrintable(QStringLiteral("graine %1").arg(graine)));
                // The seed goes with the message, as the failing sequence cannot be found again
                // without it.
                QVERIFY2(mode() == verrouille, qPrintable(QStringLiteral("graine %1").arg(graine)));
                QCOMPARE(FormTrad->EditSeq->text(), traduction);
                QCOMPARE(FormTrans->EditSeq->text(), transcription);
                // Each key kept by the change must still be in the line when it is read, even one
                // whose text is a separator.
                QCOMPARE(lu->touches.size(), appels.front().touches.size());
                for (const ag::ToucheGardee &t : lu->touches)
                    QVERIFY(ag::ToucheImprimable(t.texte));
            }
        }
        // Back to factor 1 and to unlocked windows for the tests that follow.
        ag::DefinirFacteurActuel(1);
        fenetres.reset();
        fenetres = std::make_unique<Fenetres>(QSize(800, 600));
        FormNoir->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormNoir));
    }

    // A zoom key asks first only when the restart would lose something, and says what: never after a
    // transcription (it starts afresh at each opening, its mRNA goes across), nor for the
    // translation's record, which goes across; a translation's progress and the comparison window's
    // work are lost. Refusing changes nothing; accepting restarts.
    void whatAChangeLoses_data()
    {
        QTest::addColumn<int>("cas");
        QTest::addColumn<QString>("perdu"); // part of the question; empty: no question
        QTest::newRow("nothing done") << 0 << QString();
        QTest::newRow("a finished transcription") << 1 << QString();
        QTest::newRow("refused mRNAs and quiz answers") << 2 << QString();
        QTest::newRow("an mRNA accepted") << 3 << QString::fromUtf8("la validation de l'ARNm");
        QTest::newRow("a translation at codon 2") << 4 << QString::fromUtf8("arrivée au codon 2");
        QTest::newRow("a finished translation") << 5 << QString::fromUtf8("la traduction terminée");
        QTest::newRow("a comparison refused") << 6 << QString::fromUtf8("les essais refusés de la comparaison");
        QTest::newRow("a comparison made") << 7 << QString::fromUtf8("la comparaison de deux allèles (");
        QTest::newRow("the comparison's allele taken from the translation") << 8 << QString();
        QTest::newRow("a record too long to go across") << 9 << QString::fromUtf8("dernières lignes du compte rendu");
    }
    void whatAChangeLoses()
    {
        QFETCH(int, cas);
        QFETCH(QString, perdu);
        fenetres.reset();
        fenetres = std::make_unique<Fenetres>(QSize(800, 600));
        FormNoir->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormNoir));
        // Declared outside the switch so that the comparison window still exists when the zoom key
        // is pressed; destroyed sooner, its work could no longer be found.
        std::unique_ptr<TFormCompar> comparaison;
        switch (cas) {
        case 1:
            // The strands are set directly, without playing the lesson: what counts is the state
            // left when the key is pressed.
            FormTrans->BrinTranscrit = std::string_view("TACGGATT");
            FormTrans->BrinCodant = std::string_view("ATGCCTAA");
            FormTrans->ARNm = std::string_view("AUGCCUAA");
            break;
        case 2:
            // The X is no letter of an mRNA, so the entry is refused and leaves one line in the
            // record.
            FormTrad->EditSeq->setText("AUGGXCUAA");
            FormTrad->Saisietermine1Click();
            FormTrad->journal().reponses.push_back({1, "AUG", "Met", true, false});
            QCOMPARE(FormTrad->journal().refus.size(), size_t(1));
            break;
        case 3:
        case 4:
        case 5:
            if (FormTrad->exerciceChecked())
                FormTrad->Exercice1Click(); // automatic: no quiz
            FormTrad->EditSeq->setText("AUGGCCUAA");
            FormTrad->Saisietermine1Click();
            // The mRNA is AUG GCC UAA. Initiation reads the first codon and one elongation the
            // second, which gives the "codon 2" expected in the question.
            if (cas >= 4) {
                FormTrad->Init1Click();
                FormTrad->Elongation1Click();
            }
            if (cas == 5) {
                // Elongates until the button goes off, which marks the end of the chain;
                // termination is offered after that.
                while (FormTrad->Elongation1->isEnabled())
                    FormTrad->Elongation1Click();
                FormTrad->Terminaison1Click();
                QVERIFY(FormTrad->Relancer1->isEnabled());
            }
            QVERIFY(!FormTrad->etat().ARNmTrad.vide());
            break;
        case 6:
        case 7:
        case 8:
            FormTrad->EditSeq->setText("AUGGCCUAA");
            comparaison = std::make_unique<TFormCompar>();
            comparaison->Preparer(FormTrad->EditSeq->text());
            // Three outcomes from the same window: a refused allele, a comparison made, and in
            // case 8 a first allele merely taken over, which the translation still holds and which
            // is therefore no loss.
            if (cas == 6) {
                comparaison->EditAllele2->setText("AUGXXX");
                QVERIFY(!comparaison->Comparer());
            } else if (cas == 7) {
                // One letter differs from the first allele: GCA in place of GCC.
                comparaison->EditAllele2->setText("AUGGCAUAA");
                QVERIFY(comparaison->Comparer());
            }
            break;
        case 9:
            // 2000 refusals of 33 + 60 characters make 186,000 characters before any encoding, too
            // much for the record to go across whole. The loss must then be announced.
            for (int i = 0; i < 2000; ++i)
                FormTrad->journal().refus.push_back({"ARN messager", QString(33, 'X'), 0, QString(60, 'M')});
            break;
        }
        appels.clear();
        ag::DefinirFacteurActuel(1);
        FormNoir->Button1->setFocus();
        QTest::keyClick(FormNoir->Button1, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        if (perdu.isEmpty()) {
            QVERIFY(!FormNoir->questionAgrandissement());
            QVERIFY(QTest::qWaitFor([this] { return !appels.empty(); }));
        } else {
            // The key press has returned while the question is still open: the box does not block,
            // so the test can look at it and answer it.
            QVERIFY(FormNoir->questionAgrandissement());
            const QString question = FormNoir->questionAgrandissement()->text();
            QVERIFY2(question.contains(perdu), qPrintable(question));
            QVERIFY2(!question.contains(QString::fromUtf8("transcription")), qPrintable(question));
            // No change may be waiting before the answer, or the restart would come whatever the
            // user chose.
            QVERIFY(!ag::ChangementEnCours());
            FormNoir->questionAgrandissement()->reject();
            // Waits, as the box may be removed only once the event loop runs again.
            QTRY_VERIFY(!FormNoir->questionAgrandissement());
            QVERIFY(!ag::ChangementEnCours());
            QVERIFY(appels.empty());

            // The second attempt shows that a refusal leaves the key working, and that the
            // question is asked again, not remembered as answered.
            FormNoir->Button1->setFocus();
            QTest::keyClick(FormNoir->Button1, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(FormNoir->questionAgrandissement());
            FormNoir->questionAgrandissement()->buttons().front()->click(); // "Changer"
            QVERIFY(QTest::qWaitFor([this] { return !appels.empty(); }));
        }
        QCOMPARE(appels.size(), size_t(1));
        QCOMPARE(appels.front().facteur, UnPasAuDessusDeUn());
        // Empties the windows again: the main menu of this last set also serves the tests below,
        // where a loss would bring up the question and stop their keys.
        comparaison.reset();
        FormTrans->BrinTranscrit = FormTrans->BrinCodant = FormTrans->ARNm = genolys::SeqNucleotides();
        FormTrad->Modifier1Click();
        FormTrad->journal().vider();
    }

    // The keys obey the bound measured at the first start, unscaled, while the screen is the one
    // measured: the screen's size seen through a factor, rounded by Qt, would let a larger one pass
    // (1024 x 768 seen at 8 is 128 x 96, which may stand for 1027 x 771).
    void keysObeyTheMeasuredBound_data()
    {
        QTest::addColumn<QSize>("natif");
        QTest::addColumn<double>("actuel");
        QTest::addColumn<QSize>("vu");
        QTest::addColumn<bool>("mesuree"); // the measured bound applies
        QTest::newRow("1024x768 at 8") << QSize(1024, 768) << 8.0 << QSize(128, 96) << true;
        // 1024 / 1.5 = 682.67 is seen as 683, which stands for 1024.5 device pixels. The screen
        // must still be recognised as the one measured.
        QTest::newRow("1024x768 at 1.5") << QSize(1024, 768) << 1.5 << QSize(683, 512) << true;
        // The width is seen as 930, which gives back 1365.9 and not 1366: the rounding may fall on
        // either side.
        QTest::newRow("1366x768 at its bound") << QSize(1366, 768) << 1.46875 << QSize(930, 523) << true;
        QTest::newRow("1920x1080 at 1") << QSize(1920, 1080) << 1.0 << QSize(1920, 1080) << true;
        // 1280 x 720 seen at 1.5 is a screen of 1920 x 1080, far from the one measured, so the old
        // bound must not limit it.
        QTest::newRow("another screen since") << QSize(1024, 768) << 1.5 << QSize(1280, 720) << false;
        // A default QSize is invalid and means that nothing was measured.
        QTest::newRow("not measured") << QSize() << 1.5 << QSize(683, 512) << false;
    }
    void keysObeyTheMeasuredBound()
    {
        QFETCH(QSize, natif);
        QFETCH(double, actuel);
        QFETCH(QSize, vu);
        QFETCH(bool, mesuree);
        const QSize conception = TailleConception();
        const double borne = natif.isValid() ? ag::FacteurEcran(natif, 1, conception) : 0;
        ag::DefinirMesure({natif, borne});
        // Without a usable measure, the bound is worked out from the screen as it is seen, as in
        // the first table.
        QCOMPARE(ag::Borne(vu, actuel, conception), mesuree ? borne : ag::FacteurEcran(vu, actuel, conception));
        // The measure is global: left in place, it would limit the keys in later tests.
        ag::DefinirMesure({});
    }

    // On the menu, the measured bound is the top step: at 2 on a screen measured at 1600 x 1600 (this
    // screen's 800 x 800 seen at 2), Ctrl+− goes to it; at 1.5 on one measured at 1200 x 1200, at
    // the bound, Ctrl++ changes nothing.
    void mainMenuKeysStopAtTheMeasuredBound()
    {
        // 1.5 is given by hand and need not be what this screen would allow; that is how the test
        // knows which of the two bounds was obeyed.
        ag::DefinirMesure({QSize(1600, 1600), 1.5});
        ag::DefinirFacteurActuel(2);
        appels.clear();
        FormNoir->Button1->setFocus();
        QTest::keyClick(FormNoir->Button1, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(QTest::qWaitFor([this] { return !appels.empty(); }));
        QCOMPARE(appels.front().facteur, 1.5);
        ag::DefinirMesure({QSize(1200, 1200), 1.5});
        ag::DefinirFacteurActuel(1.5);
        appels.clear();
        QTest::keyClick(FormNoir->Button1, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!ag::ChangementEnCours());
        QVERIFY(appels.empty());
        ag::DefinirMesure({});
        ag::DefinirFacteurActuel(1);
    }

    // Qt's options that a pupil's desktop never needs are refused, a plugin not installed too; the
    // others pass, a value after an option being a value.
    void qtOptionsRefused_data()
    {
        QTest::addColumn<std::vector<std::string>>("arguments");
        QTest::addColumn<QString>("message"); // empty: accepted
        using V = std::vector<std::string>;
        const QString option = QString::fromUtf8("option « %1 » refusée : Genolys n'en a pas besoin ; les options : "
                                                 "genolys --help");
        const QString plateforme = QString::fromUtf8("plateforme « %1 » refusée (option -platform) : elle n'est pas "
                                                     "installée ; celles qui le sont : offscreen, xcb");
        QTest::newRow("-stylesheet") << V{"-stylesheet", "/dev/zero"} << option.arg("-stylesheet");
        // An option written with its value after an equal sign is quoted whole, and two dashes
        // count as one.
        QTest::newRow("--stylesheet=") << V{"--stylesheet=/dev/zero"} << option.arg("--stylesheet=/dev/zero");
        QTest::newRow("-platformpluginpath") << V{"-platformpluginpath", "/tmp"} << option.arg("-platformpluginpath");
        QTest::newRow("-plugin") << V{"-plugin", "evdevkeyboard"} << option.arg("-plugin");
        QTest::newRow("-testability") << V{"-testability"} << option.arg("-testability");
        QTest::newRow("-qmljsdebugger=") << V{"-qmljsdebugger=port:1"} << option.arg("-qmljsdebugger=port:1");
        QTest::newRow("a plugin not installed") << V{"-platform", "nosuchplugin"} << plateforme.arg("nosuchplugin");
        // The plugin name is checked for this spelling too, so a second dash is no way round the
        // list.
        QTest::newRow("--platform") << V{"--platform", "wayland"} << plateforme.arg("wayland");
        QTest::newRow("xcb") << V{"-platform", "xcb"} << QString();
        QTest::newRow("any case") << V{"-platform", "XCB"} << QString();
        // What follows the colon is for the plugin; only the name before it is looked up.
        QTest::newRow("with its options") << V{"-platform", "offscreen:configfile=/x"} << QString();
        QTest::newRow("-style, -display") << V{"-style", "Fusion", "-display", ":0"} << QString();
        // -stylesheet stands here where -display expects its value, so it must not be taken for an
        // option. Reading the arguments one by one without their values would refuse it.
        QTest::newRow("a value, not an option") << V{"-display", "-stylesheet"} << QString();
    }
    void qtOptionsRefused()
    {
        QFETCH(std::vector<std::string>, arguments);
        QFETCH(QString, message);
        // The installed plugins are passed in, so the messages do not depend on the machine that
        // runs the test.
        const auto refus = ag::OptionDeQtRefusee(arguments, {"offscreen", "xcb"});
        QCOMPARE(QString::fromStdString(refus.value_or("")), message);
    }

    void installedPlatformsFound()
    {
        const std::vector<std::string> plateformes = ag::PlateformesInstallees();
        // Exactly once: a plugin found in two places must not be listed twice in the message shown
        // to the user.
        QVERIFY(std::count(plateformes.begin(), plateformes.end(), "offscreen") == 1);
        QVERIFY(std::count(plateformes.begin(), plateformes.end(), "xcb") == 1);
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
        // 12 / 6 = 2. A factor of 2 on 1920 x 1080 leaves about 960 x 540 logical pixels for the
        // biggest window: one that grows beyond that makes this row fail.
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
            // For whole pixels, below width + 1 is the same as no wider than it. The name of the
            // window at fault is given on failure.
            QVERIFY2(f->width() < conception.width() + 1 && f->height() < conception.height() + 1,
                     qPrintable(f->objectName()));
        }
        const double borne = ag::FacteurEcran(ecran, 1, conception);
        QVERIFY2(borne >= minimum, qPrintable(QString::number(borne)));
        // At 1 the windows may be larger than the screen, as in the 800 x 600 row, and there is no
        // smaller factor to fall back on.
        if (borne > 1) {
            // The half pixel is the same allowance as in the first table, here at factor 1.
            QVERIFY(conception.width() * borne <= ecran.width() + 0.5);
            QVERIFY(conception.height() * borne <= ecran.height() + 0.5);
        }
        // The largest: a 1/32 more would not fit.
        const double plus = borne + 1.0 / 32;
        // One direction too large is enough. This also holds when the bound is 1 on a small
        // screen, where 1 did not fit already.
        QVERIFY(conception.width() * plus > ecran.width() + 0.5 || conception.height() * plus > ecran.height() + 0.5);
        // The same bound seen from a factor already enlarged, as the keys see it.
        const QSize vu = (QSizeF(ecran) / borne).toSize();
        QCOMPARE(ag::FacteurEcran(vu, borne, conception), borne);
    }

    void boundTold()
    {
        // The factor asked for, the one kept and the screen are all named, with a decimal comma as
        // in the other messages to the user.
        QCOMPARE(QString::fromStdString(ag::MessageFacteurBorne(8, 2.15625, QSize(1920, 1080))),
                 QString::fromUtf8("agrandissement 8 ramené à 2,15625 : au-delà, les fenêtres ne tiennent pas sur "
                                   "l'écran (1920 × 1080)"));
        // The last argument says that the factor came from the environment variable, so the
        // message names that variable and not the program's option.
        QCOMPARE(QString::fromStdString(ag::MessageFacteurBorne(3, 1.46875, QSize(1024, 768), true)),
                 QString::fromUtf8("QT_SCALE_FACTOR=3 ramené à 1,46875 : au-delà, les fenêtres ne tiennent pas sur "
                                   "l'écran (1024 × 768)"));
        // Below 1 the reason is a different one: the windows would fit, but be too small to read.
        // The text must not speak of a screen that is too small.
        QCOMPARE(QString::fromStdString(ag::MessageFacteurBorne(0.5, 1, QSize(1024, 768), true)),
                 QString::fromUtf8("QT_SCALE_FACTOR=0,5 ramené à 1 : en dessous de 1, les textes et les images du "
                                   "programme seraient trop petits et ses fenêtres coupées (écran 1024 × 768)"));
    }

    void initTestCase()
    {
        fenetres = std::make_unique<Fenetres>(QSize(800, 600));
        FormNoir->show();
        // Keys and focus need a window that is really on the screen, so the tests start once it is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(FormNoir));
        // Takes the place of the real restart, which would end the test program. It holds `this`,
        // so cleanupTestCase has to remove it before the object goes.
        ag::DefinirRedemarrage([this](double facteur, const std::vector<ag::ToucheGardee> &touches) {
            appels.push_back({facteur, touches});
        });
    }
    void cleanupTestCase()
    {
        // Removed before the windows are destroyed, so that a late request cannot reach this
        // object.
        ag::DefinirRedemarrage({});
        ag::DefinirFacteurActuel(1);
        fenetres.reset();
    }

private:
    std::unique_ptr<Fenetres> fenetres;
};

QTEST_MAIN(TestAgrandissement)
#include "tst_agrandissement.moc"
