// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The controls the windows are made of, each with the behaviour the program relies on.
#include "toolkit/canvas.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

class QHelpEvent;
class QTabBar;

namespace tk {

QFont arial(int pixelSize, bool bold = false, bool italic = false);
// The dialog font "MS Sans Serif", falling back to the machine's sans-serif face where it is missing.
QFont msSansSerif(int pixelSize);

// Answers a tool-tip request over `w` (a QHelpEvent) with `text` at the mouse, or hides any tip
// where `text` is empty: for hints that depend on where the mouse stands in a drawing.
void showTipAt(const QHelpEvent *help, QWidget *w, const QString &text);

// A label: plain text (lines separated by '\n'), its own font and colour, transparent unless given
// a background colour; word-wrapped or on one line; clicks reach `onClick`.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget *parent, const QString &caption = {});
    void setCaption(const QString &caption); // a new caption is announced to screen readers
    QString caption() const { return text(); }
    void setTextColor(const QColor &c);
    void setBackground(const QColor &c); // opaque label on this colour
    // Widens the label to its caption, keeping its height.
    void widenToCaption();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

enum class Bevel { None, Raised, Lowered };

// A panel: a child window in front of anything drawn on its parent, on its own colour, with a
// bevelled edge (its frame shadow and line width) and an optional caption centred on it.
class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget *parent);
    void setBevelOuter(Bevel b);
    void setColor(const QColor &c);
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    void setCaptionColor(const QColor &c) { m_captionColor = c; update(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QColor m_captionColor{Qt::black};
    QString m_caption;
};

// A bevel drawn on its parent: a box (QFrame::Box, one edge, light and shadow on opposite sides)
// or an etched groove (QFrame::StyledPanel, lowered) or ridge (raised); mouse clicks go through it.
enum class BevelShape { Box, Frame };
class BevelBox : public QFrame {
    Q_OBJECT
public:
    BevelBox(QWidget *parent, Bevel style, BevelShape shape = BevelShape::Box);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Draws a 3-D edge (raised or lowered) of the given width inside `r`. Edges are whole logical
// pixels at any pixel ratio.
void drawBevel(QPainter &p, QRect r, Bevel style, int width);
// Draws an etched frame inside `r`: two one-pixel rectangles, shadow and light, one pixel apart.
void drawEtchedFrame(QPainter &p, QRect r, Bevel style);

// A speed button: a tool button with its caption beside a glyph of two images side by side
// (normal, then greyed for the disabled state; the bottom-left pixel's colour is transparent).
// It takes no keyboard focus unless given it.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    SpeedButton(QWidget *parent, const QString &caption = {});
    void setGlyph(const QImage &twoImages);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A group of checkable buttons of which at most one is down and which may all be up (an
// exclusive QButtonGroup always keeps one down). A button goes down before its `clicked`.
class AllUpButtonGroup : public QButtonGroup {
    Q_OBJECT
public:
    explicit AllUpButtonGroup(QObject *parent);
};

enum class BitKind { Custom, OK, Cancel, Help };

// A push button with a glyph 2 pixels from its left edge and the caption centred in the rest.
// An OK or Cancel button sets its window's modal result when clicked.
class BitButton : public QPushButton {
    Q_OBJECT
public:
    BitButton(QWidget *parent, BitKind kind, const QString &caption);
    void setGlyph(const QImage &twoImages);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BitKind m_kind;
    QImage m_normal, m_greyed;
};

// An edit box that can convert to upper case as the pupil types or pastes (letter by letter, one
// character for one), holds at most maxLength characters on one line (a paste is taken up to its
// first line break), and reports key releases with their key code (auto-repeats left out). It is a
// box for letters: invisible format characters never get in, and a tab becomes a space.
class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget *parent);
    void setUpperCase(bool upper);
    // Puts a pasted text in at the cursor, in place of the selection, as much of it as the box can
    // take (see cleanPaste), then tells with `pasted` what was left out. Every paste comes here:
    // Ctrl+V or Shift+Insert, the box's own menu, a drop from elsewhere, the mouse's middle button.
    virtual void pasteText(const QString &text);
    // From a paste made with the keyboard until the next key press or change of the text: the key
    // releases that follow are those of the paste's own keys, not typing.
    bool releasingPasteKeys() const { return m_pasteKeys; }

signals:
    void keyReleased(int key);
    // After a paste: where and why it was cut, in French; empty when the box took all of it.
    void pasted(const QString &remark);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void convert();
    void keepDisabledTextReadable();
    bool m_upper = false;
    bool m_pasteKeys = false;
};

// An image control: a picture shown at the top left (or stretched to the control), optionally with
// its bottom-left pixel colour transparent, auto-sizing to the picture, and a canvas that draws on it.
class Image : public QWidget {
    Q_OBJECT
public:
    explicit Image(QWidget *parent);
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    void clearPicture();
    // A picture kept as the function that draws it, called at each paint for the area to paint,
    // in place of its pixels: for a screen-sized picture of a few hundred lines, whose pixels
    // would weigh as much as the window.
    using Drawing = std::function<void(QPainter &, const QRect &area)>;
    void setDrawing(Drawing drawing);
    void setAutoSize(bool autoSize) { m_autoSize = autoSize; }
    void setTransparent(bool transparent);
    void setStretch(bool stretch) { m_stretch = stretch; update(); }
    // Drawing on the picture; makes a picture of the control's size first if there is none.
    Canvas &canvas();

signals:
    // Mouse events in the control's coordinates; while nothing is connected, the event goes on to
    // the parent.
    void mousePressed(Qt::MouseButton button, int x, int y);
    void mouseReleased(Qt::MouseButton button, int x, int y);
    void mouseMoved(Qt::MouseButtons buttons, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void pictureChanged();
    QImage m_picture;
    QImage m_shown;
    Drawing m_drawing;
    Canvas m_canvas;
    bool m_autoSize = false;
    bool m_transparent = false;
    bool m_stretch = false;
};

// An ellipse shape: filled with the brush colour, rimmed by the pen; mouse clicks go through it.
class Shape : public QWidget {
    Q_OBJECT
public:
    Shape(QWidget *parent, const QColor &brush, const QColor &pen, int penWidth);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brush, m_pen;
    int m_penWidth;
};

// An invisible shape that only reacts: a cursor, a hint, and `pressed` for any mouse button.
// Given a focus policy, it takes the keyboard focus (framed once the keyboard is used) and Space or
// Enter presses it like a left click at its centre.
class HotSpot : public QWidget {
    Q_OBJECT
public:
    explicit HotSpot(QWidget *parent);

signals:
    void pressed(Qt::MouseButton button, int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// A tabbed notebook: one row of tabs, pages whose area starts 4 pixels from the left and 24 from the top.
// Ctrl+Tab and Ctrl+PageDown show the next page, Ctrl+Shift+Tab and Ctrl+PageUp the previous one,
// both wrapping round.
class Notebook : public QWidget {
    Q_OBJECT
public:
    explicit Notebook(QWidget *parent);
    QWidget *addPage(const QString &caption);
    QWidget *page(int index) const;
    int pageCount() const { return int(m_pages.size()); }
    int pageIndex() const { return m_index; }
    void setPageIndex(int index);
    QTabBar *tabBar() const { return m_tabs; }
    static constexpr int PageLeft = 4, PageTop = 24;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static QWidget *firstTabStop(QWidget *page);
    QTabBar *m_tabs;
    std::vector<QWidget *> m_pages;
    int m_index = -1;
};

} // namespace tk
