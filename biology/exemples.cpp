// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biology/exemples.h"

#include "biology/sequences.h"

namespace genolys {

// The coding sequences as the reference mRNAs give them: HBB (NM_000518), HBA1 (NM_000558),
// INS (NM_000207) and CFTR (NM_000492), first 11 codons each.
const std::array<ExempleGene, 5> ExemplesGenes = {{
    {"β-globine (HBB), début du gène", "ATGGTGCATCTGACTCCTGAGGAGAAGTCTGCC"},
    {"β-globine, allèle de la drépanocytose (HbS)", "ATGGTGCATCTGACTCCTGTGGAGAAGTCTGCC"},
    {"α-globine (HBA1), début du gène", "ATGGTGCTGTCTCCTGCCGACAAGACCAACGTC"},
    {"Insuline (INS), début du gène", "ATGGCCCTGTGGATGCGCCTCCTGCCCCTGCTG"},
    {"CFTR (mucoviscidose), début du gène", "ATGCAGAGGTCGCCTCTGGAAAAGGCCAGCGTT"},
}};

std::string BrinTranscritDe(std::string_view brinCodant)
{
    std::string brin(brinCodant);
    for (char &base : brin)
        base = Complementaire(base);
    return brin;
}

std::string ARNmDe(std::string_view brinCodant)
{
    std::string arnm(brinCodant);
    for (char &base : arnm)
        if (base == 'T')
            base = 'U';
    return arnm;
}

} // namespace genolys
