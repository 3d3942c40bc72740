// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Opening the exercise from the main menu, for the exercise's tests.
#include "pairing/ucompl.h"
#include "shell/Noir.h"

#include <QTimer>
#include <functional>

namespace testing {
// Runs `scenario` inside the exercise's modal display opened from the main menu, then closes it.
inline void jouer(const std::function<void()> &scenario)
{
    QTimer::singleShot(0, [scenario] {
        scenario();
        if (FormCompl->isShownModally())
            FormCompl->close();
    });
    FormNoir->Button4Click();
}
} // namespace testing
