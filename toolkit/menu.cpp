// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/menu.h"

#include "toolkit/canvas.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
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

QKeySequence keyOf(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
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

namespace {
// Keeps a menu enabled as an entry box is.
class FollowsEnabled : public QObject {
public:
    FollowsEnabled(QLineEdit *box, QMenu *menu) : QObject(menu), m_menu(menu)
    {
        box->installEventFilter(this);
        menu->setEnabled(box->isEnabled());
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            m_menu->setEnabled(static_cast<QWidget *>(watched)->isEnabled());
        return false;
    }

private:
    QMenu *m_menu; // its parent
};
} // namespace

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
    new FollowsEnabled(edit, submenu); // greyed while the box is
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
