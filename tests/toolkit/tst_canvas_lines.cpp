// Lines written straight into the picture must be, pixel for pixel, what the painter draws for the
// same calls. The reference canvas draws on a picture that is shared before every call, so that it
// always takes the painter's way.
#include "toolkit/canvas.h"
#include "toolkit/canvas_lines.h"
#include "toolkit/colors.h"

#include <QtTest>
#include <cmath>
#include <vector>

using tk::Canvas;

namespace {

// Sends each call to two canvases of the same size, ground and pen, so any difference between
// `direct` and `painted` comes from the way the line was drawn. The canvases hold pointers to this
// object's own images: a copied Pair would still draw on the original's pictures.
struct Pair {
    QImage direct;
    QImage painted;
    QImage keeper; // shares `painted`, so that the canvas cannot write it directly
    Canvas fast{&direct};
    Canvas slow{&painted};

    Pair(int width, QImage::Format format) : direct(96, 72, format), painted(96, 72, format)
    {
        // A QImage of a given size starts with undefined pixels, so both need the same ground
        // before they can be compared.
        direct.fill(tk::clNavy);
        painted.fill(tk::clNavy);
        for (Canvas *c : {&fast, &slow}) {
            c->setPenWidth(width);
            c->setPenColor(tk::clGreen);
        }
    }
    void moveTo(QPoint p)
    {
        fast.MoveTo(p.x(), p.y());
        slow.MoveTo(p.x(), p.y());
    }
    void lineTo(QPoint p)
    {
        fast.LineTo(p.x(), p.y());
        // Taken again before each line: writing to a shared QImage detaches it, which leaves
        // `keeper` with the old pixels and `painted` unshared once more.
        keeper = painted;
        slow.LineTo(p.x(), p.y());
    }
};

} // namespace

class TestCanvasLines : public QObject {
    Q_OBJECT

private slots:
    void sameAsThePainter_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<int>("width");
        QTest::addColumn<std::vector<QPoint>>("points");
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888}) {
            const char *bits = format == QImage::Format_RGB32 ? "32 bits" : "24 bits";
            // Every short wide step a curve can take, in all eight directions, from a point and back.
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (dx != 0 || dy != 0)
                        QTest::addRow("%s, wide step %d,%d", bits, dx, dy)
                            << format << 3 << std::vector<QPoint>{{40, 30}, {40 + dx, 30 + dy}, {41, 31}};
            // Both steps leave the picture and pass over its edge, so the pixels outside have to
            // be dropped.
            QTest::addRow("%s, wide step at the picture's corner", bits) << format << 3 << std::vector<QPoint>{{0, 0}, {-1, 1}, {1, -2}};
            QTest::addRow("%s, wide long line (painter)", bits) << format << 3 << std::vector<QPoint>{{-20, 10}, {70, 50}};
            QTest::addRow("%s, two pixels wide (painter)", bits) << format << 2 << std::vector<QPoint>{{10, 10}, {12, 11}};
            std::vector<QPoint> wave{{-100, 30}};
            // Neighbouring points differ by 1 in x and at most 1 in y, so after the long first
            // line from x = -100 to (0, 40) the curve is all short steps.
            for (int x = 0; x <= 96; ++x)
                wave.emplace_back(x, int(std::nearbyint(10 * std::sin(x / 10.0 + 1.8))) + 30);
            QTest::addRow("%s, wide sine curve", bits) << format << 3 << wave;
            QTest::addRow("%s, thin across, end left out", bits) << format << 1 << std::vector<QPoint>{{5, 5}, {90, 5}, {90, 60}};
            QTest::addRow("%s, thin steep and shallow", bits) << format << 1 << std::vector<QPoint>{{1, 70}, {95, 1}, {3, 40}, {60, 43}};
            // From (50, 50) to (46, 47), y moves 3 over 4 columns: after two columns it is off by
            // exactly 1.5, a tie whose rounding must match the painter's in both directions.
            QTest::addRow("%s, thin halves round away from zero", bits)
                << format << 1 << std::vector<QPoint>{{50, 50}, {46, 47}, {54, 53}, {50, 50}, {45, 41}};
            QTest::addRow("%s, thin partly outside", bits) << format << 1 << std::vector<QPoint>{{-30, -20}, {130, 90}, {-5, 80}};
            std::vector<QPoint> chords;
            // Gives d = 0, 20, 40, 60, hence eight points joined in one run: (1, 0), (72, 1), (1,
            // 20), (52, 1) and so on to (12, 1).
            for (int d = 0; d <= 72; d += 20)
                chords.insert(chords.end(), {QPoint(1, d), QPoint(72 - d, 1)});
            QTest::addRow("%s, thin string art", bits) << format << 1 << chords;
        }
    }

    void sameAsThePainter()
    {
        QFETCH(QImage::Format, format);
        QFETCH(int, width);
        QFETCH(std::vector<QPoint>, points);
        Pair pair(width, format);
        pair.moveTo(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            pair.lineTo(points[i]);
        // The pen must end at the same place too, or the next line would start elsewhere.
        QCOMPARE(pair.fast.penPos(), pair.slow.penPos());
        QCOMPARE(pair.direct, pair.painted);
        // Same format as the pair, since images of different formats compare unequal. Without this
        // check, two canvases that drew nothing would pass.
        QImage blank(96, 72, format);
        blank.fill(tk::clNavy);
        QVERIFY(pair.direct != blank); // something was drawn
    }

    void onlyWherePixelsAreTheCanvasOwn_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<bool>("writable");
        QImage plain(8, 8, QImage::Format_RGB32);
        QTest::newRow("own 32-bit picture") << plain << true;
        QImage ratio2 = plain.copy();
        ratio2.setDevicePixelRatio(2);
        QTest::newRow("pixel ratio 2") << ratio2 << false;
        QTest::newRow("24 bits") << plain.convertToFormat(QImage::Format_RGB888) << true;
        QTest::newRow("16 bits") << plain.convertToFormat(QImage::Format_RGB16) << false;
        QTest::newRow("no picture") << QImage() << false;
    }

    void onlyWherePixelsAreTheCanvasOwn()
    {
        QFETCH(QImage, image);
        QFETCH(bool, writable);
        // The fetched image still shares its pixels with the test's data row. Without its own
        // copy, even the plain picture would count as shared and not writable.
        image.detach();
        QCOMPARE(tk::lines::writable(image), writable);
        if (!writable)
            return;
        // Holding a second QImage on the same pixels is enough to turn the answer from true to
        // false.
        const QImage sharer = image;
        QVERIFY(!tk::lines::writable(image)); // shared: a painter may be working on it
    }

    void aDirectLineIsSignalledAsAChange()
    {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        int changes = 0;
        Canvas canvas(&image, [&] { ++changes; });
        canvas.MoveTo(2, 2);
        canvas.LineTo(15, 9);
        QCOMPARE(changes, 1);
        {
            // The inner block matters: the session ends with it, and the held-back signal must
            // have come before the last check.
            const Canvas::Session session(canvas);
            canvas.setPenWidth(3);
            // Nine lines, with y going 10, 9, 10 and so on; the count must stay at 1 through all
            // of them.
            for (int x = 3; x < 12; ++x)
                canvas.LineTo(x, 9 + x % 2);
            QCOMPARE(changes, 1);
        }
        QCOMPARE(changes, 2); // once for the whole session
    }
};

QTEST_MAIN(TestCanvasLines)
#include "tst_canvas_lines.moc"
