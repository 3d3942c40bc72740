#pragma once
// A drawing surface with the classic canvas rules: pen, brush and font are persistent state;
// rectangles are (left, top, right, bottom) with the right and bottom edges excluded; an ellipse
// is inscribed in its rectangle with a one-pixel outline; text with a solid brush stands on an
// opaque cell; LineTo leaves out its end point.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QFontMetrics>
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace tk {

namespace fast {
struct Caches;
struct Cell;
struct Pixels;
struct Surface;
}

enum class BrushStyle { Solid, Clear };

class Canvas {
public:
    // Draws into `target`, which the caller owns and keeps alive. `changed` runs after each drawing
    // operation (a window uses it to repaint).
    explicit Canvas(QImage *target = nullptr, std::function<void()> changed = {});
    ~Canvas();
    Canvas(Canvas &&) noexcept;
    Canvas &operator=(Canvas &&) noexcept;
    void setTarget(QImage *target)
    {
        m_target = target;
        m_directValid = false;
        forgetLetters();
    }

    // While a session lives, every drawing call goes through one painter, and `changed` runs once
    // when it ends: a scene of many calls costs one painter instead of one per call. Nobody may copy
    // or read the picture from inside a session.
    class Session {
    public:
        explicit Session(Canvas &canvas);
        ~Session();
        Session(const Session &) = delete;
        Session &operator=(const Session &) = delete;

    private:
        Canvas &m_canvas;
    };
    QImage *target() const { return m_target; }
    // Runs before anything is drawn on or read from a target that is still an empty picture: lets
    // its owner make the picture only when it is first used.
    void setPrepare(std::function<void()> prepare) { m_prepare = std::move(prepare); }

    // Pen
    QColor penColor() const { return m_penColor; }
    void setPenColor(const QColor &c) { m_penColor = c; }
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int w) { m_penWidth = w < 1 ? 1 : w; }
    // Brush: setting a colour makes a clear brush solid.
    QColor brushColor() const { return m_brushColor; }
    void setBrushColor(const QColor &c)
    {
        m_brushColor = c;
        m_brushStyle = BrushStyle::Solid;
        m_textColourChanged = true;
        forgetLetters();
    }
    BrushStyle brushStyle() const { return m_brushStyle; }
    void setBrushStyle(BrushStyle s)
    {
        m_brushStyle = s;
        m_textColourChanged = true;
        forgetLetters();
    }
    // Font
    QFont font() const { return m_font; }
    void setFont(const QFont &f)
    {
        m_font = f;
        m_metrics.reset();
        m_textFontChanged = true;
        forgetLetters();
        ++m_fontGeneration; // the sizes and weights made from the previous font no longer apply
    }
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &c);
    void setFontSizePoints(int points); // at 96 pixels per inch: 8 pt = 11 px, 10 pt = 13 px
    void setFontBold(bool bold) { changeFont(m_font.pixelSize(), bold); }
    QPoint penPos() const { return m_penPos; }

    void FillRect(int left, int top, int right, int bottom);
    void Ellipse(int x1, int y1, int x2, int y2);
    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Copies `source` (left, top, right, bottom) of `image` onto `dest`, stretched, opaque. `source`
    // is in the image's logical pixels: a picture made at the screen's pixel ratio keeps every pixel.
    void CopyRect(const QRect &dest, const QImage &image, const QRect &source);
    // As CopyRect, with every pixel of colour `transparent` left out.
    void BrushCopy(const QRect &dest, const QImage &image, const QRect &source, const QColor &transparent);
    QColor pixel(int x, int y) const;

    // (left, top, right, bottom) to a QRect.
    static QRect edges(int left, int top, int right, int bottom)
    {
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }

private:
    // The font at `pixelSize` (-1: as it is) and `bold`, all else kept. Scenes switch between a few
    // sizes and weights at every redraw: one made before is used again, shared, not copied anew.
    void changeFont(int pixelSize, bool bold);
    // Makes the target's picture if it is still to be made (see setPrepare).
    void prepare() const
    {
        if (m_prepare && m_target && m_target->isNull())
            m_prepare();
    }
    // Runs `draw` with the session's painter, or with a painter of its own.
    template <class Draw> void paint(Draw draw);
    const QFontMetrics &metrics() const;
    // What is known of the picture, with its memory ready to be written directly in `pixels`;
    // nullptr where only the painter may draw (another format, a fractional ratio).
    const fast::Surface *direct(fast::Pixels *pixels);
    // After a direct write: `changed` runs now, or when the session ends.
    void drew();
    fast::Caches &caches();
    // The text pieces' style for the canvas's font and colours (the brush solid); false when the
    // painter must draw the text (a brush that is not opaque).
    bool chooseTextStyle(const fast::Surface &surface);
    void spill(const fast::Pixels &pixels, QPoint at, const fast::Cell &cell, const QString &text);
    const fast::Cell &makeCell(const QString &text);
    // Copies the chosen style's cell of `letter` (below 128) to (x, y) and moves the pen past it;
    // false if it has none that can be copied alone.
    bool putLetter(int x, int y, char16_t letter);
    // TextOut past the quick path: a letter whose style must be chosen first, or any other text.
    void textOutChoosing(int x, int y, const QString &text);
    // TextOut past the letters of a session: a cell made or found, or the painter.
    void textOutAnyway(int x, int y, const QString &text);

    QImage *m_target;
    // In a session: its painter, which starts drawing on the picture at the first call that needs it.
    std::unique_ptr<QPainter> m_session;
    int m_sessionDepth = 0;
    bool m_sessionDrew = false;
    mutable std::optional<QFontMetrics> m_metrics;
    std::vector<QPoint> m_points;
    std::function<void()> m_changed;
    std::function<void()> m_prepare;
    QColor m_penColor{Qt::black};
    int m_penWidth = 1;
    QColor m_brushColor{Qt::white};
    BrushStyle m_brushStyle = BrushStyle::Solid;
    QFont m_font;
    struct FontVariant {
        int generation = -1, pixelSize = 0;
        bool bold = false;
        QFont font;
    };
    std::array<FontVariant, 4> m_fontVariants;
    std::size_t m_nextFontVariant = 0;
    int m_fontGeneration = 0;
    QColor m_fontColor{Qt::black};
    QPoint m_penPos;
    std::unique_ptr<fast::Caches> m_fast;
    // Whether the font, or the text's colours, changed since the last text drawn directly; the
    // font's number among the kept pieces.
    bool m_textFontChanged = true, m_textColourChanged = true;
    int m_textFont = -1;
    // In a session, whether the picture's memory was checked and may be written directly until the
    // session ends (nobody may copy or change the picture meanwhile).
    bool m_directValid = false;
    // For one-letter texts in a session: the picture's memory and the chosen style's letter cells,
    // as the last text drawn directly left them.
    struct Letters {
        quint32 *bits = nullptr;
        qsizetype stride = 0;
        int width = 0, height = 0, ratio = 0;
        const fast::Cell *const *cells = nullptr;
    } m_letters;
    // Whether the next one-letter text may take its cell from m_letters straight away: set by a
    // letter drawn that way, cleared by whatever changes the font, the colours, the target or the
    // session, and by any other text (its cell may have displaced the letters').
    bool m_lettersReady = false;
    // The letter cells of the ink used before the present one, with the same paper, font and
    // picture, and the styles' generation they belong to: letters in two colours in turn go on
    // straight away.
    struct OtherLetters {
        const fast::Cell *const *cells = nullptr;
        QColor ink;
        int generation = -1;
    } m_otherLetters;
    void forgetLetters()
    {
        m_lettersReady = false;
        m_otherLetters.cells = nullptr;
    }
};

// Copy of `image` whose pixels of colour `transparent` are fully transparent.
QImage withTransparentColor(const QImage &image, const QColor &transparent);
// The same, taking the colour of the bottom-left pixel, as glyphs and pictures do.
QImage withBottomLeftTransparent(const QImage &image);

} // namespace tk
