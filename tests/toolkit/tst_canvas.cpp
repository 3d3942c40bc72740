// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/canvas.h"
#include "toolkit/colors.h"
#include "toolkit/controls.h"

#include <QFontDatabase>
#include <QPainter>
#include <QtTest>
#include <functional>

using tk::Canvas;

class TestCanvas : public QObject {
    Q_OBJECT

    QImage image;
    Canvas canvas{&image};

private slots:
    void init()
    {
        image = QImage(60, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        canvas = Canvas(&image);
    }

    void fillRectLeavesOutRightAndBottomEdges()
    {
        canvas.setBrushColor(tk::clNavy);
        canvas.FillRect(10, 5, 20, 15);
        QCOMPARE(image.pixelColor(10, 5), tk::clNavy);
        QCOMPARE(image.pixelColor(19, 14), tk::clNavy);
        QCOMPARE(image.pixelColor(20, 14), tk::clWhite);
        QCOMPARE(image.pixelColor(19, 15), tk::clWhite);
        QCOMPARE(image.pixelColor(9, 5), tk::clWhite);
    }

    void clearBrushFillsNothingUntilAColourIsSet()
    {
        canvas.setBrushStyle(tk::BrushStyle::Clear);
        canvas.FillRect(0, 0, 10, 10);
        QCOMPARE(image.pixelColor(5, 5), tk::clWhite);
        canvas.setBrushColor(tk::clRed); // setting a colour makes the brush solid again
        QCOMPARE(canvas.brushStyle(), tk::BrushStyle::Solid);
        canvas.FillRect(0, 0, 10, 10);
        QCOMPARE(image.pixelColor(5, 5), tk::clRed);
    }

    void ellipseIsInscribedWithAOnePixelOutline()
    {
        canvas.setPenColor(tk::clYellow);
        canvas.setBrushColor(tk::clMaroon);
        canvas.Ellipse(10, 10, 31, 31); // a circle of diameter 21 over x 10..30
        QCOMPARE(image.pixelColor(20, 10), tk::clYellow); // top of the rim
        QCOMPARE(image.pixelColor(20, 30), tk::clYellow); // bottom, the last row inside
        QCOMPARE(image.pixelColor(10, 20), tk::clYellow);
        QCOMPARE(image.pixelColor(30, 20), tk::clYellow);
        QCOMPARE(image.pixelColor(20, 20), tk::clMaroon);
        QCOMPARE(image.pixelColor(20, 12), tk::clMaroon); // the outline is one pixel wide
        QCOMPARE(image.pixelColor(20, 31), tk::clWhite);
        QCOMPARE(image.pixelColor(31, 20), tk::clWhite);
        QCOMPARE(image.pixelColor(11, 11), tk::clWhite); // corner of the box stays outside
    }

    void textOutFillsItsCellWithASolidBrush()
    {
        canvas.setBrushColor(tk::clBlack);
        canvas.setFontColor(tk::clWhite);
        canvas.setFontSizePoints(10);
        QCOMPARE(canvas.font().pixelSize(), 13);
        canvas.TextOut(5, 5, QStringLiteral("I"));
        const int w = canvas.TextWidth(QStringLiteral("I")), h = canvas.TextHeight(QStringLiteral("I"));
        QVERIFY(w > 0 && h >= 13);
        // The cell's corners are background, filled black; the letter itself shows white pixels.
        QCOMPARE(image.pixelColor(5, 5), tk::clBlack);
        QCOMPARE(image.pixelColor(5 + w - 1, 5 + h - 1), tk::clBlack);
        QCOMPARE(image.pixelColor(5 + w, 5), tk::clWhite);
        bool letter = false;
        for (int x = 5; x < 5 + w; ++x)
            for (int y = 5; y < 5 + h; ++y)
                letter = letter || image.pixelColor(x, y).lightness() > 200;
        QVERIFY(letter);
    }

    void textOutWithAClearBrushLeavesTheBackground()
    {
        canvas.setBrushStyle(tk::BrushStyle::Clear);
        canvas.setFontColor(tk::clRed);
        canvas.TextOut(5, 5, QStringLiteral("."));
        QCOMPARE(image.pixelColor(5, 5), tk::clWhite);
    }

    void penAndBrushPersistBetweenCalls()
    {
        canvas.setBrushColor(tk::clGreen);
        canvas.FillRect(0, 0, 2, 2);
        canvas.FillRect(4, 4, 6, 6);
        QCOMPARE(image.pixelColor(5, 5), tk::clGreen);
    }

    void lineToLeavesOutItsEndPointAndMovesThePen()
    {
        canvas.setPenColor(tk::clBlack);
        canvas.MoveTo(2, 2);
        canvas.LineTo(12, 2);
        QCOMPARE(image.pixelColor(2, 2), tk::clBlack);
        QCOMPARE(image.pixelColor(11, 2), tk::clBlack);
        QCOMPARE(image.pixelColor(12, 2), tk::clWhite);
        QCOMPARE(canvas.penPos(), QPoint(12, 2));
        canvas.LineTo(12, 10);
        QCOMPARE(image.pixelColor(12, 2), tk::clBlack); // the next line starts where the last ended
    }

    void copyRectStretchesAndIsOpaque()
    {
        QImage source(2, 1, QImage::Format_ARGB32);
        source.setPixelColor(0, 0, tk::clRed);
        source.setPixelColor(1, 0, QColor(0, 0, 255, 0));
        canvas.CopyRect(QRect(0, 0, 20, 10), source, QRect(0, 0, 2, 1));
        QCOMPARE(image.pixelColor(5, 5), tk::clRed);
        QCOMPARE(image.pixelColor(15, 5).rgb() & 0xFFFFFF, QColor(0, 0, 255).rgb() & 0xFFFFFF); // no blending
    }

    void brushCopyLeavesOneColourOut_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("format");
        QTest::newRow("ratio 1") << 1.0 << int(QImage::Format_RGB32);
        QTest::newRow("ratio 2") << 2.0 << int(QImage::Format_RGB32);
        QTest::newRow("ratio 2, with alpha") << 2.0 << int(QImage::Format_ARGB32);
    }

    // Every pixel of the key colour is left out, wherever it is in the picture, at any pixel ratio.
    void brushCopyLeavesOneColourOut()
    {
        QFETCH(qreal, ratio);
        QFETCH(int, format);
        const int r = int(ratio);
        image = QImage(QSize(60, 40) * r, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        canvas = Canvas(&image);
        // Black (the key) and blue columns in turn, 8 x 4 logical pixels.
        QImage source(QSize(8, 4) * r, QImage::Format(format));
        source.setDevicePixelRatio(ratio);
        for (int x = 0; x < source.width(); ++x)
            for (int y = 0; y < source.height(); ++y)
                source.setPixelColor(x, y, (x / r) % 2 ? tk::clBlue : tk::clBlack);
        canvas.BrushCopy(Canvas::edges(10, 10, 18, 14), source, Canvas::edges(0, 0, 8, 4), tk::clBlack);
        for (int x = 0; x < 8 * r; ++x)
            for (int y = 0; y < 4 * r; ++y)
                QCOMPARE(image.pixelColor(10 * r + x, 10 * r + y), (x / r) % 2 ? tk::clBlue : tk::clWhite);
        const QImage keyed = tk::withTransparentColor(source, tk::clBlack);
        QCOMPARE(keyed.devicePixelRatio(), ratio);
        QCOMPARE(keyed.pixelColor(6 * r, source.height() - 1).alpha(), 0);
        QCOMPARE(keyed.pixelColor(7 * r, source.height() - 1), tk::clBlue);
    }

    void sourceRectangleIsInTheSourcesLogicalPixels_data()
    {
        QTest::addColumn<bool>("brush");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("CopyRect, ratio 2") << false << 2.0;
        QTest::newRow("BrushCopy, ratio 2") << true << 2.0;
        QTest::newRow("CopyRect, ratio 1") << false << 1.0;
    }

    // A picture made at the screen's pixel ratio, copied at its own size onto a surface of the same
    // ratio, lands pixel for pixel: nothing is stretched or blurred.
    void sourceRectangleIsInTheSourcesLogicalPixels()
    {
        QFETCH(bool, brush);
        QFETCH(qreal, ratio);
        const int r = int(ratio);
        image = QImage(QSize(60, 40) * r, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        canvas = Canvas(&image);
        // 4 x 2 logical pixels; every stored pixel differs from its neighbours.
        QImage source(QSize(4, 2) * r, QImage::Format_RGB32);
        source.setDevicePixelRatio(ratio);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                source.setPixelColor(x, y, QColor(30 * x, 60 * y, (x + y) % 2 ? 255 : 0));
        const QRect right = Canvas::edges(2, 0, 4, 2); // the right half, in logical pixels
        const QRect dest = Canvas::edges(10, 10, 12, 12);
        if (brush)
            canvas.BrushCopy(dest, source, right, QColor(1, 2, 3));
        else
            canvas.CopyRect(dest, source, right);
        for (int y = 0; y < 2 * r; ++y)
            for (int x = 0; x < 2 * r; ++x)
                QCOMPARE(image.pixelColor(10 * r + x, 10 * r + y), source.pixelColor(2 * r + x, y));
        QCOMPARE(image.pixelColor(12 * r, 10 * r), tk::clWhite); // nothing beyond the destination
    }

    void bottomLeftPixelGivesTheTransparentColour()
    {
        QImage glyph(3, 3, QImage::Format_RGB32);
        glyph.fill(tk::clOlive);
        glyph.setPixelColor(1, 1, tk::clMaroon);
        const QImage clear = tk::withBottomLeftTransparent(glyph);
        QCOMPARE(clear.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(clear.pixelColor(1, 1), tk::clMaroon);
    }

    void aSessionDrawsTheSamePixelsAndSignalsOnce()
    {
        auto scene = [](Canvas &c) {
            c.setBrushColor(tk::clBlack);
            c.FillRect(0, 0, 60, 40);
            c.setPenColor(tk::clYellow);
            c.setBrushColor(tk::clMaroon);
            c.Ellipse(5, 5, 30, 30);
            c.setBrushStyle(tk::BrushStyle::Clear);
            c.Ellipse(20, 2, 50, 20); // clear brush: outline only, even after a filled one
            c.setBrushColor(tk::clBlack);
            c.setFontColor(tk::clWhite);
            c.TextOut(10, 12, QStringLiteral("AUG"));
            c.setPenColor(tk::clGreen);
            c.MoveTo(0, 39);
            c.LineTo(59, 30);
            c.setPenWidth(3);
            c.LineTo(40, 10);
        };
        QImage alone(60, 40, QImage::Format_RGB32), together(60, 40, QImage::Format_RGB32);
        int changes = 0;
        Canvas one(&alone);
        scene(one);
        Canvas batched(&together, [&] { ++changes; });
        {
            const Canvas::Session session(batched);
            scene(batched);
            QCOMPARE(changes, 0); // nothing is shown before the session ends
        }
        QCOMPARE(changes, 1);
        QCOMPARE(together, alone);
    }

    // A copy of the picture taken before drawing keeps its pixels: the canvas never writes into
    // memory it shares.
    void drawingLeavesCopiesOfThePictureAlone()
    {
        image.fill(Qt::white);
        const QImage before = image;
        canvas.setBrushColor(tk::clBlack);
        canvas.FillRect(0, 0, 10, 10);
        canvas.setFontColor(tk::clWhite);
        canvas.TextOut(20, 5, QStringLiteral("A"));
        QCOMPARE(before.pixelColor(5, 5), tk::clWhite);
        QCOMPARE(image.pixelColor(5, 5), tk::clBlack);
        QVERIFY(before.pixelColor(20, 5) == tk::clWhite);
        QCOMPARE(image.pixelColor(20, 5), tk::clBlack);
    }

    void drawingOutsideThePictureIsHarmless()
    {
        canvas.setBrushColor(tk::clRed);
        canvas.FillRect(-100, -100, 1000, 1000);
        canvas.MoveTo(-100, 333);
        canvas.setPenWidth(3);
        canvas.LineTo(0, 10);
        QCOMPARE(image.pixelColor(30, 30), tk::clRed);
        QVERIFY(!canvas.pixel(-1, -1).isValid());
        Canvas none;
        none.FillRect(0, 0, 5, 5); // no picture: nothing to draw on, nothing breaks
        QVERIFY(!none.pixel(0, 0).isValid());
    }

    void fontSizesAndWeightsComeBackAsTheyWere()
    {
        // A scene's switches between sizes and weights, twice over: each font and the text drawn
        // with it is the same the second time.
        auto describe = [&] {
            const QFont f = canvas.font();
            return QString("%1 %2 %3").arg(f.family()).arg(f.pixelSize()).arg(f.bold());
        };
        QStringList first, second;
        QImage drawn[2];
        for (int round = 0; round < 2; ++round) {
            QStringList &seen = round == 0 ? first : second;
            image.fill(Qt::white);
            canvas.setFontSizePoints(10);
            canvas.setFontBold(true);
            seen << describe();
            canvas.TextOut(2, 2, QStringLiteral("AT"));
            canvas.setFontSizePoints(8);
            canvas.setFontBold(false);
            seen << describe();
            canvas.TextOut(2, 20, QStringLiteral("AT"));
            drawn[round] = image.copy();
        }
        QCOMPARE(first, (QStringList{"Arial 13 1", "Arial 11 0"}));
        QCOMPARE(second, first);
        QCOMPARE(drawn[1], drawn[0]);
        // A new font: sizes and weights are made from it, not taken from the previous one.
        QFont serif(QStringLiteral("Liberation Serif"));
        serif.setPixelSize(20);
        canvas.setFont(serif);
        canvas.setFontSizePoints(10);
        canvas.setFontBold(true);
        QCOMPARE(describe(), QString("Liberation Serif 13 1"));
        QCOMPARE(canvas.font().family(), serif.family());
    }
};

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
