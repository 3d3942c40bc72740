// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pairing/ucompl.h"
#include "shell/Noir.h"
#include "shell/application.h"
#include "lesson/uespace.h"
#include "lesson/umessa.h"
#include "structure/ustruct.h"
#include "toolkit/colors.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"

#include <QtTest>
#include <memory>

// The main menu laid out over a 1024 x 768 screen, whatever screen the tests run on.
class TestNoir : public QObject {
    Q_OBJECT

    std::unique_ptr<Fenetres> fenetres;

    static QImage backdrop(const QRegion &area = {})
    {
        FormNoir->FormActivate();
        QImage image(FormNoir->Image3->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        // The area painted where it stands in the picture.
        FormNoir->Image3->render(&image, area.boundingRect().topLeft(), area);
        return image;
    }

    // Rows holding a pixel of this colour, over the whole width.
    static std::pair<int, int> rowsOf(const QImage &image, const QColor &colour)
    {
        int top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return {top, bottom};
    }

private slots:
    // Making every picture of the program takes a while: the windows are made once for all the tests.
    void initTestCase() { fenetres = std::make_unique<Fenetres>(QSize(1024, 768)); }
    void cleanupTestCase() { fenetres.reset(); }

    void coversTheScreenWithThePanelInTheMiddle()
    {
        QCOMPARE(FormNoir->size(), QSize(1024, 768));
        QCOMPARE(FormNoir->pos(), QPoint(0, 0));
        QCOMPARE(FormNoir->Image3->geometry(), QRect(0, 0, 1024, 768));
        QCOMPARE(FormNoir->Panel1->geometry(), QRect(327, 207, 369, 353));
        QVERIFY(FormNoir->windowFlags() & Qt::FramelessWindowHint);
    }

    void buttonsCarryTheirCaptionsHintsAndCursor_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("top");
        QTest::newRow("1") << 0 << QString::fromUtf8("&1 - Structure des acides nucléiques")
                           << QString::fromUtf8("Structure des acides nucléiques") << 88;
        QTest::newRow("2") << 1 << QString::fromUtf8("&2 - Complémentarité des bases")
                           << QString::fromUtf8("Complémentarité des bases") << 136;
        QTest::newRow("3") << 2 << "&3 - Transcription" << QString::fromUtf8("Transcription de l'ADN") << 184;
        QTest::newRow("4") << 3 << "&4 - Traduction" << QString::fromUtf8("Traduction de l'ARN") << 232;
        QTest::newRow("Q") << 4 << "&Quitter" << "Quitter ce programme" << 296;
    }
    void buttonsCarryTheirCaptionsHintsAndCursor()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(int, top);
        QPushButton *b = std::array{FormNoir->Button1, FormNoir->Button4, FormNoir->Button2, FormNoir->Button3,
                                    FormNoir->ButtonQ}[size_t(index)];
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->toolTip(), hint);
        QCOMPARE(b->geometry(), QRect(16, top, 337, 41));
        QCOMPARE(b->cursor().shape(), Qt::UpArrowCursor);
    }

    void theBackdropHasItsStrandsAboveAndBelowThePanel()
    {
        const QImage image = backdrop();
        QCOMPARE(image.size(), QSize(1024, 768));
        // Strand centres run from 177 to 197 (green) and 570 to 590 (olive); the pen is 3 pixels wide.
        const auto green = rowsOf(image, tk::clGreen);
        QVERIFY2(green.first >= 176 && green.first <= 177, qPrintable(QString::number(green.first)));
        QVERIFY2(green.second >= 197 && green.second <= 198, qPrintable(QString::number(green.second)));
        const auto olive = rowsOf(image, tk::clOlive);
        QVERIFY2(olive.first >= 569 && olive.first <= 570, qPrintable(QString::number(olive.first)));
        QVERIFY2(olive.second >= 590 && olive.second <= 591, qPrintable(QString::number(olive.second)));
        // Where sin(x/10) = 1, at x = 16, the first green strand stands at 197; x = 47 gives its low point 177.
        QCOMPARE(image.pixelColor(16, 197), tk::clGreen);
        QCOMPARE(image.pixelColor(47, 177), tk::clGreen);
        QCOMPARE(image.pixelColor(16, 590), tk::clOlive);
        // Navy ground with black string-art chords: the first chord of the top-left family runs along y = 1.
        QCOMPARE(image.pixelColor(512, 384), tk::clNavy);
        QCOMPARE(image.pixelColor(300, 1), tk::clBlack);
        QCOMPARE(image.pixelColor(1, 300), tk::clBlack);
    }

    void theBackdropFollowsTheLayout()
    {
        FormNoir->FormCreate(QSize(800, 600));
        const QImage small = backdrop();
        QCOMPARE(small.size(), QSize(800, 600));
        QCOMPARE(FormNoir->Panel1->pos(), QPoint(215, 123));
        // The panel stands 84 pixels higher than on 1024 x 768, and the strands with it.
        QCOMPARE(small.pixelColor(16, 197 - 84), tk::clGreen);
        QCOMPARE(small.pixelColor(16, 590 - 84), tk::clOlive);
        QCOMPARE(small.pixelColor(400, 300), tk::clNavy);

        FormNoir->FormCreate(QSize(1024, 768));
        const QImage early = backdrop();
        QCOMPARE(early.size(), QSize(1024, 768));
        const QPoint panel = FormNoir->Panel1->pos();
        FormNoir->Panel1->move(panel + QPoint(0, 1));
        QVERIFY(backdrop() != early);
        FormNoir->Panel1->move(panel);
        QCOMPARE(backdrop(), early);
    }

    // The backdrop is drawn afresh for the area a paint asks for (the panel hidden, a window moved
    // away): each area comes out as it is in the whole picture, strands and chords included.
    void aPaintedAreaMatchesTheWholeBackdrop_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::newRow("the panel's place") << QRect(327, 207, 369, 353);
        QTest::newRow("across the upper strands") << QRect(101, 160, 57, 50);
        QTest::newRow("the lower strands' right end") << QRect(990, 560, 34, 40);
        QTest::newRow("a corner") << QRect(0, 0, 40, 30);
        QTest::newRow("one pixel on a strand") << QRect(16, 197, 1, 1);
    }
    void aPaintedAreaMatchesTheWholeBackdrop()
    {
        QFETCH(QRect, area);
        const QImage whole = backdrop();
        const QImage part = backdrop(area);
        QCOMPARE(part.copy(area), whole.copy(area));
        QCOMPARE(part.pixelColor(area.left() > 0 ? 0 : 1023, 767), QColor(Qt::white)); // nothing outside it
    }

    // The task bar and the window switcher show the program by its title; no design name shows
    // anywhere, and only the main menu is an application window (the others are dialogs, owned by
    // the window that shows them).
    void noWindowShowsADesignName_data()
    {
        QTest::addColumn<tk::Form *>("form");
        QTest::addColumn<QString>("title");
        QTest::newRow("main menu") << static_cast<tk::Form *>(FormNoir) << "Genolys";
        QTest::newRow("pause bar") << static_cast<tk::Form *>(FormEspace) << QString();
        QTest::newRow("message box") << static_cast<tk::Form *>(FormMessage) << QString();
        QTest::newRow("translation") << static_cast<tk::Form *>(FormTrad) << QString::fromUtf8("Traduction de l'ARNm");
        QTest::newRow("transcription")
            << static_cast<tk::Form *>(FormTrans) << QString::fromUtf8("Transcription de l'ADN en ARNm");
        QTest::newRow("quiz") << static_cast<tk::Form *>(FormQuestion)
                              << QString::fromUtf8("Veuillez répondre à cette question S.V.P.");
        QTest::newRow("viewer") << static_cast<tk::Form *>(FormStruct)
                                << QString::fromUtf8("Structure des acides nucléiques");
        QTest::newRow("exercise") << static_cast<tk::Form *>(FormCompl)
                                  << QString::fromUtf8("Complémentarité des bases");
        QTest::newRow("chart") << static_cast<tk::Form *>(FormCode)
                               << QString::fromUtf8("Code génétique : correspondance codon <-> acide aminé");
    }
    void noWindowShowsADesignName()
    {
        QFETCH(tk::Form *, form);
        QFETCH(QString, title);
        QCOMPARE(form->windowTitle(), title);
        QVERIFY(!form->windowTitle().startsWith(QLatin1String("Form")));
        QCOMPARE(form->windowType(), form == FormNoir ? Qt::Window : Qt::Dialog);
        QCOMPARE(form->isFullScreen(), form == FormNoir);
    }

    // A projector plugged in changes the screen's size: the window manager gives the full-screen
    // menu the new size, and the menu lays itself out again, backdrop included.
    void theMenuFollowsTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("800 x 600") << QSize(800, 600);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("1280 x 1024") << QSize(1280, 1024);
        QTest::newRow("640 x 480") << QSize(640, 480);
    }
    void theMenuFollowsTheScreen()
    {
        QFETCH(QSize, screen);
        FormNoir->show();
        QVERIFY(FormNoir->windowState() & Qt::WindowFullScreen);
        FormNoir->setGeometry(QRect(QPoint(0, 0), screen));
        QCOMPARE(FormNoir->clientSize(), screen);
        QCOMPARE(FormNoir->Image3->geometry(), QRect(QPoint(0, 0), screen));
        const int top = (screen.height() - 353) / 2;
        QCOMPARE(FormNoir->Panel1->geometry(), QRect((screen.width() - 369) / 2, top, 369, 353));
        // Drawn again for the new size, with no activation: green strands 20 pixels above the
        // panel, olive ones 20 below (at x = 16 each first strand is at its lowest point).
        const QImage picture = FormNoir->Image3->grab().toImage();
        QCOMPARE(picture.size(), screen);
        QCOMPARE(picture.pixelColor(16, top - 10), tk::clGreen);
        QCOMPARE(picture.pixelColor(16, top + 353 + 30), tk::clOlive);
        QCOMPARE(picture.pixelColor(screen.width() / 2, screen.height() / 2), tk::clNavy);
        FormNoir->followScreen(); // back to the screen the tests run on
    }

    // Each button opens its module and returns at once; what follows comes once the module closes.
    void structureOpensOnItsFirstPageWithThePanelHidden()
    {
        FormStruct->Tab->setPageIndex(2);
        FormNoir->show();
        FormNoir->Button1->click();
        QVERIFY(FormStruct->isOpen());
        QCOMPARE(FormStruct->Tab->pageIndex(), 0);
        QVERIFY(!FormNoir->Panel1->isVisible());
        FormStruct->close();
        QVERIFY(!FormStruct->isOpen());
        QVERIFY(FormNoir->Panel1->isVisible());
    }

    void theExerciseHidesThePanelWhileOpen()
    {
        FormNoir->show();
        FormNoir->Button4->click();
        QVERIFY(FormCompl->isOpen());
        QVERIFY(!FormNoir->Panel1->isVisible());
        FormCompl->close();
        QVERIFY(FormNoir->Panel1->isVisible());
    }

    void handOverReachesAnEmptyTranslationBoxOnly()
    {
        // Opens the translation from the menu and closes it again.
        const auto traduction = [] {
            FormNoir->Button3Click();
            QVERIFY(FormTrad->isOpen());
            FormTrad->close();
            QVERIFY(!FormTrad->isOpen());
        };
        // Nothing handed over yet: the translation box stays empty.
        traduction();
        QCOMPARE(FormTrad->EditSeq->text(), QString());

        // Whatever the hand-over edit holds when transcription closes is kept, and only then.
        FormNoir->Button2Click();
        FormTrans->Edit1->setText(QStringLiteral("AUGCGUAAC"));
        QVERIFY(FormNoir->ARNmTransmis.vide());
        FormTrans->close();
        QCOMPARE(FormNoir->ARNmTransmis, std::string_view("AUGCGUAAC"));
        traduction();
        QCOMPARE(FormTrad->EditSeq->text(), QStringLiteral("AUGCGUAAC"));

        // A sequence the pupil typed there is never overwritten.
        FormTrad->EditSeq->setText(QStringLiteral("GCCAUGUUU"));
        traduction();
        QCOMPARE(FormTrad->EditSeq->text(), QStringLiteral("GCCAUGUUU"));

        // Transcription left with an empty hand-over edit empties the stored text.
        FormNoir->Button2Click();
        FormTrans->Edit1->clear();
        FormTrans->close();
        QVERIFY(FormNoir->ARNmTransmis.vide());
    }

    void handOverKeepsAtMost48Characters()
    {
        FormNoir->Button2Click();
        QVERIFY(FormTrans->isOpen());
        FormTrans->Edit1->setMaxLength(32767);
        FormTrans->Edit1->setText(QString(60, QLatin1Char('A')));
        FormTrans->close();
        QCOMPARE(FormNoir->ARNmTransmis.longueur(), size_t(48));
    }

    // In this window of buttons the access character alone presses its button, as Alt with it
    // does; digits typed with Shift (French keyboards) or on the keypad too.
    void plainKeysPressTheButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QWidget *>("opens");
        QTest::newRow("1") << int(Qt::Key_1) << int(Qt::NoModifier) << static_cast<QWidget *>(FormStruct);
        QTest::newRow("2") << int(Qt::Key_2) << int(Qt::NoModifier) << static_cast<QWidget *>(FormCompl);
        QTest::newRow("3") << int(Qt::Key_3) << int(Qt::NoModifier) << static_cast<QWidget *>(FormTrans);
        QTest::newRow("4") << int(Qt::Key_4) << int(Qt::NoModifier) << static_cast<QWidget *>(FormTrad);
        QTest::newRow("Shift+3") << int(Qt::Key_3) << int(Qt::ShiftModifier) << static_cast<QWidget *>(FormTrans);
        QTest::newRow("keypad 2") << int(Qt::Key_2) << int(Qt::KeypadModifier) << static_cast<QWidget *>(FormCompl);
        QTest::newRow("Alt+4") << int(Qt::Key_4) << int(Qt::AltModifier) << static_cast<QWidget *>(FormTrad);
        QTest::newRow("5") << int(Qt::Key_5) << int(Qt::NoModifier) << static_cast<QWidget *>(nullptr);
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << int(Qt::ControlModifier) << static_cast<QWidget *>(nullptr);
        QTest::newRow("T") << int(Qt::Key_T) << int(Qt::NoModifier) << static_cast<QWidget *>(nullptr);
    }
    void plainKeysPressTheButtons()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QWidget *, opens);
        FormNoir->show();
        QApplication::setActiveWindow(FormNoir);
        FormNoir->Button4->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), FormNoir->Button4);
        // The key opens the module's window and returns at once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        auto *opened = static_cast<tk::Form *>(QApplication::activeModalWidget());
        QCOMPARE(static_cast<QWidget *>(opened), opens);
        if (opened) {
            QVERIFY(opened->isOpen());
            opened->close();
        }
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(FormNoir->isVisible());
    }

    void quitClosesTheMainWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << "button";
        QTest::newRow("Q") << "Q";
        QTest::newRow("q") << "q";
    }
    void quitClosesTheMainWindow() // last: the main window stays closed
    {
        QFETCH(QString, how);
        FormNoir->show();
        QVERIFY(FormNoir->isVisible());
        if (how == "button") {
            FormNoir->ButtonQ->click();
        } else {
            QApplication::setActiveWindow(FormNoir);
            FormNoir->Button1->setFocus();
            QTest::keyClick(FormNoir->Button1, how.at(0).toLatin1());
        }
        QVERIFY(!FormNoir->isVisible());
    }
};

QTEST_MAIN(TestNoir)
#include "tst_noir.moc"
