// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biology/genetic_code.h"

#include <cstdint>

namespace genolys {

const std::array<std::string_view, 64> CodeGenetique = {
    // UU             UC                      UA                    UG
    "Phe", "Phe", "Leu", "Leu", "Ser", "Ser", "Ser", "Ser", "Tyr", "Tyr", "NS",  "NS",  "Cys", "Cys", "NS",  "Trp",
    // CU             CC                      CA                    CG
    "Leu", "Leu", "Leu", "Leu", "Pro", "Pro", "Pro", "Pro", "His", "His", "Gln", "Gln", "Arg", "Arg", "Arg", "Arg",
    // AU             AC                      AA                    AG
    "Ile", "Ile", "Ile", "Met", "Thr", "Thr", "Thr", "Thr", "Asn", "Asn", "Lys", "Lys", "Ser", "Ser", "Arg", "Arg",
    // GU             GC                      GA                    GG
    "Val", "Val", "Val", "Val", "Ala", "Ala", "Ala", "Ala", "Asp", "Asp", "Glu", "Glu", "Gly", "Gly", "Gly", "Gly",
};

namespace {

// Position (1 to 4) of a letter in "UCAG", 0 when it is not an RNA base.
std::size_t PositionBase(char c)
{
    constexpr std::string_view Bases = "UCAG";
    const std::size_t i = Bases.find(c);
    return i == std::string_view::npos ? 0 : i + 1;
}

} // namespace

std::string AcideAmine(std::string_view codon)
{
    std::string resultat(Illisible);
    if (codon.size() < 3)
        return resultat;
    const std::size_t p1 = PositionBase(codon[0]);
    const std::size_t p2 = PositionBase(codon[1]);
    const std::size_t p3 = PositionBase(codon[2]);
    if (p1 * p2 * p3 > 0)
        resultat = CodeGenetique[16 * (p1 - 1) + 4 * (p2 - 1) + (p3 - 1)];
    return resultat;
}

std::string Codon(std::string_view arnm, int k)
{
    if (k < 1)
        return {};
    // Compare the codon number before multiplying, so that a huge k cannot overflow.
    const auto rang = static_cast<std::uint64_t>(k) - 1;
    if (rang >= arnm.size() / 3 + 1)
        return {};
    const std::size_t debut = static_cast<std::size_t>(rang) * 3;
    if (debut >= arnm.size())
        return {};
    return std::string(arnm.substr(debut, 3));
}

bool CommenceParAUG(std::string_view arnm)
{
    return arnm.starts_with("AUG");
}

} // namespace genolys
