// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Test helpers for modal windows: a modal display blocks the caller, so the answer is scheduled
// first and given from inside the modal event loop.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace testing {

// Runs `answer` with the top modal window as soon as `ready` says it is the one expected (by default:
// as soon as any modal window is up). Gives up after `timeoutMs`, or when the timer it returns is
// deleted.
inline QTimer *whenModal(std::function<void(QWidget *)> answer, std::function<bool(QWidget *)> ready = {},
                         int timeoutMs = 5000)
{
    auto *timer = new QTimer(QCoreApplication::instance()); // released with the application if never answered
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, answer, ready, timeoutMs] {
        QWidget *top = QApplication::activeModalWidget();
        if (top && top->isVisible() && (!ready || ready(top))) {
            timer->stop();
            timer->deleteLater();
            answer(top);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return timer;
}

// Schedules answers to the next modal windows, one after the other, each when a new window is on top.
inline void whenModals(std::vector<std::function<void(QWidget *)>> answers)
{
    if (answers.empty())
        return;
    auto first = answers.front();
    answers.erase(answers.begin());
    whenModal([first, answers](QWidget *w) {
        if (!answers.empty())
            QTimer::singleShot(0, [answers] { whenModals(answers); });
        first(w);
    });
}

// Clicks the button of `box` captioned `texte`; false when it has none. The box may be gone after.
inline bool clickButton(QMessageBox *box, const QString &texte)
{
    for (QAbstractButton *b : box->buttons())
        if (b->text() == texte) {
            b->click();
            return true;
        }
    return false;
}

} // namespace testing
