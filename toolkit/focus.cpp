// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include <cmath>

namespace tk {

namespace {

// The style the application was given, with a focus frame that shows on every face.
class ApplicationStyle : public QProxyStyle {
public:
    explicit ApplicationStyle(const QString &base) : QProxyStyle(base) {}

    // The focus frame: dots that show on the buttons' faces, apart from the outline every button
    // has, and only once the keyboard is used (toolkit/focus.h).
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_FrameFocusRect)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (option->state & State_KeyboardFocusChange)
            paintFocusFrame(*painter, option->rect);
    }

    // The base style marks a focused push button by its outline's colour alone.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && (option->state & State_HasFocus)) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(*option);
            focus.rect = option->rect.adjusted(4, 4, -4, -4); // inside the outline, apart from it
            drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
    }
};

bool keyboardInUse = false;

void showCues(QWidget *window, bool shown)
{
    if (!window || window->testAttribute(Qt::WA_KeyboardFocusChange) == shown)
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange, shown);
    if (QWidget *focused = window->focusWidget())
        focused->update();
}

bool isModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
    case Qt::Key_Super_L: case Qt::Key_Super_R: case Qt::Key_CapsLock: case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

class FocusCues : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: // a key a shortcut takes is never pressed on a control
            if (!isModifier(static_cast<QKeyEvent *>(event)->key())) {
                keyboardInUse = true;
                QWidget *focused = QApplication::focusWidget();
                showCues(focused ? focused->window() : QApplication::activeWindow(), true);
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (auto *w = qobject_cast<QWidget *>(watched)) {
                keyboardInUse = false;
                showCues(w->window(), false);
            }
            break;
        case QEvent::Show:
        case QEvent::WindowActivate:
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->isWindow())
                showCues(w, keyboardInUse);
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void installApplicationStyle()
{
    // Over the style the application was given (its default unless asked otherwise); owned by it.
    QApplication::setStyle(new ApplicationStyle(QApplication::style()->name()));
}

void installFocusCues()
{
    static FocusCues *cues = nullptr;
    if (!cues && qApp) {
        cues = new FocusCues;
        cues->setParent(qApp);
        qApp->installEventFilter(cues);
    }
}

void drawFocusFrame(QPainter &p, const QWidget *control, const QRect &r)
{
    QStyleOptionFocusRect option;
    option.initFrom(control); // State_KeyboardFocusChange from the control's window
    option.rect = r;
    control->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, control);
}

void paintFocusFrame(QPainter &p, const QRect &r)
{
    // Drawn in device pixels, one pixel wide, dot by dot: at a fractional ratio (the projector's
    // 1.41) a logical pixel's pen spans one or two device pixels and its dashes run together.
    // On screen a widget is painted into its window's backing store at an offset, which the device
    // transform holds and the world transform does not: the frame is placed on whole device pixels
    // of that store, within the widget's own.
    const QTransform toDevice = p.deviceTransform();
    const QRectF area = toDevice.mapRect(QRectF(r));
    constexpr qreal slack = 1e-3; // a ratio's rounding error, not a pixel more
    const QPoint first(int(std::ceil(area.left() - slack)), int(std::ceil(area.top() - slack)));
    const QPoint last(int(std::floor(area.right() + slack)) - 1, int(std::floor(area.bottom() + slack)) - 1);
    if (last.x() <= first.x() || last.y() <= first.y())
        return;
    const QRect edge(first, QSize(last.x() - first.x(), last.y() - first.y())); // drawn one pixel wider
    p.save();
    p.setWorldTransform(toDevice.inverted() * p.worldTransform()); // device pixels
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 0));
    p.drawRect(edge);
    QPen dots(Qt::black, 0);
    dots.setDashPattern({1, 1});
    p.setPen(dots);
    p.drawRect(edge);
    p.restore();
}

} // namespace tk
