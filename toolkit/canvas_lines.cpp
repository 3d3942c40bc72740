#include "toolkit/canvas_lines.h"

#include <algorithm>
#include <cstdlib>

namespace tk::lines {

namespace {

// n / d rounded half away from zero, as std::lround does (d > 0).
int roundedQuotient(long n, long d)
{
    const long q = (2 * std::labs(n) + d) / (2 * d);
    return int(n < 0 ? -q : q);
}

// The picture's pixels, fetched once: scanLine() checks for sharing at every call.
class Pixels {
public:
    explicit Pixels(QImage &image)
        : m_bits(image.bits()), m_stride(image.bytesPerLine()), m_width(image.width()), m_height(image.height())
    {
    }
    int width() const { return m_width; }
    int height() const { return m_height; }
    QRgb *line(int y) const { return reinterpret_cast<QRgb *>(m_bits + y * m_stride); }
    void put(int x, int y, QRgb colour) const
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            line(y)[x] = colour;
    }

private:
    uchar *m_bits;
    qsizetype m_stride;
    int m_width, m_height;
};

// Whether the pixel (px, py) belongs to the segment from a to b, three pixels wide with round ends:
// its centre lies less than 1.5 pixels from the segment; at exactly 1.5, only on the lower or
// right-hand side, as the painter's filling rule decides. In doubled coordinates, all integers.
bool covered(int px, int py, QPoint a, QPoint b)
{
    const long ax = 2L * a.x(), ay = 2L * a.y(), bx = 2L * b.x(), by = 2L * b.y();
    const long cx = 2L * px + 1, cy = 2L * py + 1;
    const long dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
    const long ux = cx - ax, uy = cy - ay, dot = ux * dx + uy * dy;
    long num, den, ox, oy; // squared distance num / den, and the side the centre lies on
    if (dot <= 0) {
        num = ux * ux + uy * uy, den = 1, ox = ux, oy = uy;
    } else if (dot >= length2) {
        ox = cx - bx, oy = cy - by, num = ox * ox + oy * oy, den = 1;
    } else {
        const long cross = dx * uy - dy * ux;
        num = (ux * ux + uy * uy) * length2 - dot * dot, den = length2;
        ox = -dy * cross, oy = dx * cross;
    }
    // The half-width 1.5 is 3 in doubled coordinates.
    if (num != 9 * den)
        return num < 9 * den;
    return oy > 0 || (oy == 0 && ox > 0);
}

} // namespace

bool writable(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        break;
    default:
        return false;
    }
    return !image.isNull() && image.devicePixelRatio() == 1.0 && image.isDetached();
}

bool thin(QImage &image, QPoint from, QPoint to, QRgb colour)
{
    if (!writable(image) || qAlpha(colour) != 255)
        return false;
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const Pixels pixels(image);
    for (int i = 0; i < steps; ++i)
        pixels.put(from.x() + roundedQuotient(long(dx) * i, steps), from.y() + roundedQuotient(long(dy) * i, steps),
            colour);
    return true;
}

bool shortWide(QImage &image, QPoint from, QPoint to, int width, QRgb colour)
{
    if (width != 3 || !writable(image) || qAlpha(colour) != 255 || std::abs(to.x() - from.x()) > 3
        || std::abs(to.y() - from.y()) > 3)
        return false;
    const Pixels pixels(image);
    const int left = std::max(0, std::min(from.x(), to.x()) - 2);
    const int right = std::min(pixels.width() - 1, std::max(from.x(), to.x()) + 2);
    const int top = std::max(0, std::min(from.y(), to.y()) - 2);
    const int bottom = std::min(pixels.height() - 1, std::max(from.y(), to.y()) + 2);
    for (int y = top; y <= bottom; ++y) {
        QRgb *line = pixels.line(y);
        for (int x = left; x <= right; ++x)
            if (covered(x, y, from, to))
                line[x] = colour;
    }
    return true;
}

} // namespace tk::lines
