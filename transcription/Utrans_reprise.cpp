// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the transcription window carries across a change of enlargement.
#include "transcription/Utrans.h"

TFormTrans::Reprise TFormTrans::reprise() const
{
    return {EditSeq->text()};
}

void TFormTrans::reprendre(const Reprise &r)
{
    if (r.saisie.isEmpty() || r.saisie.size() > EditSeq->maxLength())
        return;
    EditSeq->setText(r.saisie);
    EditSeqKeyUp(0); // its confirmation button follows the entry
}
