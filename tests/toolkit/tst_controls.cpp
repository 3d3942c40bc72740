// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/colors.h"
#include "toolkit/controls.h"
#include "toolkit/text.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTabBar>
#include <functional>
#include <QtTest>

class TestControls : public QObject {
    Q_OBJECT

private slots:
    // At most one button of the group is down, all may be up, and a button is down before its
    // click is handled; setting one down from the code releases the others too.
    void allUpGroupKeepsAtMostOneDown()
    {
        QWidget parent;
        tk::SpeedButton a(&parent), b(&parent), c(&parent);
        tk::AllUpButtonGroup group(&parent);
        for (auto *s : {&a, &b, &c}) {
            s->setCheckable(true);
            group.addButton(s);
        }
        bool seenDown = false;
        connect(&a, &QToolButton::clicked, this, [&] { seenDown = a.isChecked(); });
        a.click();
        QVERIFY(seenDown); // down before the handler ran
        QVERIFY(a.isChecked() && !b.isChecked() && !c.isChecked());
        b.click();
        QVERIFY(!a.isChecked() && b.isChecked());
        b.click(); // all up is allowed
        QVERIFY(!a.isChecked() && !b.isChecked() && !c.isChecked());
        a.click();
        a.click();
        QVERIFY(!seenDown);
        c.setChecked(true);
        b.setChecked(true);
        QVERIFY(!a.isChecked() && b.isChecked() && !c.isChecked());
        tk::SpeedButton plain(&parent); // not checkable: never stays down
        plain.click();
        QVERIFY(!plain.isChecked() && !plain.isDown());
    }

    void speedButtonShowsTheGreyedImageWhenDisabled()
    {
        QImage glyph(32, 16, QImage::Format_RGB32);
        glyph.fill(tk::clOlive);
        for (int x = 4; x < 12; ++x)
            glyph.setPixelColor(x, 8, tk::clRed);
        for (int x = 20; x < 28; ++x)
            glyph.setPixelColor(x, 8, tk::clGray);
        tk::SpeedButton button(nullptr);
        button.resize(40, 24);
        button.setGlyph(glyph);
        int red = 0, grey = 0, olive = 0;
        auto count = [&] {
            const QImage shot = button.grab().toImage();
            red = grey = olive = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    red += c == tk::clRed;
                    grey += c == tk::clGray;
                    olive += c == tk::clOlive;
                }
        };
        count();
        QCOMPARE(olive, 0); // the bottom-left colour is transparent
        QCOMPARE(red, 8);
        button.setEnabled(false);
        count();
        QCOMPARE(olive, 0);
        QCOMPARE(red, 0);
        QVERIFY(grey >= 8);
    }

    void editConvertsToUpperCaseAndKeepsItsLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lower case") << "aug" << "AUG";
        QTest::newRow("mixed") << "aUgC" << "AUGC";
        QTest::newRow("too long") << "acgtacgt" << "ACGTA";
        // Letter by letter, one character for one: a letter whose capital is more than one
        // character stays as it is.
        QTest::newRow("sharp s stays") << QString::fromUtf8("aaaß") << QString::fromUtf8("AAAß");
        QTest::newRow("accents") << QString::fromUtf8("é") << QString::fromUtf8("É");
        QTest::newRow("y diaeresis") << QString::fromUtf8("ÿa") << QString::fromUtf8("ŸA");
        QTest::newRow("n preceded by apostrophe stays") << QString::fromUtf8("ŉa") << QString::fromUtf8("ŉA");
        QTest::newRow("combining marks kept") << QString::fromUtf8("e\u0301a\u0308")
                                              << QString::fromUtf8("E\u0301A\u0308");
        QTest::newRow("j caron stays") << QString::fromUtf8("\u01F0a") << QString::fromUtf8("\u01F0A");
        QTest::newRow("astral letter") << QString::fromUtf8("\U00010428a") << QString::fromUtf8("\U00010400A");
    }
    void editConvertsToUpperCaseAndKeepsItsLimit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        tk::Edit edit(nullptr);
        edit.setMaxLength(5);
        edit.setUpperCase(true);
        for (const char32_t c : typed.toUcs4()) // typed one key at a time, the key carrying its character
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
        QCOMPARE(edit.text(), shown);
        edit.clear();
        edit.insert(typed); // as a paste
        QCOMPARE(edit.text(), shown);
    }

    // "Aß" then "C" typed gives "AßC" with the cursor after the C: the text never grows under the
    // cursor.
    void upperCaseKeepsTheCursorInPlace()
    {
        tk::Edit edit(nullptr);
        edit.setMaxLength(33);
        edit.setUpperCase(true);
        for (const QString &c : {QStringLiteral("a"), QString::fromUtf8("ß"), QStringLiteral("c")})
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, c, Qt::NoModifier);
        QCOMPARE(edit.text(), QString::fromUtf8("AßC"));
        QCOMPARE(edit.cursorPosition(), 3);
        edit.setCursorPosition(1);
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QStringLiteral("g"), Qt::NoModifier);
        QCOMPARE(edit.text(), QString::fromUtf8("AGßC"));
        QCOMPARE(edit.cursorPosition(), 2);
    }

    // A single-line box takes a paste up to its first line break, wherever the cursor stands and
    // whatever replaced the selection.
    void pasteStopsAtTheFirstLineBreak_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectFrom");
        QTest::addColumn<int>("selectLength");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::newRow("line end \\n") << "" << 0 << 0 << "tacgcattg\n" << "TACGCATTG" << 9;
        QTest::newRow("line end \\r\\n") << "" << 0 << 0 << "TACGCATTG\r\n" << "TACGCATTG" << 9;
        QTest::newRow("line end \\r") << "" << 0 << 0 << "TACGCATTG\rAAA" << "TACGCATTG" << 9;
        QTest::newRow("two lines") << "" << 0 << 0 << "TAC\nGGG\nCCC" << "TAC" << 3;
        QTest::newRow("line separator") << "" << 0 << 0 << QString::fromUtf8("TAC\u2028GGG") << "TAC" << 3;
        QTest::newRow("in the middle") << "AAGG" << 2 << 0 << "ct\r\nTT" << "AACTGG" << 4;
        QTest::newRow("over a selection") << "AATTGG" << 2 << 2 << "C\nX" << "AACGG" << 3;
        QTest::newRow("same letters around") << "AB" << 1 << 0 << "B\nX" << "ABB" << 2;
        QTest::newRow("break first") << "AU" << 1 << 0 << "\nGGG" << "AU" << 1;
        QTest::newRow("no break") << "AU" << 2 << 0 << "gc" << "AUGC" << 4;
        QTest::newRow("limit before the break") << "AUGAUGCA" << 8 << 0 << "gcaug\nC" << "AUGAUGCAGC" << 10;
    }
    void pasteStopsAtTheFirstLineBreak()
    {
        QFETCH(QString, before);
        QFETCH(int, selectFrom);
        QFETCH(int, selectLength);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        tk::Edit edit(nullptr);
        edit.setMaxLength(10);
        edit.setUpperCase(true);
        edit.setText(before);
        edit.setSelection(selectFrom, selectLength);
        QGuiApplication::clipboard()->setText(pasted);
        QCOMPARE(QGuiApplication::clipboard()->text(), pasted);
        QTest::keySequence(&edit, QKeySequence::Paste); // Ctrl+V
        QCOMPARE(edit.text(), after);
        QCOMPARE(edit.cursorPosition(), cursor);
        // The same by a drop or an input method: whatever is put in.
        edit.setText(before);
        edit.setSelection(selectFrom, selectLength);
        edit.insert(pasted);
        QCOMPARE(edit.text(), after);
        QCOMPARE(edit.cursorPosition(), cursor);
        edit.setText(pasted); // and set whole
        QCOMPARE(edit.text(), tk::upperCaseOneForOne(pasted.left(tk::firstLineBreak(pasted))).left(10));
    }

    // A paste is cleaned before it goes in and read only as far as the box can take; what was left
    // out is said, with where the paste was cut.
    void pasteSaysWhereItWasCut_data()
    {
        QTest::addColumn<QString>("before"); // the cursor at its end
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("remark");
        const auto longueur = [](const char *n) {
            return tk::fr("Texte collé coupé après son %1 caractère\u00A0: 10 caractères au plus.").arg(QLatin1String(n));
        };
        const auto ligne = [](const char *n) {
            return tk::fr("Texte collé coupé après son %1 caractère, au retour à la ligne.").arg(QLatin1String(n));
        };
        const QString plein = tk::fr("Rien n'a été collé\u00A0: la saisie tient 10 caractères au plus.");
        QTest::newRow("whole") << "" << "acgu" << "ACGU" << "";
        QTest::newRow("line end") << "" << "acgu\r\n" << "ACGU" << "";
        QTest::newRow("blank lines after") << "" << "acgu\n \t\n" << "ACGU" << "";
        QTest::newRow("two lines") << "" << "acg\nuuu" << "ACG" << ligne("3e");
        QTest::newRow("break first") << "AU" << "\nGGG" << "AU"
                                     << tk::fr("Rien n'a été collé\u00A0: le texte commence par un retour à la ligne.");
        QTest::newRow("too long") << "" << "ACGUACGUACGU" << "ACGUACGUAC" << longueur("10e");
        QTest::newRow("too long after typed") << "AUGAUGCAG" << "cau" << "AUGAUGCAGC" << longueur("1er");
        QTest::newRow("too long, lines after") << "AUGAUG" << "ACGUACGU\nAA" << "AUGAUGACGU" << longueur("4e");
        QTest::newRow("blanks past the length") << "AUGAUG" << "acgu \t\u200B\n" << "AUGAUGACGU" << "";
        QTest::newRow("box full") << "ACGUACGUAC" << "G" << "ACGUACGUAC" << plein;
        QTest::newRow("a character never halved") << "AUGAUGCAG" << tk::fr("😀") << "AUGAUGCAG" << plein;
        // Invisible characters take no room: ten letters fit among them.
        QTest::newRow("invisible characters")
            << "" << tk::fr("\u202Ea\u200Bc\u200Dg\u2066u\uFEFFa\u00ADc\u200Eg\u200Fu\u2060a\U000E0001c")
            << "ACGUACGUAC" << "";
        QTest::newRow("tab as a space") << "" << "acg\tu" << "ACG U" << "";
        QTest::newRow("4 MB of short lines") << "" << QString("acgu\n").repeated(4 * 1024 * 1024 / 5) << "ACGU"
                                             << ligne("4e");
    }
    void pasteSaysWhereItWasCut()
    {
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(QString, remark);
        tk::Edit edit(nullptr);
        edit.setMaxLength(10);
        edit.setUpperCase(true);
        edit.setText(before);
        QStringList remarks;
        connect(&edit, &tk::Edit::pasted, this, [&](const QString &r) { remarks << r; });
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keySequence(&edit, QKeySequence::Paste);
        QCOMPARE(edit.text(), after);
        QCOMPARE(edit.cursorPosition(), after.size());
        QCOMPARE(remarks, QStringList{remark});
    }

    // Every way of pasting takes the same way in: the keyboard's two shortcuts, the box's own menu,
    // a drop from elsewhere.
    void everyPasteIsCleaned_data()
    {
        QTest::addColumn<QString>("way");
        for (const char *way : {"Ctrl+V", "Shift+Insert", "menu", "drop"})
            QTest::newRow(way) << QString(way);
    }
    void everyPasteIsCleaned()
    {
        QFETCH(QString, way);
        QWidget window;
        auto *edit = new tk::Edit(&window);
        edit->setMaxLength(10);
        edit->setUpperCase(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList remarks;
        connect(edit, &tk::Edit::pasted, this, [&](const QString &r) { remarks << r; });
        const QString pasted = tk::fr("\u202Eacgu\u200B\nuuu");
        QGuiApplication::clipboard()->setText(pasted);
        if (way == "Ctrl+V") {
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (way == "Shift+Insert") {
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (way == "menu") {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(edit, &event);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            const QString key = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            QAction *paste = nullptr;
            for (QAction *a : menu->actions())
                if (a->text().endsWith(u'\t' + key))
                    paste = a;
            QVERIFY(paste);
            paste->trigger();
            menu->close();
        } else {
            QMimeData data;
            data.setText(pasted);
            // Dragged in first: the drop goes to the control that took the drag.
            QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &drop);
        }
        QCOMPARE(edit->text(), QStringLiteral("ACGU"));
        QCOMPARE(remarks, QStringList{tk::fr("Texte collé coupé après son 4e caractère, au retour à la ligne.")});
    }

    // What goes in otherwise (an input method, a text set) keeps no invisible format character
    // either, and a tab becomes a space; the cursor stays after what was put in.
    void invisibleCharactersNeverGetIn_data()
    {
        QTest::addColumn<QString>("inserted"); // between A and U, the cursor there
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::newRow("zero-width space") << tk::fr("\u200B") << "AU" << 1;
        QTest::newRow("override before letters") << tk::fr("\u202Egc") << "AGCU" << 3;
        QTest::newRow("mark after a letter") << tk::fr("c\u200E") << "ACU" << 2;
        QTest::newRow("tag character") << tk::fr("\U000E0001g") << "AGU" << 2;
        QTest::newRow("tab") << "\t" << "A U" << 2;
    }
    void invisibleCharactersNeverGetIn()
    {
        QFETCH(QString, inserted);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        tk::Edit edit(nullptr);
        edit.setUpperCase(true);
        edit.setText("AU");
        edit.setCursorPosition(1);
        edit.insert(inserted);
        QCOMPARE(edit.text(), after);
        QCOMPARE(edit.cursorPosition(), cursor);
        edit.setText(tk::fr("\uFEFF") + inserted + "acgu");
        QCOMPARE(edit.text(), QString(after).remove(u'A').remove(u'U') + "ACGU");
    }

    void editReportsKeyReleases()
    {
        tk::Edit edit(nullptr);
        QList<int> keys;
        connect(&edit, &tk::Edit::keyReleased, this, [&](int key) { keys << key; });
        QTest::keyClick(&edit, Qt::Key_A);
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(keys, (QList<int>{Qt::Key_A, Qt::Key_Return}));
    }

    // The releases that follow a paste from the keyboard are told apart from typing, until a key is
    // pressed or the text is changed otherwise (an example chosen with the mouse).
    void releasesOfAPasteAreToldApart()
    {
        tk::Edit edit(nullptr);
        QList<bool> ofAPaste;
        connect(&edit, &tk::Edit::keyReleased, this, [&](int) { ofAPaste << edit.releasingPasteKeys(); });
        QGuiApplication::clipboard()->setText("acgu");
        QTest::keyClick(&edit, Qt::Key_A);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier); // Ctrl, V, then both let go
        QTest::keyClick(&edit, Qt::Key_A);
        QCOMPARE(ofAPaste, (QList<bool>{false, true, true, false}));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(edit.releasingPasteKeys());
        edit.setText("AUG");
        QVERIFY(!edit.releasingPasteKeys());
    }

    // A label's size does not depend on whether its window has been shown: one in a hidden window
    // is measured at once, to the size of one in a shown window.
    void textsAreMeasuredAtOnceShownOrNot()
    {
        QWidget shownFirst, hiddenFirst;
        tk::Label *now = new tk::Label(&shownFirst, QStringLiteral("Saisir le brin transcrit"));
        tk::Label *later = new tk::Label(&hiddenFirst, QStringLiteral("Saisir le brin transcrit"));
        tk::Label *wideNow = new tk::Label(&shownFirst, QStringLiteral("(appuyer sur Entrée)"));
        tk::Label *wideLater = new tk::Label(&hiddenFirst, QStringLiteral("(appuyer sur Entrée)"));
        for (tk::Label *l : {now, later, wideNow, wideLater}) {
            l->setFont(tk::arial(15, true));
            l->setGeometry(10, 10, 30, 14);
        }
        shownFirst.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shownFirst));
        for (tk::Label *l : {now, later})
            l->adjustSize();
        for (tk::Label *l : {wideNow, wideLater})
            l->widenToCaption();
        QVERIFY(now->width() > 100);
        QCOMPARE(wideNow->height(), 14);
        QVERIFY(wideNow->width() > 30);
        QVERIFY(!hiddenFirst.isVisible());
        QCOMPARE(later->size(), now->size());
        QCOMPARE(wideLater->size(), wideNow->size());

        // A new caption keeps the size until asked again; showing the window changes nothing.
        later->setCaption(QStringLiteral("OK"));
        QCOMPARE(later->size(), now->size());
        later->adjustSize();
        QVERIFY(later->width() < now->width());
        const QSize measured = later->size();
        hiddenFirst.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hiddenFirst));
        QCOMPARE(later->size(), measured);
        QCOMPARE(wideLater->size(), wideNow->size());
    }

    void imageMakesItsBottomLeftColourTransparent()
    {
        QWidget back;
        back.resize(20, 20);
        back.setAutoFillBackground(true);
        QPalette pal;
        pal.setColor(QPalette::Window, tk::clWhite);
        back.setPalette(pal);
        tk::Image image(&back);
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(tk::clBlack);
        picture.setPixelColor(5, 5, tk::clBlue);
        image.setAutoSize(true);
        image.setTransparent(true);
        image.setPicture(picture);
        QCOMPARE(image.size(), QSize(10, 10));
        const QImage shot = back.grab().toImage();
        QCOMPARE(shot.pixelColor(2, 2), tk::clWhite);
        QCOMPARE(shot.pixelColor(5, 5), tk::clBlue);
    }

    void hotSpotTakesEveryMouseButton()
    {
        tk::HotSpot spot(nullptr);
        spot.resize(20, 20);
        QList<Qt::MouseButton> seen;
        connect(&spot, &tk::HotSpot::pressed, this, [&](Qt::MouseButton b, int, int) { seen << b; });
        for (auto b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mousePress(&spot, b, {}, QPoint(5, 5));
        QCOMPARE(seen, (QList<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}));
    }

    void notebookShowsOnePageAtItsPlace()
    {
        tk::Notebook book(nullptr);
        book.resize(200, 150);
        QWidget *p0 = book.addPage(QStringLiteral("un"));
        QWidget *p1 = book.addPage(QStringLiteral("deux"));
        book.show();
        QCOMPARE(p0->pos(), QPoint(4, 24));
        QVERIFY(p0->isVisible() && !p1->isVisible());
        book.setPageIndex(1);
        QVERIFY(!p0->isVisible() && p1->isVisible());
        QCOMPARE(book.tabBar()->currentIndex(), 1);
        book.tabBar()->setCurrentIndex(0); // a click on a tab
        QCOMPARE(book.pageIndex(), 0);
        book.setPageIndex(7); // no such page: nothing changes
        QCOMPARE(book.pageIndex(), 0);
        book.addPage(QStringLiteral("trois")); // shown: its tab comes at once
        QCOMPARE(book.tabBar()->count(), 3);
    }

    // A control of a hidden page gives up the keyboard focus, whether the notebook is on screen or
    // not, so that Space and Enter never press what the pupil cannot see; on screen, it hands the
    // focus to the first control of the page shown.
    void aHiddenPageGivesUpTheFocus_data()
    {
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("on screen") << true;
        QTest::newRow("hidden, as a closed window") << false;
    }
    void aHiddenPageGivesUpTheFocus()
    {
        QFETCH(bool, onScreen);
        tk::Notebook book(nullptr);
        book.resize(200, 150);
        auto *first = new QPushButton(QStringLiteral("un"), book.addPage(QStringLiteral("un")));
        auto *second = new QPushButton(QStringLiteral("deux"), book.addPage(QStringLiteral("deux")));
        book.show();
        first->setFocus();
        QCOMPARE(book.focusWidget(), first);
        if (!onScreen)
            book.hide();
        book.setPageIndex(1);
        QCOMPARE(book.focusWidget(), onScreen ? static_cast<QWidget *>(second) : nullptr);
        book.setPageIndex(0);
        QCOMPARE(book.focusWidget(), onScreen ? static_cast<QWidget *>(first) : nullptr);
        book.setPageIndex(1);
        second->setFocus();
        book.setPageIndex(1); // the page shown keeps it
        QCOMPARE(book.focusWidget(), second);
    }

    // A notebook has its tabs as soon as its pages are added, on the page chosen, shown or not.
    void notebookHasItsTabsBeforeItIsShown()
    {
        tk::Notebook book(nullptr);
        book.resize(300, 150);
        const QStringList captions{"un", "deux", "trois"};
        std::vector<QWidget *> pages;
        for (const QString &c : captions)
            pages.push_back(book.addPage(c));
        book.setPageIndex(2);
        QTabBar *tabs = book.tabBar();
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->currentIndex(), 2);
        const QSize hidden = tabs->sizeHint();
        book.show();
        QCOMPARE(tabs->sizeHint(), hidden);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(tabs->tabText(i), captions[i]);
        QCOMPARE(tabs->currentIndex(), 2);
        QCOMPARE(book.pageIndex(), 2);
        QVERIFY(!pages[0]->isVisible() && pages[2]->isVisible());
        tabs->setCurrentIndex(1); // a click on a tab
        QCOMPARE(book.pageIndex(), 1);

        tk::Notebook asked(nullptr); // asked for its tabs before being shown
        asked.addPage(QStringLiteral("un"));
        asked.addPage(QStringLiteral("deux"));
        asked.setPageIndex(1);
        QCOMPARE(asked.tabBar()->count(), 2);
        QCOMPARE(asked.tabBar()->currentIndex(), 1);
    }

    void singleByteTextsKeepOneCharacterEach_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("letters") << "AUG" << QByteArray("AUG");
        QTest::newRow("latin-1") << QString::fromUtf8("é") << QByteArray("\xE9");
        QTest::newRow("beyond latin-1") << QString::fromUtf8("ア") << QByteArray("?");
        QTest::newRow("astral plane") << QString::fromUtf8("\U0001F600A") << QByteArray("?A");
        QTest::newRow("NUL kept") << QString(QChar(0)) << QByteArray(1, '\0');
    }
    void singleByteTextsKeepOneCharacterEach()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::string out = tk::toSingleByte(text);
        QCOMPARE(QByteArray(out.data(), qsizetype(out.size())), bytes);
    }
    // Bevels and panels drawn at pixel ratios 1 and 2: every device pixel of an edge has the colour
    // of its logical pixel, so an edge neither falls short nor leaves a line of another colour.
    void bevelEdgesCoverWholeDevicePixels_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qreal>("ratio");
        for (const char *kind : {"panel raised", "panel lowered, width 2", "box lowered", "frame lowered", "frame raised"}) {
            QTest::newRow(qPrintable(QString("%1, ratio 1").arg(kind))) << QString(kind) << qreal(1);
            QTest::newRow(qPrintable(QString("%1, ratio 2").arg(kind))) << QString(kind) << qreal(2);
        }
    }
    void bevelEdgesCoverWholeDevicePixels()
    {
        QFETCH(QString, kind);
        QFETCH(qreal, ratio);
        const int w = 23, h = 17;
        const QColor ground = tk::clTeal, white = tk::clBtnHighlight, grey = tk::clBtnShadow, face = tk::clBtnFace;
        QImage image(QSize(w, h) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(ground);
        // The colour each logical pixel must have.
        std::function<QColor(int, int)> expected;
        if (kind.startsWith("panel")) {
            tk::Panel panel(nullptr);
            panel.resize(w, h);
            const bool lowered = kind.contains("lowered");
            const int width = lowered ? 2 : 1;
            panel.setBevelOuter(lowered ? tk::Bevel::Lowered : tk::Bevel::Raised);
            panel.setLineWidth(width);
            panel.render(&image);
            const QColor light = lowered ? grey : white, dark = lowered ? white : grey;
            expected = [=](int x, int y) {
                for (int i = 0; i < width; ++i) {
                    if (y == h - 1 - i && x >= i && x <= w - 1 - i)
                        return dark;
                    if (x == w - 1 - i && y >= i && y <= h - 1 - i)
                        return dark;
                    if ((y == i && x >= i && x < w - 1 - i) || (x == i && y >= i && y < h - 1 - i))
                        return light;
                }
                return face;
            };
        } else {
            QPainter p(&image);
            if (kind == "box lowered") {
                tk::drawBevel(p, QRect(0, 0, w, h), tk::Bevel::Lowered, 1);
                expected = [=](int x, int y) {
                    if (y == h - 1 || x == w - 1)
                        return white;
                    return (x == 0 || y == 0) ? grey : ground;
                };
            } else {
                const bool lowered = kind.contains("lowered");
                tk::drawEtchedFrame(p, QRect(0, 0, w, h), lowered ? tk::Bevel::Lowered : tk::Bevel::Raised);
                const QColor outer = lowered ? grey : white, inner = lowered ? white : grey;
                // The groove: a shadow rectangle from (0, 0) to (w - 2, h - 2), a light one from (1, 1)
                // to (w - 1, h - 1) under it.
                expected = [=](int x, int y) {
                    const bool onOuter = (x == 0 || x == w - 2) && y <= h - 2 ? true : (y == 0 || y == h - 2) && x <= w - 2;
                    const bool onInner = ((x == 1 || x == w - 1) && y >= 1) || ((y == 1 || y == h - 1) && x >= 1);
                    return onOuter ? outer : onInner ? inner : ground;
                };
            }
        }
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor want = expected(int(x / ratio), int(y / ratio));
                QVERIFY2(image.pixelColor(x, y) == want,
                         qPrintable(QString("device (%1, %2): %3, expected %4")
                                        .arg(x).arg(y).arg(image.pixelColor(x, y).name(), want.name())));
            }
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
