// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The keyboard focus is shown once the keyboard is used, and not for a pupil who only uses the
// mouse: a key press (not a lone modifier) shows it, a mouse click hides it again. The state is
// Qt's own per window (Qt::WA_KeyboardFocusChange, which Tab sets too, and which styles read as
// QStyle::State_KeyboardFocusChange); a window shown takes the state of the last input.
class QPainter;
class QRect;
class QWidget;

namespace tk {

// Once, application-wide; the forms call them, the style first.
void installApplicationStyle();
void installFocusCues();

// Draws the focus frame in `r` of a control that has the focus, through its style, so only once
// the keyboard is used.
void drawFocusFrame(QPainter &p, const QWidget *control, const QRect &r);

// The frame itself: black dots on white, seen on any colour.
void paintFocusFrame(QPainter &p, const QRect &r);

} // namespace tk
