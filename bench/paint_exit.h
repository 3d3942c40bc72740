// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The benchmarks' finishing lines: something done as soon as a window has been painted covering the
// screen for the first time, the same for Genolys and for the baseline.
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace bench {

// Runs `done` once, after the first paint pass of `window` at a size that covers the screen.
class OnPaint : public QObject {
public:
    OnPaint(QWidget *window, std::function<void()> done) : m_window(window), m_done(std::move(done))
    {
        qApp->installEventFilter(this);
        // A run that never gets there fails rather than hangs.
        QTimer::singleShot(20000, this, [this] {
            if (m_seen)
                return;
            std::fprintf(stderr, "bench: the window never covered the screen\n");
            std::_Exit(1);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a paint of the window at its full size counts: without a window manager, a window
        // asked to go full screen is first painted at its default size, and finishing there would
        // stop the clock before the screen is covered.
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window && coversTheScreen()) {
            m_seen = true;
            // A window is painted in one pass, every child in turn, then shown: the zero timer
            // fires once that pass is over.
            QTimer::singleShot(0, this, [this] { m_done(); });
        }
        return false;
    }

private:
    bool coversTheScreen() const
    {
        const QSize screen = m_window->screen()->geometry().size();
        return m_window->width() >= screen.width() && m_window->height() >= screen.height();
    }

    QWidget *m_window;
    std::function<void()> m_done;
    bool m_seen = false;
};

// Ends the process there. Nothing is torn down, as the clock stops at the exit.
class ExitAfterPaint : public OnPaint {
public:
    explicit ExitAfterPaint(QWidget *window)
        : OnPaint(window, [] {
              std::fflush(nullptr);
              std::_Exit(0);
          })
    {
    }
};

} // namespace bench
