// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Differential fuzzing of the sequence rules: each rule against a plain reference written here
// from the rules' own statement, on any bytes.
// Input: first byte n, then n bytes of accepted letters, then the text.
#include "biology/sequences.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void verifier(bool ok)
{
    if (!ok)
        std::abort();
}

std::string nettoyer(std::string_view t)
{
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] != 32)
            r += t[i];
    return r;
}

bool acceptees(std::string_view t, std::string_view lettres)
{
    for (char c : t) {
        bool trouvee = false;
        for (char l : lettres)
            trouvee = trouvee || l == c;
        if (!trouvee)
            return false;
    }
    return true;
}

char complement(char b)
{
    const char paires[] = {'A', 'T', 'T', 'A', 'C', 'G', 'G', 'C'};
    for (int i = 0; i < 8; i += 2)
        if (paires[i] == b)
            return paires[i + 1];
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t n = std::min<std::size_t>(data[0], size - 1);
    const std::string_view lettres(reinterpret_cast<const char *>(data + 1), n);
    const std::string_view texte(reinterpret_cast<const char *>(data + 1 + n), size - 1 - n);

    const std::string propre = genolys::NettoyerSequence(texte);
    verifier(propre == nettoyer(texte));
    verifier(propre.find(' ') == std::string::npos);
    verifier(genolys::LongueurSuffisante(propre) == (propre.size() >= 9));
    for (std::string_view l : {lettres, genolys::LettresADN, genolys::LettresARN}) {
        const bool ok = acceptees(propre, l);
        verifier(genolys::LettresAcceptees(propre, l) == ok);
        const genolys::Verdict attendu = propre.size() < 9 ? genolys::Verdict::TropCourt
                                         : ok             ? genolys::Verdict::Accepte
                                                          : genolys::Verdict::LettresRefusees;
        verifier(genolys::VerifierSequence(propre, l) == attendu);
    }
    for (char c : texte) {
        verifier(genolys::Complementaire(c) == complement(c));
        verifier(genolys::Complementaire(genolys::Complementaire(c)) == c);
    }

    // Storage keeps the first 48 characters; letters are counted from 1.
    const genolys::SeqNucleotides s(texte);
    const std::size_t garde = texte.size() < 48 ? texte.size() : 48;
    verifier(s.longueur() == garde && s.texte() == texte.substr(0, garde));
    verifier(s.vide() == (garde == 0));
    for (std::size_t i = 0; i <= garde + 1; ++i)
        verifier(s.lettre(i) == (i >= 1 && i <= garde ? texte[i - 1] : '\0'));
    genolys::SeqNucleotides t;
    t = propre;
    verifier(t.texte() == propre.substr(0, propre.size() < 48 ? propre.size() : 48));
    return 0;
}
