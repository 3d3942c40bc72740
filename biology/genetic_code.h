// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The standard genetic code and the way codons are cut out of an mRNA.
// Plain C++ (no Qt), so that any program can use these rules.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace genolys {

// Answer for a stop codon, and for a codon that cannot be read.
inline constexpr std::string_view NonSens = "NS";
inline constexpr std::string_view Illisible = "???";

// The 64 codons, each letter running through U, C, A, G: the codon whose letters
// are at positions p1, p2, p3 (1 to 4) in "UCAG" is at index 16(p1-1) + 4(p2-1) + (p3-1).
// Each entry is a three-letter amino-acid abbreviation ("Phe") or NonSens.
extern const std::array<std::string_view, 64> CodeGenetique;

// Amino acid of the codon formed by the first three characters of the text;
// Illisible when the text is shorter than 3 or one of them is not U, C, A or G.
std::string AcideAmine(std::string_view codon);

// Codon k of an mRNA, counted from 1: letters 3k-2 to 3k, or as many of them as
// exist. Empty when k < 1 or when the codon starts past the end.
std::string Codon(std::string_view arnm, int k);

// True when the first three letters are exactly "AUG".
bool CommenceParAUG(std::string_view arnm);

// Shown (without refusing anything) when an accepted mRNA does not start with AUG.
inline constexpr std::string_view RemarqueCodonInitiateur =
    "Remarque : dans les conditions naturelles,\nle premier codon est toujours AUG.";

} // namespace genolys
