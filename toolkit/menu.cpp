// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/menu.h"

#include "toolkit/canvas.h"
#include "toolkit/focus.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace tk {

namespace {
// A menu bar item with a glyph shows the glyph and then its caption, as the windows' design has it
// (Qt's own styles draw the icon alone).
class GlyphAndCaptionStyle : public QProxyStyle {
public:
    static constexpr int Gap = 4;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            type == CT_MenuBarItem && item && !item->icon.isNull() && !item->text.isEmpty()) {
            const QString plain = QString(item->text).remove(QLatin1Char('&'));
            s.rwidth() += Gap + item->fontMetrics.horizontalAdvance(plain);
            s.rheight() = std::max(s.height(), item->fontMetrics.height() + 8);
        }
        return s;
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element != CE_MenuBarItem || !item || item->icon.isNull() || item->text.isEmpty())
            return QProxyStyle::drawControl(element, option, painter, widget);
        QStyleOptionMenuItem bare = *item;
        bare.icon = QIcon();
        bare.text.clear();
        QProxyStyle::drawControl(element, &bare, painter, widget); // the item's background
        const bool enabled = item->state & State_Enabled;
        const QPixmap glyph = item->icon.pixmap(QSize(16, 16), enabled ? QIcon::Normal : QIcon::Disabled);
        const QRect r = item->rect;
        const int left = r.left() + (r.width() - 16 - Gap - item->fontMetrics.horizontalAdvance(
                                                                     QString(item->text).remove(QLatin1Char('&'))))
                                        / 2;
        painter->drawPixmap(left, r.top() + (r.height() - 16) / 2, glyph);
        drawItemText(painter, QRect(left + 16 + Gap, r.top(), r.right() - left - 16 - Gap, r.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, item->palette, enabled, item->text,
                     QPalette::ButtonText);
    }
};

} // namespace

MenuItem::MenuItem(MenuItem *parent, QString caption, QKeySequence shortcut, std::function<void()> onClick)
    : m_parent(parent), m_caption(std::move(caption)), m_shortcut(std::move(shortcut)), m_onClick(std::move(onClick))
{
}

MenuItem::~MenuItem()
{
    m_items.clear();
    delete m_menu; // owns the actions of its sub-items
}

MenuItem *MenuItem::add(const QString &caption, QKeySequence shortcut, std::function<void()> onClick)
{
    m_items.push_back(std::make_unique<MenuItem>(this, caption, std::move(shortcut), std::move(onClick)));
    return m_items.back().get();
}

namespace {
// Tells `changed` each time an entry box is enabled or disabled.
class EnabledFollower : public QObject {
public:
    EnabledFollower(QWidget *watched, std::function<void(bool)> changed) : QObject(watched), m_changed(std::move(changed))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            m_changed(static_cast<QWidget *>(watched)->isEnabled());
        return false;
    }

private:
    std::function<void(bool)> m_changed;
};

// Keeps a menu item's enabled state with an entry box's.
class FollowEnabled : public QObject {
public:
    FollowEnabled(QLineEdit *edit, MenuItem *item) : QObject(edit), m_item(item)
    {
        edit->installEventFilter(this);
        m_item->setEnabled(edit->isEnabled());
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            m_item->setEnabled(static_cast<QWidget *>(watched)->isEnabled());
        return false;
    }

private:
    MenuItem *m_item;
};
} // namespace

MenuItem *MenuItem::addFillMenu(const QString &caption, QLineEdit *edit,
                                const std::vector<std::pair<QString, QString>> &entries, std::function<void()> typed)
{
    MenuItem *submenu = add(caption);
    for (const auto &[name, text] : entries)
        submenu->add(name, {}, [edit, text, typed] {
            if (!edit->isEnabled())
                return;
            edit->setFocus();
            edit->setText(text);
            typed();
        });
    new FollowEnabled(edit, submenu);
    return submenu;
}

void MenuItem::setCaption(const QString &caption)
{
    m_caption = caption;
    refresh();
}

void MenuItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    refresh();
}

void MenuItem::setVisible(bool visible)
{
    m_visible = visible;
    refresh();
}

void MenuItem::setGlyph(const QImage &glyph)
{
    m_glyph = withBottomLeftTransparent(glyph);
    refresh();
}

void MenuItem::setChecked(bool checked)
{
    m_checked = checked;
    refresh();
}

bool MenuItem::isLive() const
{
    for (const MenuItem *i = this; i; i = i->m_parent)
        if (!i->m_enabled)
            return false;
    return true;
}

void MenuItem::click()
{
    if (isLive() && m_onClick)
        m_onClick();
}

MenuItem *MenuItem::findShortcut(const QKeySequence &key)
{
    if (!m_enabled)
        return nullptr;
    for (auto &item : m_items) {
        if (!item->m_enabled)
            continue;
        if (!item->m_shortcut.isEmpty() && item->m_shortcut == key)
            return item.get();
        if (MenuItem *found = item->findShortcut(key))
            return found;
    }
    return nullptr;
}

void MenuItem::attach(QMenuBar *bar)
{
    static GlyphAndCaptionStyle *style = nullptr; // shared by every menu bar, released with the application
    if (!style) {
        style = new GlyphAndCaptionStyle;
        style->setParent(qApp);
    }
    bar->setStyle(style);
    attachTo(bar);
}

void MenuItem::attachTo(QWidget *container)
{
    for (auto &item : m_items) {
        if (!item->m_items.empty()) {
            item->m_menu = new QMenu(container);
            item->m_action = item->m_menu->menuAction();
            item->attachTo(item->m_menu);
        } else {
            item->m_action = new QAction(container);
            item->m_action->setSeparator(item->isSeparator());
            MenuItem *self = item.get();
            QObject::connect(item->m_action, &QAction::triggered, item->m_action, [self] { self->click(); });
        }
        container->addAction(item->m_action);
        item->refresh();
    }
}

// The shortcut as the menu shows it, with the keys named in French.
QString shortcutText(const QKeySequence &shortcut)
{
    static const std::pair<const char *, const char *> french[] = {
        {"Return", "Entrée"}, {"Enter", "Entrée"}, {"Space", "Espace"}, {"Esc", "Échap"},
        {"Del", "Suppr"},     {"Ins", "Inser"},    {"Shift", "Maj"},    {"Backspace", "Retour arrière"},
    };
    QStringList keys = shortcut.toString(QKeySequence::PortableText).split(QLatin1Char('+'));
    for (QString &key : keys)
        for (const auto &[english, name] : french)
            if (key == QLatin1String(english))
                key = QString::fromUtf8(name);
    return keys.join(QLatin1Char('+'));
}

namespace {
// A menu whose items are all hidden still drops down, empty, as menus do on the desktop the windows
// were designed for; Qt would give it no size, and a window of no size is never shown.
void sizeEmptyDropDown(QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    const bool empty = std::none_of(actions.begin(), actions.end(), [](const QAction *a) { return a->isVisible(); });
    const QStyle *style = menu->style();
    const int edge = style->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, menu) +
                     style->pixelMetric(QStyle::PM_MenuVMargin, nullptr, menu);
    menu->setMinimumSize(empty ? QSize(std::max(32, 4 * edge), std::max(6, 2 * edge + 2)) : QSize(0, 0));
}
} // namespace

void MenuItem::refresh()
{
    if (!m_action)
        return;
    QString text = m_caption;
    // The shortcut is shown beside the caption; the layer, not Qt, acts on it.
    if (!m_shortcut.isEmpty() && m_parent && m_parent->m_parent)
        text += QLatin1Char('\t') + shortcutText(m_shortcut);
    if (m_menu)
        m_menu->setTitle(text);
    else if (!isSeparator()) // a separator is a bare line: the style would write its text beside it
        m_action->setText(text);
    m_action->setEnabled(m_enabled);
    m_action->setVisible(m_visible);
    m_action->setCheckable(m_checked);
    m_action->setChecked(m_checked);
    if (!m_glyph.isNull())
        m_action->setIcon(QIcon(QPixmap::fromImage(m_glyph)));
    if (m_menu)
        sizeEmptyDropDown(m_menu);
    if (m_parent && m_parent->m_menu)
        sizeEmptyDropDown(m_parent->m_menu);
}

QKeySequence keyOf(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}


// ---- Qt's menus

namespace {

const char ShortcutProperty[] = "genolysShortcut";

// The menu `action` is an item of, shown in it or not; none for an item of a menu bar (whose
// overflow menu may hold it too) or of no menu.
QMenu *menuOf(const QAction *action)
{
    const QObjectList in = action->associatedObjects();
    if (std::any_of(in.begin(), in.end(), [](const QObject *o) { return qobject_cast<const QMenuBar *>(o); }))
        return nullptr;
    for (QObject *o : in)
        if (auto *menu = qobject_cast<QMenu *>(o))
            return menu;
    return nullptr;
}

} // namespace

void setShortcut(QAction *item, const QKeySequence &key)
{
    item->setProperty(ShortcutProperty, key);
    if (menuOf(item)) // shown beside the caption; the layer, not Qt, acts on it
        item->setText(item->text() + QLatin1Char('\t') + shortcutText(key));
}

QKeySequence shortcutOf(const QAction *item)
{
    return item->property(ShortcutProperty).value<QKeySequence>();
}

bool triggerShortcut(QWidget *window, const QKeySequence &key)
{
    for (QAction *item : window->findChildren<QAction *>())
        if (shortcutOf(item) == key && isLive(item)) {
            item->trigger();
            return true;
        }
    return false;
}

bool isLive(const QAction *item)
{
    for (const QAction *a = item; a;) {
        if (!a->isEnabled())
            return false;
        const QMenu *menu = menuOf(a);
        if (menu && !menu->isEnabled())
            return false;
        a = menu ? menu->menuAction() : nullptr;
    }
    return true;
}

void setGlyph(QAction *item, const QImage &glyph)
{
    item->setIcon(QIcon(QPixmap::fromImage(withBottomLeftTransparent(glyph))));
}

void setChecked(QAction *item, bool checked)
{
    item->setCheckable(checked);
    item->setChecked(checked);
}

namespace {
// Keeps a menu's size rule as its items change.
class EmptyDropDown : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionChanged
            || event->type() == QEvent::ActionRemoved)
            sizeEmptyDropDown(static_cast<QMenu *>(watched));
        return false;
    }
};
} // namespace

void keepEmptyDropDown(QMenu *menu)
{
    if (menu->property("genolysKeepsSize").toBool())
        return;
    menu->setProperty("genolysKeepsSize", true);
    menu->installEventFilter(new EmptyDropDown(menu));
    sizeEmptyDropDown(menu);
}

QMenu *addFillMenu(QMenu *parent, const QString &caption, QLineEdit *edit,
                   const std::vector<std::pair<QString, QString>> &entries, const std::function<void()> &typed)
{
    QMenu *submenu = parent->addMenu(caption);
    for (const auto &[name, text] : entries)
        QObject::connect(submenu->addAction(name), &QAction::triggered, edit, [edit, text, typed] {
            if (!edit->isEnabled())
                return;
            edit->setFocus();
            edit->setText(text);
            typed();
        });
    // Greyed while the box is.
    submenu->setEnabled(edit->isEnabled());
    auto *follower = new EnabledFollower(edit, [submenu](bool enabled) { submenu->setEnabled(enabled); });
    QObject::connect(submenu, &QObject::destroyed, follower, &QObject::deleteLater);
    return submenu;
}

void useGlyphAndCaptionStyle(QMenuBar *bar)
{
    static GlyphAndCaptionStyle *style = nullptr; // shared by every menu bar, released with the application
    if (!style) {
        style = new GlyphAndCaptionStyle;
        style->setParent(qApp);
    }
    bar->setStyle(style);
}

} // namespace tk
