// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzing of the comparison of two alleles: on any bytes it must not fail, and what it says must
// agree with translating both alleles here, plainly, from their first AUG.
// Input: a first byte, then allele 1 (n bytes, n being the first byte's low 6 bits, at most 48), then
// allele 2 (at most 48 bytes). When the first byte's high bit is set, each byte stands for a base
// (its low 2 bits: A, C, G, U), so that most inputs are alleles that can be read.
#include "biology/alleles.h"
#include "biology/genetic_code.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void verifier(bool ok)
{
    if (!ok)
        std::abort();
}

struct Traduction {
    bool lue = false;
    std::vector<std::string> chaine; // amino acids before the first stop codon
    bool stop = false;
};

Traduction traduire(std::string_view allele)
{
    std::string arnm(allele);
    std::replace(arnm.begin(), arnm.end(), 'T', 'U');
    Traduction t;
    if (arnm.find_first_not_of("ACGU") != std::string::npos)
        return t;
    const std::size_t d = arnm.find("AUG");
    if (d == std::string::npos)
        return t;
    t.lue = true;
    for (std::size_t i = d; i + 3 <= arnm.size(); i += 3) {
        const std::string a = genolys::AcideAmine(arnm.substr(i, 3));
        if (a == genolys::NonSens) {
            t.stop = true;
            break;
        }
        t.chaine.push_back(a);
    }
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace genolys;
    if (size == 0)
        return 0;
    const std::size_t n = std::min<std::size_t>({std::size_t(data[0] & 0x3f), size - 1, 48});
    std::string octets(reinterpret_cast<const char *>(data + 1), size - 1);
    if (data[0] & 0x80)
        for (char &o : octets)
            o = "ACGU"[static_cast<unsigned char>(o) & 3];
    const std::string_view a1 = std::string_view(octets).substr(0, n);
    const std::string_view a2 = std::string_view(octets).substr(n, 48);

    const int retrait = data[0] & 1;
    const Comparaison c = ComparerAlleles(a1, a2, retrait);
    const Traduction t1 = traduire(a1), t2 = traduire(a2);

    std::string m1(a1), m2(a2);
    std::replace(m1.begin(), m1.end(), 'T', 'U');
    std::replace(m2.begin(), m2.end(), 'T', 'U');
    verifier(c.identiques == (m1 == m2));
    verifier(c.allele1.arnm == m1 && c.allele2.arnm == m2);
    verifier(c.allele1.nucleotideDifferent.size() == m1.size() && c.allele2.nucleotideDifferent.size() == m2.size());
    verifier(!c.bilan.empty() && !c.consequence.empty());
    verifier(c.allele1.lue() == t1.lue && c.allele2.lue() == t2.lue);
    if (t1.lue)
        verifier(c.allele1.polypeptide() == t1.chaine && (c.allele1.codonStop > 0) == t1.stop);
    if (t2.lue)
        verifier(c.allele2.polypeptide() == t2.chaine && (c.allele2.codonStop > 0) == t2.stop);

    // Letters other than the four bases are not read at all.
    if (m1.find_first_not_of("ACGU") != std::string::npos || m2.find_first_not_of("ACGU") != std::string::npos) {
        verifier(c.effet == Effet::NonComparable && c.differences.empty());
        return 0;
    }
    if (c.identiques) {
        verifier(c.effet == Effet::Identiques && c.differences.empty());
        return 0;
    }
    // Every changed letter is named, and nothing is named that changed no letter.
    const bool marque = std::count(c.allele1.nucleotideDifferent.begin(), c.allele1.nucleotideDifferent.end(), true) +
                            std::count(c.allele2.nucleotideDifferent.begin(), c.allele2.nucleotideDifferent.end(), true) >
                        0;
    verifier(marque == !c.differences.empty());
    for (const Difference &d : c.differences) {
        verifier(!d.texte.empty());
        if (d.nature == Nature::Insertion || d.nature == Nature::Deletion)
            verifier(!(d.nature == Nature::Insertion ? d.nucleotides2 : d.nucleotides1).empty());
    }
    if (!t1.lue) {
        verifier(c.effet == Effet::NonComparable);
        return 0;
    }
    if (!t2.lue) {
        verifier(c.effet == Effet::SansProteine);
        return 0;
    }
    // The effect agrees with the two chains.
    std::size_t f = 0;
    while (f < t1.chaine.size() && f < t2.chaine.size() && t1.chaine[f] == t2.chaine[f])
        ++f;
    if (t1.chaine == t2.chaine)
        verifier(c.effet == Effet::Inchangee && c.position == 0);
    if (c.effet == Effet::Inchangee) {
        // Unchanged: at most one sequence goes on further, with no stop codon read.
        verifier(c.position == 0);
        verifier(f == std::min(t1.chaine.size(), t2.chaine.size()));
    } else {
        verifier(c.position >= 1);
    }
    if (c.effet == Effet::UnRemplace || c.effet == Effet::Remplaces) {
        // Replaced amino acids: the chains keep their length over what both sequences hold.
        std::size_t n = 0;
        for (std::size_t k = 0; k < std::min(t1.chaine.size(), t2.chaine.size()); ++k)
            n += t1.chaine[k] != t2.chaine[k];
        verifier(c.effet == Effet::UnRemplace ? n == 1 : n > 1);
        verifier(c.position == int(f) + 1);
    }
    // Amino acids only missing or only added, the rest identical: one chain is the other with one run
    // taken out.
    if ((c.effet == Effet::EnMoins || c.effet == Effet::EnPlus) &&
        c.consequence.find("Le reste de la chaîne est identique") != std::string::npos &&
        c.consequence.find("remplacé") == std::string::npos) {
        const std::vector<std::string> &longue = c.effet == Effet::EnMoins ? t1.chaine : t2.chaine;
        const std::vector<std::string> &courte = c.effet == Effet::EnMoins ? t2.chaine : t1.chaine;
        verifier(longue.size() > courte.size() || !t1.stop || !t2.stop);
        if (t1.stop && t2.stop) {
            std::size_t s = 0;
            while (s < courte.size() && longue[longue.size() - 1 - s] == courte[courte.size() - 1 - s])
                ++s;
            verifier(f + s >= courte.size());
        }
    }
    // A chain called shorter or longer is.
    if (c.effet == Effet::Raccourcie)
        verifier(t2.stop && t2.chaine.size() < t1.chaine.size());
    if (c.effet == Effet::Allongee)
        verifier(t1.stop && t2.chaine.size() > t1.chaine.size());
    if (c.consequence.find("Protéine raccourcie") != std::string::npos)
        verifier(t2.stop && t2.chaine.size() < t1.chaine.size());
    if (c.consequence.find("Protéine allongée") != std::string::npos)
        verifier(t1.stop && t2.chaine.size() > t1.chaine.size());
    // Only substitutions that keep the amino acid, or lie where nothing is read, leave the chain as it was.
    const bool sansEffet = std::all_of(c.differences.begin(), c.differences.end(), [](const Difference &d) {
        return d.nature == Nature::SubstitutionSilencieuse || d.nature == Nature::SubstitutionNonTraduite ||
               d.nature == Nature::SubstitutionHorsCodon;
    });
    // (over sequences that start and end at the same places)
    const bool memesBouts = c.alignement.front().first != NullePart && c.alignement.front().second != NullePart &&
                            c.alignement.back().first != NullePart && c.alignement.back().second != NullePart;
    if (sansEffet && memesBouts && !c.differences.empty())
        verifier(f == std::min(t1.chaine.size(), t2.chaine.size()));
    for (const Difference &d : c.differences)
        if (d.nature == Nature::SubstitutionNonSens)
            verifier(c.allele2.codonStop > 0);
    return 0;
}
