// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Top-level windows with the display rules the program relies on:
// - open() shows a window application-modal over the window on top and returns at once; what
//   follows its showing is a function connected to finished(int) (open(context, next) connects one
//   for this showing only). No flow of the program waits in a nested event loop;
// - FormActivate() runs once per showing, as the window comes on screen, never again when a window
//   opened over it closes;
// - an OK bit button or done(mrOk) finishes the showing with mrOk; closing the window (its close
//   button, Esc on its cancel button, close()) finishes it with mrCancel; the window below then gets
//   the keyboard back;
// - opening a window already open does nothing; a window hidden while open (a module lending its
//   place to the viewer) stays open, until it is shown again and finished;
// - a centred window is centred at its first showing and keeps its place afterwards; a smaller
//   screen moves it inside, and when the screen grows again it goes back where it stood (to the
//   centre of the screen, if it stood centred), unless it was moved meanwhile;
// - its menu items' keys are taken before the focused control (see menu.h);
// - Enter presses the default button and Esc the cancel button, unless a button has the focus;
// - the main window is the program's one entry in the task bar, asks the window manager for the
//   full-screen state and follows its screen; every other window is a dialog owned by the window
//   it is opened over, so that the desktop keeps them together (minimised, restored and stacked
//   with their owner) and a window placed by the layer stays on its screen.
#include "toolkit/canvas.h"
#include "toolkit/menu.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <optional>

class QMenuBar;
class QScreen;
class QAbstractButton;

namespace tk {

enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };
enum class Border { None, Dialog, Single };

class Surface;

// Where the screen watch sends every window when a screen changes: each window follows its own
// screen's available area, or `area` when one is given (for a screen that cannot really change).
// The windows laid over their owners go last, once their owners have moved.
void followScreens(const QRect &area = {});

// Where a window of frame `frame` goes to stand whole in `area`, its top-left corner first when it
// is larger.
QPoint keptInside(const QRect &frame, const QRect &area);

// The desktop's font, sized in points, which Qt's own dialogs keep (the windows' fonts are sized in
// pixels, as the design gives them).
QFont desktopFont();


class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(const QString &title = {});

    // Window design
    void setBorder(Border border);
    void setStayOnTop(bool onTop);
    void setCentred(bool centred) { m_centred = centred; }
    // The main window: a plain, borderless window covering its screen, whatever size the screen
    // takes while the program runs (the window manager is asked for the full-screen state).
    void setFullScreen(bool fullScreen);
    bool isFullScreen() const { return m_fullScreen; }
    // The screen changed size: the full-screen window covers it again, a placed window stays on it,
    // a window laid over its owner follows it. `area` is the screen's available area.
    void followScreen(const QRect &area);
    void followScreen();
    // A window laid over the window it is shown over (the pause bar): it keeps its place relative
    // to that window when a screen change moves it, and stays whole on its screen.
    void setFollowsOwner(bool follows) { m_followsOwner = follows; }
    // In a window of buttons, a button's access character alone presses it, without Alt, while the
    // focused control takes no typing.
    void setPlainAccessKeys(bool plain) { m_plainAccessKeys = plain; }
    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    // The client area, below the menu bar, where the controls live.
    QWidget *client() const { return m_client; }
    void setClientSize(int width, int height);
    QSize clientSize() const;

    // The window's menu bar, made at the first call, standing above the client area; its menus
    // draw a glyph beside their caption and drop down even when all their items are hidden.
    QMenuBar *menuBar();

    // Modal display. open() shows the window application-modal over the window on top (its owner on
    // the desktop) and returns at once; FormActivate() runs once, as the window comes on screen; the
    // outcome arrives with finished(int). Opening a window already shown does nothing.
    void open() override;
    // open(), then `next(result)` once, when this showing ends, unless `context` is gone by then.
    template <typename Next>
    void open(const QObject *context, Next next)
    {
        if (isOpen())
            return;
        connect(this, &QDialog::finished, context, std::move(next), Qt::SingleShotConnection);
        open();
    }
    // From open() until its showing finishes.
    bool isOpen() const { return m_open && !m_ending; }
    // The window this one was last opened over (its transient parent on the desktop).
    Form *owner() const { return m_owner; }
    // Qt's own ways to end a dialog keep these rules: done() and accept() finish the showing with
    // their result, reject() is closing (Cancel).
    void done(int result) override;
    void reject() override { close(); }

    void setDefaultButton(QAbstractButton *b) { m_defaultButton = b; }
    void setCancelButton(QAbstractButton *b) { m_cancelButton = b; }

    // The window's own canvas: an off-screen picture of the client area, shown behind every control.
    Canvas &canvas();
    Surface *surface();

    void setVisible(bool visible) override;

protected:
    virtual void FormActivate() {}
    virtual void FormShow() {}
    // The client area changed size: a full-screen window lays itself out again for its new screen.
    virtual void FormResize() {}
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void layoutClient();
    int menuBarHeight() const;

private:
    void placeAtFirstShowing();
    void applyFlags();
    void keepOnScreen();
    void keepOnScreen(const QRect &area);
    bool pressAccessKey(const QString &text);
    friend class FormMenuBar;

    QWidget *m_client;
    QMenuBar *m_menuBar = nullptr;
    QColor m_color;
    bool m_open = false;       // from open() until done()
    QPointer<QWidget> m_below; // the window that gets the keyboard back when this one closes
    bool m_activating = false; // FormActivate() is still due for this showing
    bool m_ending = false;     // done() is hiding the window
    bool m_centred = false;
    bool m_placed = false;
    // Where a window placed by the layer stood before a smaller screen moved it only to fit, and
    // where that move put it: while it stays there, a screen large enough brings it back.
    struct MovedToFit {
        QPoint before;
        bool wasCentred = false;
        QPoint at;
    };
    std::optional<MovedToFit> m_movedToFit;
    QPoint m_centredAt; // where the layer last centred it
    QPoint centredOn(const QScreen *screen) const;
    Border m_border = Border::None;
    bool m_onTop = false;
    bool m_fullScreen = false;
    bool m_plainAccessKeys = false;
    bool m_followsOwner = false;
    QPoint m_offsetFromOwner; // taken at each showing
    bool m_laying = false;
    QPointer<Form> m_owner;
    QAbstractButton *m_defaultButton = nullptr;
    QAbstractButton *m_cancelButton = nullptr;
    Surface *m_surface = nullptr;
};

// The picture behind a window's controls: as large as its parent's area, at the back of the z-order,
// it draws the Canvas's image, and controls placed on the same parent stay in front of it. The
// image is made when first drawn on or read, not with the window: most windows are created at
// start-up and drawn on only once the pupil opens them. It holds only what the drawing put on
// screen: a panel in front of it keeps the drawing out of its area, as a child window clips its
// parent's drawing, so hiding the panel later uncovers the background, never a hidden leftover.
class Surface : public QWidget {
    Q_OBJECT
public:
    explicit Surface(QWidget *parent, const QColor &background);
    Canvas &canvas() { return m_canvas; }
    QImage &image();
    void resizeImage(const QSize &size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void makeImage();
    // Gives back the background where a shown panel lies: called after every drawing.
    void clearUnderPanels();

    QSize m_size;
    QImage m_image;
    Canvas m_canvas;
    QColor m_background;
};

} // namespace tk
