// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biology/exemples.h"

#include "biology/sequences.h"

namespace genolys {

// The first 11 codons of each coding sequence, as the reference mRNAs give them: HBB (NM_000518.5),
// HBA1 (NM_000558), INS (NM_000207) and CFTR (NM_000492.4). The names say what each piece is:
// a piece cut from the start of the coding sequence, which goes on past it to a stop codon.
const std::array<ExempleGene, 5> ExemplesGenes = {{
    {"β-globine (HBB), début de la séquence codante", "ATGGTGCATCTGACTCCTGAGGAGAAGTCTGCC"},
    // HbS: c.20A>T (rs334), p.Glu7Val counted from the Met of AUG; the mature chain has lost that
    // Met, hence "Glu6Val", the number textbooks use (UniProt P68871, variant HbS).
    {"β-globine, allèle HbS (drépanocytose) : codon 7 depuis AUG, 6e acide aminé de la chaîne mature",
     "ATGGTGCATCTGACTCCTGTGGAGAAGTCTGCC"},
    {"α-globine (HBA1), début de la séquence codante", "ATGGTGCTGTCTCCTGCCGACAAGACCAACGTC"},
    // Residues 1 to 24 of preproinsulin are its signal peptide (UniProt P01308): these 11 codons code
    // for part of it, not for the hormone.
    {"Insuline (INS), début de la séquence codante : peptide signal",
     "ATGGCCCTGTGGATGCGCCTCCTGCCCCTGCTG"},
    // The common cystic-fibrosis mutation, F508del, lies far beyond these codons: this is the
    // normal start.
    {"CFTR, début de la séquence codante, sans mutation (F508del est bien plus loin)",
     "ATGCAGAGGTCGCCTCTGGAAAAGGCCAGCGTT"},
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
