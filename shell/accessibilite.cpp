// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/accessibilite.h"

#include "pairing/ucompl.h"
#include "shell/Noir.h"
#include "lesson/uespace.h"
#include "lesson/umessa.h"
#include "pictures/structure.h"
#include "structure/ustruct.h"
#include "toolkit/accessible.h"
#include "toolkit/text.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"

#include <QPushButton>
#include <QTabBar>

namespace {

void nom(QWidget *w, const char *name, const char *description = nullptr)
{
    w->setAccessibleName(tk::fr(name));
    if (description)
        w->setAccessibleDescription(tk::fr(description));
}

// A panel that shows changing messages: its caption is what is read (and announced), the
// description says what it is.
void barre(QWidget *w, const char *description)
{
    w->setAccessibleDescription(tk::fr(description));
}

void noir()
{
    TFormNoir *f = FormNoir;
    nom(f, "Genolys - menu principal");
    nom(f->Image3, "Décor : des brins d'ADN sur fond bleu");
    nom(f->Panel1, "Menu principal");
    nom(f->Image1, "Icône de Genolys");
    nom(f->Image2, "Icône de Genolys");
}

void pauseEtMessage()
{
    nom(FormEspace, "Pause");
    nom(FormMessage, "Message");
    barre(FormMessage->Label1, "Texte du message");
}

void structure()
{
    TFormStruct *f = FormStruct;
    nom(f->Tab, "Pages de la leçon");
    nom(f->Image1, "Structure d'un nucléotide",
        "Un nucléotide : le phosphate, le sucre (désoxyribose) et une base azotée, dessinés d'après une "
        "structure réelle d'ADN");
    nom(f->Image2, "La double hélice d'ADN",
        "Les deux brins de l'ADN enroulés en double hélice, les bases appariées au centre");
    nom(f->Image3, "Complémentarité des bases",
        "Les paires adénine-thymine et guanine-cytosine et leurs liaisons hydrogène");
    nom(f->Image4, "Tableau des noms des bases");
    // A screen reader reads the table's rows, from the rows the picture is drawn with.
    QStringList lignes;
    for (const auto &row : genolys::structure::namesTableRows)
        lignes << tk::fr("%1, %2 et %3")
                      .arg(QString::fromUtf8(row[0]), QString::fromUtf8(row[1]).toLower(),
                           QString::fromUtf8(row[2]).toLower());
    f->Image4->setAccessibleDescription(tk::fr("Base et nucléoside de l'ADN, lettre par lettre\u00a0: ")
                                        + lignes.join(tk::fr("\u00a0; ")));
    nom(f->Image5, "Paire de bases A-T", "La paire adénine-thymine vue sous plusieurs angles");
    nom(f->ImageT, "Paire de bases A-T qui tourne", "Animation : la paire adénine-thymine tourne dans l'espace");
    nom(f->Shape2, "Étudier la structure en double hélice", "Ouvre la page de la double hélice d'ADN");
    nom(f->Shape1, "Étudier la structure d'un nucléotide", "Ouvre la page de la structure d'un nucléotide");
}

void complementarite()
{
    TFormCompl *f = FormCompl;
    nom(f->Image1, "Cible : adénine");
    nom(f->Image2, "Cible : thymine");
    nom(f->Image3, "Cible : guanine");
    nom(f->Image4, "Cible : cytosine");
    nom(f->IB1, "Thymine placée");
    nom(f->IB2, "Adénine placée");
    nom(f->IB3, "Cytosine placée");
    nom(f->IB4, "Guanine placée");
    nom(f->IB, "Base à placer",
        "Flèches : déplacer de 4 pixels ; Maj+flèches : de 1 pixel ; Entrée ou Espace : lâcher la base");
    nom(f->Panel1, "Consigne et commandes");
    nom(f->Bevel1, "Case de départ");
}

void transcription()
{
    TFormTrans *f = FormTrans;
    barre(f->PanelInfo, "Barre d'information");
    barre(f->LabelComment, "Commentaire du déroulement");
    nom(f->PanelAbout, "A propos");
    nom(f->Image1, "Icône de Genolys");
    nom(f->Image2, "Icône de Genolys");
    nom(f->PanelSaisie, "Saisie");
    nom(f->EditSeq, "Séquence", "Taper les bases, puis appuyer sur Entrée");
    nom(f->surface(), "Scène de la transcription", "Les brins d'ADN, l'ARN polymérase et l'ARN messager");
    nom(f->EditARN, "ARN messager");
    nom(f->Edit1, "ARN messager transmis à la traduction");
}

void traduction()
{
    TFormTrad *f = FormTrad;
    barre(f->PanelInfo, "Barre d'information");
    barre(f->LabelComment, "Commentaire du déroulement");
    nom(f->surface(), "Scène de la traduction", "Le ribosome, l'ARN messager et la chaîne d'acides aminés");
    nom(f->ImageAUCG, "Les quatre bases de l'ARN");
    nom(f->ImageR, "Ribosome");
    nom(f->ImageRiboDissoc, "Ribosome dissocié");
    nom(f->PanelAbout, "A propos");
    nom(f->PanelSaisie, "Saisie et commandes");
    nom(f->PanelLegende, "Légende");
    nom(f->EditSeq, "Séquence de l'ARNm", "Taper l'ARN messager, puis appuyer sur Entrée");
    nom(f->ButVer, "Verrouiller le mode");
    nom(f->Image1, "Ribosome : grande et petite sous-unités");
}

void question()
{
    TFormQuestion *f = FormQuestion;
    nom(f, "Question");
    nom(f->Edit1, "Acide aminé", "Nom abrégé en 3 lettres, exemple : LYS ; NS s'il s'agit d'un codon STOP");
    nom(f->Bevel1, "Cadre de la question");
}

void code()
{
    nom(FormCode->Image1, "Tableau du code génétique",
        "Les 64 codons de l'ARN messager et l'acide aminé que code chacun");
}

} // namespace

void NommerLesFenetres()
{
    noir();
    pauseEtMessage();
    structure();
    complementarite();
    transcription();
    traduction();
    question();
    code();
}
