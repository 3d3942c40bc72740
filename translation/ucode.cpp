// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/ucode.h"

#include "pictures/built_pictures.h"
#include "assets/glyphs.h"
#include "pictures/code_chart.h"
#include "toolkit/colors.h"
#include "toolkit/text.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QToolTip>

TFormCode *FormCode = nullptr;

TFormCode::TFormCode() : tk::Form(tk::fr("Code génétique : correspondance codon <-> acide aminé"))
{
    setBorder(tk::Border::Dialog);
    setColor(tk::clWhite);
    setClientSize(400, 349);
    setCentred(true);
    setFont(tk::msSansSerif(11));

    Quitter1 = menuBar()->addAction(tk::fr("&Quitter"));
    connect(Quitter1, &QAction::triggered, this, [this] { Quitter1Click(); });
    tk::setShortcut(Quitter1, QKeySequence(Qt::Key_Escape));
    tk::setGlyph(Quitter1, genolys::ImageGlypheSimple(genolys::Glyphe::Porte));

    Image1 = new tk::Image(client());
    Image1->setAutoSize(true);
    Image1->setGeometry(0, 0, 400, 315); // the chart is drawn when the window is first shown
    Image1->installEventFilter(this);

    Button1 = new QPushButton(tk::fr("&Fermer cette fenêtre"), client());
    Button1->setGeometry(125, 320, 151, 25);
    Button1->setCursor(Qt::UpArrowCursor);
    connect(Button1, &QPushButton::clicked, this, [this] { Quitter1Click(); });
}

void TFormCode::FormShow()
{
    if (Image1->picture().isNull())
        Image1->setPicture(genolys::pictures::load(QStringLiteral("chart"), qApp->devicePixelRatio()));
    // The button is the only control that takes the focus.
    Button1->setFocus();
}

void TFormCode::Quitter1Click()
{
    close();
}

bool TFormCode::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Image1 || event->type() != QEvent::ToolTip)
        return tk::Form::eventFilter(watched, event);
    const auto *aide = static_cast<QHelpEvent *>(event);
    int premiere = 0, deuxieme = 0, troisieme = 0;
    if (genolys::tableau::CaseSous(aide->pos(), premiere, deuxieme, troisieme)) {
        // The tip stays while the pointer is on the same cell.
        const QRect cellule = genolys::tableau::RectCase(premiere, deuxieme, troisieme).adjusted(-1, -1, 0, 0);
        QToolTip::showText(aide->globalPos(), genolys::tableau::NomComplet(premiere, deuxieme, troisieme), Image1,
                           cellule);
    } else {
        QToolTip::hideText();
    }
    return true;
}
