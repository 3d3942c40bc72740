// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What screen readers are told about the toolkit's controls: names, roles, announced caption
// changes, and hot spots that the keyboard and assistive technology can press.
#include "toolkit/accessible.h"
#include "toolkit/controls.h"
#include "toolkit/focus.h"
#include "toolkit/menu.h"
#include "toolkit/text.h"

#include <QAccessible>
#include <QtTest>

namespace {
// Announcements seen since the last clear, by the control they concern (no screen reader runs
// here, so Qt's own accessibility events go nowhere; the toolkit's listener sees them).
QList<QObject *> nameChanges;
} // namespace

class TestAccessible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        tk::setAnnouncementListener([](QObject *o) { nameChanges << o; });
    }

    void init() { nameChanges.clear(); }

    void panelIsReadByItsCaptionAndAnnouncesItsChanges()
    {
        QWidget parent;
        tk::Panel panel(&parent);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&panel);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Pane); // no caption: a plain container
        QVERIFY(a->text(QAccessible::Name).isEmpty());

        panel.setCaption(tk::fr("Séquence non valide"));
        QCOMPARE(a->role(), QAccessible::StaticText);
        QCOMPARE(a->text(QAccessible::Name), tk::fr("Séquence non valide"));
        QCOMPARE(nameChanges.count(&panel), 1);

        panel.setCaption(tk::fr("Séquence non valide")); // the same text: nothing new to say
        QCOMPARE(nameChanges.count(&panel), 1);

        // A panel the window named keeps its name; its caption is then only drawn.
        panel.setAccessibleName(tk::fr("Barre d'information"));
        panel.setAccessibleDescription(tk::fr("Les messages du programme"));
        nameChanges.clear();
        panel.setCaption(QStringLiteral("Autre texte"));
        QCOMPARE(a->text(QAccessible::Name), tk::fr("Barre d'information"));
        QCOMPARE(a->text(QAccessible::Description), tk::fr("Les messages du programme"));
        QCOMPARE(nameChanges.count(&panel), 0);
    }

    void labelAnnouncesItsNewCaption()
    {
        QWidget parent;
        tk::Label label(&parent, QStringLiteral("Avant"));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&label);
        QVERIFY(a);
        label.setCaption(QStringLiteral("Après"));
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Après"));
        QCOMPARE(nameChanges.count(&label), 1);
        label.setCaption(QStringLiteral("Après"));
        QCOMPARE(nameChanges.count(&label), 1);
        label.setAccessibleName(QStringLiteral("Titre")); // a fixed name: the caption is only shown
        label.setCaption(QStringLiteral("Encore"));
        QCOMPARE(nameChanges.count(&label), 1);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Titre"));
    }

    void imageIsAGraphicWithItsName()
    {
        QWidget parent;
        tk::Image image(&parent);
        image.setAccessibleName(tk::fr("Adénine"));
        image.setAccessibleDescription(tk::fr("Base à placer"));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&image);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Graphic);
        QCOMPARE(a->text(QAccessible::Name), tk::fr("Adénine"));
        QCOMPARE(a->text(QAccessible::Description), tk::fr("Base à placer"));
    }

    void hotSpotIsPressedByKeysAndByAssistiveTechnology_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
        QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
        QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << false;
    }

    void hotSpotIsPressedByKeysAndByAssistiveTechnology()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, pressed);
        QWidget parent;
        parent.resize(200, 200);
        tk::HotSpot spot(&parent);
        spot.setGeometry(10, 20, 40, 30);
        spot.setFocusPolicy(Qt::TabFocus);
        int presses = 0;
        QPoint at;
        Qt::MouseButton button = Qt::NoButton;
        connect(&spot, &tk::HotSpot::pressed, this, [&](Qt::MouseButton b, int x, int y) {
            ++presses;
            button = b;
            at = {x, y};
        });
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));

        QTest::keyClick(&spot, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(presses, pressed ? 1 : 0);
        if (pressed) {
            QCOMPARE(button, Qt::LeftButton);
            QCOMPARE(at, QPoint(20, 15)); // the centre, as a click there would give
        }

        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&spot);
        QVERIFY(a && a->actionInterface());
        QCOMPARE(a->role(), QAccessible::Button);
        QVERIFY(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        presses = 0;
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(presses, 1);
        spot.setEnabled(false); // a disabled hot spot cannot be pressed
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(presses, 1);
    }

    // Framed while it has the focus, once the keyboard is used.
    void hotSpotShowsTheFocusOnlyWhileItHasIt()
    {
        tk::installApplicationStyle(); // the program's own, which draws the frame
        tk::installFocusCues();
        QWidget parent;
        parent.resize(100, 100);
        auto *other = new QLineEdit(&parent);
        other->setGeometry(0, 80, 50, 20);
        tk::HotSpot spot(&parent);
        spot.setGeometry(10, 10, 40, 30);
        spot.setFocusPolicy(Qt::TabFocus);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        other->setFocus();
        const QImage invisible = spot.grab().toImage();
        QVERIFY(invisible.pixelColor(0, 0) != QColor(Qt::black));
        spot.setFocus();
        QTRY_VERIFY(spot.hasFocus());
        QCOMPARE(spot.grab().toImage(), invisible); // no key pressed yet
        QTest::keyClick(&spot, Qt::Key_Right);
        QVERIFY(spot.hasFocus());
        const QImage focused = spot.grab().toImage();
        int black = 0, white = 0; // the frame's top edge: black dots on white
        for (int x = 0; x < focused.width(); ++x) {
            black += focused.pixelColor(x, 0) == QColor(Qt::black);
            white += focused.pixelColor(x, 0) == QColor(Qt::white);
        }
        QVERIFY(black >= focused.width() / 3 && white >= focused.width() / 3);
        QVERIFY(focused.pixelColor(20, 15) != QColor(Qt::black)); // the inside stays clear
    }
};

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
