// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/messagedlg.h"

#include "toolkit/form.h"

#include <QMessageBox>

namespace tk {
void MessageDlgInformation(const QString &text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::NoButton);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    modalWindowClosed();
}
} // namespace tk
