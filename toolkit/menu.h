// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Main menus whose shortcuts the layer dispatches itself: an item's shortcut works while the item
// and all its parents are enabled, whether they are shown or not, and it is taken before the
// focused control sees the key (plain letters and Enter included).
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QKeySequence>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QWidget;

namespace tk {

class MenuItem {
public:
    MenuItem(MenuItem *parent, QString caption, QKeySequence shortcut = {}, std::function<void()> onClick = {});
    ~MenuItem();
    MenuItem(const MenuItem &) = delete;
    MenuItem &operator=(const MenuItem &) = delete;

    // Adds a sub-item (a top-level item when called on the menu's root).
    MenuItem *add(const QString &caption, QKeySequence shortcut = {}, std::function<void()> onClick = {});
    // Adds a submenu whose items put their text in `edit` as if typed, then call `typed`; it is
    // greyed while the box is. Each entry is a caption and its text.
    MenuItem *addFillMenu(const QString &caption, QLineEdit *edit,
                          const std::vector<std::pair<QString, QString>> &entries, std::function<void()> typed);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QKeySequence shortcut() const { return m_shortcut; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    void setGlyph(const QImage &glyph); // bottom-left pixel colour transparent
    bool hasGlyph() const { return !m_glyph.isNull(); }
    // A check mark beside the caption.
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    // An item captioned "-" is a separator line.
    bool isSeparator() const { return m_caption == QLatin1String("-"); }
    // Enabled together with every parent: only then do its click and shortcut act.
    bool isLive() const;
    // Runs the click handler when the item is live.
    void click();
    void setOnClick(std::function<void()> f) { m_onClick = std::move(f); }

    MenuItem *parent() const { return m_parent; }
    const std::vector<std::unique_ptr<MenuItem>> &items() const { return m_items; }
    // The item whose shortcut is `key` and which is live, searched depth first; null if none.
    MenuItem *findShortcut(const QKeySequence &key);

    // Builds the Qt widgets showing this item's visible sub-items.
    void attach(QMenuBar *bar);

private:
    void attachTo(QWidget *container);
    void refresh();

    MenuItem *m_parent;
    QString m_caption;
    QKeySequence m_shortcut;
    std::function<void()> m_onClick;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_checked = false;
    QImage m_glyph;
    std::vector<std::unique_ptr<MenuItem>> m_items;
    QAction *m_action = nullptr;
    QMenu *m_menu = nullptr;
};

// The windows' menus are Qt's own QMenu and QAction, built by each window. What the layer adds:
// - setShortcut(): a key that triggers the item while the item and every menu above it are
//   enabled, whether the item is shown or not, taken before the focused control sees it (plain
//   letters and Enter included) and whether or not its window is active yet: a pupil types on as
//   soon as a window opens. A dropped-down menu shows it with French key names. An item that is
//   never shown is added to its window rather than to a menu;
// - a menu bar shows a glyph and its caption side by side, and a menu of hidden items still drops
//   down (see Form::menuBar());
// - addFillMenu(): a submenu of examples for an entry box.

// Gives `item` the key `key` (see above). Qt's own shortcuts are not used: they wait for the
// window to be active.
void setShortcut(QAction *item, const QKeySequence &key);

// The key setShortcut() gave the item; none when it has none.
QKeySequence shortcutOf(const QAction *item);

// Triggers the first live item of `window` (its own actions and those of its menus) whose key
// is `key`: false when there is none.
bool triggerShortcut(QWidget *window, const QKeySequence &key);

// Enabled together with every menu above it: only then does its shortcut act.
bool isLive(const QAction *item);

// A glyph beside a menu bar item's caption, its bottom-left pixel colour transparent.
void setGlyph(QAction *item, const QImage &glyph);

// A check mark beside the caption, and nothing at all beside an unchecked one.
void setChecked(QAction *item, bool checked);

// Adds to `parent` a submenu whose items put their text in `edit` as if typed, then call `typed`;
// it is greyed while the box is. Each entry is a caption and its text.
QMenu *addFillMenu(QMenu *parent, const QString &caption, QLineEdit *edit,
                   const std::vector<std::pair<QString, QString>> &entries, const std::function<void()> &typed);

// Draws a menu bar's items with their glyph and caption side by side.
void useGlyphAndCaptionStyle(QMenuBar *bar);

// Gives a menu whose items are all hidden a small size, so that it still drops down.
void keepEmptyDropDown(QMenu *menu);

// The shortcut as a menu shows it, keys named in French ("Entrée", "Échap", "Ctrl+N").
QString shortcutText(const QKeySequence &shortcut);

// The key of a key press as a shortcut: Enter of the keypad counts as Return; the keypad flag is dropped.
QKeySequence keyOf(int key, Qt::KeyboardModifiers modifiers);

} // namespace tk
