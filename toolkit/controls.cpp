// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/controls.h"

#include "toolkit/accessible.h"
#include "toolkit/colors.h"
#include "toolkit/focus.h"
#include "toolkit/form.h"
#include "toolkit/text.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tk {

QFont arial(int pixelSize, bool bold, bool italic)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QFont msSansSerif(int pixelSize)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    return f;
}

void showTipAt(const QHelpEvent *help, QWidget *w, const QString &text)
{
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, w);
}

// ---- Label

Label::Label(QWidget *parent, const QString &caption) : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setCaption(const QString &caption)
{
    if (caption == text())
        return;
    setText(caption); // QLabel tells assistive technology itself when the label has no fixed name
    if (accessibleName().isEmpty())
        announceNameChange(this, true);
}

void Label::setTextColor(const QColor &c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, c);
    setPalette(pal);
}

void Label::setBackground(const QColor &c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
    setAutoFillBackground(true);
}

void Label::widenToCaption()
{
    resize(std::max(width(), sizeHint().width()), height());
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&Label::clicked)) && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint())) {
        emit clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

// ---- Bevels and panels

void drawBevel(QPainter &p, QRect r, Bevel style, int width)
{
    if (style == Bevel::None)
        return;
    const QColor light = style == Bevel::Raised ? clBtnHighlight : clBtnShadow;
    const QColor dark = style == Bevel::Raised ? clBtnShadow : clBtnHighlight;
    // Filled, not stroked: a stroke of one logical pixel at a fractional device position leaves the
    // last device row uncovered at pixel ratio 2.
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
        p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), light);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), light);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), dark);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), dark);
        r.adjust(1, 1, -1, -1);
    }
}

void drawEtchedFrame(QPainter &p, QRect r, Bevel style)
{
    if (style == Bevel::None || r.width() < 2 || r.height() < 2)
        return;
    const QColor outer = style == Bevel::Lowered ? clBtnShadow : clBtnHighlight;
    const QColor inner = style == Bevel::Lowered ? clBtnHighlight : clBtnShadow;
    auto rectangle = [&p](const QRect &q, const QColor &c) {
        p.fillRect(QRect(q.left(), q.top(), q.width(), 1), c);
        p.fillRect(QRect(q.left(), q.bottom(), q.width(), 1), c);
        p.fillRect(QRect(q.left(), q.top(), 1, q.height()), c);
        p.fillRect(QRect(q.right(), q.top(), 1, q.height()), c);
    };
    // The light rectangle one pixel right and down, the shadow over it.
    rectangle(r.adjusted(1, 1, 0, 0), inner);
    rectangle(r.adjusted(0, 0, -1, -1), outer);
}

namespace {
Bevel bevelOf(const QFrame *frame)
{
    if (frame->frameShape() == QFrame::NoFrame)
        return Bevel::None;
    return frame->frameShadow() == QFrame::Sunken ? Bevel::Lowered : Bevel::Raised;
}

QFrame::Shadow shadowOf(Bevel b)
{
    return b == Bevel::Lowered ? QFrame::Sunken : QFrame::Raised;
}
} // namespace

// Qt's own frames draw their edges as strokes, which fall between device pixels at some ratios,
// and its groove has other corners: the panels and bevels keep their own few lines.

Panel::Panel(QWidget *parent) : QFrame(parent), m_color(clBtnFace)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAttribute(Qt::WA_OpaquePaintEvent);
    installAccessibleInterfaces();
}

void Panel::setBevelOuter(Bevel b)
{
    setFrameShape(b == Bevel::None ? QFrame::NoFrame : QFrame::Panel);
    setFrameShadow(shadowOf(b));
}

void Panel::setColor(const QColor &c)
{
    m_color = c;
    update();
}

void Panel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
    if (accessibleName().isEmpty()) // read by its caption: the new text is announced
        announceNameChange(this);
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    drawBevel(p, rect(), bevelOf(this), lineWidth());
    if (!m_caption.isEmpty()) {
        p.setFont(font());
        p.setPen(m_captionColor);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    }
}

BevelBox::BevelBox(QWidget *parent, Bevel style, BevelShape shape) : QFrame(parent)
{
    // Qt's names: a Box with a shadow is etched (a groove sunken, a ridge raised); a Panel is one edge.
    setFrameShape(style == Bevel::None ? QFrame::NoFrame : shape == BevelShape::Frame ? QFrame::Box : QFrame::Panel);
    setFrameShadow(shadowOf(style));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BevelBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (frameShape() == QFrame::Box)
        drawEtchedFrame(p, rect(), bevelOf(this));
    else
        drawBevel(p, rect(), bevelOf(this), 1);
}

// ---- Speed buttons

namespace {
void splitGlyph(const QImage &twoImages, QImage &normal, QImage &greyed)
{
    if (twoImages.isNull()) {
        normal = greyed = QImage();
        return;
    }
    const QImage clear = withBottomLeftTransparent(twoImages);
    const int half = twoImages.width() / 2;
    if (twoImages.width() >= 2 * twoImages.height()) {
        normal = clear.copy(0, 0, half, clear.height());
        greyed = clear.copy(half, 0, half, clear.height());
    } else {
        normal = greyed = clear;
    }
}
} // namespace

SpeedButton::SpeedButton(QWidget *parent, const QString &caption) : QToolButton(parent)
{
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::setGlyph(const QImage &twoImages)
{
    QImage normal, greyed;
    splitGlyph(twoImages, normal, greyed);
    QIcon icon;
    if (!normal.isNull()) {
        icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(greyed), QIcon::Disabled);
        setIconSize(normal.deviceIndependentSize().toSize());
    }
    setIcon(icon);
}

// The classic face the windows were designed with, glyph and caption centred together, rather
// than the style's tool button.
void SpeedButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool sunk = isChecked() || isDown();
    p.fillRect(rect(), isChecked() && !isDown() ? QColor(224, 224, 224) : clBtnFace);
    // Outer black-and-white frame, then the inner shadow, as a classic button face.
    const QRect r = rect();
    if (sunk) {
        p.setPen(clBtnShadow);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(clBtnHighlight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    } else {
        p.setPen(clBtnHighlight);
        p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
        p.setPen(clBlack);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(clBtnShadow);
        p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    }
    const QPixmap glyph = icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    QString caption = text();
    p.setFont(font());
    const QFontMetrics fm(font());
    const int spacing = glyph.isNull() || caption.isEmpty() ? 0 : 4;
    const int textWidth = fm.horizontalAdvance(QString(caption).remove(QLatin1Char('&')));
    const int gw = glyph.isNull() ? 0 : iconSize().width();
    const int total = gw + spacing + textWidth;
    const int shift = sunk ? 1 : 0;
    int x = (width() - total) / 2 + shift;
    if (!glyph.isNull()) {
        p.drawPixmap(QPoint(x, (height() - iconSize().height()) / 2 + shift), glyph);
        x += gw + spacing;
    }
    const QRect textRect(x, shift, textWidth + 2, height());
    if (isEnabled()) {
        p.setPen(clBtnText);
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, caption);
    } else {
        p.setPen(clBtnHighlight);
        p.drawText(textRect.translated(1, 1), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, caption);
        p.setPen(clBtnShadow);
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, caption);
    }
    if (hasFocus())
        drawFocusFrame(p, this, rect().adjusted(3, 3, -3, -3));
}

AllUpButtonGroup::AllUpButtonGroup(QObject *parent) : QButtonGroup(parent)
{
    setExclusive(false);
    connect(this, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *button, bool down) {
        if (down)
            for (QAbstractButton *other : buttons())
                if (other != button)
                    other->setChecked(false);
    });
}

// ---- Bit buttons

BitButton::BitButton(QWidget *parent, BitKind kind, const QString &caption) : QPushButton(caption, parent), m_kind(kind)
{
    connect(this, &QPushButton::clicked, this, [this] {
        // An OK or Cancel button finishes its window's showing with its result.
        auto *form = qobject_cast<Form *>(window());
        if (!form || !form->isOpen())
            return;
        if (m_kind == BitKind::OK)
            form->done(mrOk);
        else if (m_kind == BitKind::Cancel)
            form->done(mrCancel);
    });
}

void BitButton::setGlyph(const QImage &twoImages)
{
    splitGlyph(twoImages, m_normal, m_greyed);
    update();
}

void BitButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
    const int shift = QPushButton::isDown() ? 1 : 0;
    const QImage &glyph = isEnabled() ? m_normal : m_greyed;
    int left = 2;
    if (!glyph.isNull()) {
        p.drawImage(QPoint(2 + shift, (height() - glyph.height()) / 2 + shift), glyph);
        left = 2 + glyph.width();
    }
    p.setFont(font());
    p.setPen(isEnabled() ? clBtnText : clBtnShadow);
    p.drawText(QRect(left + shift, shift, width() - left, height()), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (hasFocus())
        drawFocusFrame(p, this, rect().adjusted(4, 4, -4, -4));
}

// ---- Edit boxes

namespace {

double relativeLuminance(const QColor &c)
{
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

Edit::Edit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &Edit::convert);
    keepDisabledTextReadable();
}

// A disabled box still shows what it holds (the accepted mRNA), to a class reading it on a
// projector: the style's light grey on the greyed ground is darkened until it reads at 7:1, the
// ground and the enabled colours left as they are. The margin over the 4.5:1 of readable text
// keeps the thin, smoothed strokes of the letters readable too.
void Edit::keepDisabledTextReadable()
{
    const QColor ground = palette().color(QPalette::Disabled, QPalette::Base);
    QColor text = palette().color(QPalette::Disabled, QPalette::Text);
    while (contrastRatio(text, ground) < 7.0 && text.value() > 0)
        text = text.darker(110);
    if (text == palette().color(QPalette::Disabled, QPalette::Text))
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, text);
    setPalette(pal);
}

void Edit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // A palette given by the window (or the style) brings its own disabled grey back.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        keepDisabledTextReadable();
}

void Edit::setUpperCase(bool upper)
{
    m_upper = upper;
    convert();
}

void Edit::convert()
{
    m_pasteKeys = false; // the text has changed since: what follows is no longer the paste's
    QString t = text();
    int cursor = cursorPosition();
    // A single-line box takes what is pasted, dropped or set up to its first line break. The cursor
    // stands at the end of what was put in, and the text before it keeps no break: what lies
    // between the break and the cursor is the rest of the insertion.
    for (qsizetype cut = firstLineBreak(t); cut >= 0; cut = firstLineBreak(t)) {
        t = t.left(cut) + (cursor > cut ? t.mid(cursor) : QString());
        cursor = int(std::min<qsizetype>(cursor, cut));
    }
    t = withoutInvisibleFormat(t, cursor);
    if (m_upper)
        t = upperCaseOneForOne(t); // one character for one: the cursor keeps its place
    if (t != text()) {
        QSignalBlocker block(this);
        setText(t);
        setCursorPosition(cursor);
    }
}

void Edit::pasteText(const QString &text)
{
    // Cleaned before it goes in: Qt would cut it to the box's length first, counting the characters
    // that are then dropped, and would insert a large paste character by character.
    const Pasted p = cleanPaste(text, {maxLength() - (this->text().size() - selectedText().size())});
    if (!p.kept.isEmpty() || hasSelectedText())
        insert(p.kept);
    emit pasted(pasteRemark(p, maxLength()));
}

void Edit::keyPressEvent(QKeyEvent *event)
{
    m_pasteKeys = false;
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        pasteText(QGuiApplication::clipboard()->text());
        m_pasteKeys = true;
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Edit::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit keyReleased(event->key());
}

void Edit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard "Paste" item, known by its shortcut shown after a tab (its caption is translated).
    const QString key = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *paste : menu->actions())
        if (!key.isEmpty() && paste->text().endsWith(QLatin1Char('\t') + key)) {
            QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, this, [this] { pasteText(QGuiApplication::clipboard()->text()); });
        }
    menu->popup(event->globalPos());
    event->accept();
}

void Edit::dropEvent(QDropEvent *event)
{
    // Text moved within the box is already in it: only what comes from elsewhere is a paste.
    if (event->source() == this || !event->mimeData()->hasText() || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    pasteText(event->mimeData()->text());
    event->acceptProposedAction();
}

void Edit::mouseReleaseEvent(QMouseEvent *event)
{
    // The desktop's selection, pasted with the middle button where it was pressed.
    if (event->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// ---- Images

Image::Image(QWidget *parent) : QWidget(parent), m_canvas(&m_picture, [this] { pictureChanged(); })
{
    installAccessibleInterfaces();
}

void Image::setPicture(const QImage &picture)
{
    m_drawing = nullptr;
    m_picture = picture;
    if (m_autoSize && !picture.isNull())
        resize(picture.deviceIndependentSize().toSize());
    pictureChanged();
}

void Image::clearPicture()
{
    m_drawing = nullptr;
    m_picture = QImage();
    pictureChanged();
}

void Image::setDrawing(Drawing drawing)
{
    m_picture = QImage();
    m_drawing = std::move(drawing);
    pictureChanged();
}

void Image::setTransparent(bool transparent)
{
    m_transparent = transparent;
    pictureChanged();
}

Canvas &Image::canvas()
{
    if (m_picture.isNull()) {
        m_drawing = nullptr;
        const qreal ratio = devicePixelRatioF();
        m_picture = QImage(size() * ratio, QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::white);
        m_canvas.setFont(font());
    }
    return m_canvas;
}

void Image::pictureChanged()
{
    // An opaque picture is painted as it is: keeping a second handle on it would make the next
    // drawing call on the canvas copy the whole picture.
    m_shown = m_transparent ? withBottomLeftTransparent(m_picture) : QImage();
    if (m_transparent)
        m_shown.setDevicePixelRatio(m_picture.devicePixelRatio());
    update();
}

void Image::paintEvent(QPaintEvent *event)
{
    if (m_drawing) {
        QPainter p(this); // clipped to the area to paint
        m_drawing(p, event->rect());
        return;
    }
    const QImage &shown = m_transparent ? m_shown : m_picture;
    if (shown.isNull())
        return;
    QPainter p(this);
    if (m_stretch)
        p.drawImage(rect(), shown);
    else
        p.drawImage(QPoint(0, 0), shown);
    if (hasFocus()) // a picture the pupil moves from the keyboard
        drawFocusFrame(p, this, rect());
}

void Image::mousePressEvent(QMouseEvent *event)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&Image::mousePressed)))
        return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    emit mousePressed(event->button(), at.x(), at.y());
}

void Image::mouseMoveEvent(QMouseEvent *event)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&Image::mouseMoved)))
        return QWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    emit mouseMoved(event->buttons(), at.x(), at.y());
}

void Image::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&Image::mouseReleased)))
        return QWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    emit mouseReleased(event->button(), at.x(), at.y());
}

// ---- Shapes

Shape::Shape(QWidget *parent, const QColor &brush, const QColor &pen, int penWidth)
    : QWidget(parent), m_brush(brush), m_pen(pen), m_penWidth(penWidth)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_pen);
    pen.setWidth(m_penWidth);
    p.setPen(pen);
    p.setBrush(m_brush);
    const qreal half = m_penWidth / 2.0;
    p.drawEllipse(QRectF(half, half, width() - m_penWidth, height() - m_penWidth));
}

// ---- Hot spots

HotSpot::HotSpot(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    installAccessibleInterfaces();
}

void HotSpot::keyPressEvent(QKeyEvent *event)
{
    // A hot spot given the keyboard focus is pressed with Space or Enter, as a click at its centre.
    const int key = event->key();
    if (isSignalConnected(QMetaMethod::fromSignal(&HotSpot::pressed)) && event->modifiers() == Qt::NoModifier
        && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit pressed(Qt::LeftButton, width() / 2, height() / 2);
        return;
    }
    QWidget::keyPressEvent(event);
}

void HotSpot::paintEvent(QPaintEvent *)
{
    // Invisible, except for the focus frame once the keyboard is used.
    if (!hasFocus())
        return;
    QPainter p(this);
    drawFocusFrame(p, this, rect());
}

void HotSpot::mousePressEvent(QMouseEvent *event)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&HotSpot::pressed)))
        return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    emit pressed(event->button(), at.x(), at.y());
}

// ---- Notebook

Notebook::Notebook(QWidget *parent) : QWidget(parent), m_tabs(new QTabBar(this))
{
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    connect(m_tabs, &QTabBar::currentChanged, this, &Notebook::setPageIndex);
    // The desktop's keys for tabs, anywhere in the window: the notebook itself takes no focus.
    const auto turn = [this](QList<QKeySequence> keys, int step) {
        auto *shortcut = new QShortcut(this);
        shortcut->setKeys(keys);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step] {
            if (pageCount() > 0)
                setPageIndex((m_index + step + pageCount()) % pageCount());
        });
    };
    turn({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
    turn({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         -1);
}

QWidget *Notebook::addPage(const QString &caption)
{
    auto *page = new QWidget(this);
    page->setAutoFillBackground(false);
    m_pages.push_back(page);
    page->setGeometry(PageLeft, PageTop, std::max(0, width() - 2 * PageLeft), std::max(0, height() - PageTop - PageLeft));
    page->hide();
    {
        const QSignalBlocker quiet(m_tabs); // the page shown stays the one chosen
        m_tabs->addTab(caption);
        m_tabs->setCurrentIndex(m_index);
    }
    if (m_index < 0)
        setPageIndex(0); // the first page shows first
    return page;
}

QWidget *Notebook::page(int index) const
{
    return index >= 0 && index < pageCount() ? m_pages[size_t(index)] : nullptr;
}

void Notebook::setPageIndex(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    m_index = index;
    // Only the page shown holds the keyboard focus: a control of a hidden page would still take
    // Space and Enter. A control that had the focus hands it to the first one of the page shown
    // (a hot spot that turned the page, Ctrl+Tab); on a page with nothing to focus, Space and
    // Enter then do nothing.
    QWidget *focused = window()->focusWidget();
    bool handOver = false;
    for (int i = 0; i < pageCount(); ++i) {
        QWidget *page = m_pages[size_t(i)];
        if (i != index && focused && page->isAncestorOf(focused)) {
            handOver = window()->isVisible(); // not for a page chosen before the window shows
            focused->clearFocus();
        }
        page->setVisible(i == index);
    }
    if (handOver)
        if (QWidget *first = firstTabStop(m_pages[size_t(index)]))
            first->setFocus(Qt::TabFocusReason);
    if (m_tabs->count() > index && m_tabs->currentIndex() != index)
        m_tabs->setCurrentIndex(index);
    update();
}

QWidget *Notebook::firstTabStop(QWidget *page)
{
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page))
            return w;
    return nullptr;
}

void Notebook::resizeEvent(QResizeEvent *)
{
    m_tabs->setGeometry(2, 2, width() - 4, PageTop - 4);
    for (auto *page : m_pages)
        page->setGeometry(PageLeft, PageTop, std::max(0, width() - 2 * PageLeft), std::max(0, height() - PageTop - PageLeft));
}

void Notebook::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawBevel(p, QRect(0, PageTop - 3, width(), height() - PageTop + 3), Bevel::Raised, 1);
}

} // namespace tk
