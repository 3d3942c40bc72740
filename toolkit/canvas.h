// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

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
#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace tk {

enum class BrushStyle { Solid, Clear };

class Canvas {
public:
    // Draws into `target`, which the caller owns and keeps alive. `changed` runs after each drawing
    // operation (a window uses it to repaint).
    explicit Canvas(QImage *target = nullptr, std::function<void()> changed = {});
    ~Canvas();
    Canvas(Canvas &&) noexcept;
    Canvas &operator=(Canvas &&) noexcept;
    void setTarget(QImage *target) { m_target = target; }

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
    void setPenColor(const QColor &c) { m_penColor = c; }
    void setPenWidth(int w) { m_penWidth = w < 1 ? 1 : w; }
    // Brush: setting a colour makes a clear brush solid.
    void setBrushColor(const QColor &c)
    {
        m_brushColor = c;
        m_brushStyle = BrushStyle::Solid;
    }
    BrushStyle brushStyle() const { return m_brushStyle; }
    void setBrushStyle(BrushStyle s) { m_brushStyle = s; }
    // Font
    QFont font() const { return m_font; }
    void setFont(const QFont &f)
    {
        m_font = f;
        m_metrics.reset();
    }
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &c) { m_fontColor = c; }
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
    // The font at `pixelSize` (-1: as it is) and `bold`, all else kept.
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

    QImage *m_target;
    // In a session: its painter, which starts drawing on the picture at the first call that needs it.
    std::unique_ptr<QPainter> m_session;
    int m_sessionDepth = 0;
    bool m_sessionDrew = false;
    mutable std::optional<QFontMetrics> m_metrics;
    std::function<void()> m_changed;
    std::function<void()> m_prepare;
    QColor m_penColor{Qt::black};
    int m_penWidth = 1;
    QColor m_brushColor{Qt::white};
    BrushStyle m_brushStyle = BrushStyle::Solid;
    QFont m_font;
    QColor m_fontColor{Qt::black};
    QPoint m_penPos;
};

// Copy of `image` whose pixels of colour `transparent` are fully transparent.
QImage withTransparentColor(const QImage &image, const QColor &transparent);
// The same, taking the colour of the bottom-left pixel, as glyphs and pictures do.
QImage withBottomLeftTransparent(const QImage &image);

} // namespace tk
