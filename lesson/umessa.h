// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The message box: a teal box with a caller's text, centred line by line, above an OK button.
#include "toolkit/controls.h"
#include "toolkit/form.h"

#include <functional>
#include <optional>

class TFormMessage : public tk::Form {
    Q_OBJECT
public:
    TFormMessage();

    tk::Label *Label1;
    tk::BitButton *BitBtn1;
    QAction *Quit1; // never shown: carries Esc

    // Shows `texte` and returns at once; `next` runs once, when the pupil has pressed OK. `zoneLibre`:
    // a part of the screen (global coordinates) the box leaves in view, standing above or below it
    // instead of at its usual place; an empty zone: the usual place.
    void montrer(const QString &texte, const QRect &zoneLibre, const QObject *context, std::function<void()> next);

    void BitBtn1Click();
    void Quit1Click();

protected:
    void FormShow() override;

private:
    QRect m_zoneLibre; // for the present showing
    std::optional<QPoint> m_placeHabituelle;
};

extern TFormMessage *FormMessage;
