// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Real pieces a teacher can load into the entry boxes: each is the coding strand of the beginning
// of a human gene's coding sequence, from its start codon, 5' to 3', cut before any stop codon.
// Plain C++ (no Qt), so that any program can use these rules.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace genolys {

struct ExempleGene {
    std::string_view nom;        // as the menus show it (UTF-8)
    std::string_view brinCodant; // DNA, 5' to 3', at most 33 letters (the entry boxes' limit)
};

// The beta-globin start and its sickle-cell allele (GAG -> GTG at codon 7, Glu -> Val), then the
// starts of the alpha-globin, insulin (signal peptide) and CFTR coding sequences.
extern const std::array<ExempleGene, 5> ExemplesGenes;

// The transcribed strand facing a coding strand, letter for letter (so written 3' to 5').
std::string BrinTranscritDe(std::string_view brinCodant);
// The messenger RNA transcribed from it: the coding strand with U for T.
std::string ARNmDe(std::string_view brinCodant);

} // namespace genolys
