// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pause bar: a teal strip that holds a narration at a step until the pupil presses the space
// bar or clicks it. Callers may give it any bounds; its label always covers the whole bar.
#include "toolkit/controls.h"
#include "toolkit/form.h"

class TFormEspace : public tk::Form {
    Q_OBJECT
public:
    TFormEspace();

    tk::Label *Label1;
    QAction *Quitter1; // never shown: carries the space bar

    // Screen position and client size of the bar.
    void setBounds(int left, int top, int width, int height);

    void Quitter1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TFormEspace *FormEspace;
