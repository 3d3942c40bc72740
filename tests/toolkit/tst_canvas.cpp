#include "toolkit/canvas.h"
#include "toolkit/colors.h"

#include <QtTest>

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

    void brushCopyLeavesOneColourOut()
    {
        QImage source(2, 1, QImage::Format_RGB32);
        source.setPixelColor(0, 0, tk::clBlack);
        source.setPixelColor(1, 0, tk::clBlue);
        canvas.BrushCopy(QRect(0, 0, 2, 1), source, QRect(0, 0, 2, 1), tk::clBlack);
        QCOMPARE(image.pixelColor(0, 0), tk::clWhite);
        QCOMPARE(image.pixelColor(1, 0), tk::clBlue);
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
                source.setPixelColor(x, y, QColor(40 * x, 60 * y, (x + y) % 2 ? 255 : 0));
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
};

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
