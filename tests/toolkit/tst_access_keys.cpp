// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A button's access key (Alt + the underlined letter) clicks it at once, as a mouse click does; a
// click that came later could land after another window has opened or on a button since disabled.
#include "toolkit/controls.h"
#include "toolkit/form.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

class TestAccessKeys : public QObject {
    Q_OBJECT

private slots:
    void theAccessKeyClicksAtOnceAndOnlyOnce_data()
    {
        QTest::addColumn<bool>("speedButton");
        QTest::newRow("push button") << false;
        QTest::newRow("speed button") << true;
    }
    void theAccessKeyClicksAtOnceAndOnlyOnce()
    {
        QFETCH(bool, speedButton);
        tk::Form form;
        form.setClientSize(200, 100);
        QAbstractButton *button = nullptr;
        int clicks = 0;
        if (speedButton) {
            auto *b = new tk::SpeedButton(form.client(), QStringLiteral("&Initiation"));
            QObject::connect(b, &QToolButton::clicked, [&clicks, b] {
                ++clicks;
                b->setEnabled(false); // the step is done: the button goes grey
            });
            button = b;
        } else {
            auto *b = new QPushButton(QStringLiteral("&Initiation"), form.client());
            QObject::connect(b, &QPushButton::clicked, [&clicks, b] {
                ++clicks;
                b->setEnabled(false);
            });
            button = b;
        }
        button->setGeometry(10, 10, 120, 25);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        QTest::keyClick(&form, Qt::Key_I, Qt::AltModifier);
        QCOMPARE(clicks, 1);
        QVERIFY(!button->isEnabled());
        // Pressed twice in a row, the key does not click the disabled button afterwards.
        QTest::keyClick(&form, Qt::Key_I, Qt::AltModifier);
        QTest::qWait(250); // longer than the delay Qt gives an access key's click
        QCOMPARE(clicks, 1);
    }

    // A panel's button and a menu share an access key (Alt+F: "&Fermer cette fenêtre" and
    // "&Fichier"); the menu is disabled while the panel shows. A disabled or hidden control or menu
    // claims no key: the one live claimant takes it, whatever the window's order.
    void onlyLiveControlsClaimAnAccessKey_data()
    {
        QTest::addColumn<bool>("menuEnabled");
        QTest::addColumn<bool>("buttonShown");
        QTest::addColumn<bool>("buttonEnabled");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("menuOpens");
        QTest::newRow("menu disabled, panel shown") << false << true << true << 1 << false;
        QTest::newRow("menu enabled, panel hidden") << true << false << true << 0 << true;
        QTest::newRow("menu enabled, button disabled") << true << true << false << 0 << true;
        QTest::newRow("nothing live") << false << false << true << 0 << false;
    }
    void onlyLiveControlsClaimAnAccessKey()
    {
        QFETCH(bool, menuEnabled);
        QFETCH(bool, buttonShown);
        QFETCH(bool, buttonEnabled);
        QFETCH(int, clicks);
        QFETCH(bool, menuOpens);
        tk::Form form;
        form.setClientSize(300, 150);
        QMenu *fichier = form.menuBar()->addMenu(QStringLiteral("&Fichier"));
        int newClicks = 0;
        QObject::connect(fichier->addAction(QStringLiteral("&Nouvelle séquence")), &QAction::triggered,
                         [&newClicks] { ++newClicks; });
        form.menuBar()->addMenu(QStringLiteral("&Aide"))->addAction(QStringLiteral("&Légende"));
        auto *panel = new tk::Panel(form.client());
        panel->setGeometry(10, 10, 200, 60);
        auto *button = new tk::SpeedButton(panel, QStringLiteral("&Fermer cette fenêtre"));
        button->setGeometry(10, 10, 150, 25);
        int pressed = 0;
        QObject::connect(button, &QToolButton::clicked, [&pressed] { ++pressed; });
        fichier->setEnabled(menuEnabled);
        panel->setVisible(buttonShown);
        button->setEnabled(buttonEnabled);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        for (int press = 0; press < 3; ++press) { // Qt takes turns between claimants of one key
            QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
            QCOMPARE(pressed, clicks ? press + 1 : 0);
            QAction *active = form.menuBar()->activeAction();
            const bool open = active && active->menu() && active->menu()->isVisible();
            QCOMPARE(open, menuOpens);
            if (open) {
                QCOMPARE(active->menu()->title(), QStringLiteral("&Fichier"));
                active->menu()->hide();
                QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
            }
        }
        QCOMPARE(newClicks, 0);
    }

    // In a dropped-down menu, a letter picks the item it underlines; a disabled item sharing it
    // does not make the letter ambiguous.
    void aDisabledItemClaimsNoLetterInItsMenu()
    {
        tk::Form form;
        form.setClientSize(300, 150);
        QMenu *aide = form.menuBar()->addMenu(QStringLiteral("&Aide"));
        int legende = 0, lecon = 0;
        QAction *item = aide->addAction(QStringLiteral("&Légende"));
        QObject::connect(item, &QAction::triggered, [&legende] { ++legende; });
        QObject::connect(aide->addAction(QStringLiteral("&La complémentarité des bases")), &QAction::triggered,
                         [&lecon] { ++lecon; });
        item->setEnabled(false);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
        QAction *active = form.menuBar()->activeAction();
        QVERIFY(active && active->menu());
        QTRY_VERIFY(active->menu()->isVisible());
        QTest::keyClick(active->menu(), Qt::Key_L);
        QCOMPARE(lecon, 1);
        QCOMPARE(legende, 0);
        QTRY_VERIFY(!active->menu()->isVisible());
    }

    // Two access keys in quick succession on a menu whose buttons open modal windows: each window
    // opens from the menu, never one over the other.
    void twoAccessKeysInARowNeverStackTwoWindows()
    {
        tk::Form menu, module1, module2;
        for (tk::Form *f : {&menu, &module1, &module2})
            f->setClientSize(200, 100);
        auto *b1 = new QPushButton(QStringLiteral("&1 - Un"), menu.client());
        auto *b2 = new QPushButton(QStringLiteral("&2 - Deux"), menu.client());
        b1->setGeometry(10, 10, 120, 25);
        b2->setGeometry(10, 40, 120, 25);
        QStringList opened;
        auto open = [&](tk::Form &module, const QString &name) {
            opened << (module1.isOpen() || module2.isOpen() ? name + QStringLiteral(" over another")
                                                                             : name);
            module.open(); // returns at once; the pupil closes it a moment later
            QTimer::singleShot(150, &module, [&module] { module.close(); });
        };
        QObject::connect(b1, &QPushButton::clicked, [&] { open(module1, QStringLiteral("1")); });
        QObject::connect(b2, &QPushButton::clicked, [&] { open(module2, QStringLiteral("2")); });
        menu.show();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        QTest::keyClick(&menu, Qt::Key_1, Qt::AltModifier);
        QCOMPARE(opened, QStringList{QStringLiteral("1")}); // at once, not a moment later
        // A second key typed at once reaches a menu that lies under the first window: nothing opens.
        QTest::keyClick(&menu, Qt::Key_2, Qt::AltModifier);
        QTRY_VERIFY(!module1.isOpen());
        QVERIFY(QTest::qWaitForWindowActive(&menu)); // the pupil's next key goes to the menu
        QTest::keyClick(&menu, Qt::Key_2, Qt::AltModifier);
        QTRY_COMPARE(opened, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QTRY_VERIFY(!module2.isOpen());
        QCOMPARE(opened.size(), 2);
    }
};

QTEST_MAIN(TestAccessKeys)
#include "tst_access_keys.moc"
