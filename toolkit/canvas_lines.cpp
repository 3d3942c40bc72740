#include "toolkit/canvas_lines.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tk::lines {

namespace {

// The picture's pixels, fetched once: scanLine() checks for sharing at every call. Four bytes a
// pixel (0xAARRGGBB) or three (red, green, blue).
class Pixels {
public:
    explicit Pixels(QImage &image)
        : m_bits(image.bits()), m_stride(image.bytesPerLine()), m_width(image.width()), m_height(image.height()),
          m_bytes(image.depth() / 8)
    {
    }
    int width() const { return m_width; }
    int height() const { return m_height; }
    uchar *line(int y) const { return m_bits + y * m_stride; }
    void set(uchar *line, int x, QRgb colour) const
    {
        if (m_bytes == 4) {
            reinterpret_cast<QRgb *>(line)[x] = colour;
        } else {
            uchar *p = line + 3 * x;
            p[0] = uchar(qRed(colour)), p[1] = uchar(qGreen(colour)), p[2] = uchar(qBlue(colour));
        }
    }
    void put(int x, int y, QRgb colour) const
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            set(line(y), x, colour);
    }

private:
    uchar *m_bits;
    qsizetype m_stride;
    int m_width, m_height, m_bytes;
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
    case QImage::Format_RGB888:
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
    // Along the longer axis the line moves one pixel a step. Along the other it moves by
    // minor * i / steps rounded half away from zero: the quotient of (2 |minor| i + steps) by
    // 2 steps, kept as a running quotient and remainder.
    const bool alongX = std::abs(dx) == steps;
    const int major = alongX ? (dx < 0 ? -1 : 1) : (dy < 0 ? -1 : 1);
    const int minor = alongX ? dy : dx;
    const int minorSign = minor < 0 ? -1 : 1;
    const long increment = 2L * std::abs(minor), divisor = 2L * steps;
    long remainder = steps;
    int offset = 0;
    for (int i = 0; i < steps; ++i) {
        if (alongX)
            pixels.put(from.x() + major * i, from.y() + minorSign * offset, colour);
        else
            pixels.put(from.x() + minorSign * offset, from.y() + major * i, colour);
        remainder += increment;
        if (remainder >= divisor) {
            remainder -= divisor;
            ++offset;
        }
    }
    return true;
}

bool shortWide(QImage &image, QPoint from, QPoint to, int width, QRgb colour)
{
    if (width != 3 || !writable(image) || qAlpha(colour) != 255 || std::abs(to.x() - from.x()) > 3
        || std::abs(to.y() - from.y()) > 3)
        return false;
    // Which pixels around `from` a step covers depends only on the step: worked out once for
    // each of the 48 steps, on the square of offsets -5..5 around its start.
    static const auto masks = [] {
        std::array<std::array<std::array<bool, 11>, 11>, 49> m{};
        for (int sy = -3; sy <= 3; ++sy)
            for (int sx = -3; sx <= 3; ++sx)
                for (int oy = -5; oy <= 5; ++oy)
                    for (int ox = -5; ox <= 5; ++ox)
                        m[std::size_t((sy + 3) * 7 + sx + 3)][std::size_t(oy + 5)][std::size_t(ox + 5)] =
                            (sx != 0 || sy != 0) && covered(ox, oy, QPoint(0, 0), QPoint(sx, sy));
        return m;
    }();
    const auto &mask = masks[std::size_t((to.y() - from.y() + 3) * 7 + to.x() - from.x() + 3)];
    const Pixels pixels(image);
    const int left = std::max(0, std::min(from.x(), to.x()) - 2);
    const int right = std::min(pixels.width() - 1, std::max(from.x(), to.x()) + 2);
    const int top = std::max(0, std::min(from.y(), to.y()) - 2);
    const int bottom = std::min(pixels.height() - 1, std::max(from.y(), to.y()) + 2);
    for (int y = top; y <= bottom; ++y) {
        uchar *line = pixels.line(y);
        const auto &row = mask[std::size_t(y - from.y() + 5)];
        for (int x = left; x <= right; ++x)
            if (row[std::size_t(x - from.x() + 5)])
                pixels.set(line, x, colour);
    }
    return true;
}

} // namespace tk::lines
