// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/form.h"

#include "toolkit/controls.h"
#include "toolkit/focus.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace tk {

namespace {

// Sees every key press before the focused control, and offers it to the menu items of the window
// the control belongs to.
class ShortcutDispatcher : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Shortcut)
            return accessKey(watched, static_cast<QShortcutEvent *>(event));
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        if (auto *menu = qobject_cast<QMenu *>(widget))
            return menuLetter(menu, static_cast<QKeyEvent *>(event));
        // A key press travels up from the focused control to its window when ignored: act once,
        // at the first widget it reaches. The window's own focus is asked, not the application's:
        // a window just opened may not be active yet, and its keys count already.
        QWidget *window = widget->window();
        if (widget != window->focusWidget() && widget != window)
            return false;
        QWidget *modal = QApplication::activeModalWidget();
        if (!window->isEnabled() || (modal && modal != window && !modal->isAncestorOf(window)))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        return triggerShortcut(window, keyOf(key->key(), key->modifiers()));
    }

    static bool accessKey(QObject *owner, QShortcutEvent *shortcut)
    {
        if (shortcut->isAmbiguous())
            return settleAmbiguity(qobject_cast<QWidget *>(owner), shortcut->key());
        if (auto *button = qobject_cast<QAbstractButton *>(owner)) {
            pressAtOnce(button);
            return true;
        }
        return false;
    }

    // In a dropped-down menu, a letter picks the item it underlines. Qt counts disabled items too,
    // and then only moves between them: a disabled item claims no letter.
    static bool menuLetter(QMenu *menu, QKeyEvent *key)
    {
        const QString text = key->text();
        if ((key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) || text.size() != 1
            || !text.at(0).isPrint())
            return false;
        const QChar letter = text.at(0).toUpper();
        QAction *live = nullptr;
        int claimants = 0, lives = 0;
        for (QAction *a : menu->actions()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
            if (!a->isVisible() || a->isSeparator() || mnemonic.isEmpty()
                || QChar(char16_t(mnemonic[0].key())) != letter)
                continue;
            ++claimants;
            if (a->isEnabled()) {
                live = a;
                ++lives;
            }
        }
        if (lives == claimants || lives > 1)
            return false; // Qt's own way
        if (live) {
            menu->setActiveAction(live);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &enter); // chosen as the letter chooses it
        }
        return true;
    }

    // A button's access key clicks it at once. Qt would click it 100 ms later: by then another key
    // may have opened a window, or disabled the button, and the late click would still run.
    static void pressAtOnce(QAbstractButton *button)
    {
        if (button->focusPolicy() != Qt::NoFocus)
            button->setFocus(Qt::ShortcutFocusReason);
        if (button->isEnabled())
            button->click();
    }

    // Qt finds a key ambiguous when a menu bar claims it too, for a menu that may be disabled or
    // hidden: such a menu claims nothing, and the one live claimant takes the key. Between live
    // claimants, Qt's turns stand.
    static bool settleAmbiguity(QWidget *owner, const QKeySequence &key)
    {
        QWidget *window = owner ? owner->window() : nullptr;
        if (!window)
            return false;
        QAbstractButton *button = nullptr;
        QMenuBar *bar = nullptr;
        QAction *menu = nullptr;
        int live = 0;
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == key) {
                button = b;
                ++live;
            }
        for (QMenuBar *m : window->findChildren<QMenuBar *>())
            if (m->isVisible() && m->isEnabled())
                for (QAction *a : m->actions())
                    if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == key) {
                        bar = m;
                        menu = a;
                        ++live;
                    }
        if (live > 1)
            return false;
        if (button)
            pressAtOnce(button);
        else if (menu)
            bar->setActiveAction(menu); // drops its menu down, as its access key does
        return true;
    }
};

QPointer<Form> mainForm;

// The windows that stand together on the desktop, from the bottom: the main window and those shown
// modally over it, each owned by the one it was shown over.
QList<Form *> modalChain()
{
    QList<Form *> shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<Form *>(window); form && form->isOpen() && form->isVisible())
            shown << form;
    Form *top = nullptr; // the one that owns none of the others
    for (Form *form : shown)
        if (std::none_of(shown.begin(), shown.end(), [form](const Form *f) { return f->owner() == form; }))
            top = form;
    QList<Form *> chain;
    for (Form *form = top; form && chain.size() < 64; form = form->owner())
        if (shown.contains(form))
            chain.prepend(form);
    if (mainForm && mainForm->isVisible() && !chain.contains(mainForm.data()))
        chain.prepend(mainForm.data());
    return chain;
}

} // namespace

// Follows the screens' sizes for every window.
static void watchScreens()
{
    const auto watch = [](QScreen *screen) {
        QObject::connect(screen, &QScreen::geometryChanged, qApp, [] { followScreens(); });
        QObject::connect(screen, &QScreen::availableGeometryChanged, qApp, [] { followScreens(); });
    };
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, watch);
}

void followScreens(const QRect &area)
{
    // Owners first, so that the windows laid over them take their new places.
    const auto depth = [](const Form *form) {
        int n = 0;
        for (const Form *o = form->owner(); o && n < 64; o = o->owner())
            ++n;
        return n;
    };
    QList<Form *> forms;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<Form *>(window))
            forms << form;
    std::stable_sort(forms.begin(), forms.end(), [&](const Form *a, const Form *b) { return depth(a) < depth(b); });
    for (Form *form : forms)
        area.isValid() ? form->followScreen(area) : form->followScreen();
}

QPoint keptInside(const QRect &frame, const QRect &area)
{
    return QPoint(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
                  std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
}

// Once, with the first window: the application's style, focus cues, menu shortcuts and screen
// watch, and the forms' font for what shows before a control is given its own, and for the hints.
static void prepareApplication()
{
    static bool done = false;
    if (done || !qApp)
        return;
    done = true;
    // Installed after the dispatcher, the focus cues see every key first (Qt runs the filter
    // installed last first), the keys the dispatcher takes included.
    auto *dispatcher = new ShortcutDispatcher;
    dispatcher->setParent(qApp);
    qApp->installEventFilter(dispatcher);
    installApplicationStyle();
    installFocusCues();
    watchScreens();
    // The default font is sized in points, 11 pixels at the design's 96 dots an inch: Qt's page
    // set-up preview scales the default font by its point size, which a pixel-sized font lacks.
    QFont forms = arial(11);
    forms.setPointSizeF(11 * 72.0 / 96);
    QApplication::setFont(forms);
    // Qt's own dialogs (file, print, page set-up) keep the desktop's font; set after the default
    // font, which clears these.
    const QFont desktop = desktopFont();
    for (const char *dialog : {"QFileDialog", "QPrintDialog", "QPrintPropertiesDialog", "QPageSetupDialog",
                               "QPrintPreviewDialog", "QColorDialog", "QFontDialog", "QInputDialog"})
        QApplication::setFont(desktop, dialog);
}

QFont desktopFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (font.pointSizeF() <= 0)
        font.setPointSize(10);
    return font;
}

Form::Form(const QString &title) : QDialog(nullptr), m_client(new QWidget(this))
{
    prepareApplication();
    setWindowTitle(title);
    applyFlags();
    m_client->setAutoFillBackground(true);
    setColor(QColor(192, 192, 192));
    setFont(arial(11)); // the forms' font
    layoutClient();
}

void Form::setBorder(Border border)
{
    m_border = border;
    applyFlags();
}

void Form::setStayOnTop(bool onTop)
{
    m_onTop = onTop;
    applyFlags();
}

// Every window but the main one is a dialog: the desktop gives it no task-bar entry of its own,
// no minimise or maximise button, and keeps it with the window that shows it (its transient parent).
void Form::applyFlags()
{
    Qt::WindowFlags flags = m_fullScreen ? Qt::Window : Qt::Dialog;
    switch (m_border) {
    case Border::None:
        flags |= Qt::FramelessWindowHint;
        break;
    case Border::Dialog:
        flags |= Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                 | Qt::CustomizeWindowHint;
        break;
    case Border::Single:
        flags |= Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                 | Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint;
        break;
    }
    if (m_onTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
}

void Form::setFullScreen(bool fullScreen)
{
    m_fullScreen = fullScreen;
    if (fullScreen)
        mainForm = this;
    else if (mainForm == this)
        mainForm = nullptr;
    applyFlags();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layoutClient();
}

void Form::setColor(const QColor &color)
{
    m_color = color;
    QPalette pal = m_client->palette();
    pal.setColor(QPalette::Window, color);
    m_client->setPalette(pal);
}

void Form::setClientSize(int width, int height)
{
    m_client->resize(width, height);
    layoutClient();
}

QSize Form::clientSize() const
{
    return m_client->size();
}

// A form's menu bar: the form lays its client area out again as items come and go, once the bar
// has measured them.
class FormMenuBar : public QMenuBar {
public:
    explicit FormMenuBar(Form *form) : QMenuBar(form), m_form(form)
    {
        setNativeMenuBar(false);
        useGlyphAndCaptionStyle(this);
    }

protected:
    void actionEvent(QActionEvent *event) override
    {
        QMenuBar::actionEvent(event);
        if (event->type() == QEvent::ActionAdded)
            if (QMenu *menu = event->action()->menu()) {
                keepEmptyDropDown(menu);
                menu->installEventFilter(this);
            }
        // A new caption or glyph may change the bar's height.
        if (event->type() != QEvent::ActionChanged || sizeHint().height() != height())
            m_form->layoutClient();
    }

    // Escape closing a menu the mouse opened leaves Qt's menu bar holding the keyboard, with no
    // item highlighted: the next letters would open menus and Enter a window. The keyboard goes
    // back to the control that had it. A menu opened from the keyboard (Alt and a letter) keeps
    // Qt's way, back to its title in the bar.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt's bar watches other objects too (the window, for the Alt key): only its menus count here.
        auto *deroulant = qobject_cast<QMenu *>(watched);
        if (deroulant && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
            && !hasFocus()) {
            QPointer<QMenu> menu = deroulant;
            // Qt does not always know it by then: the control is taken while the menu is still up.
            QPointer<QWidget> control = window()->focusWidget();
            QTimer::singleShot(0, this, [this, menu, control] {
                if (!hasFocus() || (menu && menu->isVisible()))
                    return;
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(this, &escape); // Qt's own way out of the bar's keyboard mode
                if (control && control != this && control->isVisible() && control->isEnabled())
                    control->setFocus(Qt::PopupFocusReason);
            });
        }
        return QMenuBar::eventFilter(watched, event);
    }

private:
    Form *m_form;
};

QMenuBar *Form::menuBar()
{
    if (!m_menuBar) {
        m_menuBar = new FormMenuBar(this);
        m_menuBar->show();
    }
    return m_menuBar;
}

void Form::setVisible(bool visible)
{
    if (visible) {
        // Asked of the window manager, which then sizes the window to its screen and keeps it there.
        if (m_fullScreen && !(windowState() & Qt::WindowFullScreen))
            setWindowState(windowState() | Qt::WindowFullScreen);
        // Enter follows the layer's rule (keyPressEvent): no button becomes the default, nor is
        // drawn as one, because it lies in a dialog.
        for (QPushButton *button : findChildren<QPushButton *>())
            button->setAutoDefault(false);
    } else if (m_open && !m_ending) {
        // Hidden during its modal display (a module lending its place to the viewer): the display
        // goes on, where QDialog would end it.
        QWidget::setVisible(false);
        return;
    }
    QDialog::setVisible(visible);
    if (visible && m_open && m_activating) {
        // Once per showing, when the window is on screen.
        m_activating = false;
        raise();
        activateWindow();
        FormActivate();
    }
}

int Form::menuBarHeight() const
{
    return m_menuBar ? m_menuBar->sizeHint().height() : 0;
}

void Form::layoutClient()
{
    const int top = menuBarHeight();
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, m_client->width(), top);
    m_client->move(0, top);
    const QSize whole(m_client->width(), m_client->height() + top);
    if (m_fullScreen) {
        const QScopedValueRollback guard(m_laying, true);
        resize(whole); // its screen may give it another size
    } else {
        setFixedSize(whole);
    }
    if (m_surface) {
        m_surface->setGeometry(0, 0, m_client->width(), m_client->height());
        m_surface->resizeImage(m_client->size());
    }
}

void Form::placeAtFirstShowing()
{
    if (m_placed)
        return;
    m_placed = true;
    if (!m_centred)
        return;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        m_centredAt = centredOn(screen);
        move(m_centredAt);
    }
}

QPoint Form::centredOn(const QScreen *screen) const
{
    const QRect s = screen->geometry();
    return QPoint(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
}

// A window placed by the layer keeps its place while that place is on its screen; a smaller screen
// (a projector plugged in) brings it back inside, its title bar first when it is larger.
void Form::keepOnScreen()
{
    if (const QScreen *s = screen())
        keepOnScreen(s->availableGeometry());
}

void Form::keepOnScreen(const QRect &area)
{
    if (!m_centred || m_fullScreen)
        return;
    const QRect frame = frameGeometry();
    if (m_movedToFit && m_movedToFit->at == frame.topLeft()) {
        // Moved only to fit a smaller screen: back where it stood, as near as this screen allows.
        const QScreen *s = screen();
        const QPoint wanted = m_movedToFit->wasCentred && s ? centredOn(s) : m_movedToFit->before;
        const QPoint inside = keptInside(QRect(wanted, frame.size()), area);
        if (inside == wanted) {
            m_movedToFit.reset();
            if (wanted == (s ? centredOn(s) : QPoint()))
                m_centredAt = wanted;
        } else {
            m_movedToFit->at = inside;
        }
        if (inside != frame.topLeft())
            move(inside);
        return;
    }
    m_movedToFit.reset(); // moved since by the pupil: its place is the pupil's
    const QPoint inside = keptInside(frame, area);
    if (inside != frame.topLeft()) {
        m_movedToFit = MovedToFit{frame.topLeft(), frame.topLeft() == m_centredAt, inside};
        move(inside);
    }
}

void Form::followScreen()
{
    if (const QScreen *s = screen())
        followScreen(s->availableGeometry());
}

void Form::followScreen(const QRect &area)
{
    if (m_fullScreen) {
        QScreen *s = screen();
        if (s && geometry() != s->geometry())
            setGeometry(s->geometry()); // a window manager does this itself for a full-screen window
    } else if (isVisible()) {
        if (m_followsOwner && m_owner && m_owner->isVisible()) {
            // Laid over its owner as it was shown, and whole on the screen.
            const QRect frame(m_owner->pos() + m_offsetFromOwner, frameGeometry().size());
            move(keptInside(frame, area));
        } else {
            keepOnScreen(area);
        }
    }
}

void Form::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!m_fullScreen || m_laying)
        return;
    const int top = menuBarHeight();
    const QSize client(width(), std::max(0, height() - top));
    if (client == m_client->size())
        return;
    m_client->resize(client);
    layoutClient();
    FormResize();
}

void Form::open()
{
    if (isOpen())
        return;
    setResult(mrNone);
    // The window below gets the keyboard back when this one closes, as a desktop does.
    m_below = QApplication::activeModalWidget();
    if (!m_below)
        m_below = QApplication::activeWindow();
    // Owned by the window it is shown over: the topmost one on screen (a module that hid itself to
    // show the viewer lends it its own owner).
    const QList<Form *> chain = modalChain();
    m_owner = chain.isEmpty() || chain.last() == this ? nullptr : chain.last();
    create();
    windowHandle()->setTransientParent(m_owner ? m_owner->windowHandle() : nullptr);
    // Opened by a timer while its owners lie minimised (the exercise's explanation after its
    // pause): they come back first, so that it is never alone on the desktop.
    for (Form *form : chain)
        if (form->isMinimized())
            form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    placeAtFirstShowing();
    m_open = m_activating = true;
    setWindowModality(Qt::ApplicationModal);
    show();
}

void Form::done(int result)
{
    if (m_open && !m_ending) {
        // Hidden, and the keyboard given back, before finished(): what follows may open another window.
        m_open = m_activating = false;
        {
            const QScopedValueRollback guard(m_ending, true);
            hide();
        }
        if (m_below && m_below->isVisible() && m_below != this)
            m_below->activateWindow();
    }
    QDialog::done(result);
}

void Form::closeEvent(QCloseEvent *event)
{
    if (m_open && !m_ending) {
        event->ignore();
        done(mrCancel);
        return;
    }
    QWidget::closeEvent(event); // QDialog's would reject: a window shown plainly just hides
}

void Form::showEvent(QShowEvent *event)
{
    placeAtFirstShowing();
    if (m_followsOwner && m_owner)
        m_offsetFromOwner = pos() - m_owner->pos();
    keepOnScreen();
    QWidget::showEvent(event); // placed by the layer: QDialog's would centre it over its parent
    FormShow();
}

void Form::keyPressEvent(QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    auto usable = [](QAbstractButton *b) { return b && b->isVisible() && b->isEnabled(); };
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        auto *focused = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        QAbstractButton *target = focused && focused->window() == this ? focused : m_defaultButton;
        if (usable(target)) {
            target->click();
            return;
        }
    }
    if (plain && event->key() == Qt::Key_Escape && usable(m_cancelButton)) {
        m_cancelButton->click();
        return;
    }
    // Shift included: digits are shifted on French keyboards.
    const bool typed = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (m_plainAccessKeys && typed && event->text().size() == 1 && event->text().at(0).isPrint()
        && pressAccessKey(event->text()))
        return;
    QWidget::keyPressEvent(event); // QDialog's would take Esc and Enter for its own buttons
}

// The key reaches the window only when the focused control did not take it (an entry box takes
// every printable key), so here it can only be meant for a button.
bool Form::pressAccessKey(const QString &text)
{
    const QKeySequence key = QKeySequence::mnemonic(u'&' + text);
    if (key.isEmpty())
        return false;
    for (QAbstractButton *button : m_client->findChildren<QAbstractButton *>())
        if (button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()) == key) {
            ShortcutDispatcher::pressAtOnce(button);
            return true;
        }
    return false;
}

Surface *Form::surface()
{
    if (!m_surface) {
        m_surface = new Surface(m_client, m_color);
        m_surface->setGeometry(0, 0, m_client->width(), m_client->height());
        m_surface->resizeImage(m_client->size());
        m_surface->lower();
        m_surface->show();
    }
    return m_surface;
}

Canvas &Form::canvas()
{
    return surface()->canvas();
}

Surface::Surface(QWidget *parent, const QColor &background)
    : QWidget(parent), m_canvas(&m_image,
                                [this] {
                                    clearUnderPanels();
                                    update();
                                }),
      m_background(background)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_canvas.setFont(parent->font());
    m_canvas.setPrepare([this] { makeImage(); });
}

QImage &Surface::image()
{
    makeImage();
    return m_image;
}

void Surface::resizeImage(const QSize &size)
{
    m_size = size;
    if (m_image.isNull())
        return; // made when first drawn on or read
    const qreal ratio = devicePixelRatioF();
    if (m_image.size() == size * ratio)
        return;
    QImage next(size * ratio, QImage::Format_RGB32);
    next.setDevicePixelRatio(ratio);
    next.fill(m_background);
    QPainter p(&next);
    p.drawImage(QPoint(0, 0), m_image);
    p.end();
    m_image = next;
}

void Surface::makeImage()
{
    if (!m_image.isNull() || m_size.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    m_image = QImage(m_size * ratio, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(m_background);
}

void Surface::clearUnderPanels()
{
    if (m_image.isNull() || !parentWidget())
        return;
    QPainter p;
    for (QObject *child : parentWidget()->children()) {
        auto *panel = qobject_cast<Panel *>(child);
        if (!panel || panel->isHidden())
            continue;
        if (!p.isActive())
            p.begin(&m_image);
        p.fillRect(panel->geometry(), m_background);
    }
}

void Surface::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // Nothing drawn yet: the picture would be its background colour alone.
    if (m_image.isNull())
        p.fillRect(event->rect(), m_background);
    else
        p.drawImage(QPoint(0, 0), m_image);
}

} // namespace tk
