// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Choosing menu items as the pupil does.
#include "toolkit/menu.h"

#include <QAction>

namespace testing {

// Chooses `item` as a pupil can: a disabled menu does not drop down, so only while the item and
// every menu above it are enabled.
inline void choose(QAction *item)
{
    if (tk::isLive(item))
        item->trigger();
}

} // namespace testing
