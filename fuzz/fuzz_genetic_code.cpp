// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Differential fuzzing of the genetic code: codon look-up, codon cut and the start-codon test
// against a plain reference written here from the table of the code, amino acid by amino acid.
// Input: four bytes of codon number k (little-endian, signed), then the mRNA text.
#include "biology/genetic_code.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

namespace {

void verifier(bool ok)
{
    if (!ok)
        std::abort();
}

// The standard code, listed by amino acid.
const std::map<std::string, std::string> &code()
{
    static const std::map<std::string, std::string> table = [] {
        const char *const parAcide[][2] = {
            {"Phe", "UUU UUC"},          {"Leu", "UUA UUG CUU CUC CUA CUG"}, {"Ile", "AUU AUC AUA"},
            {"Met", "AUG"},              {"Val", "GUU GUC GUA GUG"},         {"Ser", "UCU UCC UCA UCG AGU AGC"},
            {"Pro", "CCU CCC CCA CCG"},  {"Thr", "ACU ACC ACA ACG"},         {"Ala", "GCU GCC GCA GCG"},
            {"Tyr", "UAU UAC"},          {"NS", "UAA UAG UGA"},              {"His", "CAU CAC"},
            {"Gln", "CAA CAG"},          {"Asn", "AAU AAC"},                 {"Lys", "AAA AAG"},
            {"Asp", "GAU GAC"},          {"Glu", "GAA GAG"},                 {"Cys", "UGU UGC"},
            {"Trp", "UGG"},              {"Arg", "CGU CGC CGA CGG AGA AGG"}, {"Gly", "GGU GGC GGA GGG"},
        };
        std::map<std::string, std::string> t;
        for (const auto &[acide, codons] : parAcide)
            for (std::string_view c = codons; !c.empty();) {
                t[std::string(c.substr(0, 3))] = acide;
                c.remove_prefix(c.size() > 3 ? 4 : 3);
            }
        return t;
    }();
    return table;
}

std::string acide(std::string_view codon)
{
    if (codon.size() < 3)
        return "???";
    const auto it = code().find(std::string(codon.substr(0, 3)));
    return it == code().end() ? "???" : it->second;
}

std::string codonNumero(std::string_view arnm, std::int64_t k)
{
    if (k < 1 || (k - 1) * 3 >= std::int64_t(arnm.size()))
        return {};
    return std::string(arnm.substr(std::size_t(k - 1) * 3, 3));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (code().size() != 64)
        std::abort();
    std::int32_t k = 0;
    if (size >= 4)
        std::memcpy(&k, data, 4);
    const std::string_view arnm(reinterpret_cast<const char *>(data) + (size >= 4 ? 4 : 0), size >= 4 ? size - 4 : size);

    verifier(genolys::AcideAmine(arnm) == acide(arnm));
    verifier(genolys::CommenceParAUG(arnm) == (arnm.size() >= 3 && arnm.substr(0, 3) == "AUG"));
    for (std::int64_t n : {std::int64_t(k), std::int64_t(1), std::int64_t(2), std::int64_t(arnm.size() / 3),
                           std::int64_t(arnm.size() / 3 + 1), -std::int64_t(k)}) {
        if (n < INT32_MIN || n > INT32_MAX)
            continue;
        const std::string c = genolys::Codon(arnm, int(n));
        verifier(c == codonNumero(arnm, n));
        verifier(genolys::AcideAmine(c) == acide(c));
    }
    // Every codon of the mRNA, read in turn, names an amino acid, a stop or nothing readable.
    for (int i = 1; i <= int(arnm.size() / 3); ++i) {
        const std::string a = genolys::AcideAmine(genolys::Codon(arnm, i));
        verifier(a == "???" || a == "NS" || a.size() == 3);
    }
    return 0;
}
