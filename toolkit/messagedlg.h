// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The standard information box of the design: titled "Information", one "OK" button.
#include <QString>

#include <functional>

class QWidget;

namespace tk {
// Shows the box over `over`, application-modal, and returns at once; `next` runs once it is closed.
void MessageDlgInformation(QWidget *over, const QString &text, std::function<void()> next = {});
} // namespace tk
