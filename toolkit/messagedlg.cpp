// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/messagedlg.h"

#include <QMessageBox>

namespace tk {
void MessageDlgInformation(QWidget *over, const QString &text, std::function<void()> next)
{
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::NoButton, over);
    box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    if (next)
        QObject::connect(box, &QDialog::finished, box, [next = std::move(next)] { next(); });
    box->show();
}
} // namespace tk
