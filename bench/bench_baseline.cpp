// The start-up baseline: a bare Qt program that shows one full-screen window with one button, and
// ends as soon as that window has been painted.
#include "bench/paint_exit.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Quitter"), &window);
    button->setGeometry(16, 16, 337, 41);
    const bench::ExitAfterPaint finish(&window);
    // Sized to the screen before it is shown, as Genolys's main menu is: without a window manager
    // to honour the full-screen request, the window would otherwise keep its default size.
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.showFullScreen();
    return app.exec();
}
