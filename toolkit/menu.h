// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Main menus whose shortcuts the layer dispatches itself: an item's shortcut works while the item
// and all its parents are enabled, whether they are shown or not, and it is taken before the
// focused control sees the key (plain letters and Enter included).
#include <QImage>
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

// The shortcut as a menu shows it, keys named in French ("Entrée", "Échap", "Ctrl+N").
QString shortcutText(const QKeySequence &shortcut);

// The key of a key press as a shortcut: Enter of the keypad counts as Return; the keypad flag is dropped.
QKeySequence keyOf(int key, Qt::KeyboardModifiers modifiers);

} // namespace tk
