#include "toolkit/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QPainter>
#include <QScreen>
#include <QShortcutEvent>
#include <QIcon>
#include <QPixmap>

namespace tk {

namespace {

// Sees every key press before the focused control, and offers it to the menu of the window
// the control belongs to.
class ShortcutDispatcher : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Shortcut)
            return pressAtOnce(qobject_cast<QAbstractButton *>(watched), static_cast<QShortcutEvent *>(event));
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        // A key press travels up from the focused control to its window when ignored: act once,
        // at the first widget it reaches.
        if (widget != QApplication::focusWidget() && !widget->isWindow())
            return false;
        auto *form = qobject_cast<Form *>(widget->window());
        if (!form || !form->isEnabled())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        return form->dispatchShortcut(key->key(), key->modifiers());
    }

    // A button's access key clicks it at once. Qt would click it 100 ms later: by then another key
    // may have opened a window, or disabled the button, and the late click would still run.
    static bool pressAtOnce(QAbstractButton *button, QShortcutEvent *shortcut)
    {
        if (!button || shortcut->isAmbiguous())
            return false;
        if (button->focusPolicy() != Qt::NoFocus)
            button->setFocus(Qt::ShortcutFocusReason);
        if (button->isEnabled())
            button->click();
        return true;
    }
};

void installDispatcher()
{
    static ShortcutDispatcher *dispatcher = nullptr;
    if (!dispatcher && qApp) {
        dispatcher = new ShortcutDispatcher;
        dispatcher->setParent(qApp);
        qApp->installEventFilter(dispatcher);
    }
}

QFont formFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    return f;
}

// Once, with the first window: the forms' font for what shows before a control is given its own,
// and for the hints.
void prepareApplication()
{
    static bool done = false;
    if (!done && qApp) {
        done = true;
        QApplication::setFont(formFont());
    }
}

} // namespace

Form::Form(const QString &title) : QWidget(nullptr), m_client(new QWidget(this))
{
    installDispatcher();
    prepareApplication();
    setWindowTitle(title);
    setWindowFlags(m_baseFlags);
    m_client->setAutoFillBackground(true);
    setColor(QColor(192, 192, 192));
    setFont(formFont());
    layoutClient();
}

Form::~Form() = default;

void Form::setBorder(Border border)
{
    switch (border) {
    case Border::None:
        m_baseFlags = Qt::Window | Qt::FramelessWindowHint;
        break;
    case Border::Dialog:
        m_baseFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                      | Qt::CustomizeWindowHint;
        break;
    case Border::Single:
        m_baseFlags = Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                      | Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint;
        break;
    }
    setWindowFlags(m_baseFlags | (m_onTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
}

void Form::setStayOnTop(bool onTop)
{
    m_onTop = onTop;
    setWindowFlags(m_baseFlags | (m_onTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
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

void Form::buildMenuBar()
{
    if (m_menuBar)
        return;
    bool anyShown = false;
    for (const auto &item : m_menuRoot.items())
        anyShown = anyShown || item->isVisible();
    if (!anyShown)
        return; // only hidden items: their shortcuts still work
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    m_menuRoot.attach(m_menuBar);
    layoutClient();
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
    setFixedSize(m_client->width(), m_client->height() + top);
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
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
}

int Form::showModal()
{
    if (m_loop)
        return mrNone; // already on screen modally: a window cannot stand twice in the stack
    m_modalResult = mrNone;
    // The window below gets the keyboard back when this one closes, as a desktop does.
    QPointer<QWidget> below = QApplication::activeModalWidget();
    if (!below)
        below = QApplication::activeWindow();
    setWindowModality(Qt::ApplicationModal);
    placeAtFirstShowing();
    show();
    raise();
    activateWindow();
    FormActivate();
    QEventLoop loop;
    m_loop = &loop;
    if (m_modalResult == mrNone)
        loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    if (below && below->isVisible() && below != this)
        below->activateWindow();
    return m_modalResult;
}

void Form::setModalResult(int result)
{
    m_modalResult = result;
    if (result != mrNone && m_loop)
        m_loop->exit(result);
}

void Form::Close()
{
    close();
}

void Form::closeEvent(QCloseEvent *event)
{
    if (m_loop) {
        // The modal display ends; showModal hides the window.
        if (m_modalResult == mrNone)
            setModalResult(mrCancel);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Form::showEvent(QShowEvent *event)
{
    placeAtFirstShowing();
    QWidget::showEvent(event);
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
    QWidget::keyPressEvent(event);
}

bool Form::dispatchShortcut(int key, Qt::KeyboardModifiers modifiers)
{
    MenuItem *item = m_menuRoot.findShortcut(keyOf(key, modifiers));
    if (!item)
        return false;
    item->click();
    return true;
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
    : QWidget(parent), m_canvas(&m_image, [this] { update(); }), m_background(background)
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
