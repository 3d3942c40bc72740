// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Test helper for Qt's message boxes.
#include <QAbstractButton>
#include <QMessageBox>

namespace testing {

// Clicks the button of `box` captioned `texte`; false when it has none. The box may be gone after.
inline bool clickButton(QMessageBox *box, const QString &texte)
{
    for (QAbstractButton *b : box->buttons())
        if (b->text() == texte) {
            b->click();
            return true;
        }
    return false;
}

} // namespace testing
