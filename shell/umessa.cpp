// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/umessa.h"

#include "assets/glyphs.h"
#include "toolkit/colors.h"
#include "toolkit/text.h"

TFormMessage *FormMessage = nullptr;

TFormMessage::TFormMessage() : tk::Form(tk::fr(""))
{
    setColor(tk::clTeal);
    setClientSize(469, 180);
    setCentred(true);

    Label1 = new tk::Label(client(), tk::fr("Label1"));
    tk::place(Label1, 8, 16, 457, 121);
    Label1->setFont(tk::arial(16, true));
    Label1->setTextColor(tk::clWindowText);
    Label1->setBackground(tk::clTeal);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);

    BitBtn1 = new tk::BitButton(client(), tk::BitKind::OK, tk::fr("OK"));
    tk::place(BitBtn1, 200, 144, 75, 25);
    BitBtn1->setGlyph(genolys::ImageBoutonStandard(genolys::BoutonStandard::OK));
    BitBtn1->setFocusPolicy(Qt::StrongFocus);
    BitBtn1->onClick = [this] { BitBtn1Click(); };
    setDefaultButton(BitBtn1);

    // Esc closes the box as well: a hidden item carries the key.
    Quit1 = menu().add(tk::fr("&Quit"), QKeySequence(Qt::Key_Escape), [this] { Quit1Click(); });
    Quit1->setVisible(false);
    buildMenuBar();
}

void TFormMessage::FormShow()
{
    BitBtn1->setFocus();
}

void TFormMessage::BitBtn1Click()
{
    Quit1Click();
}

void TFormMessage::Quit1Click()
{
    Close();
}
