// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What screen readers see of the toolkit's controls. Qt describes its own widgets; this adds the
// toolkit's: a panel is read by its caption (unless named), an image is a picture, a hot spot is a
// button that can be pressed. Captions that change are announced as name changes.
#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace tk {

// Tells assistive technology that the text a control is read by has changed (`sent`: Qt has already
// sent the event itself, only the listener is told).
void announceNameChange(QObject *control, bool sent = false);

// Every announcement also reaches this listener, when one is set: a way to follow what a screen
// reader is told where none runs (the test suite).
void setAnnouncementListener(std::function<void(QObject *control)> listener);

// Makes the toolkit's controls known to the accessibility layer; called by their constructors.
void installAccessibleInterfaces();

} // namespace tk
