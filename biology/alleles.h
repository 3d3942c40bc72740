// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Two alleles compared: what a mutation changes in the mRNA and in the protein.
// Each allele is read from its first AUG, codon by codon; the differences between the two are
// named as a biology lesson names them, then their consequence for the protein.
// Plain C++ (no Qt), so that any program can use these rules.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace genolys {

// One allele as read: its mRNA, where reading starts, its codons and their amino acids.
struct LectureAllele {
    std::string arnm;           // the allele as mRNA (a coding strand has its T read as U)
    bool lisible = true;        // only A, C, G and U (once T is read as U); an unreadable allele is not read
    std::size_t debut = 0;      // index of the first AUG in arnm; NullePart when there is none or unreadable
    std::vector<std::string> codons;  // whole codons from the AUG; trailing letters form none
    std::vector<std::string> acides;  // amino acid (three letters) of each codon, NonSens for a stop
    int codonStop = 0;          // number (from AUG = 1) of the first stop codon; 0 when none
    std::vector<bool> nucleotideDifferent; // per letter of arnm: changed by a difference
    std::vector<bool> acideDifferent;      // per codon: its amino acid differs from the other allele's

    bool lue() const { return debut != std::string::npos; }
    // The amino acids of the chain: those before the stop codon (all of them when there is none).
    std::vector<std::string> polypeptide() const;
};

enum class Nature {
    SubstitutionSilencieuse, // same amino acid (or stop for stop)
    SubstitutionFauxSens,    // another amino acid
    SubstitutionNonSens,     // an amino acid becomes a stop
    SubstitutionStopPerdu,   // a stop becomes an amino acid
    SubstitutionDecalee,     // in a part already shifted by an earlier insertion or deletion
    SubstitutionNonTraduite, // after the stop codon of both alleles
    SubstitutionHorsCodon,   // in the trailing letters, which form no whole codon
    Insertion,
    Deletion,
};

// How the difference is named, in French ("substitution faux-sens", "délétion"...).
std::string_view NomNature(Nature nature);

struct Difference {
    Nature nature;
    int codon = 0;              // codon number counted from the AUG: allele 1's, allele 2's for an insertion
    std::string nucleotides1;   // allele 1's letters (a codon for a substitution, the deleted letters)
    std::string nucleotides2;   // allele 2's letters (a codon for a substitution, the inserted letters)
    bool decalage = false;      // an insertion or deletion whose length is not a multiple of 3
    std::string texte;          // the sentence shown
};

enum class Effet {
    Identiques,    // same alleles
    Inchangee,     // the polypeptides are the same
    UnRemplace,    // one amino acid replaced
    Remplaces,     // several amino acids replaced, the chain's length kept
    Raccourcie,    // a stop codon ends allele 2's chain earlier
    Allongee,      // allele 1's stop codon is gone: allele 2's chain goes on further
    Modifiee,      // changed from a position on
    NonComparable, // one allele has no AUG
};

struct Comparaison {
    LectureAllele allele1, allele2;
    bool identiques = false;              // the two mRNAs are the same
    std::vector<Difference> differences;  // in order along the mRNA
    Effet effet = Effet::NonComparable;
    int position = 0;                     // first differing amino acid, from AUG (Met = 1); 0 when none
    std::string bilan;                    // the differences, one sentence a line
    std::string consequence;              // what becomes of the protein
    std::vector<std::string> remarques;   // no AUG, a stop codon created or removed...
};

// Compares two alleles, each a coding strand (DNA) or an mRNA, already cleaned. When the chain loses
// its first methionine once made (retraitMature = 1), positions are also told in the mature chain's
// numbering, as textbooks do ("6e de la chaîne mature").
Comparaison ComparerAlleles(std::string_view allele1, std::string_view allele2, int retraitMature = 0);

// A pair a teacher can load: two real alleles of a gene, as coding strands, 5' to 3', from the AUG.
struct PaireAlleles {
    std::string_view nom;       // as the window lists it (UTF-8)
    std::string_view allele1;   // DNA, at most 48 letters
    std::string_view allele2;
    int retraitMature;          // 1 when the chain's numbering in textbooks leaves out the first Met
};

// HbA/HbS, HbA/HbC, a β-thalassaemia frameshift, a β-thalassaemia nonsense mutation, a silent one.
extern const std::array<PaireAlleles, 5> PairesAlleles;

} // namespace genolys
