// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the translation window carries across a change of enlargement, and what it would lose.
#include "translation/Utrad.h"

TFormTrad::Reprise TFormTrad::reprise() const
{
    Reprise r;
    r.verrouille = !ButVer->isEnabled(); // nothing else disables it
    r.exercice = exerciceChecked();
    r.boutonsEnfonces = (ButVer->isChecked() ? 1 : 0) | (ButXX->isChecked() ? 2 : 0) | (ButX->isChecked() ? 4 : 0);
    r.saisie = EditSeq->text();
    r.refus = m_journal.refus;
    r.reponses = m_journal.reponses;
    return r;
}

void TFormTrad::reprendre(const Reprise &r)
{
    if (r.exercice != exerciceChecked())
        Exercice1Click();
    if (r.verrouille)
        VERROUILLER1Click();
    ButVer->setChecked(r.boutonsEnfonces & 1);
    ButXX->setChecked(r.boutonsEnfonces & 2);
    ButX->setChecked(r.boutonsEnfonces & 4);
    if (r.saisie.size() <= EditSeq->maxLength())
        EditSeq->setText(r.saisie);
    m_journal.refus.insert(m_journal.refus.end(), r.refus.begin(), r.refus.end());
    m_journal.reponses.insert(m_journal.reponses.end(), r.reponses.begin(), r.reponses.end());
}

TFormTrad::Avancement TFormTrad::avancement() const
{
    if (etat().ARNmTrad.vide())
        return {};
    // The commands the lesson has enabled tell where it stands.
    if (Relancer1->isEnabled())
        return {Avancement::Etape::Terminee, 0};
    if (Elongation1->isEnabled() || Terminaison1->isEnabled())
        return {Avancement::Etape::EnCours, etat().NumCodon};
    return {Avancement::Etape::ARNmValide, 0};
}
