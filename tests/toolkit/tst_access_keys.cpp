// A button's access key (Alt + the underlined letter) clicks it at once, as a mouse click does; a
// click that came later could land after another window has opened or on a button since disabled.
#include "toolkit/controls.h"
#include "toolkit/form.h"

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
            b->onClick = [&clicks, b] {
                ++clicks;
                b->setEnabled(false); // the step is done: the button goes grey
            };
            button = b;
        } else {
            auto *b = new QPushButton(QStringLiteral("&Initiation"), form.client());
            QObject::connect(b, &QPushButton::clicked, [&clicks, b] {
                ++clicks;
                b->setEnabled(false);
            });
            button = b;
        }
        tk::place(button, 10, 10, 120, 25);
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

    // Two access keys in quick succession on a menu whose buttons open modal windows: each window
    // opens from the menu, never one over the other.
    void twoAccessKeysInARowNeverStackTwoWindows()
    {
        tk::Form menu, module1, module2;
        for (tk::Form *f : {&menu, &module1, &module2})
            f->setClientSize(200, 100);
        auto *b1 = new QPushButton(QStringLiteral("&1 - Un"), menu.client());
        auto *b2 = new QPushButton(QStringLiteral("&2 - Deux"), menu.client());
        tk::place(b1, 10, 10, 120, 25);
        tk::place(b2, 10, 40, 120, 25);
        QStringList opened;
        auto open = [&](tk::Form &module, const QString &name) {
            opened << (module1.isShownModally() || module2.isShownModally() ? name + QStringLiteral(" over another")
                                                                             : name);
            QTimer::singleShot(150, &module, [&module] { module.Close(); });
            module.showModal();
        };
        QObject::connect(b1, &QPushButton::clicked, [&] { open(module1, QStringLiteral("1")); });
        QObject::connect(b2, &QPushButton::clicked, [&] { open(module2, QStringLiteral("2")); });
        menu.show();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        QTest::keyClick(&menu, Qt::Key_1, Qt::AltModifier);
        QVERIFY(QTest::qWaitForWindowActive(&menu)); // the pupil's second key goes to the menu
        QTest::keyClick(&menu, Qt::Key_2, Qt::AltModifier);
        QTRY_COMPARE(opened, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QTRY_VERIFY(!module2.isShownModally());
        QCOMPARE(opened.size(), 2);
    }
};

QTEST_MAIN(TestAccessKeys)
#include "tst_access_keys.moc"
