#include "biology/sequences.h"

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

Verdict VerifierSequence(std::string_view nettoyee, std::string_view lettres)
{
    if (!LongueurSuffisante(nettoyee))
        return Verdict::TropCourt;
    if (!LettresAcceptees(nettoyee, lettres))
        return Verdict::LettresRefusees;
    return Verdict::Accepte;
}

} // namespace genolys
