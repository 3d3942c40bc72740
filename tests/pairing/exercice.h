// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Opening the exercise as the main menu does, and answering its message box, for the exercise's tests.
#include "pairing/ucompl.h"
#include "lesson/umessa.h"

#include <QTimer>
#include <QtTest>
#include <functional>

namespace testing {

// Opens the exercise, runs `scenario` on it, then closes it. A message box the scenario brought up
// must have been answered by then.
inline void jouer(const std::function<void()> &scenario)
{
    FormCompl->open();
    const bool actif = QTest::qWaitForWindowActive(FormCompl); // its keys work once it is active
    if (actif)
        scenario();
    const bool boiteFermee = QTest::qWaitFor([] { return !FormMessage->isVisible(); });
    if (FormCompl->isOpen())
        FormCompl->close();
    QVERIFY(actif);
    QVERIFY2(boiteFermee, "a message box was left open");
}

// Waits for the message box (an explanation comes after its pause), runs `noter` while it is shown,
// then presses its OK button, with the mouse or with Enter. False when no box came, or it stayed.
inline bool repondre(const std::function<void()> &noter = {}, bool auClavier = false)
{
    if (!QTest::qWaitFor([] { return FormMessage->isVisible(); }))
        return false;
    if (noter)
        noter();
    if (auClavier)
        QTest::keyClick(FormMessage->BitBtn1, Qt::Key_Return);
    else
        QTest::mouseClick(FormMessage->BitBtn1, Qt::LeftButton);
    return !FormMessage->isVisible();
}

// Lets a pause of `ms` milliseconds started before this call run out: what it was to bring has come.
inline bool laisserPasser(int ms)
{
    bool passee = false;
    QTimer::singleShot(ms, [&passee] { passee = true; });
    return QTest::qWaitFor([&passee] { return passee; }, ms + 5000);
}

} // namespace testing
