// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own texts are French, whatever the desktop's language: the entry boxes' context menu reads
// "Annuler, Rétablir, Couper, Copier, Coller…", not "Undo, Redo, Cut, Copy, Paste…". Without the
// translation file the program runs on, those texts in English.
#include "toolkit/translations.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
QStringList contextMenuTexts()
{
    QLineEdit edit;
    edit.setText(QStringLiteral("AUG"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text().section(QLatin1Char('\t'), 0, 0);
    return texts;
}
} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    // First, while nothing is loaded yet.
    void aMissingTranslationChangesNothing()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        const QStringList english = contextMenuTexts();
        QVERIFY(!tk::installQtFrench(empty.path()));
        QCOMPARE(contextMenuTexts(), english);
        QCOMPARE(english.first(), QStringLiteral("&Undo"));
    }

    void qtTextsComeOutInFrench()
    {
        QVERIFY2(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm")),
                 "Qt's French translations are missing: install qt6-translations-l10n (scripts/setup.sh)");
        QVERIFY(tk::installQtFrench());
        QCOMPARE(contextMenuTexts(),
                 (QStringList{QStringLiteral("&Annuler"), QStringLiteral("&Rétablir"), QStringLiteral("Co&uper"),
                              QStringLiteral("Cop&ier"), QStringLiteral("Co&ller"), QStringLiteral("Supprimer"),
                              QStringLiteral("Tout sélectionner")}));
        // Standard buttons of Qt's dialogs too.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
        QVERIFY(tk::installQtFrench()); // once only
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
