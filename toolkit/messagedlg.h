// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QString>

class QWidget;

namespace tk {
// The standard message box of the information kind: title "Information", information icon, a
// single "OK" button. Returns when the pupil has pressed OK (or closed the box).
void MessageDlgInformation(const QString &text);
} // namespace tk
