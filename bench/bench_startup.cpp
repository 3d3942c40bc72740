// Genolys's start-up exactly as main() does it (title, icon, the nine windows, the main menu shown),
// ending as soon as the main menu has been painted. Built a second time with
// GENOLYS_BENCH_MAIN_MENU_ALONE, it makes the main menu and none of the eight other windows: what
// the main menu costs by itself, the floor under the whole start-up.
#include "assets/glyphs.h"
#include "bench/paint_exit.h"
#include "shell/Noir.h"
#include "shell/application.h"
#include "toolkit/fonts.h"
#include "toolkit/translations.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <memory>

int main(int argc, char *argv[])
{
    tk::EarlyFonts fonts; // read meanwhile on another core
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Genolys"));
    tk::installQtFrench(); // Qt's own texts in French too
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(genolys::IconeGenolys())));

    fonts.wait(); // before the first window measures its texts
#ifdef GENOLYS_BENCH_MAIN_MENU_ALONE
    const auto noir = std::make_unique<TFormNoir>(QGuiApplication::primaryScreen()->geometry().size());
    FormNoir = noir.get();
#else
    const Fenetres fenetres(QGuiApplication::primaryScreen()->geometry().size());
#endif
    const bench::ExitAfterPaint finish(FormNoir);
    FormNoir->show();
    return app.exec();
}
