// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Two alleles compared, as a geneticist compares them. First the two sequences are aligned letter
// by letter (gaps allowed), which names what changed in the nucleic acid: substitution, insertion
// or deletion, how many nucleotides and where. Then each allele is translated from its own first
// AUG, the codons of the two readings are matched through that alignment, and what changed in the
// protein is said: an amino acid replaced, one more or one less, a stop codon, a shifted reading
// frame, another start.
// Plain C++ (no Qt), so that any program can use these rules.
#pragma once

#include "biology/sequences.h"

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
    std::size_t debut = NullePart; // index of the first AUG in arnm; NullePart when there is none or unreadable
    std::vector<std::string> codons;  // whole codons from the AUG; trailing letters form none
    std::vector<std::string> acides;  // amino acid (three letters) of each codon, NonSens for a stop
    int codonStop = 0;          // number (from AUG = 1) of the first stop codon; 0 when none
    std::vector<bool> nucleotideDifferent; // per letter of arnm: substituted, inserted or deleted
    std::vector<bool> acideDifferent;      // per codon: its amino acid is replaced, missing or added
    std::vector<bool> codonDecale;         // per codon: read in another frame than the other allele's

    bool lue() const { return debut != NullePart; }
    // The amino acids of the chain: those before the stop codon (all of them when there is none).
    std::vector<std::string> polypeptide() const;
};

enum class Nature {
    SubstitutionSilencieuse,  // same amino acid (or stop for stop)
    SubstitutionFauxSens,     // another amino acid
    SubstitutionNonSens,      // an amino acid becomes a stop
    SubstitutionStopPerdu,    // a stop becomes an amino acid
    SubstitutionInitiation,   // in the start codon, which is no longer AUG
    SubstitutionNouvelAUG,    // before the start (or in an allele without one): it makes the AUG allele 2 is read from
    SubstitutionDecalee,      // in a part read in another frame
    SubstitutionNonTraduite,  // where neither allele is translated (before the AUG, after the stop codon)
    SubstitutionHorsCodon,    // in the trailing letters, which form no whole codon
    SubstitutionAutre,        // in a codon changed otherwise too, or translated in one allele only
    Insertion,
    Deletion,
};

// How the difference is named, in French ("substitution faux-sens", "délétion"...).
std::string_view NomNature(Nature nature);

struct Difference {
    Nature nature;
    int codon = 0;              // allele 1's codon (from its AUG = 1) where it lies; 0 outside its reading
    int position = 0;           // allele 1's nucleotide, from the A of its AUG = 1 (negative before it)
    std::string nucleotides1;   // allele 1's letters (the codon for a substitution, the deleted letters)
    std::string nucleotides2;   // allele 2's letters (the codon for a substitution, the inserted letters)
    bool decalage = false;      // an insertion or deletion that shifts the reading frame
    std::string texte;          // the sentence shown
};

enum class Effet {
    Identiques,    // same alleles
    Inchangee,     // the polypeptides are the same (over the part both sequences hold)
    UnRemplace,    // one amino acid replaced
    Remplaces,     // several amino acids replaced, the chain's length kept
    EnMoins,       // amino acids missing, the reading frame kept
    EnPlus,        // amino acids added, the reading frame kept
    Raccourcie,    // a stop codon ends allele 2's chain earlier
    Allongee,      // allele 1's stop codon is gone: allele 2's chain goes on further
    Decalage,      // the reading frame is shifted: the amino acids change from a position on
    AutreDebut,    // allele 2's translation starts at another AUG
    SansProteine,  // allele 2 has no AUG: no protein is made
    NonComparable, // unreadable letters, or allele 1 has no AUG
};

struct Comparaison {
    LectureAllele allele1, allele2;
    bool identiques = false;              // the two mRNAs are the same
    // The letter-by-letter alignment: pairs (letter of allele 1, letter of allele 2), NullePart for a gap.
    std::vector<std::pair<std::size_t, std::size_t>> alignement;
    std::vector<Difference> differences;  // the mutations, in order along the mRNA
    Effet effet = Effet::NonComparable;   // the main consequence for the protein
    int position = 0;                     // first differing amino acid, from AUG (Met = 1); 0 when none
    std::string bilan;                    // the differences, one sentence a line
    std::string consequence;              // what becomes of the protein, one sentence a line
    std::vector<std::string> remarques;   // no AUG, sequences of different extents, textbooks' numbering...
};

// Compares two alleles, each a coding strand (DNA) or an mRNA, already cleaned. When textbooks number
// the chain without its first methionine (retraitMature = 1), a remark gives that numbering too.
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
