#pragma once
// The canvas's quick drawing: pieces a scene draws again and again (text cells, ellipses, stretched
// and colour-keyed pictures) are made once with a painter, exactly as the painter draws them in the
// picture, then copied straight into the picture's memory. Every cache is small and starts afresh
// when full.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <deque>
#include <algorithm>
#include <functional>
#include <vector>

class QPainter;

namespace tk::fast {

// What the quick paths need to know of a picture, read again only when the picture changes.
struct Surface {
    int ratio = 0; // whole-number pixel ratio; 0 where only the painter may draw (another format...)
    QImage::Format format = QImage::Format_Invalid;
    int width = 0, height = 0; // device pixels
    int dpmX = 0, dpmY = 0;
    bool operator==(const Surface &) const = default;
};
Surface surfaceOf(const QImage &image);

// A picture's memory for one drawing call.
struct Pixels {
    quint32 *bits;
    qsizetype stride; // in pixels
    int width, height;
    quint32 *row(int y) const { return bits + y * stride; }
};
Pixels pixelsOf(QImage &image);

// The stored value of an opaque colour, as the painter stores it in a 32-bit picture.
inline quint32 storedValue(const QColor &c)
{
    return c.rgba64().toArgb32();
}

// Fills `rect` (device pixels, clipped to the picture) with `value`.
void fill(const Pixels &target, QRect rect, quint32 value);
// Copies `source` whole with its top-left corner at device pixel `at`, clipped to the picture.
void copy(const Pixels &target, QPoint at, const QImage &source);
// Copies `from` (device pixels) of `source` to device pixel `at`, clipped; with `keyed`, pixels of
// alpha 0 are left out and every other one is opaque.
void copy(const Pixels &target, QPoint at, const QImage &source, const QRect &from, bool keyed);

// A picture of a drawn piece: its pixels, and for an ellipse the runs of pixels it sets.
struct Runs {
    struct Run {
        int y, x, length, offset; // offset into `pixels`
        // Whether all but its first and last eight pixels are of one colour (an ellipse's inside),
        // and that colour.
        bool uniform = false;
        quint32 inner = 0;
    };
    std::vector<Run> runs;
    std::vector<quint32> pixels;
    int left = 0, top = 0, right = 0, bottom = 0; // the pixels' bounds, right and bottom excluded
};
// Sets the pixels of `runs`, placed at device pixel `at`, clipped.
void paint(const Pixels &target, QPoint at, const Runs &runs);

// A text on its opaque cell.
struct Cell {
    std::vector<quint32> pixels; // the cell in device pixels, row after row; none when it cannot be
                                 // copied (the painter draws it)
    int columns = 0, rows = 0;   // device pixels
    int width = 0;               // the text's advance, in logical pixels
    // The pixels around the cell that the letters reach (a slanted or overhanging letter), each
    // blended with what lies under it: device offsets from the cell's corner, and for each colour
    // met under them, what they become on it.
    std::vector<QPoint> spill;
    struct Under {
        quint32 colour;
        std::vector<quint32> result;
    };
    mutable std::vector<Under> under;
    int height = 0, ascent = 0, margin = 0; // logical, to draw the cell again
    const quint32 *over(quint32 colour) const
    {
        for (const Under &u : under)
            if (u.colour == colour)
                return u.result.data();
        return nullptr;
    }
};
// `rows` rows of `columns` pixels; with `keyed`, pixels of alpha 0 are left out.
void copyRows(quint32 *out, qsizetype outStride, const quint32 *in, qsizetype inStride, int columns, int rows,
              bool keyed);
// Copies `cell` with its top-left corner at device pixel `at`, clipped.
void copy(const Pixels &target, QPoint at, const Cell &cell);
void copy(quint32 *bits, qsizetype stride, int width, int height, QPoint at, const Cell &cell);
// The same, the quickest way this processor has (set at start-up).
extern void (*copyCell)(quint32 *bits, qsizetype stride, int width, int height, QPoint at, const Cell &cell);
// Whether the quick paths use the processor's eight-pixel (AVX2) moves where it has them; tests
// check the plain ones too. Returns whether they now do.
bool useAvx2(bool use);

class TextCells {
public:
    using Draw = std::function<void(QPainter &, int x, int y, int width, int height, int ascent)>;
    // The number of `font` among the fonts kept; the numbers given before may change.
    int font(const QFont &font);
    // Chooses the style of the texts that follow: font (by number), ink, opaque paper, for a
    // picture like `target` (known to the canvas as `surfaceId`).
    void select(int font, quint64 ink, quint64 paper, const Surface &target, int surfaceId);
    // The style chosen, and chooses one again; `generation` changes when styles are forgotten.
    int current() const { return m_current; }
    void choose(int style)
    {
        m_current = style;
        m_letters = m_styles[std::size_t(style)].ascii.data();
    }
    // The same, its letter cells known.
    void choose(int style, const Cell *const *letters)
    {
        m_current = style;
        m_letters = letters;
    }
    int generation() const { return m_generation; }
    // Whether a style is chosen, for that picture.
    bool selected(int surfaceId) const { return m_current >= 0 && m_styles[std::size_t(m_current)].surfaceId == surfaceId; }
    // The cell of `text` in the chosen style, or nullptr if not made yet.
    Q_ALWAYS_INLINE const Cell *find(const QString &text) const
    {
        const Style &s = m_styles[std::size_t(m_current)];
        if (text.size() == 1 && text.at(0).unicode() < 128) {
            return s.ascii[text.at(0).unicode()];
        }
        const auto it = s.texts.constFind(text);
        return it != s.texts.constEnd() ? &m_cells[std::size_t(*it)] : nullptr;
    }
    // Makes it with `draw`, which draws the cell at (x, y) with the painter.
    const Cell &make(const QString &text, const Draw &draw);
    // What the spill of `cell` (of the chosen style) becomes on `colour`, found with `draw`.
    const quint32 *over(const Cell &cell, quint32 colour, const Draw &draw) const;
    int size() const { return int(m_cells.size()); }
    // The chosen style's cells of one-letter texts, by letter (below 128); valid while the
    // generation stays.
    const Cell *const *letters() const { return m_letters; }

private:
    struct Style {
        int font;
        quint64 ink, paper;
        Surface surface;
        int surfaceId;
        std::array<const Cell *, 128> ascii; // cells of one-letter texts; null none yet
        QHash<QString, int> texts;
    };
    std::vector<QFont> m_fonts;
    std::deque<Style> m_styles; // they stay in place as more come, until forgotten
    std::deque<Cell> m_cells; // they stay in place as more come
    int m_current = -1;
    const Cell *const *m_letters = nullptr; // the chosen style's
    int m_generation = 0;
};

class Ellipses {
public:
    // The runs of an ellipse whose box is `size` pixels, for a picture like `target` of ratio 1, or
    // nullptr if not made yet; relative to the box's top-left corner.
    const Runs *find(QSize size, quint64 pen, quint64 brush, bool filled, const Surface &target);
    // Makes them with `draw`, which draws the ellipse with its box's corner at (2, 2).
    const Runs &make(QSize size, quint64 pen, quint64 brush, bool filled, const Surface &target,
                     const std::function<void(QPainter &)> &draw);
    int size() const { return int(m_entries.size()); }

private:
    struct Entry {
        QSize size;
        quint64 pen, brush;
        bool filled;
        Surface surface;
        Runs runs;
    };
    std::vector<Entry> m_entries;
    int m_last = -1;
};

class Pictures {
public:
    struct Keyed {
        qint64 key;
        QRgb transparent;
        QImage image;
        bool binary;        // every pixel either fully transparent or opaque
        int ratio;          // the image's pixel ratio if a whole number, else 0
        const quint32 *bits; // the image's pixels, for copies
        qsizetype stride;
        int width, height;
    };
    // `image` with every pixel of `transparent` made fully transparent (ARGB32), made once.
    const Keyed &keyed(const QImage &image, QRgb transparent);
    // `source` (device pixels) of `image` stretched onto `size` device pixels, for a picture like
    // `target`, or nullptr if not made yet.
    const QImage *findStretched(const QImage &image, const QRectF &source, QSize size, const Surface &target);
    // Makes it with `draw`, which draws it at the painter's origin.
    const QImage &makeStretched(const QImage &image, const QRectF &source, QSize size, const Surface &target,
                                const std::function<void(QPainter &)> &draw);
    int size() const { return int(m_keyed.size() + m_stretched.size()); }

private:
    struct Stretched {
        qint64 key;
        QRectF source;
        QSize size;
        Surface surface;
        QImage image;
    };
    std::vector<Keyed> m_keyed;
    std::size_t m_lastKeyed = 0;
    std::vector<Stretched> m_stretched;
};

// Copies `from` (device pixels, inside the picture) of `picture` to device pixel `at`, clipped;
// pixels of alpha 0 are left out, every other one is opaque.
void copyKeyed(const Pixels &target, QPoint at, const Pictures::Keyed &picture, const QRect &from);

struct Caches {
    // The canvas's picture as last seen (its cache key) and what is known of it.
    qint64 key = 0;
    Surface surface;
    int surfaceId = 0; // changes with the surface
    Pixels pixels{};
    TextCells text;
    // The text styles chosen last, by the canvas's colours.
    struct Chosen {
        QColor ink, paper;
        int font = -1, surfaceId = -1, generation = -1, style = -1;
        const Cell *const *letters = nullptr; // the style's letter cells
    };
    std::array<Chosen, 4> chosen;
    std::size_t nextChosen = 0;
    Ellipses ellipses;
    Pictures pictures;
};

} // namespace tk::fast
