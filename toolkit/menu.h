// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QAction>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
class QWidget;

namespace tk {

// The windows' menus are Qt's own QMenu and QAction, built by each window. What the layer adds:
// - setShortcut(): a key that triggers the item while the item and every menu above it are
//   enabled, whether the item is shown or not, taken before the focused control sees it (plain
//   letters and Enter included) and whether or not its window is active yet: a pupil types on as
//   soon as a window opens. A dropped-down menu shows it with French key names. An item that is
//   never shown is added to its window rather than to a menu (Qt disables a hidden action);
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
