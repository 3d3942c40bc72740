// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biology/sequences.h"

#include <algorithm>

namespace genolys {

std::string NettoyerSequence(std::string_view texte)
{
    std::string resultat;
    resultat.reserve(texte.size());
    for (char c : texte) {
        if (c != ' ')
            resultat.push_back(c);
    }
    return resultat;
}

bool LongueurSuffisante(std::string_view texte)
{
    return texte.size() >= LongueurMinimale;
}

bool LettresAcceptees(std::string_view texte, std::string_view lettres)
{
    return texte.find_first_not_of(lettres) == std::string_view::npos;
}

char Complementaire(char base)
{
    switch (base) {
    case 'A': return 'T';
    case 'T': return 'A';
    case 'C': return 'G';
    case 'G': return 'C';
    default: return base;
    }
}

std::size_t PremiereLettreRefusee(std::string_view texte, std::string_view lettres)
{
    return texte.find_first_not_of(lettres);
}

std::size_t PremiereNonComplementaire(std::string_view brinTranscrit, std::string_view brinCodant)
{
    const std::size_t n = std::min(brinTranscrit.size(), brinCodant.size());
    for (std::size_t j = 0; j < n; ++j)
        if (Complementaire(brinTranscrit[j]) != brinCodant[j])
            return j;
    return NullePart;
}

std::size_t PremiereDifferenceARNm(std::string_view brinCodant, std::string_view arnm)
{
    const std::size_t n = std::min(brinCodant.size(), arnm.size());
    for (std::size_t j = 0; j < n; ++j)
        if (arnm[j] != brinCodant[j] && !(arnm[j] == 'U' && brinCodant[j] == 'T'))
            return j;
    return NullePart;
}

Verdict VerifierSequence(std::string_view nettoyee, std::string_view lettres)
{
    if (!LongueurSuffisante(nettoyee))
        return Verdict::TropCourt;
    if (!LettresAcceptees(nettoyee, lettres))
        return Verdict::LettresRefusees;
    return Verdict::Accepte;
}

} // namespace genolys
