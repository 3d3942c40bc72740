// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The baseline: a bare Qt program that shows one full-screen window with one button.
//   genolys_bench_baseline            ends as soon as that window has been painted (start-up)
//   genolys_bench_baseline key W H    then, on a key press, shows a second window of W x H with one
//                                     picture of that size, and prints the milliseconds from the key
//                                     press to that window painted
#include "bench/paint_exit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The second window: one picture, made when the key is pressed, drawn whole.
class PictureWindow : public QWidget {
public:
    explicit PictureWindow(QSize size)
    {
        setFixedSize(size);
        m_picture = QImage(size * devicePixelRatioF(), QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(devicePixelRatioF());
        m_picture.fill(QColor(192, 192, 192));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(QPoint(0, 0), m_picture);
    }

private:
    QImage m_picture;
};

class FirstWindow : public QWidget {
public:
    QSize second;
    QElapsedTimer clock;

protected:
    void keyPressEvent(QKeyEvent *) override
    {
        if (m_window)
            return;
        m_window = std::make_unique<PictureWindow>(second);
        m_window->installEventFilter(this);
        m_window->show();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window.get() && event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] {
                std::printf("baseline %.2f %d %d\n", double(clock.nsecsElapsed()) / 1e6, second.width(),
                            second.height());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    std::unique_ptr<PictureWindow> m_window;
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool keyed = argc == 4 && std::strcmp(argv[1], "key") == 0;
    FirstWindow window;
    auto *button = new QPushButton(QStringLiteral("Quitter"), &window);
    button->setGeometry(16, 16, 337, 41);
    std::unique_ptr<bench::OnPaint> finish;
    if (keyed) {
        window.second = QSize(std::atoi(argv[2]), std::atoi(argv[3]));
        finish = std::make_unique<bench::OnPaint>(&window, [&window] {
            QTimer::singleShot(300, &window, [&window] {
                window.clock.start();
                QTest::keyClick(window.windowHandle(), Qt::Key_1, Qt::AltModifier);
            });
        });
    } else {
        finish = std::make_unique<bench::ExitAfterPaint>(&window);
    }
    // Sized to the screen before it is shown, as Genolys's main menu is: without a window manager
    // to honour the full-screen request, the window would otherwise keep its default size.
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.showFullScreen();
    return app.exec();
}
