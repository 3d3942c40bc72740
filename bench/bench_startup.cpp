// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Genolys's start-up exactly as main() does it (title, icon, the nine windows, the main menu shown),
// ending as soon as the main menu has been painted.
#include "assets/glyphs.h"
#include "bench/paint_exit.h"
#include "shell/Noir.h"
#include "shell/application.h"
#include "toolkit/translations.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Genolys"));
    tk::installQtFrench(); // Qt's own texts in French too
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(genolys::IconeGenolys())));

    const Fenetres fenetres(QGuiApplication::primaryScreen()->geometry().size());
    const bench::ExitAfterPaint finish(FormNoir);
    FormNoir->show();
    return app.exec();
}
