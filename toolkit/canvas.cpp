// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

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

Canvas::~Canvas() = default;
Canvas::Canvas(Canvas &&) noexcept = default;
Canvas &Canvas::operator=(Canvas &&) noexcept = default;

Canvas::Session::Session(Canvas &canvas) : m_canvas(canvas)
{
    // The painter starts on the picture only when a call draws.
    m_canvas.prepare();
    if (m_canvas.m_sessionDepth++ == 0 && m_canvas.m_target && !m_canvas.m_target->isNull()) {
        m_canvas.m_session = std::make_unique<QPainter>();
        m_canvas.m_sessionDrew = false;
    }
}

Canvas::Session::~Session()
{
    if (--m_canvas.m_sessionDepth > 0)
        return;
    m_canvas.m_session.reset();
    if (m_canvas.m_sessionDrew && m_canvas.m_changed)
        m_canvas.m_changed();
}

template <class Draw> void Canvas::paint(Draw draw)
{
    prepare();
    if (!m_target || m_target->isNull())
        return;
    if (m_session) {
        if (!m_session->isActive())
            m_session->begin(m_target);
        draw(*m_session);
        m_sessionDrew = true;
        return;
    }
    {
        QPainter p(m_target);
        draw(p);
    }
    if (m_changed)
        m_changed();
}

const QFontMetrics &Canvas::metrics() const
{
    if (!m_metrics)
        m_metrics.emplace(m_font);
    return *m_metrics;
}

void Canvas::setFontSizePoints(int points)
{
    changeFont(int(std::lround(points * 96.0 / 72.0)), m_font.bold());
}

void Canvas::changeFont(int pixelSize, bool bold)
{
    if (pixelSize >= 0)
        m_font.setPixelSize(pixelSize);
    m_font.setBold(bold);
    m_metrics.reset();
}

void Canvas::FillRect(int left, int top, int right, int bottom)
{
    if (m_brushStyle == BrushStyle::Clear || right <= left || bottom <= top)
        return;
    paint([&](QPainter &p) { p.fillRect(QRect(left, top, right - left, bottom - top), m_brushColor); });
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    // The outline's pixels run from x1 to x2 - 1 and y1 to y2 - 1, as an inscribed ellipse does.
    const QRect box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    paint([&](QPainter &p) {
        QPen pen(m_penColor);
        pen.setWidth(m_penWidth);
        p.setPen(pen);
        p.setBrush(m_brushStyle == BrushStyle::Solid ? QBrush(m_brushColor) : QBrush(Qt::NoBrush));
        p.drawEllipse(box);
    });
}

void Canvas::TextOut(int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    const QFontMetrics &fm = metrics();
    const int width = fm.horizontalAdvance(text);
    paint([&](QPainter &p) {
        // A solid brush gives the text an opaque cell, as tall as the font.
        if (m_brushStyle == BrushStyle::Solid)
            p.fillRect(QRect(x, y, width, fm.height()), m_brushColor);
        p.setFont(m_font);
        p.setPen(m_fontColor);
        p.drawText(QPoint(x, y + fm.ascent()), text);
    });
    m_penPos = QPoint(x + width, y);
}

int Canvas::TextWidth(const QString &text) const
{
    return metrics().horizontalAdvance(text);
}

int Canvas::TextHeight(const QString &) const
{
    return metrics().height();
}

void Canvas::MoveTo(int x, int y)
{
    m_penPos = QPoint(x, y);
}

void Canvas::LineTo(int x, int y)
{
    const QPoint from = m_penPos;
    m_penPos = QPoint(x, y);
    if (from == m_penPos)
        return;
    // A one-pixel line leaves out its end point (Qt's flat cap does), so the next line starts there.
    paint([&](QPainter &p) {
        p.setPen(QPen(m_penColor, m_penWidth, Qt::SolidLine, m_penWidth == 1 ? Qt::FlatCap : Qt::RoundCap));
        p.drawLine(from, m_penPos);
    });
}

// A rectangle in `image`'s logical pixels, in the pixels it stores.
static QRectF inDevicePixels(const QRect &logical, const QImage &image)
{
    const qreal r = image.devicePixelRatio();
    return QRectF(logical.x() * r, logical.y() * r, logical.width() * r, logical.height() * r);
}

// Opaque: whatever alpha the source has is dropped, as a bitmap has none.
static QImage withoutAlpha(const QImage &image)
{
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image;
}

void Canvas::CopyRect(const QRect &dest, const QImage &image, const QRect &source)
{
    if (image.isNull())
        return;
    const QImage opaque = withoutAlpha(image);
    paint([&](QPainter &p) { p.drawImage(QRectF(dest), opaque, inDevicePixels(source, image)); });
}

void Canvas::BrushCopy(const QRect &dest, const QImage &image, const QRect &source, const QColor &transparent)
{
    if (image.isNull())
        return;
    const QImage keyed = withTransparentColor(image, transparent);
    paint([&](QPainter &p) { p.drawImage(QRectF(dest), keyed, inDevicePixels(source, image)); });
}

QColor Canvas::pixel(int x, int y) const
{
    prepare();
    if (!m_target)
        return {};
    const qreal r = m_target->devicePixelRatio();
    const QPoint d(int(x * r), int(y * r));
    return m_target->valid(d) ? m_target->pixelColor(d) : QColor();
}

QImage withTransparentColor(const QImage &image, const QColor &transparent)
{
    // The key colour's pixels make a mask, which becomes the copy's alpha: 0 where they are.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32); // the key ignores alpha
    QImage mask = rgb.createMaskFromColor(transparent.rgb() | 0xFF000000u, Qt::MaskInColor);
    mask.setColorTable({qRgba(255, 255, 255, 255), qRgba(0, 0, 0, 0)});
    QImage alpha = mask.convertToFormat(QImage::Format_Alpha8);
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    // Pixel for pixel: the alpha is laid over the picture by a painter, which counts in logical pixels.
    alpha.setDevicePixelRatio(1);
    out.setDevicePixelRatio(1);
    out.setAlphaChannel(alpha);
    out.setDevicePixelRatio(image.devicePixelRatio());
    return out;
}

QImage withBottomLeftTransparent(const QImage &image)
{
    if (image.isNull())
        return image;
    return withTransparentColor(image, image.pixelColor(0, image.height() - 1));
}

} // namespace tk
