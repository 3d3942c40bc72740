// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/translations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace tk {

bool installQtFrench(const QString &folder)
{
    static QTranslator *french = nullptr;
    if (french)
        return true;
    if (!QCoreApplication::instance())
        return false;
    auto *translator = new QTranslator(QCoreApplication::instance());
    // The French file by its name, whatever the desktop's language.
    if (!translator->load(QStringLiteral("qtbase_fr"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    french = translator;
    return true;
}

} // namespace tk
