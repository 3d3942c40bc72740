#include "toolkit/canvas_lines.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <type_traits>

namespace tk::lines {

namespace {

template <int Bytes> void store(uchar *line, int x, QRgb colour)
{
    if constexpr (Bytes == 4) {
        reinterpret_cast<QRgb *>(line)[x] = colour;
    } else {
        uchar *p = line + 3 * x;
        p[0] = uchar(qRed(colour)), p[1] = uchar(qGreen(colour)), p[2] = uchar(qBlue(colour));
    }
}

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
    int bytes() const { return m_bytes; }
    uchar *line(int y) const { return m_bits + y * m_stride; }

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

// The points of a one-pixel line, the end point left out. Along the longer axis the line moves
// one pixel a step; along the other it moves by minor * i / steps rounded half away from zero:
// the quotient of (2 |minor| i + steps) by 2 steps, kept as a running quotient and remainder.
// Only the steps that fall inside the picture along the longer axis are walked.
template <int Bytes, bool AlongX> void thinSteps(const Pixels &pixels, QPoint from, int dx, int dy, QRgb colour)
{
    const int steps = AlongX ? std::abs(dx) : std::abs(dy);
    const int major = (AlongX ? dx : dy) < 0 ? -1 : 1;
    const int minor = AlongX ? dy : dx;
    const int minorSign = minor < 0 ? -1 : 1;
    const long increment = 2L * std::abs(minor), divisor = 2L * steps;
    const int start = AlongX ? from.x() : from.y(), base = AlongX ? from.y() : from.x();
    const int limit = AlongX ? pixels.width() : pixels.height();
    const int across = AlongX ? pixels.height() : pixels.width();
    const int first = major > 0 ? std::max(0, -start) : std::max(0, start - (limit - 1));
    const int last = major > 0 ? std::min(steps, limit - start) : std::min(steps, start + 1);
    if (first >= last)
        return;
    const long n = steps + increment * first;
    int offset = int(n / divisor);
    long remainder = n % divisor;
    for (int i = first; i < last; ++i) {
        const int along = start + major * i, side = base + minorSign * offset;
        if (unsigned(side) < unsigned(across)) {
            if (AlongX)
                store<Bytes>(pixels.line(side), along, colour);
            else
                store<Bytes>(pixels.line(along), side, colour);
        }
        remainder += increment;
        if (remainder >= divisor) {
            remainder -= divisor;
            ++offset;
        }
    }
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
    const Pixels pixels(image);
    const bool alongX = std::abs(dx) >= std::abs(dy);
    if (pixels.bytes() == 4)
        alongX ? thinSteps<4, true>(pixels, from, dx, dy, colour) : thinSteps<4, false>(pixels, from, dx, dy, colour);
    else
        alongX ? thinSteps<3, true>(pixels, from, dx, dy, colour) : thinSteps<3, false>(pixels, from, dx, dy, colour);
    return true;
}

bool shortWide(QImage &image, QPoint from, QPoint to, int width, QRgb colour)
{
    if (width != 3 || !writable(image) || qAlpha(colour) != 255 || std::abs(to.x() - from.x()) > 3
        || std::abs(to.y() - from.y()) > 3)
        return false;
    // Which pixels around `from` a step covers depends only on the step: worked out once for each
    // of the 48 steps, as a list of offsets from its start (within -5..5 each way).
    struct Footprint {
        std::array<QPoint, 121> offsets;
        int count = 0;
    };
    static const auto footprints = [] {
        std::array<Footprint, 49> f{};
        for (int sy = -3; sy <= 3; ++sy)
            for (int sx = -3; sx <= 3; ++sx) {
                Footprint &footprint = f[std::size_t((sy + 3) * 7 + sx + 3)];
                for (int oy = -5; oy <= 5; ++oy)
                    for (int ox = -5; ox <= 5; ++ox)
                        if ((sx != 0 || sy != 0) && covered(ox, oy, QPoint(0, 0), QPoint(sx, sy)))
                            footprint.offsets[std::size_t(footprint.count++)] = QPoint(ox, oy);
            }
        return f;
    }();
    const Footprint &footprint = footprints[std::size_t((to.y() - from.y() + 3) * 7 + to.x() - from.x() + 3)];
    const Pixels pixels(image);
    const auto draw = [&](auto bytes) {
        for (int k = 0; k < footprint.count; ++k) {
            const int x = from.x() + footprint.offsets[std::size_t(k)].x();
            const int y = from.y() + footprint.offsets[std::size_t(k)].y();
            if (unsigned(x) < unsigned(pixels.width()) && unsigned(y) < unsigned(pixels.height()))
                store<decltype(bytes)::value>(pixels.line(y), x, colour);
        }
    };
    if (pixels.bytes() == 4)
        draw(std::integral_constant<int, 4>());
    else
        draw(std::integral_constant<int, 3>());
    return true;
}

} // namespace tk::lines
