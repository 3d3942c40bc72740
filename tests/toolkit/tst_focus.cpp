// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard focus shows once the keyboard is used, and not for a pupil who only uses the mouse:
// on push buttons, speed buttons, hot spots and the picture the pupil moves from the keyboard.
#include "toolkit/controls.h"
#include "toolkit/focus.h"
#include "toolkit/form.h"

#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include <cmath>

namespace {
// Pixels of `a` unlike those of `b` (pictures of one control).
int differing(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return -1;
    int n = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            n += x.pixel(col, row) != y.pixel(col, row);
    return n;
}

// The control as the screen shows it: painted at its place in its window's backing store, not alone.
QImage picture(QWidget *w)
{
    QWidget *window = w->window();
    window->repaint();
    const QPoint at = w->mapTo(window, QPoint());
    return window->screen()->grabWindow(window->winId(), at.x(), at.y(), w->width(), w->height()).toImage();
}

enum Kind { PushButton, SpeedButton, HotSpot, Piece };

QWidget *make(Kind kind, QWidget *parent)
{
    QWidget *w = nullptr;
    switch (kind) {
    case PushButton:
        w = new QPushButton(QStringLiteral("&1 - Structure des acides nucléiques"), parent);
        break;
    case SpeedButton: {
        auto *b = new tk::SpeedButton(parent, QStringLiteral("Recommencer"));
        b->setFocusPolicy(Qt::TabFocus);
        w = b;
        break;
    }
    case HotSpot:
        w = new tk::HotSpot(parent);
        w->setFocusPolicy(Qt::TabFocus);
        break;
    case Piece: {
        auto *im = new tk::Image(parent);
        QImage base(60, 40, QImage::Format_RGB32);
        base.fill(Qt::darkGreen);
        im->setPicture(base);
        im->setFocusPolicy(Qt::StrongFocus);
        w = im;
        break;
    }
    }
    w->setGeometry(20, 20, 200, 40);
    return w;
}
} // namespace

class TestFocus : public QObject {
    Q_OBJECT

private slots:
    void focusShowsOnceTheKeyboardIsUsed_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("push button") << int(PushButton);
        QTest::newRow("speed button") << int(SpeedButton);
        QTest::newRow("hot spot") << int(HotSpot);
        QTest::newRow("piece") << int(Piece);
    }
    void focusShowsOnceTheKeyboardIsUsed()
    {
        QFETCH(int, kind);
        tk::Form form;
        form.setClientSize(300, 150);
        QWidget *control = make(Kind(kind), form.client());
        auto *other = new QPushButton(QStringLiteral("Autre"), form.client());
        other->setGeometry(20, 100, 100, 30);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(280, 140)); // the pupil uses the mouse
        other->setFocus(Qt::MouseFocusReason);
        const QImage unfocused = picture(control);

        control->setFocus(Qt::MouseFocusReason); // as a click on it, or a window handing it the focus
        QVERIFY(control->hasFocus());
        QCOMPARE(differing(picture(control), unfocused), 0);

        QTest::keyClick(&form, Qt::Key_Tab); // to the other control and back
        QTest::keyClick(&form, Qt::Key_Tab);
        QVERIFY(control->hasFocus());
        const QImage framed = picture(control);
        QVERIFY2(differing(framed, unfocused) >= 2 * (control->width() - 8), "no clear focus frame");
        // Black dots on white, seen on any colour of the control.
        int black = 0, white = 0;
        for (int y = 0; y < framed.height(); ++y)
            for (int x = 0; x < framed.width(); ++x) {
                const QColor now = framed.pixelColor(x, y), before = unfocused.pixelColor(x, y);
                black += now == Qt::black && before != Qt::black;
                white += now == Qt::white && before != Qt::white;
            }
        QVERIFY(black >= 20);
        QVERIFY(white >= 20);

        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(280, 140)); // back to the mouse
        QVERIFY(control->hasFocus());
        QCOMPARE(differing(picture(control), unfocused), 0);

        QVERIFY(!form.testAttribute(Qt::WA_KeyboardFocusChange));
        QTest::keyClick(&form, Qt::Key_Down); // an arrow is the keyboard too
        QVERIFY(form.testAttribute(Qt::WA_KeyboardFocusChange));
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused == control || focused == other);
        if (focused == control)
            QVERIFY(differing(picture(control), unfocused) > 0);
    }

    // A window opened by a click shows no focus frame on the control it focuses; one opened from
    // the keyboard does.
    void aWindowOpensWithTheCuesOfTheLastInput_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("opened by a click") << false;
        QTest::newRow("opened by a key") << true;
    }
    void aWindowOpensWithTheCuesOfTheLastInput()
    {
        QFETCH(bool, byKey);
        tk::Form menu, viewer;
        menu.setClientSize(300, 150);
        viewer.setClientSize(300, 150);
        auto *open = new QPushButton(QStringLiteral("&1 - Structure"), menu.client());
        open->setGeometry(20, 20, 200, 40);
        auto *spot = new tk::HotSpot(viewer.client());
        spot->setFocusPolicy(Qt::TabFocus);
        spot->setGeometry(20, 20, 100, 60);
        QImage seen, unfocused;
        QObject::connect(open, &QPushButton::clicked, [&] {
            QTimer::singleShot(0, &viewer, [&] {
                QVERIFY(QTest::qWaitForWindowActive(&viewer));
                spot->setFocus(Qt::OtherFocusReason);
                QVERIFY(spot->hasFocus());
                seen = picture(spot);
                spot->clearFocus();
                unfocused = picture(spot);
                viewer.close();
            });
            viewer.open();
        });
        menu.show();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        // Earlier input of the other kind first: the last one decides.
        if (byKey) {
            QTest::mouseClick(&menu, Qt::LeftButton, {}, QPoint(280, 140));
            QTest::keyClick(&menu, Qt::Key_1, Qt::AltModifier);
        } else {
            QTest::keyClick(&menu, Qt::Key_Tab);
            QTest::mouseClick(open, Qt::LeftButton);
        }
        QTRY_VERIFY(!seen.isNull());

        QCOMPARE(differing(seen, unfocused) > 0, byKey);
    }

    // The frame at the screen's ratio, the projector's 1.41 included: one device pixel wide along
    // the control's inner edge, black dots alternating with white on all four sides, nothing else.
    void focusFrameIsDottedAtEveryRatio_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("size");
        for (qreal ratio : {1.0, 1.4142, 2.0}) {
            const QByteArray r = QByteArray::number(ratio);
            QTest::newRow(r + " tall") << ratio << QSize(41, 81);
            QTest::newRow(r + " wide") << ratio << QSize(93, 37);
        }
    }
    void focusFrameIsDottedAtEveryRatio()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, size);
        const QColor ground(128, 128, 128);
        QImage image(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)), QImage::Format_RGB32);
        image.fill(ground);
        image.setDevicePixelRatio(ratio);
        {
            QPainter p(&image);
            tk::paintFocusFrame(p, QRect(QPoint(0, 0), size));
        }
        // The last device pixels wholly inside the control.
        const int right = int(std::floor(size.width() * ratio + 1e-3)) - 1;
        const int bottom = int(std::floor(size.height() * ratio + 1e-3)) - 1;
        int strays = 0, blackSides = 0, runsTogether = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool onFrame = (x == 0 || x == right || y == 0 || y == bottom) && x <= right && y <= bottom;
                const QRgb c = image.pixel(x, y);
                if (!onFrame) {
                    strays += c != ground.rgb();
                    continue;
                }
                const bool black = c == qRgb(0, 0, 0);
                strays += !black && c != qRgb(255, 255, 255);
                // Along its side, a black dot has white neighbours.
                if (black && (y == 0 || y == bottom) && x > 0 && image.pixel(x - 1, y) == c)
                    ++runsTogether;
                if (black && (x == 0 || x == right) && y > 0 && image.pixel(x, y - 1) == c)
                    ++runsTogether;
            }
        for (int x : {0, right})
            for (int y = 1; y < bottom; ++y)
                if (image.pixel(x, y) == qRgb(0, 0, 0)) {
                    ++blackSides;
                    break;
                }
        for (int y : {0, bottom})
            for (int x = 1; x < right; ++x)
                if (image.pixel(x, y) == qRgb(0, 0, 0)) {
                    ++blackSides;
                    break;
                }
        QCOMPARE(strays, 0);
        QCOMPARE(runsTogether, 0);
        QCOMPARE(blackSides, 4);
    }
};

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
