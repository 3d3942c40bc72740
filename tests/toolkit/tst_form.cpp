// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/colors.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

#include <QLineEdit>
#include <QMenu>
#include <QWindow>
#include <array>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <optional>

namespace {
class CountingForm : public tk::Form {
public:
    int activations = 0;
    std::function<void()> onActivate;
    QList<QSize> resizes; // the client sizes FormResize saw

protected:
    void FormActivate() override
    {
        ++activations;
        if (onActivate)
            onActivate();
    }
    void FormResize() override { resizes << clientSize(); }
};

// A full-screen main window on screen, a module to show over it and a window to show over the module.
struct Chain {
    CountingForm main, module, top;
    Chain()
    {
        main.setFullScreen(true);
        module.setClientSize(200, 100);
        top.setClientSize(100, 50);
        main.show();
    }
};

QWindow *transientParentOf(QWidget *w)
{
    return w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
}
} // namespace

class TestForm : public QObject {
    Q_OBJECT

private slots:
    // open() returns at once with the window on screen; FormActivate runs once per showing, and
    // finished(int) tells how the showing ended: OK from an OK bit button, Cancel from closing.
    void openActivatesOnceAndFinishesWithItsResult_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("OK button") << "ok" << int(tk::mrOk);
        QTest::newRow("Enter on the default OK button") << "enter" << int(tk::mrOk);
        QTest::newRow("done(OK)") << "done" << int(tk::mrOk);
        QTest::newRow("close()") << "close" << int(tk::mrCancel);
        QTest::newRow("Esc on the cancel button") << "esc" << int(tk::mrCancel);
        QTest::newRow("cancel button") << "cancel" << int(tk::mrCancel);
    }
    void openActivatesOnceAndFinishesWithItsResult()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        CountingForm form;
        form.setClientSize(300, 100);
        auto *ok = new tk::BitButton(form.client(), tk::BitKind::OK, QStringLiteral("OK"));
        auto *cancel = new tk::BitButton(form.client(), tk::BitKind::Cancel, QStringLiteral("Annuler"));
        auto *edit = new tk::Edit(form.client());
        cancel->move(100, 0);
        edit->move(0, 40);
        form.setDefaultButton(ok);
        form.setCancelButton(cancel);
        QSignalSpy finished(&form, &QDialog::finished);
        for (int showing = 1; showing <= 2; ++showing) {
            form.open();
            QVERIFY(form.isVisible());
            QVERIFY(form.isOpen());
            QCOMPARE(QApplication::activeModalWidget(), &form);
            QCOMPARE(form.activations, showing);
            QCOMPARE(finished.count(), showing - 1);
            edit->setFocus();
            if (how == "ok")
                ok->click();
            else if (how == "enter")
                QTest::keyClick(edit, Qt::Key_Return);
            else if (how == "done")
                form.done(tk::mrOk);
            else if (how == "close")
                form.close();
            else if (how == "esc")
                QTest::keyClick(edit, Qt::Key_Escape);
            else
                cancel->click();
            QCOMPARE(finished.count(), showing);
            QCOMPARE(finished.last().at(0).toInt(), result);
            QVERIFY(!form.isVisible());
            QVERIFY(!form.isOpen());
        }
        QCOMPARE(form.activations, 2);
    }

    // A window opened over another and closed: the one below is not activated again, stays open,
    // and gets the keyboard back.
    void aWindowAboveClosingLeavesTheOneBelowAsItWas()
    {
        Chain chain;
        CountingForm &module = chain.module, &top = chain.top;
        QSignalSpy moduleFinished(&module, &QDialog::finished);
        QApplication::setActiveWindow(&chain.main);
        QTRY_COMPARE(QApplication::activeWindow(), &chain.main);
        module.open();
        QTRY_COMPARE(QApplication::activeWindow(), &module);
        top.open();
        QTRY_COMPARE(QApplication::activeWindow(), &top);
        QCOMPARE(QApplication::activeModalWidget(), &top);
        top.close();
        QTRY_COMPARE(QApplication::activeWindow(), &module);
        QCOMPARE(module.activations, 1);
        QCOMPARE(top.activations, 1);
        QVERIFY(module.isOpen());
        QCOMPARE(moduleFinished.count(), 0);
        module.close();
        QTRY_COMPARE(QApplication::activeWindow(), &chain.main);
        QCOMPARE(moduleFinished.count(), 1);
    }

    // open(context, next): `next` runs once, when this showing ends; opening the window again while it
    // is open changes nothing, and a later showing does not run it again; a context gone by then
    // takes its `next` with it.
    void openWithNextRunsItOnceForThatShowing()
    {
        CountingForm form;
        form.setClientSize(200, 100);
        QObject context;
        QList<int> first, second;
        form.open(&context, [&first](int r) { first << r; });
        form.open(&context, [&second](int r) { second << r; }); // already open: nothing
        QCOMPARE(form.activations, 1);
        form.done(tk::mrOk);
        QCOMPARE(first, QList<int>{tk::mrOk});
        QVERIFY(second.isEmpty());

        form.open();
        form.close();
        QCOMPARE(first, QList<int>{tk::mrOk}); // that showing had no `next`
        QVERIFY(second.isEmpty());

        auto gone = std::make_unique<QObject>();
        bool ran = false;
        form.open(gone.get(), [&ran](int) { ran = true; });
        gone.reset();
        form.close();
        QVERIFY(!ran);
        QCOMPARE(form.activations, 3);
    }

    // A window hidden while open (a module lending its place to the viewer) stays open: shown again,
    // it is not activated again, and its showing ends only when it is closed.
    void aWindowHiddenWhileOpenStaysOpen()
    {
        Chain chain;
        CountingForm &module = chain.module;
        QSignalSpy finished(&module, &QDialog::finished);
        module.open();
        module.hide();
        QVERIFY(!module.isVisible());
        QVERIFY(module.isOpen());
        QCOMPARE(finished.count(), 0);
        module.show();
        QVERIFY(module.isVisible());
        QCOMPARE(module.activations, 1);
        module.close();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.last().at(0).toInt(), int(tk::mrCancel));
        QVERIFY(!module.isOpen());
    }

    void aCentredWindowKeepsItsPlaceAfterTheFirstShowing()
    {
        CountingForm form;
        form.setCentred(true);
        form.setClientSize(200, 100);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        form.open();
        QCOMPARE(form.pos(), QPoint((screen.width() - 200) / 2, (screen.height() - 100) / 2));
        form.move(10, 20); // the pupil moves it
        form.close();
        form.open();
        QCOMPARE(form.pos(), QPoint(10, 20));
        form.close();
    }

    // The desktop keeps a modal window with the one it was opened over: its transient parent is the
    // topmost window on screen below it, the main window when a module hid itself to open it.
    void aModalWindowBelongsToTheWindowThatShowsIt_data()
    {
        QTest::addColumn<QString>("over");
        QTest::newRow("the main window") << "main";
        QTest::newRow("a modal window") << "modal";
        QTest::newRow("a module that hid itself") << "hidden";
    }
    void aModalWindowBelongsToTheWindowThatShowsIt()
    {
        QFETCH(QString, over);
        Chain chain;
        CountingForm &main = chain.main, &module = chain.module, &top = chain.top;
        module.open();
        QCOMPARE(transientParentOf(&module), main.windowHandle());
        QCOMPARE(module.owner(), &main);
        if (over != "main") {
            if (over == "hidden")
                module.hide();
            top.open();
            tk::Form *expected = over == "hidden" ? static_cast<tk::Form *>(&main) : &module;
            QCOMPARE(transientParentOf(&top), expected->windowHandle());
            QCOMPARE(top.owner(), expected);
            top.close();
            module.show(); // back, as the modules come back after the viewer
        }
        module.close();
        QVERIFY(!module.isOpen());
    }

    // Only the main window is a task-bar entry; the others are dialogs, none with a minimise or
    // maximise button, whatever their border.
    void onlyTheMainWindowIsAnApplicationWindow_data()
    {
        QTest::addColumn<int>("border");
        QTest::addColumn<bool>("onTop");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("main window") << int(tk::Border::None) << false << true << false;
        QTest::newRow("borderless") << int(tk::Border::None) << false << false << false;
        QTest::newRow("dialog border") << int(tk::Border::Dialog) << false << false << true;
        QTest::newRow("single border") << int(tk::Border::Single) << false << false << true;
        QTest::newRow("single border, on top") << int(tk::Border::Single) << true << false << true;
    }
    void onlyTheMainWindowIsAnApplicationWindow()
    {
        QFETCH(int, border);
        QFETCH(bool, onTop);
        QFETCH(bool, fullScreen);
        QFETCH(bool, titleBar);
        tk::Form form;
        form.setStayOnTop(onTop); // in either order with the border
        form.setBorder(tk::Border(border));
        form.setFullScreen(fullScreen);
        const Qt::WindowFlags flags = form.windowFlags();
        QCOMPARE(form.windowType(), fullScreen ? Qt::Window : Qt::Dialog);
        QCOMPARE(bool(flags & Qt::FramelessWindowHint), !titleBar);
        QCOMPARE(bool(flags & Qt::WindowTitleHint), titleBar);
        QCOMPARE(bool(flags & Qt::WindowCloseButtonHint), titleBar);
        QCOMPARE(bool(flags & Qt::WindowStaysOnTopHint), onTop);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    // The main window asks for the full-screen state and lays itself out again whenever the window
    // manager gives it another size (the screen's resolution changed).
    void theMainWindowCoversItsScreenAndFollowsIt()
    {
        CountingForm main;
        main.setFullScreen(true);
        main.setClientSize(300, 200);
        QCOMPARE(main.size(), QSize(300, 200));
        QVERIFY(main.resizes.isEmpty()); // laid out by the program itself
        main.show();
        QVERIFY(main.windowState() & Qt::WindowFullScreen);
        const QRect screen = main.screen()->geometry();
        QTRY_COMPARE(main.geometry(), screen);
        QCOMPARE(main.clientSize(), screen.size());
        QVERIFY(!main.resizes.isEmpty());
        QCOMPARE(main.resizes.last(), screen.size());

        main.resizes.clear();
        main.setGeometry(0, 0, 640, 480); // what a window manager does on a smaller screen
        QCOMPARE(main.clientSize(), QSize(640, 480));
        QCOMPARE(main.resizes, QList<QSize>{QSize(640, 480)});
        main.followScreen(); // and the screen's own size again
        QTRY_COMPARE(main.geometry(), screen);
        QCOMPARE(main.resizes.last(), screen.size());
    }

    // A placed window stays on its screen: at each showing, and when the screen shrinks while it is
    // shown, it comes back just inside, its top left first when it is too large.
    void aPlacedWindowStaysOnItsScreen_data()
    {
        QTest::addColumn<QPoint>("placed");
        QTest::addColumn<QSize>("size");
        // Each coordinate: -1 keeps the placed one, -2 puts the window against the screen's far edge,
        // any other value is where it goes.
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("inside") << QPoint(10, 20) << QSize(200, 100) << QPoint(-1, -1);
        QTest::newRow("past the right") << QPoint(5000, 20) << QSize(200, 100) << QPoint(-2, -1);
        QTest::newRow("past the bottom") << QPoint(10, 5000) << QSize(200, 100) << QPoint(-1, -2);
        QTest::newRow("past the top left") << QPoint(-150, -30) << QSize(200, 100) << QPoint(0, 0);
        QTest::newRow("larger than the screen") << QPoint(-10, 40) << QSize(5000, 4000) << QPoint(0, 0);
    }
    void aPlacedWindowStaysOnItsScreen()
    {
        QFETCH(QPoint, placed);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        auto coordinate = [](int e, int placedAt, int far) { return e == -1 ? placedAt : e == -2 ? far : e; };
        const QPoint target(coordinate(expected.x(), placed.x(), area.right() + 1 - size.width()),
                            coordinate(expected.y(), placed.y(), area.bottom() + 1 - size.height()));
        CountingForm form;
        form.setCentred(true);
        form.setClientSize(size.width(), size.height());
        form.open();
        form.move(placed); // the screen shrank under it
        form.followScreen();
        QCOMPARE(form.pos(), target);
        form.close();
        form.move(placed); // left there while hidden: brought back at the next showing
        form.open();
        QCOMPARE(form.pos(), target);
        form.close();
    }

    // A window moved only to fit a smaller screen goes back when the screen grows again: to the
    // centre of the screen when it stood centred, to its place when the pupil had put it elsewhere;
    // not when the pupil moved it since. A screen still too small brings it as near as it can.
    void aWindowMovedToFitGoesBack_data()
    {
        QTest::addColumn<QPoint>("placed"); // (-1, -1): where the layer centred it
        QTest::addColumn<QRect>("smaller");
        QTest::addColumn<QRect>("between"); // a second screen size before the whole one; empty: none
        QTest::addColumn<bool>("movedMeanwhile");
        QTest::addColumn<QPoint>("expected"); // (-1, -1): the centre of the screen
        const QRect small(0, 0, 500, 300), middle(0, 0, 560, 420);
        QTest::newRow("centred") << QPoint(-1, -1) << small << QRect() << false << QPoint(-1, -1);
        QTest::newRow("centred, through a middle screen")
            << QPoint(-1, -1) << small << middle << false << QPoint(-1, -1);
        QTest::newRow("put elsewhere by the pupil")
            << QPoint(150, 350) << small << QRect() << false << QPoint(150, 350);
        QTest::newRow("moved by the pupil meanwhile") << QPoint(-1, -1) << small << QRect() << true << QPoint(20, 30);
        QTest::newRow("on a screen it fits") << QPoint(-1, -1) << QRect(0, 0, 790, 790) << QRect() << false
                                             << QPoint(-1, -1);
    }
    void aWindowMovedToFitGoesBack()
    {
        QFETCH(QPoint, placed);
        QFETCH(QRect, smaller);
        QFETCH(QRect, between);
        QFETCH(bool, movedMeanwhile);
        QFETCH(QPoint, expected);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize size(400, 200);
        const QPoint centre(screen.x() + (screen.width() - size.width()) / 2,
                            screen.y() + (screen.height() - size.height()) / 2);
        CountingForm form;
        form.setCentred(true);
        form.setClientSize(size.width(), size.height());
        form.open();
        QCOMPARE(form.pos(), centre);
        if (placed != QPoint(-1, -1))
            form.move(placed);
        form.followScreen(smaller);
        QVERIFY(smaller.contains(QRect(form.pos(), form.frameGeometry().size())));
        if (movedMeanwhile)
            form.move(20, 30);
        if (between.isValid())
            form.followScreen(between);
        form.followScreen(area);
        const QPoint final = form.pos();
        QCOMPARE(final, expected == QPoint(-1, -1) ? centre : expected);
        form.close();
        // Moved back: the next showing keeps it there.
        form.open();
        QCOMPARE(form.pos(), final);
        form.close();
    }

    void menuShortcutsWorkWhileTheItemAndItsParentsAreEnabled_data()
    {
        QTest::addColumn<bool>("itemShown");
        QTest::addColumn<bool>("itemEnabled");
        QTest::addColumn<bool>("parentEnabled");
        QTest::addColumn<bool>("fires");
        QTest::newRow("shown and enabled") << true << true << true << true;
        QTest::newRow("hidden item still fires") << false << true << true << true;
        QTest::newRow("disabled item") << true << false << true << false;
        QTest::newRow("disabled parent") << true << true << false << false;
        QTest::newRow("hidden and disabled parent") << false << true << false << false;
    }
    void menuShortcutsWorkWhileTheItemAndItsParentsAreEnabled()
    {
        QFETCH(bool, itemShown);
        QFETCH(bool, itemEnabled);
        QFETCH(bool, parentEnabled);
        QFETCH(bool, fires);
        tk::Form form;
        int clicks = 0;
        QMenu *parent = form.menuBar()->addMenu(QStringLiteral("&Ecran"));
        auto *item = new QAction(QStringLiteral("&Rafraîchir"), &form);
        if (itemShown) {
            parent->addAction(item);
        } else {
            // Qt disables a hidden action: one never shown is the window's, following its menu.
            form.addAction(item);
            QObject::connect(parent->menuAction(), &QAction::enabledChanged, item, &QAction::setEnabled);
        }
        QObject::connect(item, &QAction::triggered, [&] { ++clicks; });
        tk::setShortcut(item, QKeySequence(Qt::Key_F5));
        item->setEnabled(itemEnabled);
        parent->setEnabled(parentEnabled);
        form.show();
        QTest::keyClick(&form, Qt::Key_F5);
        QCOMPARE(clicks, fires ? 1 : 0);
        QTest::keyClick(&form, Qt::Key_F5, Qt::ShiftModifier); // another key entirely
        QCOMPARE(clicks, fires ? 1 : 0);
    }

    void shortcutsAreTakenBeforeTheFocusedEditBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("plain letter") << int(Qt::Key_I) << int(Qt::NoModifier);
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }
    void shortcutsAreTakenBeforeTheFocusedEditBox()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        tk::Form form;
        int clicks = 0;
        const int shortcutKey = key == Qt::Key_Enter ? Qt::Key_Return : key;
        auto *hidden = new QAction(QStringLiteral("x"), &form); // in no menu: never shown
        form.addAction(hidden);
        QObject::connect(hidden, &QAction::triggered, [&] { ++clicks; });
        tk::setShortcut(hidden, QKeySequence(shortcutKey));
        auto *edit = new tk::Edit(form.client());
        form.show();
        QApplication::setActiveWindow(&form);
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicks, 1);
        QCOMPARE(edit->text(), QString()); // the edit box never saw the key
        QTest::keyClick(edit, Qt::Key(key), Qt::ShiftModifier); // with Shift it is another key
        QCOMPARE(clicks, 1);
    }

    // A window takes its keys as soon as it is shown, before the desktop has made it active (a
    // pupil types on at once), but not while another window is shown modally over it.
    void shortcutsActFromTheShowingUntilAModalWindowCoversIt_data()
    {
        QTest::addColumn<bool>("covered");
        QTest::newRow("just shown") << false;
        QTest::newRow("behind a modal window") << true;
    }
    void shortcutsActFromTheShowingUntilAModalWindowCoversIt()
    {
        QFETCH(bool, covered);
        tk::Form form, over;
        int clicks = 0;
        QAction *quit = form.menuBar()->addAction(QStringLiteral("&Quitter"));
        QObject::connect(quit, &QAction::triggered, [&] { ++clicks; });
        tk::setShortcut(quit, QKeySequence(Qt::Key_Escape));
        form.show();
        if (covered) {
            over.setWindowModality(Qt::ApplicationModal);
            over.show();
        } else {
            QVERIFY(!form.isActiveWindow()); // the case at stake
        }
        QTest::keyClick(&form, Qt::Key_Escape);
        QCOMPARE(clicks, covered ? 0 : 1);
    }

    // A check mark beside a checked item, and nothing at all (no empty box) beside an unchecked one.
    void aCheckedItemShowsItsMarkAndAnUncheckedOneNothing()
    {
        QAction item(QStringLiteral("E&xercice"));
        tk::setChecked(&item, true);
        QVERIFY(item.isCheckable() && item.isChecked());
        tk::setChecked(&item, false);
        QVERIFY(!item.isCheckable() && !item.isChecked());
    }

    // In a window of buttons, the access character alone presses its button while the focused
    // control takes no typing; an entry box keeps its letters, and other windows need Alt.
    void plainAccessKeys_data()
    {
        QTest::addColumn<bool>("plainKeys");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("targetEnabled");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("focus on a button") << true << "button" << true << true;
        QTest::newRow("no focus") << true << "none" << true << true;
        QTest::newRow("focus in an entry box") << true << "edit" << true << false;
        QTest::newRow("disabled button") << true << "button" << false << false;
        QTest::newRow("a window that needs Alt") << false << "button" << true << false;
    }
    void plainAccessKeys()
    {
        QFETCH(bool, plainKeys);
        QFETCH(QString, focus);
        QFETCH(bool, targetEnabled);
        QFETCH(bool, pressed);
        tk::Form form;
        form.setClientSize(300, 100);
        form.setPlainAccessKeys(plainKeys);
        auto *other = new QPushButton(QStringLiteral("&Bouton"), form.client());
        auto *target = new QPushButton(QStringLiteral("Un &Autre"), form.client());
        auto *doubled = new QPushButton(QStringLiteral("&&Q && R"), form.client()); // no access key
        auto *edit = new tk::Edit(form.client());
        target->move(0, 30);
        doubled->move(0, 60);
        edit->move(150, 0);
        target->setEnabled(targetEnabled);
        int clicks = 0, doubledClicks = 0;
        connect(target, &QPushButton::clicked, [&] { ++clicks; });
        connect(doubled, &QPushButton::clicked, [&] { ++doubledClicks; });
        form.show();
        QApplication::setActiveWindow(&form);
        QWidget *focused = focus == "button" ? static_cast<QWidget *>(other) : focus == "edit" ? edit : nullptr;
        if (focused) {
            focused->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), focused);
        }
        QWidget *receiver = focused ? focused : static_cast<QWidget *>(&form);
        QTest::keyClick(receiver, 'a');
        QCOMPARE(clicks, pressed ? 1 : 0);
        QTest::keyClick(receiver, 'A'); // either case
        QCOMPARE(clicks, pressed ? 2 : 0);
        if (focus == "edit")
            QCOMPARE(edit->text().toUpper(), QStringLiteral("AA")); // the box kept its letters
        QTest::keyClick(receiver, Qt::Key_A, Qt::ControlModifier); // Ctrl+A is not the access key
        QTest::keyClick(receiver, 'q');
        QTest::keyClick(receiver, 'r');
        QCOMPARE(clicks, pressed ? 2 : 0);
        QCOMPARE(doubledClicks, 0);
    }

    void panelsStandInFrontOfTheWindowCanvas()
    {
        tk::Form form;
        form.setClientSize(100, 100);
        auto *panel = new tk::Panel(form.client());
        panel->setColor(tk::clTeal);
        panel->setBevelOuter(tk::Bevel::None);
        panel->setGeometry(10, 10, 50, 50);
        form.canvas().setBrushColor(tk::clRed);
        form.canvas().FillRect(0, 0, 100, 100); // drawn after the panel was made
        form.show();
        const QImage shot = form.client()->grab().toImage();
        QCOMPARE(shot.pixelColor(30, 30), tk::clTeal);
        QCOMPARE(shot.pixelColor(80, 80), tk::clRed);
    }

    // A panel clips the window's drawing, as a child window does: what was drawn where it stood
    // never shows when it is hidden; with the panel hidden, the drawing goes everywhere.
    void aPanelKeepsTheDrawingOutOfThePicture_data()
    {
        QTest::addColumn<bool>("session");
        QTest::newRow("one call") << false;
        QTest::newRow("a session") << true;
    }

    void aPanelKeepsTheDrawingOutOfThePicture()
    {
        QFETCH(bool, session);
        tk::Form form;
        form.setColor(tk::clBlack);
        form.setClientSize(100, 100);
        auto *panel = new tk::Panel(form.client());
        panel->setGeometry(10, 60, 80, 30);
        form.show();
        auto draw = [&](const QColor &colour) {
            std::optional<tk::Canvas::Session> s;
            if (session)
                s.emplace(form.canvas());
            form.canvas().setBrushColor(colour);
            form.canvas().FillRect(0, 0, 100, 100);
        };
        draw(tk::clRed);
        const QImage &picture = form.surface()->image();
        QCOMPARE(picture.pixelColor(50, 75), tk::clBlack);
        QCOMPARE(picture.pixelColor(50, 30), tk::clRed);
        QCOMPARE(picture.pixelColor(5, 75), tk::clRed); // beside the panel
        panel->hide();
        const QImage shot = form.client()->grab().toImage();
        QCOMPARE(shot.pixelColor(50, 75), tk::clBlack);
        QCOMPARE(shot.pixelColor(50, 30), tk::clRed);
        draw(tk::clNavy);
        QCOMPARE(form.surface()->image().pixelColor(50, 75), tk::clNavy);
    }

    // The bar takes its place when the window is first shown, as high as it asks to be, with or
    // without a glyph, in the window's font or another.
    void aMenuBarStandsAsHighAsItAsks_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("glyph");
        QTest::addColumn<bool>("msSansSerif");
        for (const int size : {11, 13, 19})
            for (const bool glyph : {false, true}) {
                QTest::addRow("Arial %d%s", size, glyph ? ", glyph" : "") << size << glyph << false;
                QTest::addRow("MS Sans Serif %d%s", size, glyph ? ", glyph" : "") << size << glyph << true;
            }
    }

    void aMenuBarStandsAsHighAsItAsks()
    {
        QFETCH(int, pixelSize);
        QFETCH(bool, glyph);
        QFETCH(bool, msSansSerif);
        tk::Form form;
        form.setClientSize(400, 50);
        form.setFont(msSansSerif ? tk::msSansSerif(pixelSize) : tk::arial(pixelSize));
        QMenuBar *bar = form.menuBar();
        bar->addMenu(QStringLiteral("&Fichier"))->addAction(QStringLiteral("&Nouvelle séquence"));
        QAction *quit = bar->addAction(QStringLiteral("&Quitter (retour au menu principal)"));
        if (glyph) {
            QImage door(16, 16, QImage::Format_RGB32);
            door.fill(tk::clOlive);
            tk::setGlyph(quit, door);
        }
        // Measured at once: the window has its whole size before it is shown, and keeps it.
        QCOMPARE(bar->height(), bar->sizeHint().height());
        QCOMPARE(form.height(), 50 + bar->height());
        QVERIFY(bar->height() > pixelSize);
        form.show();
        QCOMPARE(bar->height(), bar->sizeHint().height());
        QCOMPARE(form.height(), 50 + bar->height());
        QCOMPARE(form.client()->y(), bar->height());
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(bar->geometry(), QRect(0, 0, 400, bar->sizeHint().height()));
        // Built while shown, it takes its place at once.
        tk::Form shown;
        shown.setClientSize(400, 50);
        shown.show();
        shown.menuBar()->addMenu(QStringLiteral("&Fichier"));
        QCOMPARE(shown.height(), 50 + shown.menuBar()->sizeHint().height());
    }

    void aMenuBarItemShowsItsGlyphAndItsCaption()
    {
        tk::Form form;
        form.setClientSize(300, 50);
        QImage door(16, 16, QImage::Format_RGB32);
        door.fill(tk::clOlive);
        for (int y = 2; y < 14; ++y)
            door.setPixelColor(6, y, tk::clMaroon);
        tk::setGlyph(form.menuBar()->addAction(QStringLiteral("&Quitter (retour au menu principal)")), door);
        form.show();
        QMenuBar *bar = form.menuBar();
        const QRect item = bar->actionGeometry(bar->actions().first());
        const int captionWidth = bar->fontMetrics().horizontalAdvance(QStringLiteral("Quitter (retour au menu principal)"));
        QVERIFY2(item.width() >= 16 + captionWidth, qPrintable(QString::number(item.width())));
        const QImage shot = bar->grab(item).toImage();
        int maroon = 0, dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                maroon += c == tk::clMaroon;
                dark += x > 20 && c.lightness() < 80 && c != tk::clMaroon;
            }
        QCOMPARE(maroon, 12); // the glyph, its background transparent
        QVERIFY(dark > 20);   // and the caption's letters beside it
    }

    void aMenuWhoseItemsAreAllHiddenDropsDownEmpty()
    {
        tk::Form form;
        form.setClientSize(300, 200);
        QMenu *screen = form.menuBar()->addMenu(QStringLiteral("E&cran"));
        QAction *refresh = screen->addAction(QStringLiteral("&Rafraîchir"));
        refresh->setVisible(false);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QMenu *drop = screen;
        // A click on the bar item drops a menu down: empty, but with a size, so that it is seen.
        QTest::mouseClick(form.menuBar(), Qt::LeftButton, {},
                          form.menuBar()->actionGeometry(form.menuBar()->actions().first()).center());
        QTRY_VERIFY(drop->isVisible());
        QVERIFY(drop->width() > 0 && drop->height() > 0);
        QVERIFY(drop->width() <= 60 && drop->height() <= 16); // an empty frame, no room for an item
        for (QAction *a : drop->actions())
            QVERIFY(!a->isVisible());
        drop->hide();
        // With an item shown, the menu takes the size of its items again.
        refresh->setVisible(true);
        QCOMPARE(drop->minimumSize(), QSize(0, 0));
        QVERIFY(drop->sizeHint().height() > 16);
        refresh->setVisible(false);
        QVERIFY(drop->minimumSize().height() > 0);
    }

    // A menu opened with the mouse and closed with Escape gives the keyboard back to the control
    // that had it: the next letters are typed there, and Enter opens nothing.
    void escapeFromAMenuOpenedWithTheMouseGivesTheKeyboardBack_data()
    {
        QTest::addColumn<int>("menu");
        QTest::newRow("first menu") << 0;
        QTest::newRow("second menu") << 1;
    }
    void escapeFromAMenuOpenedWithTheMouseGivesTheKeyboardBack()
    {
        QFETCH(int, menu);
        tk::Form form;
        form.setClientSize(300, 200);
        int chosen = 0;
        QMenu *menus[] = {form.menuBar()->addMenu(QStringLiteral("&Fichier")),
                          form.menuBar()->addMenu(QStringLiteral("&Aide"))};
        for (QMenu *m : menus)
            connect(m->addAction(QStringLiteral("&Nouvelle")), &QAction::triggered, [&chosen] { ++chosen; });
        auto *edit = new QLineEdit(form.client());
        edit->setGeometry(10, 10, 200, 24);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
        QCOMPARE(QApplication::focusWidget(), edit);

        QTest::mouseClick(form.menuBar(), Qt::LeftButton, {},
                          form.menuBar()->actionGeometry(menus[menu]->menuAction()).center());
        QTRY_VERIFY(menus[menu]->isVisible());
        QTest::keyClick(menus[menu], Qt::Key_Escape);
        QTRY_VERIFY(!menus[menu]->isVisible());
        // The offscreen platform leaves the closed menu active, where a desktop gives the activation
        // back to the window: give it back.
        QTRY_VERIFY(!form.menuBar()->hasFocus());
        QApplication::setActiveWindow(&form);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("fan"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(edit->text(), QStringLiteral("fan"));
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(chosen, 0);
    }

    // A dropped-down menu shows an item's shortcut beside it, keys named in French; the bar shows none.
    void aMenuShowsItsItemsShortcutsInFrench()
    {
        tk::Form form;
        form.setClientSize(20, 20); // too narrow: the bar's items overflow into its extension menu
        QMenu *file = form.menuBar()->addMenu(QStringLiteral("&Fichier"));
        QAction *done = file->addAction(QStringLiteral("&Saisie terminée"));
        tk::setShortcut(done, QKeySequence(Qt::Key_Return));
        QAction *quit = form.menuBar()->addAction(QStringLiteral("&Quitter"));
        tk::setShortcut(quit, QKeySequence(Qt::Key_Escape));
        QCOMPARE(done->text(), QString::fromUtf8("&Saisie terminée\tEntrée"));
        QVERIFY(done->shortcut().isEmpty()); // the layer acts on it, not Qt
        QCOMPARE(quit->text(), QStringLiteral("&Quitter"));
    }

    void shortcutsAreNamedInFrench_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Enter") << QKeySequence(Qt::Key_Return) << QString::fromUtf8("Entrée");
        QTest::newRow("Esc") << QKeySequence(Qt::Key_Escape) << QString::fromUtf8("Échap");
        QTest::newRow("Ctrl+N") << QKeySequence(Qt::CTRL | Qt::Key_N) << "Ctrl+N";
        QTest::newRow("F5") << QKeySequence(Qt::Key_F5) << "F5";
        QTest::newRow("letter") << QKeySequence(Qt::Key_I) << "I";
    }
    void shortcutsAreNamedInFrench()
    {
        QFETCH(QKeySequence, key);
        QFETCH(QString, shown);
        QCOMPARE(tk::shortcutText(key), shown);
    }

    void theSceneSurvivesBeingCovered()
    {
        tk::Form form;
        form.setClientSize(50, 50);
        form.canvas().setBrushColor(tk::clNavy);
        form.canvas().FillRect(0, 0, 50, 50);
        form.show();
        form.hide();
        form.show(); // hidden and shown again: the picture is still there
        QCOMPARE(form.client()->grab().toImage().pixelColor(25, 25), tk::clNavy);
    }

    void theScenePictureIsMadeWhenFirstUsed_data()
    {
        QTest::addColumn<QString>("use");
        QTest::newRow("a fill") << "fill";
        QTest::newRow("a line") << "line";
        QTest::newRow("a letter") << "text";
        QTest::newRow("a session") << "session";
        QTest::newRow("a pixel read") << "read";
        QTest::newRow("the picture asked for") << "image";
    }

    void theScenePictureIsMadeWhenFirstUsed()
    {
        QFETCH(QString, use);
        tk::Form form;
        form.setColor(tk::clMaroon);
        form.setClientSize(40, 30);
        tk::Canvas &canvas = form.canvas();
        // Created with the window, the picture is not made yet, and the window shows its colour.
        QVERIFY(canvas.target()->isNull());
        form.setClientSize(60, 50); // resized while not made: made at the last size
        form.show();
        QCOMPARE(form.client()->grab().toImage().pixelColor(55, 45), tk::clMaroon);
        QVERIFY(canvas.target()->isNull());

        canvas.setBrushColor(tk::clNavy);
        canvas.setPenColor(tk::clYellow);
        if (use == "fill") {
            canvas.FillRect(0, 0, 10, 10);
        } else if (use == "line") {
            canvas.MoveTo(0, 5);
            canvas.LineTo(10, 5);
        } else if (use == "text") {
            canvas.TextOut(0, 0, QStringLiteral("A"));
        } else if (use == "session") {
            const tk::Canvas::Session session(canvas);
            canvas.FillRect(0, 0, 10, 10);
        } else if (use == "read") {
            QCOMPARE(canvas.pixel(20, 20), tk::clMaroon);
        } else {
            QCOMPARE(form.surface()->image().pixelColor(20, 20), tk::clMaroon);
        }
        const QImage &picture = *canvas.target();
        QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(60, 50));
        QCOMPARE(picture.pixelColor(59, 49), tk::clMaroon); // the background where nothing was drawn
        if (use != "read" && use != "image")
            QVERIFY(picture.pixelColor(0, 0) != tk::clMaroon || picture.pixelColor(5, 5) != tk::clMaroon);
        form.setClientSize(70, 50); // made: resized keeping what was drawn
        QCOMPARE(canvas.target()->deviceIndependentSize().toSize(), QSize(70, 50));
        QCOMPARE(canvas.target()->pixelColor(65, 45), tk::clMaroon);
    }
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
