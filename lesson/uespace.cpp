// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/uespace.h"

#include "toolkit/colors.h"
#include "toolkit/text.h"

#include <QEvent>

TFormEspace *FormEspace = nullptr;

// No title of its own (its design name is never seen): the desktop names it after the application.
TFormEspace::TFormEspace() : tk::Form()
{
    setColor(tk::clTeal);
    setClientSize(600, 43);
    move(134, 425);
    setFollowsOwner(true); // laid over its module's entry panel

    Label1 = new tk::Label(client(), tk::fr("APPUYER SUR LA BARRE D'ESPACEMENT POUR CONTINUER"));
    Label1->setFont(tk::arial(16, true));
    Label1->setTextColor(tk::clWhite);
    Label1->setBackground(tk::clTeal);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(false);
    Label1->setGeometry(client()->rect());
    connect(Label1, &tk::Label::clicked, this, [this] { Quitter1Click(); });
    // The label follows every size the bar is given.
    client()->installEventFilter(this);

    // An action of the window, in no menu, only there to carry the space bar.
    Quitter1 = new QAction(tk::fr("Quitter"), this);
    connect(Quitter1, &QAction::triggered, this, [this] { Quitter1Click(); });
    addAction(Quitter1);
    tk::setShortcut(Quitter1, QKeySequence(Qt::Key_Space));
}

void TFormEspace::setBounds(int left, int top, int width, int height)
{
    setClientSize(width, height);
    move(left, top);
}

bool TFormEspace::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == client() && event->type() == QEvent::Resize)
        Label1->setGeometry(client()->rect());
    return tk::Form::eventFilter(watched, event);
}

// Closing the bar finishes its showing: the narration it held goes on from its `finished`.
void TFormEspace::Quitter1Click()
{
    close();
}
