#include "toolkit/canvas.h"
#include "toolkit/canvas_fast.h"
#include "toolkit/canvas_lines.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstring>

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
    // The painter starts on the picture only when a call needs it: the quick paths write directly.
    m_canvas.prepare();
    if (m_canvas.m_sessionDepth++ == 0 && m_canvas.m_target && !m_canvas.m_target->isNull()) {
        m_canvas.m_session = std::make_unique<QPainter>();
        m_canvas.m_sessionDrew = false;
        m_canvas.m_directValid = false;
        m_canvas.forgetLetters();
    }
}

Canvas::Session::~Session()
{
    if (--m_canvas.m_sessionDepth > 0)
        return;
    m_canvas.m_session.reset();
    m_canvas.m_directValid = false;
    m_canvas.forgetLetters();
    if (m_canvas.m_sessionDrew && m_canvas.m_changed)
        m_canvas.m_changed();
}

template <class Draw> void Canvas::paint(Draw draw)
{
    prepare();
    if (!m_target || m_target->isNull())
        return;
    if (m_session) {
        if (!m_session->isActive()) {
            m_session->begin(m_target);
            m_directValid = false; // the painter may have copied a shared picture
            forgetLetters();
        }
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

Q_ALWAYS_INLINE const fast::Surface *Canvas::direct(fast::Pixels *pixels)
{
    if (!m_target)
        return nullptr;
    fast::Caches &c = caches();
    // In a session the picture stays as it is, shared with nobody, as for the session's painter:
    // checked once, its memory is written directly until the session ends.
    if (m_directValid) {
        *pixels = c.pixels;
        return &c.surface;
    }
    prepare();
    c.key = 0;
    if (const fast::Surface now = fast::surfaceOf(*m_target); !(now == c.surface)) {
        c.surface = now;
        ++c.surfaceId;
    }
    if (c.surface.ratio == 0)
        return nullptr;
    // Writing a shared picture copies it first, away from under the session's painter: that painter
    // ends here, and starts again on the copy when a call needs it.
    if (m_session && m_session->isActive() && !m_target->isDetached())
        m_session->end();
    c.pixels = fast::pixelsOf(*m_target);
    c.key = m_target->cacheKey();
    m_directValid = m_session != nullptr;
    forgetLetters();
    m_letters = {c.pixels.bits, c.pixels.stride, c.pixels.width, c.pixels.height, c.surface.ratio,
                 c.text.selected(c.surfaceId) ? c.text.letters() : nullptr};
    *pixels = c.pixels;
    return &c.surface;
}

void Canvas::drew()
{
    if (m_session)
        m_sessionDrew = true;
    else if (m_changed)
        m_changed();
}

fast::Caches &Canvas::caches()
{
    if (!m_fast)
        m_fast = std::make_unique<fast::Caches>();
    return *m_fast;
}

namespace {

// A colour's stored form: its kind and components (the rest is padding).
constexpr std::size_t ColourBytes = 14;
static_assert(sizeof(QColor) == 16 && ColourBytes == sizeof(QColor::Spec) + 5 * sizeof(ushort));

// The same colour, stored alike (a cheap test: colours that are equal otherwise only miss).
inline bool sameColour(const QColor &a, const QColor &b)
{
    quint64 a8, b8;
    quint32 a4, b4;
    quint16 a2, b2;
    std::memcpy(&a8, &a, 8);
    std::memcpy(&b8, &b, 8);
    std::memcpy(&a4, reinterpret_cast<const char *>(&a) + 8, 4);
    std::memcpy(&b4, reinterpret_cast<const char *>(&b) + 8, 4);
    std::memcpy(&a2, reinterpret_cast<const char *>(&a) + 12, 2);
    std::memcpy(&b2, reinterpret_cast<const char *>(&b) + 12, 2);
    return a8 == b8 && a4 == b4 && a2 == b2;
}

bool opaque(const QColor &c)
{
    return c.isValid() && c.rgba64().isOpaque();
}

// The painter's drawing of each operation, shared by the canvas and the pieces it keeps.
void drawEllipse(QPainter &p, const QRect &box, const QColor &penColor, int penWidth, const QColor *brush)
{
    QPen pen(penColor);
    pen.setWidth(penWidth);
    p.setPen(pen);
    p.setBrush(brush ? QBrush(*brush) : QBrush(Qt::NoBrush));
    p.drawEllipse(box);
}

void drawText(QPainter &p, int x, int y, int width, int height, int ascent, const QFont &font, const QColor &ink,
              const QColor *paper, const QString &text)
{
    if (paper)
        p.fillRect(QRect(x, y, width, height), *paper);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QPoint(x, y + ascent), text);
}

// How a text piece is drawn on its opaque cell, where the kept pieces ask (the cell's place and
// measures given).
auto cellDrawing(const QFont &font, const QColor &ink, const QColor &paper, const QString &text)
{
    return [&font, &ink, &paper, &text](QPainter &p, int x, int y, int width, int height, int ascent) {
        drawText(p, x, y, width, height, ascent, font, ink, &paper, text);
    };
}

} // namespace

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
    const QFont::ResolveProperties resolved = QFont::ResolveProperties(m_font.resolveMask());
    const bool sameSize = pixelSize < 0 || (m_font.pixelSize() == pixelSize && (resolved & QFont::SizeResolved));
    if (sameSize && m_font.bold() == bold && (resolved & QFont::WeightResolved))
        return; // already so: the font and what is known of it stay
    m_metrics.reset();
    m_textFontChanged = true;
    forgetLetters();
    for (const FontVariant &v : m_fontVariants)
        if (v.generation == m_fontGeneration && v.pixelSize == pixelSize && v.bold == bold) {
            m_font = v.font;
            return;
        }
    if (pixelSize >= 0)
        m_font.setPixelSize(pixelSize);
    m_font.setBold(bold);
    m_fontVariants[m_nextFontVariant] = {m_fontGeneration, pixelSize, bold, m_font};
    m_nextFontVariant = (m_nextFontVariant + 1) % m_fontVariants.size();
}

void Canvas::FillRect(int left, int top, int right, int bottom)
{
    if (m_brushStyle == BrushStyle::Clear || right <= left || bottom <= top)
        return;
    fast::Pixels px;
    if (opaque(m_brushColor))
        if (const fast::Surface *s = direct(&px)) {
            const int r = s->ratio;
            fast::fill(px, QRect(left * r, top * r, (right - left) * r, (bottom - top) * r),
                       fast::storedValue(m_brushColor));
            return drew();
        }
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
    const QColor *brush = m_brushStyle == BrushStyle::Solid ? &m_brushColor : nullptr;
    // A one-pixel outline at ratio 1: the ellipse's runs of pixels, kept per size and colours.
    fast::Pixels px;
    if (m_penWidth == 1 && box.width() > 0 && box.height() > 0 && opaque(m_penColor) && (!brush || opaque(*brush)))
        if (const fast::Surface *s = direct(&px); s && s->ratio == 1) {
            fast::Ellipses &cache = caches().ellipses;
            const quint64 pen = m_penColor.rgba64(), fill = brush ? quint64(brush->rgba64()) : 0;
            const fast::Runs *runs = cache.find(box.size(), pen, fill, brush, *s);
            if (!runs)
                runs = &cache.make(box.size(), pen, fill, brush, *s, [&](QPainter &p) {
                    drawEllipse(p, QRect(QPoint(2, 2), box.size()), m_penColor, m_penWidth, brush);
                });
            fast::paint(px, box.topLeft(), *runs);
            return drew();
        }
    paint([&](QPainter &p) { drawEllipse(p, box, m_penColor, m_penWidth, brush); });
}

void Canvas::setFontColor(const QColor &c)
{
    if (m_lettersReady) {
        if (sameColour(c, m_fontColor))
            return; // the same letters go on
        // Back to the ink before: its cells, if its style is still kept.
        if (m_otherLetters.cells && m_otherLetters.generation == m_fast->text.generation()
            && sameColour(c, m_otherLetters.ink)) {
            std::swap(m_letters.cells, m_otherLetters.cells);
            m_otherLetters.ink = m_fontColor;
            m_fontColor = c;
            m_textColourChanged = true; // any other text chooses its style again
            return;
        }
        m_otherLetters = {m_letters.cells, m_fontColor, m_fast->text.generation()};
    }
    m_fontColor = c;
    m_textColourChanged = true;
    m_lettersReady = false;
}

Q_ALWAYS_INLINE bool Canvas::putLetter(int x, int y, char16_t letter)
{
    const fast::Cell *cell = m_letters.cells[letter];
    if (!cell || !cell->spill.empty())
        return false;
    const int r = m_letters.ratio;
    fast::copyCell(m_letters.bits, m_letters.stride, m_letters.width, m_letters.height, QPoint(x * r, y * r), *cell);
    m_penPos = QPoint(x + cell->width, y);
    return true;
}

void Canvas::TextOut(int x, int y, const QString &text)
{
    // A letter of the style the last one was drawn in: its cell, straight.
    if (m_lettersReady && text.size() == 1)
        if (const char16_t letter = text.front().unicode(); letter < 128 && putLetter(x, y, letter))
            return;
    textOutChoosing(x, y, text);
}

Q_NEVER_INLINE void Canvas::textOutChoosing(int x, int y, const QString &text)
{
    m_lettersReady = false;
    if (text.isEmpty())
        return;
    // In a session, a letter already met in this style: its cell, straight.
    if (const char16_t letter = text.front().unicode();
        m_directValid && m_brushStyle == BrushStyle::Solid && text.size() == 1 && letter < 128) {
        if ((!m_textFontChanged && !m_textColourChanged && m_letters.cells) || chooseTextStyle(m_fast->surface))
            if (putLetter(x, y, letter)) {
                m_sessionDrew = true;
                m_lettersReady = true; // until the font, a colour, the target or the session changes
                return;
            }
    }
    textOutAnyway(x, y, text);
}

Q_NEVER_INLINE void Canvas::textOutAnyway(int x, int y, const QString &text)
{
    const QColor *paper = m_brushStyle == BrushStyle::Solid ? &m_brushColor : nullptr;
    // On an opaque cell: the cell as the painter draws it, kept per text and style.
    fast::Pixels px;
    if (paper)
        if (const fast::Surface *s = direct(&px);
            s && ((!m_textFontChanged && !m_textColourChanged && m_fast->text.selected(m_fast->surfaceId))
                  || chooseTextStyle(*s))) {
            const fast::Cell *cell = m_fast->text.find(text);
            if (!cell)
                cell = &makeCell(text);
            if (!cell->pixels.empty()) {
                const QPoint at(x * s->ratio, y * s->ratio);
                fast::copy(px, at, *cell);
                if (!cell->spill.empty())
                    spill(px, at, *cell, text);
                m_penPos = QPoint(x + cell->width, y);
                return drew();
            }
        }
    const QFontMetrics &fm = metrics();
    const int width = fm.horizontalAdvance(text);
    paint([&](QPainter &p) { drawText(p, x, y, width, fm.height(), fm.ascent(), m_font, m_fontColor, paper, text); });
    m_penPos = QPoint(x + width, y);
}

bool Canvas::chooseTextStyle(const fast::Surface &surface)
{
    fast::Caches &c = *m_fast;
    if (m_textFontChanged) {
        m_textFont = c.text.font(m_font);
        m_textFontChanged = false;
    }
    // The styles chosen last, remembered by their colours as stored.
    for (const fast::Caches::Chosen &k : c.chosen)
        if (k.style >= 0 && k.font == m_textFont && k.surfaceId == c.surfaceId && k.generation == c.text.generation()
            && sameColour(k.ink, m_fontColor) && sameColour(k.paper, m_brushColor)) {
            c.text.choose(k.style, k.letters);
            m_textColourChanged = false;
            m_letters.cells = c.text.letters();
            return true;
        }
    const QRgba64 paper = m_brushColor.rgba64();
    if (!m_brushColor.isValid() || !paper.isOpaque())
        return false;
    c.text.select(m_textFont, m_fontColor.rgba64(), paper, surface, c.surfaceId);
    c.chosen[c.nextChosen] = {m_fontColor, m_brushColor, m_textFont, c.surfaceId, c.text.generation(),
                              c.text.current(), c.text.letters()};
    c.nextChosen = (c.nextChosen + 1) % c.chosen.size();
    m_textColourChanged = false;
    m_letters.cells = c.text.letters();
    return true;
}

const fast::Cell &Canvas::makeCell(const QString &text)
{
    return m_fast->text.make(text, cellDrawing(m_font, m_fontColor, m_brushColor, text));
}

// The letters' spill, each pixel blended with what is under it.
void Canvas::spill(const fast::Pixels &px, QPoint at, const fast::Cell &cell, const QString &text)
{
    for (std::size_t i = 0; i < cell.spill.size(); ++i) {
        const QPoint d = at + cell.spill[i];
        if (d.x() < 0 || d.y() < 0 || d.x() >= px.width || d.y() >= px.height)
            continue;
        quint32 &pixel = px.row(d.y())[d.x()];
        const quint32 *over = cell.over(pixel);
        if (!over)
            over = m_fast->text.over(cell, pixel, cellDrawing(m_font, m_fontColor, m_brushColor, text));
        pixel = over[i];
    }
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
    // The commonest lines go straight into the picture's memory, pixel for pixel as the painter
    // would draw them: a curve's thousands of short wide steps, and one-pixel lines.
    prepare();
    if (m_target && m_penColor.alpha() == 255
        && (m_penWidth == 1 ? lines::thin(*m_target, from, m_penPos, m_penColor.rgba())
                            : lines::shortWide(*m_target, from, m_penPos, m_penWidth, m_penColor.rgba()))) {
        if (m_session)
            m_sessionDrew = true;
        else if (m_changed)
            m_changed();
        return;
    }
    QPen pen(m_penColor);
    pen.setWidth(m_penWidth);
    pen.setCapStyle(m_penWidth == 1 ? Qt::FlatCap : Qt::RoundCap);
    if (m_penWidth > 1)
        return paint([&](QPainter &p) {
            p.setPen(pen);
            p.drawLine(from, m_penPos);
        });
    // A one-pixel line leaves out its end point; the next line starts there.
    const int dx = x - from.x(), dy = y - from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    m_points.clear();
    for (int i = 0; i < steps; ++i)
        m_points.emplace_back(from.x() + int(std::lround(double(dx) * i / steps)),
                              from.y() + int(std::lround(double(dy) * i / steps)));
    paint([&](QPainter &p) {
        p.setPen(pen);
        p.drawPoints(m_points.data(), int(m_points.size()));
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

// `source` (logical) in device pixels of a picture of `ratio` and `size` (device pixels), when the
// ratio is a whole number and it lies inside.
Q_ALWAYS_INLINE static std::optional<QRect> wholePixels(const QRect &source, qreal ratio, QSize size)
{
    const int r = int(ratio);
    if (r != ratio || r < 1)
        return std::nullopt;
    const QRect whole(source.x() * r, source.y() * r, source.width() * r, source.height() * r);
    if (whole.width() <= 0 || whole.height() <= 0 || whole.x() < 0 || whole.y() < 0
        || whole.x() + whole.width() > size.width() || whole.y() + whole.height() > size.height())
        return std::nullopt;
    return whole;
}

void Canvas::CopyRect(const QRect &dest, const QImage &image, const QRect &source)
{
    if (image.isNull())
        return;
    const QRectF from = inDevicePixels(source, image);
    // Row by row: a copy at its own size straight from the picture; a stretched one (or one that
    // drops an alpha channel) from the stretched picture, made once per size.
    fast::Pixels px;
    if (const std::optional<QRect> whole = wholePixels(source, image.devicePixelRatio(), image.size()))
        if (const fast::Surface *s = direct(&px)) {
            const int r = s->ratio;
            const QRect to(dest.x() * r, dest.y() * r, dest.width() * r, dest.height() * r);
            if (!to.isEmpty() && whole->size() == to.size() && image.format() == QImage::Format_RGB32) {
                fast::copy(px, to.topLeft(), image, *whole, false);
                return drew();
            }
            if (!to.isEmpty()) {
                fast::Pictures &pictures = caches().pictures;
                const QImage *stretched = pictures.findStretched(image, from, to.size(), *s);
                if (!stretched)
                    stretched = &pictures.makeStretched(image, from, to.size(), *s, [&](QPainter &p) {
                        p.drawImage(QRectF(QPointF(0, 0), QSizeF(dest.size())), withoutAlpha(image), from);
                    });
                fast::copy(px, to.topLeft(), *stretched);
                return drew();
            }
        }
    const QImage opaque = withoutAlpha(image);
    paint([&](QPainter &p) { p.drawImage(QRectF(dest), opaque, from); });
}

void Canvas::BrushCopy(const QRect &dest, const QImage &image, const QRect &source, const QColor &transparent)
{
    if (image.isNull())
        return;
    const fast::Pictures::Keyed &clear = caches().pictures.keyed(image, transparent.rgb());
    // At its own size, every pixel either left out or opaque: row by row, straight.
    fast::Pixels px;
    if (clear.binary)
        if (const std::optional<QRect> whole = wholePixels(source, clear.ratio, QSize(clear.width, clear.height)))
            if (const fast::Surface *s = direct(&px)) {
                const int t = s->ratio;
                if (whole->width() == dest.width() * t && whole->height() == dest.height() * t) {
                    fast::copyKeyed(px, dest.topLeft() * t, clear, *whole);
                    return drew();
                }
            }
    const QImage keyed = clear.image; // the cache may change while the painter draws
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
