// Genolys: the program's entry. Creates every window once, in a fixed order, and runs the event loop
// until the main menu closes.
#include "assets/glyphs.h"
#include "shell/Noir.h"
#include "shell/application.h"
#include "toolkit/fonts.h"
#include "toolkit/translations.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

int main(int argc, char *argv[])
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const bool headless = platform && (std::string_view(platform).starts_with("offscreen")
                                       || std::string_view(platform).starts_with("minimal"));
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "genolys : aucun écran trouvé (la variable DISPLAY n'est pas définie) ; sur une "
                             "machine sans écran, lancez : xvfb-run -s '-screen 0 1024x768x24' build/genolys\n");
        return 1;
    }
    tk::EarlyFonts fonts; // read meanwhile on another core
    auto connexion = std::make_optional<ConnexionEcran>();
    QApplication app(argc, argv);
    connexion.reset();
    // The application title; window captions stay exactly as each window sets them.
    QApplication::setApplicationName(QStringLiteral("Genolys"));
    tk::installQtFrench(); // Qt's own texts in French too
    QGuiApplication::setDesktopFileName(QStringLiteral("org.genolys.Genolys")); // its menu entry and icon
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(genolys::IconeGenolys())));

    fonts.wait(); // before the first window measures its texts
    const Fenetres fenetres(QGuiApplication::primaryScreen()->geometry().size());
    FormNoir->show();
    return app.exec();
}
