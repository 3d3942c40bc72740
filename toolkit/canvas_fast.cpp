/*
 * Writes 32-bit pixels straight into image memory and keeps pieces that QPainter drew once, so
 * that drawing them again is a plain copy. The fill, copy and paint functions clip to the target
 * first, then hand rows to AVX2, SSE2 or plain loops which do no bounds checks of their own.
 * TextCells, Ellipses and Pictures fill their caches by running a caller's drawing on probe
 * images. Text needs a fixed order: font gives an index, select makes a style current, and only
 * then can make and over work. A full cache is emptied as a whole, so a reference or pointer into
 * it lasts only until then.
 */
#include "toolkit/canvas_fast.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <utility>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tk::fast {

namespace {

// A cache holds at most this many pieces, and starts afresh when full.
constexpr std::size_t MaxCells = 256;
constexpr std::size_t MaxEllipses = 64;
constexpr std::size_t MaxPictures = 16;
// MaxSpill is not a cache size: it bounds the pixels one text may draw outside its cell, and a
// cell above it is kept without pixels. MaxUnder counts the backgrounds remembered per cell.
constexpr std::size_t MaxSpill = 64, MaxUnder = 16, MaxFonts = 16, MaxStyles = 64;

// constBits leaves a shared image shared, where bits would detach it and copy the pixels. The line
// length is in bytes, so the offset is added before the cast.
const quint32 *row(const QImage &image, int y)
{
    return reinterpret_cast<const quint32 *>(image.constBits() + qsizetype(y) * image.bytesPerLine());
}

#if defined(__GNUC__) && defined(__x86_64__)
// Marks that the AVX2 functions are compiled in. Their target attribute lets them use these
// instructions while the rest of the file keeps the baseline set, so they may run only after a
// processor check.
#define GENOLYS_AVX2 1
// Eight pixels a store, on processors that have them.
__attribute__((target("avx2"))) void fillRowAvx2(quint32 *d, int n, quint32 value)
{
    const __m256i v = _mm256_set1_epi32(int(value));
    int i = 0;
    // Eight stores of eight pixels a turn. A row of 100 takes one turn here, four single stores up
    // to pixel 96, and a last store over pixels 92 to 99.
    for (; i + 64 <= n; i += 64) {
        auto *p = reinterpret_cast<__m256i *>(d + i);
        _mm256_storeu_si256(p, v);
        _mm256_storeu_si256(p + 1, v);
        _mm256_storeu_si256(p + 2, v);
        _mm256_storeu_si256(p + 3, v);
        _mm256_storeu_si256(p + 4, v);
        _mm256_storeu_si256(p + 5, v);
        _mm256_storeu_si256(p + 6, v);
        _mm256_storeu_si256(p + 7, v);
    }
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(d + i), v);
    // Stepping back from the end is possible only when the row has eight pixels; in a shorter one
    // it would write before the row's start, so those go one by one.
    if (i < n && n >= 8) // the last eight, overlapping
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(d + n - 8), v);
    else
        for (; i < n; ++i)
            d[i] = value;
}

#define GENOLYS_TARGET_AVX2 __attribute__((target("avx2")))
GENOLYS_TARGET_AVX2 inline __m256i load8(const quint32 *p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}

GENOLYS_TARGET_AVX2 inline void store8(quint32 *p, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v);
}

GENOLYS_TARGET_AVX2 inline void keyed8(quint32 *d, const quint32 *s)
{
    // The comparison gives all-one bits where alpha is 0, and the blend takes the destination
    // there and the source elsewhere. All eight destination pixels are written back, even the kept
    // ones, so they must lie inside the row.
    const __m256i sv = load8(s), dv = load8(d);
    const __m256i clear = _mm256_cmpeq_epi32(_mm256_and_si256(sv, _mm256_set1_epi32(int(0xFF000000u))),
                                             _mm256_setzero_si256());
    store8(d, _mm256_blendv_epi8(sv, dv, clear));
}

// Source pixels of alpha 0 leave the destination as it is; the others replace it (columns >= 8).
__attribute__((target("avx2"))) void keyedRowsAvx2(quint32 *out, qsizetype outStride, const quint32 *in,
                                                   qsizetype inStride, int columns, int rows)
{
    const auto eight = keyed8;
    if (columns <= 16) { // a strip's piece: two moves a row, the second overlapping
        // With 11 columns this is 3, so the two moves cover pixels 0 to 7 and 3 to 10. The second
        // reads a destination the first has already updated, which gives the same result.
        const int last = columns - 8;
        for (; rows >= 2; rows -= 2, out += 2 * outStride, in += 2 * inStride) {
            eight(out, in);
            eight(out + last, in + last);
            eight(out + outStride, in + inStride);
            eight(out + outStride + last, in + inStride + last);
        }
        if (rows) {
            eight(out, in);
            eight(out + last, in + last);
        }
        return;
    }
    for (int y = 0; y < rows; ++y, out += outStride, in += inStride) {
        int x = 0;
        for (; x + 8 <= columns; x += 8)
            eight(out + x, in + x);
        if (x < columns) // doing a pixel twice changes nothing
            eight(out + columns - 8, in + columns - 8);
    }
}

// Rows of 8 to 16 pixels (a letter's cell): two moves a row, three rows a turn.
GENOLYS_TARGET_AVX2 inline void copyNarrowAvx2(quint32 *out, qsizetype os, const quint32 *in, qsizetype is, int columns,
                                        int rows)
{
    // Two moves close the row only for 8 to 16 columns. Fewer would make this negative and write
    // before the row; 17 would give 9 and leave pixel 8 uncopied.
    const int last = columns - 8;
    for (; rows >= 3; rows -= 3, out += 3 * os, in += 3 * is) {
        const __m256i a = load8(in), b = load8(in + last), c = load8(in + is), d = load8(in + is + last);
        const __m256i e = load8(in + 2 * is), f = load8(in + 2 * is + last);
        store8(out, a);
        store8(out + last, b);
        store8(out + os, c);
        store8(out + os + last, d);
        store8(out + 2 * os, e);
        store8(out + 2 * os + last, f);
    }
    for (; rows > 0; --rows, out += os, in += is) {
        const __m256i a = load8(in), b = load8(in + last);
        store8(out, a);
        store8(out + last, b);
    }
}

// A row of 8 to 32 pixels in two or four moves, overlapping.
GENOLYS_TARGET_AVX2 inline void copyShort8(quint32 *d, const quint32 *s, int n)
{
    if (n <= 16) {
        const __m256i a = load8(s), b = load8(s + n - 8);
        store8(d, a);
        store8(d + n - 8, b);
        return;
    }
    // The four moves meet for up to 32 pixels. For n = 20 they start at 0, 8, 4 and 12 and cover 0
    // to 19; at n = 33 pixel 16 would be missed.
    const __m256i a = load8(s), b = load8(s + 8), c = load8(s + n - 16), e = load8(s + n - 8);
    store8(d, a);
    store8(d + 8, b);
    store8(d + n - 16, c);
    store8(d + n - 8, e);
}

// A row of `n` pixels (n >= 8): 32 at a time, then the rest in at most four moves, overlapping.
GENOLYS_TARGET_AVX2 inline void copyRow8(quint32 *d, const quint32 *s, int n)
{
    int x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m256i a = load8(s + x), b = load8(s + x + 8), c = load8(s + x + 16), e = load8(s + x + 24);
        store8(d + x, a);
        store8(d + x + 8, b);
        store8(d + x + 16, c);
        store8(d + x + 24, e);
    }
    if (x < n) {
        // copyShort8 needs at least eight pixels, so a small rest is widened backwards over what
        // is already copied. For n = 35, three pixels are left and 27 to 34 are copied; this is
        // why n itself must be 8 or more.
        const int rest = std::max(n - x, 8);
        copyShort8(d + n - rest, s + n - rest, rest);
    }
}

// Rows of `columns` pixels (columns >= 8), each as copyRow8 does.
GENOLYS_TARGET_AVX2 void copyRowsAvx2(quint32 *out, qsizetype outStride, const quint32 *in, qsizetype inStride,
                                      int columns, int rows)
{
    for (int y = 0; y < rows; ++y, out += outStride, in += inStride)
        copyRow8(out, in, columns);
}

// Does no clipping: the caller must have checked the runs' bounding box against the target.
GENOLYS_TARGET_AVX2 void paintAvx2(const Pixels &target, QPoint at, const Runs &runs)
{
    const quint32 *pixels = runs.pixels.data();
    for (const Runs::Run &run : runs.runs) {
        quint32 *d = target.row(at.y() + run.y) + at.x() + run.x;
        const quint32 *s = pixels + run.offset;
        // Uniform means that the pixels between the first eight and the last eight share one
        // colour. The ends hold the outline and are copied from the stored pixels.
        if (run.uniform) { // its inside filled, then its ends copied
            const int n = run.length;
            const __m256i v = _mm256_set1_epi32(int(run.inner));
            const int end = n - 8;
            int x = 8;
            // For n = 50 the inside is 8 to 41: one turn fills 8 to 39, then four moves fill 10 to
            // 41. For n from 40 to 47 those four moves begin before pixel 8, so the ends must be
            // copied after the fill, not before it.
            if (n >= 40) {
                for (; x + 32 <= end; x += 32) {
                    store8(d + x, v);
                    store8(d + x + 8, v);
                    store8(d + x + 16, v);
                    store8(d + x + 24, v);
                }
                if (x < end) { // the rest in four moves ending at the end, over what is filled
                    store8(d + end - 32, v);
                    store8(d + end - 24, v);
                    store8(d + end - 16, v);
                    store8(d + end - 8, v);
                }
            } else {
                for (; x + 8 <= end; x += 8)
                    store8(d + x, v);
                if (x < end)
                    store8(d + end - 8, v);
            }
            store8(d, load8(s));
            store8(d + n - 8, load8(s + n - 8));
        } else if (run.length >= 8) {
            copyRow8(d, s, run.length);
        } else {
            for (int i = 0; i < run.length; ++i)
                d[i] = s[i];
        }
    }
}

// Set once at start-up.
const bool ProcessorHasAvx2 = [] {
    // The builtin's data must be set up before the query, since this runs during static
    // initialisation. The definitions below that read the result depend on standing after it in
    // this file, as that is their order of initialisation.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
// useAvx2 changes this together with copyCell. The two must agree, because copyCell is called
// without a look at this flag.
bool HasAvx2 = ProcessorHasAvx2; // whether the quick paths use them

bool hasAvx2()
{
    return HasAvx2;
}
#endif

void fillRow(quint32 *d, int n, quint32 value)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i v = _mm_set1_epi32(int(value));
    for (; i + 16 <= n; i += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), v);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i + 4), v);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i + 8), v);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i + 12), v);
    }
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), v);
#endif
    // After the SSE2 loops at most three pixels are left; without SSE2 this loop fills the whole
    // row.
    for (; i < n; ++i)
        d[i] = value;
}

// A short row in two or four overlapping moves (a text cell's row); a long one by memcpy.
inline void copyRow(quint32 *d, const quint32 *s, int n)
{
#ifdef __SSE2__
    // Up to 8 pixels, the first and last four are enough. From 9 to 16 two more moves fill the
    // middle: for n = 9 they start at 0, 4, 1 and 5. Below 4 a move would run outside the row, so
    // memcpy takes it.
    if (n >= 4 && n <= 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + n - 4));
        if (n > 8) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 4));
            const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + n - 8));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 4), c);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d + n - 8), e);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d), a);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + n - 4), b);
        return;
    }
#endif
    std::memcpy(d, s, std::size_t(n) * 4);
}

#ifdef __SSE2__
inline void keyedQuad(quint32 *d, const quint32 *s)
{
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d));
    // SSE2 has no blend instruction, so the choice is made with masks: destination where alpha is
    // 0, source where it is not.
    const __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(sv, _mm_set1_epi32(int(0xFF000000u))), _mm_setzero_si128());
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d), _mm_or_si128(_mm_and_si128(clear, dv), _mm_andnot_si128(clear, sv)));
}
#endif

// Source pixels of alpha 0 leave the destination as it is; the others replace it. Doing a pixel
// twice changes nothing, so the last four may overlap.
void keyedRow(quint32 *d, const quint32 *s, int n)
{
    int i = 0;
#ifdef __SSE2__
    // With six pixels, one quad covers 0 to 3 and the overlapping one 2 to 5. Rows under four
    // pixels fall through to the single-pixel loop.
    if (n >= 4) {
        for (; i + 4 <= n; i += 4)
            keyedQuad(d + i, s + i);
        if (i < n)
            keyedQuad(d + n - 4, s + n - 4);
        return;
    }
#endif
    for (; i < n; ++i)
        if (s[i] >> 24)
            d[i] = s[i];
}

// A blank picture of `target`'s kind, `deviceSize` pixels at pixel ratio `ratio`.
QImage probeLike(const Surface &target, QSize deviceSize, int ratio)
{
    // The new image's pixels are undefined until the caller fills it. The dots per metre are
    // carried over because QPainter sizes fonts given in points by them, and text must come out as
    // large as on the target.
    QImage probe(deviceSize, target.format);
    probe.setDevicePixelRatio(ratio);
    probe.setDotsPerMeterX(target.dpmX);
    probe.setDotsPerMeterY(target.dpmY);
    return probe;
}

// A piece of `size` pixels placed at `at` on `target`, clipped: how far into the piece the
// visible part starts, and how much of it shows (nothing when columns or rows is not positive).
struct Clip {
    int dx, dy, columns, rows;
};
Q_ALWAYS_INLINE Clip clip(const Pixels &target, QPoint at, QSize size)
{
    // Both bounds are measured from the piece's own origin, so the hidden part is subtracted after
    // the minimum. A 10 by 5 piece at (-3, 2) on a 100 by 4 target gives dx 3, dy 0, columns 7 and
    // rows 2.
    const int dx = at.x() < 0 ? -at.x() : 0, dy = at.y() < 0 ? -at.y() : 0;
    return {dx, dy, std::min(size.width(), target.width - at.x()) - dx,
            std::min(size.height(), target.height - at.y()) - dy};
}

} // namespace

// Strides count pixels, not bytes, and the area must already be clipped on both sides. Narrow
// pieces stay out of the AVX2 paths, whose overlapping moves need eight columns.
void copyRows(quint32 *out, qsizetype outStride, const quint32 *in, qsizetype inStride, int columns, int rows,
              bool keyed)
{
#ifdef GENOLYS_AVX2
    if (columns >= 8 && hasAvx2())
        return keyed ? keyedRowsAvx2(out, outStride, in, inStride, columns, rows)
                     : copyRowsAvx2(out, outStride, in, inStride, columns, rows);
#endif
    for (int y = 0; y < rows; ++y, out += outStride, in += inStride) {
        if (keyed)
            keyedRow(out, in, columns);
        else
            copyRow(out, in, columns);
    }
}

Surface surfaceOf(const QImage &image)
{
    Surface s;
    if (image.isNull())
        return s;
    s.format = image.format();
    s.width = image.width();
    s.height = image.height();
    s.dpmX = image.dotsPerMeterX();
    s.dpmY = image.dotsPerMeterY();
    const qreal r = image.devicePixelRatio();
    // A ratio is recorded only for these two 32-bit formats and a whole number from 1 to 16. Any
    // other image, such as one at 1.5, keeps the default ratio of Surface, as a null image keeps
    // all its defaults.
    if ((s.format == QImage::Format_RGB32 || s.format == QImage::Format_ARGB32_Premultiplied) && r >= 1 && r <= 16
        && r == std::floor(r))
        s.ratio = int(r);
    return s;
}

Pixels pixelsOf(QImage &image)
{
    // bits detaches a shared image first, so writes reach this image alone. The pointer holds only
    // while the image keeps that memory; a later detach or assignment ends it.
    return {reinterpret_cast<quint32 *>(image.bits()), image.bytesPerLine() / 4, image.width(), image.height()};
}

void fill(const Pixels &target, QRect rect, quint32 value)
{
    // Cuts the rectangle to the picture: one from x = -5 with width 10 becomes columns 0 to 4, and
    // one wholly outside becomes empty. A QRect's bottom is its last row, hence the <= in the
    // loops below.
    rect &= QRect(0, 0, target.width, target.height);
    if (rect.isEmpty())
        return;
#ifdef GENOLYS_AVX2
    if (hasAvx2()) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            fillRowAvx2(target.row(y) + rect.left(), rect.width(), value);
        return;
    }
#endif
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        fillRow(target.row(y) + rect.left(), rect.width(), value);
}

// Positions and sizes are device pixels: QImage::rect does not take the pixel ratio into account.
void copy(const Pixels &target, QPoint at, const QImage &source)
{
    copy(target, at, source, source.rect(), false);
}

void copy(const Pixels &target, QPoint at, const QImage &source, const QRect &from, bool keyed)
{
    // Only the target side is clipped. `from` must lie inside the source, and both images must
    // have 32-bit pixels.
    const auto [dx, dy, columns, rows] = clip(target, at, from.size());
    if (columns > 0 && rows > 0)
        copyRows(target.row(at.y() + dy) + at.x() + dx, target.stride, row(source, from.y() + dy) + from.x() + dx,
                 source.bytesPerLine() / 4, columns, rows, keyed);
}

void copy(const Pixels &target, QPoint at, const Cell &cell)
{
    copy(target.bits, target.stride, target.width, target.height, at, cell);
}

namespace {

void copyCellAnywhere(quint32 *bits, qsizetype stride, int width, int height, QPoint at, const Cell &cell)
{
    const Pixels target{bits, stride, width, height};
    const auto [dx, dy, columns, rows] = clip(target, at, QSize(cell.columns, cell.rows));
    if (columns <= 0 || rows <= 0)
        return;
    quint32 *out = target.row(at.y() + dy) + at.x() + dx;
    // A cell's rows are packed without padding, so its column count is also its stride.
    const quint32 *in = cell.pixels.data() + dy * cell.columns + dx;
#ifdef GENOLYS_AVX2
    if (HasAvx2 && columns >= 8 && columns <= 16)
        return copyNarrowAvx2(out, target.stride, in, cell.columns, columns, rows);
#endif
    copyRows(out, target.stride, in, cell.columns, columns, rows, false);
}

#ifdef GENOLYS_AVX2
// A letter's cell wholly inside, as most are, in this one call.
GENOLYS_TARGET_AVX2 void copyCellAvx2(quint32 *bits, qsizetype stride, int width, int height, QPoint at,
                                      const Cell &cell)
{
    const int rows = cell.rows;
    const int columns = cell.columns;
    // The direct copy needs both a fitting width and a cell wholly inside the target. Anything
    // else goes to the general function, which clips.
    if (columns < 8 || columns > 16 || at.x() < 0 || at.y() < 0 || at.x() + columns > width
        || at.y() + rows > height)
        return copyCellAnywhere(bits, stride, width, height, at, cell);
    copyNarrowAvx2(bits + at.y() * stride + at.x(), stride, cell.pixels.data(), columns, columns, rows);
}
#endif

} // namespace

// Picked once at start-up, so drawing a letter costs one indirect call and no processor check. The
// initialiser reads HasAvx2 and so must stand below its definition.
void (*copyCell)(quint32 *bits, qsizetype stride, int width, int height, QPoint at, const Cell &cell) =
#ifdef GENOLYS_AVX2
    HasAvx2 ? copyCellAvx2 :
#endif
            copyCellAnywhere;

// Returns what is in force afterwards, not what was asked: true on a processor without AVX2 still
// gives false.
bool useAvx2(bool use)
{
#ifdef GENOLYS_AVX2
    HasAvx2 = use && ProcessorHasAvx2;
    copyCell = HasAvx2 ? copyCellAvx2 : copyCellAnywhere;
    return HasAvx2;
#else
    Q_UNUSED(use);
    return false;
#endif
}

void copy(quint32 *bits, qsizetype stride, int width, int height, QPoint at, const Cell &cell)
{
    copyCell(bits, stride, width, height, at, cell);
}

// Pixels replace the destination and are not blended, so a partly transparent one would be written
// as it stands. This suits pictures whose `binary` is set; at alpha 255 straight and premultiplied
// colours are the same.
void copyKeyed(const Pixels &target, QPoint at, const Pictures::Keyed &picture, const QRect &from)
{
    const auto [dx, dy, columns, rows] = clip(target, at, from.size());
    if (columns <= 0 || rows <= 0)
        return;
    quint32 *out = target.row(at.y() + dy) + at.x() + dx;
    const quint32 *in = picture.bits + (from.y() + dy) * picture.stride + from.x() + dx;
#ifdef GENOLYS_AVX2
    if (HasAvx2 && columns >= 8)
        return keyedRowsAvx2(out, target.stride, in, picture.stride, columns, rows);
#endif
    copyRows(out, target.stride, in, picture.stride, columns, rows, true);
}

void paint(const Pixels &target, QPoint at, const Runs &runs)
{
#ifdef GENOLYS_AVX2
    // Wholly inside the picture: no clipping.
    if (HasAvx2 && at.x() + runs.left >= 0 && at.y() + runs.top >= 0 && at.x() + runs.right <= target.width
        && at.y() + runs.bottom <= target.height)
        return paintAvx2(target, at, runs);
#endif
    for (const Runs::Run &run : runs.runs) {
        const int y = at.y() + run.y;
        int x = at.x() + run.x, offset = run.offset;
        // Taken before x is moved to 0, so the right end stays put. A run of 10 starting at -3
        // ends at 7: the offset grows by 3 and seven pixels are copied. A run wholly to the left
        // ends at 0 or less and copies nothing.
        const int end = std::min(x + run.length, target.width);
        if (y < 0 || y >= target.height)
            continue;
        if (x < 0) {
            offset -= x;
            x = 0;
        }
        if (end > x)
            copyRow(target.row(y) + x, runs.pixels.data() + offset, end - x);
    }
}

int TextCells::font(const QFont &font)
{
    for (std::size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i] == font) {
            m_fonts[i] = font; // shares the font's data: the next comparison is immediate
            return int(i);
        }
    // Styles refer to fonts by index and cells belong to styles, so all three go together. The
    // generation rises because font and style numbers given out earlier no longer hold.
    if (m_fonts.size() >= MaxFonts) {
        m_fonts.clear();
        m_styles.clear();
        m_cells.clear();
        // No style is current from here on; select must run before make or over, which index
        // m_styles by this.
        m_current = -1;
        m_letters = nullptr;
        ++m_generation;
    }
    m_fonts.push_back(font);
    return int(m_fonts.size() - 1);
}

void TextCells::select(int font, quint64 ink, quint64 paper, const Surface &target, int surfaceId)
{
    for (std::size_t i = 0; i < m_styles.size(); ++i) {
        const Style &s = m_styles[i];
        // The surface itself is not compared, only its id, so different surfaces must come with
        // different ids.
        if (s.font == font && s.ink == ink && s.paper == paper && s.surfaceId == surfaceId) {
            choose(int(i));
            return;
        }
    }
    if (m_styles.size() >= MaxStyles) {
        m_styles.clear();
        m_cells.clear();
        ++m_generation;
    }
    Style s{font, ink, paper, target, surfaceId, {}, {}};
    // A null entry means that this letter has no cell yet in the style.
    s.ascii.fill(nullptr);
    m_styles.push_back(std::move(s));
    choose(int(m_styles.size() - 1));
}

// Does not look for an existing cell: it draws a new one and files it under the current style, so
// a lookup belongs before the call. `draw` must paint the text with that style's font and colours
// at the position it is given.
const Cell &TextCells::make(const QString &text, const Draw &draw)
{
    // The styles' pointers and indices into m_cells are dropped with the cells. Font and style
    // numbers stay valid, so the generation is left alone.
    if (m_cells.size() >= MaxCells) {
        // Full: every cell goes.
        for (Style &style : m_styles) {
            style.ascii.fill(nullptr);
            style.texts.clear();
        }
        m_cells.clear();
    }
    Style &s = m_styles[std::size_t(m_current)];
    const QFont &font = m_fonts[std::size_t(s.font)];
    const Surface &target = s.surface;
    const bool letter = text.size() == 1 && text.at(0).unicode() < 128;

    // The cell drawn at (m, m) of a larger picture, once on black and once on white: the pixels
    // around it that changed are its spill.
    const QFontMetrics fm(font);
    Cell cell;
    cell.width = fm.horizontalAdvance(text);
    cell.height = fm.height();
    cell.ascent = fm.ascent();
    // The margin is one text height, at least 4, to catch strokes that reach out of the cell. For
    // a 7 by 13 cell at ratio 2 the probe is 66 by 78 device pixels, with the cell at (26, 26), 14
    // by 26.
    cell.margin = std::max(cell.height, 4);
    const int m = cell.margin, r = target.ratio;
    const QRect inside(m * r, m * r, cell.width * r, cell.height * r);
    QImage black = probeLike(target, QSize(cell.width + 2 * m, cell.height + 2 * m) * r, r), white = black;
    black.fill(0xFF000000u);
    white.fill(0xFFFFFFFFu);
    for (QImage *probe : {&black, &white}) {
        QPainter p(probe);
        draw(p, m, m, cell.width, cell.height, cell.ascent);
    }
    // Text without width, such as an empty string, has no inside and gives a cell without pixels.
    bool usable = !inside.isEmpty();
    Cell::Under onBlack{0xFF000000u, {}}, onWhite{0xFFFFFFFFu, {}};
    for (int y = 0; y < black.height() && usable; ++y) {
        const quint32 *b = row(std::as_const(black), y), *w = row(std::as_const(white), y);
        const bool across = y >= inside.top() && y <= inside.bottom();
        for (int x = 0; x < black.width(); ++x) {
            if (across && x >= inside.left() && x <= inside.right()) {
                // A pixel that differs between the two probes lets the background through, so a
                // stored copy would be right on one background only. One such pixel makes the
                // whole cell unusable.
                usable = usable && b[x] == w[x]; // the cell is opaque
                continue;
            }
            // Both probes must be checked: black ink leaves no trace on black but shows on white.
            if (b[x] == 0xFF000000u && w[x] == 0xFFFFFFFFu)
                continue;
            // Offsets are in device pixels from the cell's corner and may be negative. The two
            // result lists grow in step with the spill, so equal indices mean the same pixel.
            cell.spill.push_back(QPoint(x, y) - inside.topLeft());
            onBlack.result.push_back(b[x]);
            onWhite.result.push_back(w[x]);
        }
    }
    if (usable && cell.spill.size() <= MaxSpill) {
        cell.columns = inside.width();
        cell.rows = inside.height();
        cell.pixels.reserve(std::size_t(cell.columns) * std::size_t(cell.rows));
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const quint32 *line = row(std::as_const(black), y) + inside.left();
            cell.pixels.insert(cell.pixels.end(), line, line + cell.columns);
        }
        // The probes already give the spill's colours on black and white, so over need not draw
        // again for those two.
        if (!cell.spill.empty())
            cell.under = {std::move(onBlack), std::move(onWhite)};
    } else {
        // The cell is still stored, with its measures but no pixels, so that unsuitable text is
        // not probed again at each use.
        cell.spill.clear();
    }
    m_cells.push_back(std::move(cell));
    const int index = int(m_cells.size() - 1);
    // The table of letters keeps this address, so m_cells must not move its elements while it
    // grows. Other texts keep an index.
    const Cell *made = &m_cells.back();
    if (letter)
        s.ascii[text.at(0).unicode()] = made;
    else
        s.texts.insert(text, index);
    return m_cells.back();
}

// Returns the spilt pixels' colours on a background of `colour`, in the order of cell.spill. The
// cell must belong to the current style and `draw` must be the one it was made with. The pointer
// ends when the cell's list of backgrounds is emptied.
const quint32 *TextCells::over(const Cell &cell, quint32 colour, const Draw &draw) const
{
    if (const quint32 *known = cell.over(colour))
        return known;
    if (cell.under.size() >= MaxUnder)
        cell.under.clear();
    // The cell drawn again on that colour: each spilt pixel blends with its own background only.
    const Surface &target = m_styles[std::size_t(m_current)].surface;
    const int m = cell.margin, r = target.ratio;
    QImage probe = probeLike(target, QSize(cell.width + 2 * m, cell.height + 2 * m) * r, r);
    probe.fill(colour);
    {
        QPainter p(&probe);
        draw(p, m, m, cell.width, cell.height, cell.ascent);
    }
    Cell::Under u{colour, {}};
    // Spill offsets count from the cell's corner, so the margin is added back: with margin 13 and
    // ratio 2, the offset (-1, 4) is read at x = 25, y = 30.
    for (const QPoint &d : cell.spill)
        u.result.push_back(row(std::as_const(probe), m * r + d.y())[m * r + d.x()]);
    cell.under.push_back(std::move(u));
    return cell.under.back().result.data();
}

const Runs *Ellipses::find(QSize size, quint64 pen, quint64 brush, bool filled, const Surface &target)
{
    auto same = [&](const Entry &e) {
        // The brush counts only for a filled ellipse; unfilled ones that differ in brush alone
        // share an entry.
        return e.size == size && e.pen == pen && e.filled == filled && (!filled || e.brush == brush)
               && e.surface == target;
    };
    if (m_last >= 0 && same(m_entries[std::size_t(m_last)]))
        return &m_entries[std::size_t(m_last)].runs;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (same(m_entries[i])) {
            m_last = int(i);
            return &m_entries[i].runs;
        }
    return nullptr;
}

const Runs &Ellipses::make(QSize size, quint64 pen, quint64 brush, bool filled, const Surface &target,
                           const std::function<void(QPainter &)> &draw)
{
    if (m_entries.size() >= MaxEllipses)
        m_entries.clear();

    // Drawn once on black and once on white: the pixels the ellipse sets are the same in both.
    QImage black = probeLike(target, size + QSize(4, 4), 1), white = black;
    black.fill(0xFF000000u);
    white.fill(0xFFFFFFFFu);
    for (QImage *probe : {&black, &white}) {
        QPainter p(probe);
        draw(p);
    }
    Entry e{size, pen, brush, filled, target, {}};
    for (int y = 0; y < black.height(); ++y) {
        const quint32 *b = row(std::as_const(black), y), *w = row(std::as_const(white), y);
        for (int x = 0; x < black.width();) {
            // A pixel that differs still shows the background and belongs to no run, so the inside
            // of an unfilled ellipse is skipped and each row splits into its outline parts.
            if (b[x] != w[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < black.width() && b[x] == w[x])
                ++x;
            // Equal pixels from x = 6 to 19 in probe row 5 become a run at y = 3, x = 4 with
            // length 14. The offset is where its pixels will begin in the shared list.
            Runs::Run run{y - 2, start - 2, x - start, int(e.runs.pixels.size())};
            // From 48 pixels on, at least 32 lie between the two ends of eight, enough for a fill
            // to pay. `inner` is meant to be read only when `uniform` is set.
            if (run.length >= 48) {
                run.uniform = std::all_of(b + start + 8, b + x - 8, [&](quint32 p) { return p == b[start + 8]; });
                run.inner = b[start + 8];
            }
            e.runs.runs.push_back(run);
            e.runs.left = std::min(e.runs.left, start - 2);
            e.runs.top = std::min(e.runs.top, y - 2);
            // Right and bottom are exclusive: x already stands one past the run, while y is still
            // on its row, hence -2 and -1.
            e.runs.right = std::max(e.runs.right, x - 2);
            e.runs.bottom = std::max(e.runs.bottom, y - 1);
            // Uniform runs store their pixels in full too, because the clipped path in paint
            // copies any part of them by offset.
            e.runs.pixels.insert(e.runs.pixels.end(), b + start, b + x);
        }
    }
    m_entries.push_back(std::move(e));
    m_last = int(m_entries.size() - 1);
    return m_entries.back().runs;
}

const Pictures::Keyed &Pictures::keyed(const QImage &image, QRgb transparent)
{
    // Qt gives an image a new cache key when its contents change, so a modified picture is not
    // mistaken for the stored one.
    const qint64 key = image.cacheKey();
    if (m_lastKeyed < m_keyed.size() && m_keyed[m_lastKeyed].key == key
        && m_keyed[m_lastKeyed].transparent == transparent)
        return m_keyed[m_lastKeyed];
    for (std::size_t i = 0; i < m_keyed.size(); ++i)
        if (m_keyed[i].key == key && m_keyed[i].transparent == transparent) {
            m_lastKeyed = i;
            return m_keyed[i];
        }
    if (m_keyed.size() >= MaxPictures)
        m_keyed.clear();
    // Straight alpha keeps the colours unmultiplied for the comparison below. The conversion works
    // on a copy, so the caller's image is not altered.
    Keyed k{key, transparent, QImage(image).convertToFormat(QImage::Format_ARGB32), true, 0, nullptr, 0, 0, 0};
    const QRgb colour = transparent & 0xFFFFFF;
    for (int y = 0; y < k.image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(k.image.scanLine(y));
        for (int x = 0; x < k.image.width(); ++x) {
            // Alpha is ignored in the match: with the key colour 0xFF00FF, both 0xFFFF00FF and
            // 0x80FF00FF become 0.
            if ((line[x] & 0xFFFFFF) == colour)
                line[x] = 0;
            const int a = qAlpha(line[x]);
            k.binary = k.binary && (a == 0 || a == 255);
        }
    }
    const qreal ratio = image.devicePixelRatio();
    // 0 stands for a ratio that is not a whole number of at least 1: 2.0 gives 2 and 1.25 gives 0.
    k.ratio = ratio >= 1 && ratio == std::floor(ratio) ? int(ratio) : 0;
    // Taken after the loop, since scanLine may detach the image and move its pixels. Moving the
    // entry into the cache keeps this pointer good, as the image's data stays where it is.
    k.bits = reinterpret_cast<const quint32 *>(k.image.constBits());
    k.stride = k.image.bytesPerLine() / 4;
    k.width = k.image.width();
    k.height = k.image.height();
    m_keyed.push_back(std::move(k));
    m_lastKeyed = m_keyed.size() - 1;
    return m_keyed.back();
}

const QImage *Pictures::findStretched(const QImage &image, const QRectF &source, QSize size, const Surface &target)
{
    const qint64 key = image.cacheKey();
    // The source rectangle must match exactly, fractions included. The returned pointer lasts
    // until makeStretched empties the list.
    for (const Stretched &s : m_stretched)
        if (s.key == key && s.source == source && s.size == size && s.surface == target)
            return &s.image;
    return nullptr;
}

const QImage &Pictures::makeStretched(const QImage &image, const QRectF &source, QSize size, const Surface &target,
                                      const std::function<void(QPainter &)> &draw)
{
    if (m_stretched.size() >= MaxPictures)
        m_stretched.clear();
    QImage out = probeLike(target, size, target.ratio);
    // Opaque black gives the drawing a defined backdrop wherever it blends or leaves pixels out.
    out.fill(0xFF000000u);
    {
        // The painter must end before the image is stored: QImage makes a deep copy of an image
        // that is still being painted, where a finished one is shared.
        QPainter p(&out);
        draw(p);
    }
    m_stretched.push_back({image.cacheKey(), source, size, target, out});
    return m_stretched.back().image;
}

} // namespace tk::fast
