// Genolys: the program's entry. Creates every window once, in a fixed order, and runs the event loop
// until the main menu closes.
#include "assets/glyphs.h"
#include "shell/Noir.h"
#include "shell/application.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char *argv[])
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const bool headless = platform && (std::string_view(platform).starts_with("offscreen")
                                       || std::string_view(platform).starts_with("minimal"));
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "genolys: no display found (DISPLAY is not set); on a machine without a screen, "
                             "run it as: xvfb-run -s '-screen 0 1024x768x24' build/genolys\n");
        return 1;
    }
    QApplication app(argc, argv);
    // The application title; window captions stay exactly as each window sets them.
    QApplication::setApplicationName(QStringLiteral("Genolys"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(genolys::IconeGenolys())));

    const Fenetres fenetres(QGuiApplication::primaryScreen()->geometry().size());
    FormNoir->show();
    return app.exec();
}
