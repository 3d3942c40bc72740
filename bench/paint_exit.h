#pragma once
// Ends the process as soon as a window has been painted for the first time: the benchmark's
// finishing line, the same for Genolys and for the baseline.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace bench {

class ExitAfterPaint : public QObject {
public:
    explicit ExitAfterPaint(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            m_seen = true;
            // A window is painted in one pass, every child in turn, then shown: the zero timer
            // fires once that pass is over. Nothing is torn down, as the clock stops at the exit.
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_seen = false;
};

} // namespace bench
