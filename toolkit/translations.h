// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Qt's own texts (the entry boxes' context menu, standard dialogs and buttons) in French whatever
// the desktop's language, as the program is French: Qt's French translations, which Debian ships
// in qt6-translations-l10n. Without them the program runs all the same, those texts in English.
#include <QLibraryInfo>
#include <QString>

namespace tk {

// Loads Qt's French translation of its base texts (qtbase_fr.qm) from `folder` (Qt's own by default) for the
// application, once; false when it is missing there (nothing else changes then).
bool installQtFrench(const QString &folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace tk
