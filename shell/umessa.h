// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The message box: a teal box with a caller's text, centred line by line, above an OK button.
#include "toolkit/controls.h"
#include "toolkit/form.h"

class TFormMessage : public tk::Form {
    Q_OBJECT
public:
    TFormMessage();

    tk::Label *Label1;
    tk::BitButton *BitBtn1;
    tk::MenuItem *Quit1;

    void BitBtn1Click();
    void Quit1Click();

protected:
    void FormShow() override;
};

extern TFormMessage *FormMessage;
