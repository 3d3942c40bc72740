#include "toolkit/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace tk {

Canvas::Canvas(QImage *target, std::function<void()> changed)
    : m_target(target), m_changed(std::move(changed))
{
    m_font.setFamily(QStringLiteral("Arial"));
    m_font.setPixelSize(13);
}

void Canvas::setFontSizePoints(int points)
{
    m_font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
}

void Canvas::done()
{
    if (m_changed)
        m_changed();
}

void Canvas::FillRect(int left, int top, int right, int bottom)
{
    if (!m_target || m_brushStyle == BrushStyle::Clear || right <= left || bottom <= top)
        return;
    QPainter p(m_target);
    p.fillRect(QRect(left, top, right - left, bottom - top), m_brushColor);
    done();
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (!m_target)
        return;
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    QPainter p(m_target);
    // The outline's pixels run from x1 to x2 - 1 and y1 to y2 - 1, as an inscribed ellipse does.
    QPen pen(m_penColor);
    pen.setWidth(m_penWidth);
    p.setPen(pen);
    if (m_brushStyle == BrushStyle::Solid)
        p.setBrush(m_brushColor);
    p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    done();
}

void Canvas::TextOut(int x, int y, const QString &text)
{
    if (!m_target || text.isEmpty())
        return;
    QPainter p(m_target);
    p.setFont(m_font);
    QFontMetrics fm(m_font, m_target);
    if (m_brushStyle == BrushStyle::Solid)
        p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), m_brushColor);
    p.setPen(m_fontColor);
    p.drawText(QPoint(x, y + fm.ascent()), text);
    m_penPos = QPoint(x + fm.horizontalAdvance(text), y);
    done();
}

int Canvas::TextWidth(const QString &text) const
{
    return QFontMetrics(m_font).horizontalAdvance(text);
}

int Canvas::TextHeight(const QString &) const
{
    return QFontMetrics(m_font).height();
}

void Canvas::MoveTo(int x, int y)
{
    m_penPos = QPoint(x, y);
}

void Canvas::LineTo(int x, int y)
{
    const QPoint from = m_penPos;
    m_penPos = QPoint(x, y);
    if (!m_target || from == m_penPos)
        return;
    QPainter p(m_target);
    QPen pen(m_penColor);
    pen.setWidth(m_penWidth);
    pen.setCapStyle(m_penWidth == 1 ? Qt::FlatCap : Qt::RoundCap);
    p.setPen(pen);
    if (m_penWidth == 1) {
        // A one-pixel line leaves out its end point; the next line starts there.
        const int dx = x - from.x(), dy = y - from.y();
        const int steps = std::max(std::abs(dx), std::abs(dy));
        for (int i = 0; i < steps; ++i) {
            const int px = from.x() + int(std::lround(double(dx) * i / steps));
            const int py = from.y() + int(std::lround(double(dy) * i / steps));
            p.drawPoint(px, py);
        }
    } else {
        p.drawLine(from, m_penPos);
    }
    done();
}

void Canvas::CopyRect(const QRect &dest, const QImage &image, const QRect &source)
{
    if (!m_target || image.isNull())
        return;
    QPainter p(m_target);
    // Opaque: whatever alpha the source has is dropped, as a bitmap has none.
    p.drawImage(dest, image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image, source);
    done();
}

void Canvas::BrushCopy(const QRect &dest, const QImage &image, const QRect &source, const QColor &transparent)
{
    if (!m_target || image.isNull())
        return;
    QPainter p(m_target);
    p.drawImage(dest, withTransparentColor(image, transparent), source);
    done();
}

QColor Canvas::pixel(int x, int y) const
{
    if (!m_target)
        return {};
    const qreal r = m_target->devicePixelRatio();
    const QPoint d(int(x * r), int(y * r));
    return m_target->valid(d) ? m_target->pixelColor(d) : QColor();
}

QImage withTransparentColor(const QImage &image, const QColor &transparent)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparent.rgb() & 0xFFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    return out;
}

QImage withBottomLeftTransparent(const QImage &image)
{
    if (image.isNull())
        return image;
    return withTransparentColor(image, image.pixelColor(0, image.height() - 1));
}

} // namespace tk
