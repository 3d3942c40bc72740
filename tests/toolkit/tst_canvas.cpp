#include "toolkit/canvas.h"
#include "toolkit/canvas_fast.h"
#include "toolkit/colors.h"
#include "toolkit/controls.h"

#include <QFontDatabase>
#include <QPainter>
#include <QtTest>
#include <functional>

using tk::Canvas;

namespace {

// The canvas's operations drawn plainly with a painter, one per call: what the canvas's quick
// paths must reproduce pixel for pixel.
class PainterCanvas {
public:
    explicit PainterCanvas(QImage *target) : m_target(target)
    {
        m_font.setFamily(QStringLiteral("Arial"));
        m_font.setPixelSize(13);
    }
    void setPenColor(const QColor &c) { m_pen = c; }
    void setPenWidth(int w) { m_penWidth = w; }
    void setBrushColor(const QColor &c)
    {
        m_brush = c;
        m_solid = true;
    }
    void setBrushStyle(tk::BrushStyle s) { m_solid = s == tk::BrushStyle::Solid; }
    void setFont(const QFont &f) { m_font = f; }
    void setFontColor(const QColor &c) { m_ink = c; }
    void setFontSizePoints(int points) { m_font.setPixelSize(int(std::lround(points * 96.0 / 72.0))); }
    void setFontBold(bool bold) { m_font.setBold(bold); }
    QPoint penPos() const { return m_penPos; }

    void FillRect(int left, int top, int right, int bottom)
    {
        if (!m_solid || right <= left || bottom <= top)
            return;
        QPainter p(m_target);
        p.fillRect(QRect(left, top, right - left, bottom - top), m_brush);
    }
    void Ellipse(int x1, int y1, int x2, int y2)
    {
        QPainter p(m_target);
        QPen pen(m_pen);
        pen.setWidth(m_penWidth);
        p.setPen(pen);
        p.setBrush(m_solid ? QBrush(m_brush) : QBrush(Qt::NoBrush));
        p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    }
    void TextOut(int x, int y, const QString &text)
    {
        const QFontMetrics fm(m_font);
        const int width = fm.horizontalAdvance(text);
        QPainter p(m_target);
        if (m_solid)
            p.fillRect(QRect(x, y, width, fm.height()), m_brush);
        p.setFont(m_font);
        p.setPen(m_ink);
        p.drawText(QPoint(x, y + fm.ascent()), text);
        m_penPos = QPoint(x + width, y);
    }
    void CopyRect(const QRect &dest, const QImage &image, const QRect &source)
    {
        const QImage opaque = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image;
        QPainter p(m_target);
        p.drawImage(QRectF(dest), opaque, device(source, image));
    }
    void BrushCopy(const QRect &dest, const QImage &image, const QRect &source, const QColor &transparent)
    {
        const QImage clear = tk::withTransparentColor(image, transparent);
        QPainter p(m_target);
        p.drawImage(QRectF(dest), clear, device(source, image));
    }

private:
    static QRectF device(const QRect &r, const QImage &image)
    {
        const qreal k = image.devicePixelRatio();
        return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
    }
    QImage *m_target;
    QColor m_pen{Qt::black}, m_brush{Qt::white}, m_ink{Qt::black};
    int m_penWidth = 1;
    bool m_solid = true;
    QFont m_font;
    QPoint m_penPos;
};

// A picture of `ratio` whose every pixel differs from its neighbours, in a few colours: text
// spilling over it, or a copy leaving pixels out, shows against it.
QImage patterned(QSize logical, qreal ratio, QImage::Format format)
{
    QImage image(logical * ratio, format);
    image.setDevicePixelRatio(ratio);
    const QRgb colours[] = {qRgb(250, 250, 250), qRgb(0, 0, 128), qRgb(200, 30, 30), qRgb(0, 0, 0), qRgb(40, 160, 60)};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[(x / 3 + y / 5) % 5]);
    return image;
}

// A source picture: a blob of several colours on black (the colour the keyed copies leave out).
QImage sourcePicture(QSize logical, qreal ratio, bool alpha)
{
    QImage image(logical * ratio, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int dx = x - image.width() / 2, dy = y - image.height() / 2;
            if (dx * dx + dy * dy < image.width() * image.height() / 5)
                image.setPixelColor(x, y, QColor(20 * (x % 12), 255 - 9 * (y % 25), 90, alpha ? 200 : 255));
        }
    return image;
}

// Scenes drawn alike through the canvas and through the painter: each exercises one quick path,
// inside the picture and across every edge of it.
template <class C> void scene(C &c, const QString &which, QSize size)
{
    const int w = size.width(), h = size.height();
    if (which == "fills") {
        c.setBrushColor(tk::clNavy);
        c.FillRect(3, 4, 40, 20);
        c.setBrushColor(QColor(10, 200, 90));
        c.FillRect(-10, -5, 12, 9);
        c.FillRect(w - 7, h - 3, w + 20, h + 20);
        c.setBrushColor(QColor(255, 0, 0, 100)); // not opaque: blended
        c.FillRect(20, 10, 50, 30);
        c.setBrushStyle(tk::BrushStyle::Clear);
        c.FillRect(0, 0, w, h);
    } else if (which == "letters") {
        // The transcription's letters: two colours in turn, bold, on black cells; then small ones.
        c.setBrushColor(tk::clBlack);
        c.setFontSizePoints(10);
        c.setFontBold(true);
        const QString letters[] = {"A", "T", "G", "C", "U", "W", "j", "f", "Q", "_"};
        int i = 0;
        for (int x = -6; x < w + 6; x += 9) {
            c.setFontColor(tk::clWhite);
            c.TextOut(x, -4 + (i % 3) * 20, letters[i % 10]);
            c.setFontColor(tk::clRed);
            c.TextOut(x, h - 12 + (i % 2) * 5, letters[(i + 3) % 10]);
            ++i;
        }
        // Back to the first colour for a longer text, for letters on another paper, and after a
        // third colour: each in its own colours.
        c.setFontColor(tk::clWhite);
        c.TextOut(20, 20, QStringLiteral("GC"));
        c.setFontColor(tk::clRed);
        c.TextOut(40, 20, QStringLiteral("U"));
        c.setBrushColor(tk::clNavy);
        c.setFontColor(tk::clWhite);
        c.TextOut(50, 20, QStringLiteral("A"));
        c.setFontColor(tk::clRed);
        c.TextOut(60, 20, QStringLiteral("A"));
        c.setFontColor(tk::clYellow);
        c.setFontColor(tk::clWhite);
        c.TextOut(70, 20, QStringLiteral("T"));
        c.setFontSizePoints(8);
        c.setFontBold(false);
        c.setBrushColor(tk::clNavy);
        c.setFontColor(tk::clYellow);
        c.TextOut(w / 2, h / 2, QStringLiteral("Met"));
        c.TextOut(w / 3, h / 3, QStringLiteral("Ala"));
        c.TextOut(w / 3, h / 3 + 9, QStringLiteral("Ala")); // overlapping its own spill
    } else if (which == "captions") {
        // Long texts, and slanted ones whose letters reach out of their cells over every colour.
        c.setBrushColor(tk::clBlack);
        c.setFontColor(tk::clYellow);
        c.TextOut(2, 2, QStringLiteral("brin transcrit (non codant)"));
        c.TextOut(w - 60, 20, QStringLiteral("ARN messager"));
        QFont slanted(QStringLiteral("Arial"));
        slanted.setPixelSize(15);
        slanted.setItalic(true);
        c.setFont(slanted);
        c.setBrushColor(tk::clMaroon);
        c.setFontColor(tk::clWhite);
        for (int k = 0; k < 6; ++k)
            c.TextOut(-3 + 17 * k, 30 + 3 * k, QStringLiteral("fy"));
        c.setBrushStyle(tk::BrushStyle::Clear); // no cell: the painter draws
        c.TextOut(10, 12, QStringLiteral("clear"));
    } else if (which == "ellipses") {
        c.setPenColor(tk::clYellow);
        c.setBrushColor(tk::clMaroon);
        c.Ellipse(3, 2, w - 3, h - 2); // rows of every width up to the picture's, under the others
        c.Ellipse(5, 5, 40, 30);
        c.Ellipse(-12, 20, 18, 50);
        c.Ellipse(w - 20, h - 15, w + 9, h + 30);
        c.Ellipse(60, 10, 61, 40); // too thin: nothing inside its box
        c.setPenColor(tk::clRed);
        c.setBrushColor(tk::clNavy);
        for (int k = 0; k < 5; ++k)
            c.Ellipse(10 + 15 * k, 35 - 4 * k, 40 + 15 * k, 65 - 4 * k); // the beads
        c.setBrushStyle(tk::BrushStyle::Clear);
        c.Ellipse(30, 2, 90, 25);
        c.setPenWidth(3); // wide: the painter draws
        c.Ellipse(50, 40, 80, 60);
    } else if (which == "copies") {
        for (const bool alpha : {false, true}) {
            const QImage source = sourcePicture(QSize(30, 24), 2, alpha);
            const QImage atOne = sourcePicture(QSize(30, 24), 1, alpha);
            const QRect all = Canvas::edges(0, 0, 29, 23);
            c.CopyRect(Canvas::edges(4, 4, 34, 28), source, Canvas::edges(0, 0, 30, 24)); // at its size
            c.CopyRect(Canvas::edges(40, 2, 70, 26), source, all);                        // stretched by one
            c.CopyRect(Canvas::edges(-9, h - 12, 21, h + 12), atOne, all);
            c.CopyRect(Canvas::edges(w - 14, -7, w + 16, 17), atOne, Canvas::edges(0, 0, 30, 24));
            c.CopyRect(Canvas::edges(20, 30, 80, 40), atOne, Canvas::edges(5, 5, 20, 15)); // a part, widened
        }
    } else if (which == "keyed") {
        const QImage strip = sourcePicture(QSize(64, 30), 2, false);
        const QImage atOne = sourcePicture(QSize(64, 30), 1, false);
        for (int g = 0; g < 4; ++g) {
            const QRect piece = Canvas::edges(16 * g, 0, 16 * g + 15, 30);
            c.BrushCopy(Canvas::edges(-8 + 20 * g, 10, 7 + 20 * g, 40), strip, piece, tk::clBlack);
            c.BrushCopy(Canvas::edges(w - 30 + 10 * g, h - 20, w - 15 + 10 * g, h + 10), atOne, piece, tk::clBlack);
        }
        c.BrushCopy(Canvas::edges(5, 5, 60, 20), atOne, Canvas::edges(0, 0, 64, 30), tk::clBlack); // stretched
        c.BrushCopy(Canvas::edges(30, 30, 50, 60), sourcePicture(QSize(20, 30), 1, true),
                    Canvas::edges(0, 0, 20, 30), tk::clBlack); // not opaque: blended
    }
}

} // namespace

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

    void quickPathsDrawAsThePainter_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("session");
        QTest::addColumn<bool>("wide"); // eight-pixel moves where the processor has them
        for (const char *which : {"fills", "letters", "captions", "ellipses", "copies", "keyed"})
            for (const qreal ratio : {1.0, 2.0})
                for (const bool session : {false, true})
                    for (const bool wide : {true, false}) {
                        const QByteArray name = QByteArray(which) + ", ratio " + QByteArray::number(ratio)
                                                + (session ? ", in a session" : "") + (wide ? "" : ", plain moves");
                        QTest::newRow(name.constData())
                            << QString(which) << ratio << int(QImage::Format_RGB32) << session << wide;
                    }
        QTest::newRow("letters, premultiplied") << QString("letters") << 1.0
                                                << int(QImage::Format_ARGB32_Premultiplied) << true << true;
        QTest::newRow("ellipses, premultiplied") << QString("ellipses") << 1.0
                                                 << int(QImage::Format_ARGB32_Premultiplied) << false << true;
        QTest::newRow("letters, ratio 1.5") << QString("letters") << 1.5 << int(QImage::Format_RGB32) << true << true;
    }

    // Each scene drawn twice (the second time from the kept pieces), at two places, is the same
    // picture the painter draws, and leaves the pen where the painter's texts leave it.
    void quickPathsDrawAsThePainter()
    {
        QFETCH(QString, which);
        QFETCH(qreal, ratio);
        QFETCH(int, format);
        QFETCH(bool, session);
        QFETCH(bool, wide);
        tk::fast::useAvx2(wide);
        const auto restore = qScopeGuard([] { tk::fast::useAvx2(true); });
        const QSize size(100, 70);
        QImage quick = patterned(size, ratio, QImage::Format(format));
        QImage plain = quick.copy();
        int changes = 0;
        Canvas fast(&quick, [&] { ++changes; });
        PainterCanvas painter(&plain);
        for (int round = 0; round < 2; ++round) {
            {
                std::optional<Canvas::Session> s;
                if (session)
                    s.emplace(fast);
                scene(fast, which, size);
            }
            scene(painter, which, size);
            QCOMPARE(fast.penPos(), painter.penPos());
            if (quick != plain) {
                for (int y = 0; y < quick.height(); ++y)
                    for (int x = 0; x < quick.width(); ++x)
                        if (quick.pixel(x, y) != plain.pixel(x, y))
                            QFAIL(qPrintable(QStringLiteral("round %1: pixel (%2, %3) is %4, the painter's %5")
                                                 .arg(round)
                                                 .arg(x)
                                                 .arg(y)
                                                 .arg(quick.pixel(x, y), 8, 16)
                                                 .arg(plain.pixel(x, y), 8, 16)));
            }
        }
        QVERIFY(changes > 0);
        if (session)
            QCOMPARE(changes, 2); // once a session
    }

    // The painter's draws and the quick writes in one session land in order, on one picture.
    void aSessionInterleavesPainterAndQuickWrites()
    {
        image = patterned(QSize(60, 40), 1, QImage::Format_RGB32);
        QImage plain = image.copy();
        PainterCanvas painter(&plain);
        auto run = [](auto &d) {
            d.setBrushColor(tk::clBlack);
            d.FillRect(0, 0, 30, 20);
            d.setPenWidth(3);
            d.setPenColor(tk::clGreen);
            d.Ellipse(5, 5, 40, 30); // the painter's
            d.setPenWidth(1);
            d.setPenColor(tk::clYellow);
            d.Ellipse(10, 10, 30, 25); // a quick one, over it
            d.setBrushStyle(tk::BrushStyle::Clear);
            d.setFontColor(tk::clRed);
            d.TextOut(12, 12, QStringLiteral("AUG")); // the painter's, over both
            d.setBrushColor(tk::clNavy);
            d.TextOut(2, 25, QStringLiteral("UAG")); // quick again
        };
        {
            const Canvas::Session session(canvas);
            run(canvas);
        }
        run(painter);
        QCOMPARE(image, plain);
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

    // The kept pieces are few whatever is drawn: the caches start afresh when full.
    void keptPiecesStayFew()
    {
        tk::fast::TextCells cells;
        const QImage target(10, 10, QImage::Format_RGB32);
        const tk::fast::Surface surface = tk::fast::surfaceOf(target);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        const int f = cells.font(font);
        cells.select(f, QColor(Qt::white).rgba64(), QColor(Qt::black).rgba64(), surface, 1);
        auto draw = [&](QPainter &p, int x, int y, int w, int h, int ascent) {
            p.fillRect(QRect(x, y, w, h), Qt::black);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QPoint(x, y + ascent), QStringLiteral("x"));
        };
        int most = 0;
        for (int k = 0; k < 700; ++k) {
            const QString text = QString::number(k);
            QVERIFY(!cells.find(text));
            cells.make(text, draw);
            QVERIFY(cells.find(text));
            most = std::max(most, cells.size());
        }
        QVERIFY(most <= 256);
        QVERIFY(cells.size() < 256);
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

    // Arial is Liberation Sans and the forms' "MS Sans Serif" DejaVu Sans, from the program's own
    // configuration: no other font is listed (beside Qt's generic names).
    void programFontsStandForArialAndMsSansSerif()
    {
        QCOMPARE(QFontInfo(tk::arial(13, true)).family(), QStringLiteral("Liberation Sans"));
        QVERIFY(QFontInfo(tk::arial(13, true)).bold());
        QCOMPARE(QFontInfo(tk::msSansSerif(11)).family(), QStringLiteral("DejaVu Sans"));
        const QStringList generic{"Monospace", "Sans Serif", "Serif"};
        for (const QString &family : QFontDatabase::families())
            QVERIFY2(family.startsWith(QLatin1String("Liberation")) || family.startsWith(QLatin1String("DejaVu"))
                         || generic.contains(family),
                     qPrintable(family));
    }

    void fontSizesAndWeightsComeBackAsTheyWere()
    {
        // A scene's switches between sizes and weights, twice over: the second time each font is
        // one made the first time, and the text drawn with it is the same.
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
