// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the comparison window holds, which a change of enlargement would lose.
#include "translation/ucompar.h"

TFormCompar::Contenu TFormCompar::contenu() const
{
    Contenu c;
    c.allele1 = EditAllele1->text();
    c.allele2 = EditAllele2->text();
    c.compare = m_comparaison.has_value();
    // The record holds the refusals since the last comparison, and those that led to the one shown.
    c.refus = !m_refusEnCours.empty() || (m_comparaison && !m_refusDeLaPaire.empty());
    return c;
}
