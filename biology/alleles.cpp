// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biology/alleles.h"

#include "biology/exemples.h"
#include "biology/genetic_code.h"
#include "biology/sequences.h"

#include <algorithm>

namespace genolys {

// All five pairs are cut from the start of the human beta-globin coding sequence, HBB, RefSeq
// NM_000518.5: ATG GTG CAT CTG ACT CCT GAG GAG AAG TCT GCC GTT ACT GCC CTG TGG (c.1 to c.48), which
// codes for M V H L T P E E K S A V T A L W, the start of UniProt P68871. The chain made loses its
// first methionine, so textbooks count from the valine: codon 7 from AUG is "codon 6" there.
// The thalassaemia alleles are listed by the HbVar database of haemoglobin variants under the names
// given here.
const std::array<PaireAlleles, 5> PairesAlleles = {{
    // HbS, sickle-cell anaemia: HBB c.20A>T, p.Glu7Val (rs334), textbooks' Glu6Val; GAG -> GTG.
    {"HbA / HbS (drépanocytose)",
     "ATGGTGCATCTGACTCCTGAGGAGAAGTCTGCCGTTACTGCCCTGTGG",
     "ATGGTGCATCTGACTCCTGTGGAGAAGTCTGCCGTTACTGCCCTGTGG", 1},
    // HbC: HBB c.19G>A, p.Glu7Lys, textbooks' Glu6Lys; GAG -> AAG.
    {"HbA / HbC",
     "ATGGTGCATCTGACTCCTGAGGAGAAGTCTGCCGTTACTGCCCTGTGG",
     "ATGGTGCATCTGACTCCTAAGGAGAAGTCTGCCGTTACTGCCCTGTGG", 1},
    // Beta-thalassaemia "codons 8/9 (+G)": a G inserted after c.27 (HGVS c.27dupG, as the letter
    // before is also a G), between codons 9 and 10 from AUG. Both alleles are cut after c.45 (15 codons),
    // so that the one with the insertion keeps within 48 letters.
    {"β-thalassémie : codons 8/9 (+G)",
     "ATGGTGCATCTGACTCCTGAGGAGAAGTCTGCCGTTACTGCCCTG",
     "ATGGTGCATCTGACTCCTGAGGAGAAGGTCTGCCGTTACTGCCCTG", 1},
    // Beta(0)-thalassaemia "codon 15 (TGG -> TAG)": HBB c.47G>A, p.Trp16Ter.
    {"β-thalassémie : codon 15 (TGG → TAG)",
     "ATGGTGCATCTGACTCCTGAGGAGAAGTCTGCCGTTACTGCCCTGTGG",
     "ATGGTGCATCTGACTCCTGAGGAGAAGTCTGCCGTTACTGCCCTGTAG", 1},
    // A known variant with no effect on the protein: HBB c.9T>C, p.His3=, textbooks' codon 2
    // (CAT -> CAC, both histidine).
    {"β-globine : codon 2 (CAT → CAC)",
     "ATGGTGCATCTGACTCCTGAGGAGAAGTCTGCCGTTACTGCCCTGTGG",
     "ATGGTGCACCTGACTCCTGAGGAGAAGTCTGCCGTTACTGCCCTGTGG", 1},
}};

std::vector<std::string> LectureAllele::polypeptide() const
{
    const std::size_t n = codonStop > 0 ? std::size_t(codonStop) - 1 : acides.size();
    return {acides.begin(), acides.begin() + std::ptrdiff_t(n)};
}

std::string_view NomNature(Nature nature)
{
    switch (nature) {
    case Nature::SubstitutionSilencieuse: return "substitution silencieuse";
    case Nature::SubstitutionFauxSens: return "substitution faux-sens";
    case Nature::SubstitutionNonSens: return "substitution non-sens";
    case Nature::SubstitutionStopPerdu: return "substitution qui fait disparaître un codon stop";
    case Nature::SubstitutionDecalee: return "substitution dans la partie où le cadre de lecture est décalé";
    case Nature::SubstitutionNonTraduite: return "substitution après le codon stop";
    case Nature::SubstitutionHorsCodon: return "substitution après le dernier codon complet";
    case Nature::Insertion: return "insertion";
    case Nature::Deletion: return "délétion";
    }
    return {};
}

namespace {

LectureAllele Lire(std::string_view allele)
{
    LectureAllele l;
    l.arnm = ARNmDe(allele);
    l.nucleotideDifferent.assign(l.arnm.size(), false);
    // Only the four bases make codons: anything else is not read, rather than named wrongly.
    l.lisible = PremiereLettreRefusee(l.arnm, LettresARN) == NullePart;
    l.debut = l.lisible ? l.arnm.find("AUG") : NullePart;
    if (!l.lue())
        return l;
    const std::string_view lu = std::string_view(l.arnm).substr(l.debut);
    for (std::size_t k = 1; k <= lu.size() / 3; ++k) {
        l.codons.push_back(Codon(lu, int(k)));
        l.acides.push_back(AcideAmine(l.codons.back()));
        if (l.codonStop == 0 && l.acides.back() == NonSens)
            l.codonStop = int(k);
    }
    l.acideDifferent.assign(l.codons.size(), false);
    return l;
}

enum class Pas { Egal, Substitution, Insertion, Deletion };

// The fewest substitutions, insertions and deletions turning x into y. Common ends are kept whole,
// so that an insertion or deletion among repeated letters lies at its 3' end, as HGVS places it.
std::vector<Pas> Aligner(std::string_view x, std::string_view y)
{
    std::size_t p = 0;
    while (p < x.size() && p < y.size() && x[p] == y[p])
        ++p;
    std::size_t s = 0;
    while (s < x.size() - p && s < y.size() - p && x[x.size() - 1 - s] == y[y.size() - 1 - s])
        ++s;
    const std::string_view a = x.substr(p, x.size() - p - s), b = y.substr(p, y.size() - p - s);

    // cout[i][j]: cost of aligning a[i..] with b[j..].
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<std::size_t>> cout(n + 1, std::vector<std::size_t>(m + 1, 0));
    for (std::size_t i = n + 1; i-- > 0;)
        for (std::size_t j = m + 1; j-- > 0;) {
            if (i == n || j == m) {
                cout[i][j] = (n - i) + (m - j);
                continue;
            }
            cout[i][j] = std::min({cout[i + 1][j + 1] + (a[i] == b[j] ? 0 : 1), cout[i + 1][j] + 1,
                                   cout[i][j + 1] + 1});
        }

    std::vector<Pas> pas(p, Pas::Egal);
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && cout[i][j] == cout[i + 1][j + 1] + (a[i] == b[j] ? 0 : 1)) {
            pas.push_back(a[i] == b[j] ? Pas::Egal : Pas::Substitution);
            ++i, ++j;
        } else if (i < n && cout[i][j] == cout[i + 1][j] + 1) {
            pas.push_back(Pas::Deletion);
            ++i;
        } else {
            pas.push_back(Pas::Insertion);
            ++j;
        }
    }
    pas.insert(pas.end(), s, Pas::Egal);
    return pas;
}

std::string Nom(const std::string& acide)
{
    return acide == NonSens ? std::string("stop") : acide;
}

// "7", or with the mature chain's numbering "7 depuis AUG (6e de la chaîne mature)".
std::string Position(int position, int retraitMature)
{
    std::string texte = std::to_string(position);
    if (retraitMature <= 0)
        return texte;
    const int mature = position - retraitMature;
    if (mature < 1)
        return texte + " (la méthionine du début, absente de la chaîne mature)";
    return texte + " depuis AUG (" + std::to_string(mature) + (mature == 1 ? "er" : "e") +
           " de la chaîne mature)";
}

// "7", or "7 depuis AUG (6 dans la numérotation de la chaîne mature)".
std::string NumeroCodon(int codon, int retraitMature)
{
    std::string texte = std::to_string(codon);
    if (retraitMature > 0 && codon - retraitMature >= 1)
        texte += " depuis AUG (" + std::to_string(codon - retraitMature) + " dans la numérotation de la chaîne mature)";
    return texte;
}

std::string Nucleotides(std::size_t n)
{
    return std::to_string(n) + (n > 1 ? " nucléotides" : " nucléotide");
}

std::string Acides(std::size_t n)
{
    return std::to_string(n) + (n > 1 ? " acides aminés" : " acide aminé");
}

bool ApresStop(const LectureAllele& l, std::size_t k)
{
    return l.codonStop > 0 && k + 1 > std::size_t(l.codonStop);
}

void Differences(Comparaison& c, int retraitMature)
{
    LectureAllele &l1 = c.allele1, &l2 = c.allele2;
    const std::string_view r1 = std::string_view(l1.arnm).substr(l1.debut);
    const std::string_view r2 = std::string_view(l2.arnm).substr(l2.debut);
    const std::vector<Pas> pas = Aligner(r1, r2);

    std::size_t i1 = 0, i2 = 0;
    int decalage = 0; // letters inserted minus letters deleted so far
    for (std::size_t e = 0; e < pas.size();) {
        const Pas p = pas[e];
        if (p == Pas::Egal) {
            ++i1, ++i2, ++e;
            continue;
        }
        Difference d{};
        if (p == Pas::Substitution) {
            l1.nucleotideDifferent[l1.debut + i1] = true;
            l2.nucleotideDifferent[l2.debut + i2] = true;
            const std::size_t k1 = i1 / 3, k2 = i2 / 3;
            d.codon = int(k1) + 1;
            const std::string codon = NumeroCodon(d.codon, retraitMature);
            if (k1 >= l1.codons.size() || k2 >= l2.codons.size()) {
                d.nature = Nature::SubstitutionHorsCodon;
                d.nucleotides1 = std::string(1, r1[i1]);
                d.nucleotides2 = std::string(1, r2[i2]);
                d.texte = "Substitution " + d.nucleotides1 + " → " + d.nucleotides2 +
                          " après le dernier codon complet : ces lettres ne forment pas un codon.";
            } else {
                d.nucleotides1 = l1.codons[k1];
                d.nucleotides2 = l2.codons[k2];
                const std::string &a1 = l1.acides[k1], &a2 = l2.acides[k2];
                const std::string changement = d.nucleotides1 + " → " + d.nucleotides2 + " (" + Nom(a1) +
                                               " → " + Nom(a2) + ")";
                if (ApresStop(l1, k1) && ApresStop(l2, k2)) {
                    d.nature = Nature::SubstitutionNonTraduite;
                    d.texte = "Substitution au codon " + codon +
                              ", après le codon stop : cette partie n'est pas traduite.";
                } else if (decalage % 3 != 0) {
                    d.nature = Nature::SubstitutionDecalee;
                    d.texte = "Substitution au codon " + codon + " : " + changement +
                              ", dans la partie où le cadre de lecture est décalé.";
                } else {
                    if (a1 == a2)
                        d.nature = Nature::SubstitutionSilencieuse;
                    else if (a2 == NonSens)
                        d.nature = Nature::SubstitutionNonSens;
                    else if (a1 == NonSens)
                        d.nature = Nature::SubstitutionStopPerdu;
                    else
                        d.nature = Nature::SubstitutionFauxSens;
                    std::string nom(NomNature(d.nature));
                    nom[0] = 'S';
                    d.texte = nom + " au codon " + codon + " : " + changement + ".";
                }
            }
            ++i1, ++i2, ++e;
        } else {
            const std::size_t debut1 = i1, debut2 = i2;
            std::string lettres;
            for (; e < pas.size() && pas[e] == p; ++e) {
                if (p == Pas::Insertion) {
                    l2.nucleotideDifferent[l2.debut + i2] = true;
                    lettres += r2[i2++];
                } else {
                    l1.nucleotideDifferent[l1.debut + i1] = true;
                    lettres += r1[i1++];
                }
            }
            const bool insertion = p == Pas::Insertion;
            d.nature = insertion ? Nature::Insertion : Nature::Deletion;
            d.codon = int((insertion ? debut2 : debut1) / 3) + 1;
            (insertion ? d.nucleotides2 : d.nucleotides1) = lettres;
            decalage += insertion ? int(lettres.size()) : -int(lettres.size());
            d.texte = (insertion ? "Insertion de " : "Délétion de ") + Nucleotides(lettres.size()) + " (" +
                      lettres + ") au codon " + NumeroCodon(d.codon, retraitMature);
            if (ApresStop(l1, debut1 / 3) && ApresStop(l2, debut2 / 3))
                d.texte += ", après le codon stop : cette partie n'est pas traduite.";
            else if (lettres.size() % 3 != 0) {
                d.decalage = true;
                d.texte += " : décalage du cadre de lecture à partir de ce codon.";
            } else
                d.texte += ", sans décalage du cadre de lecture.";
        }
        c.differences.push_back(std::move(d));
    }
}

void Effets(Comparaison& c, int retraitMature)
{
    LectureAllele &l1 = c.allele1, &l2 = c.allele2;
    for (std::size_t k = 0; k < l1.acides.size(); ++k)
        l1.acideDifferent[k] = k >= l2.acides.size() || l1.acides[k] != l2.acides[k];
    for (std::size_t k = 0; k < l2.acides.size(); ++k)
        l2.acideDifferent[k] = k >= l1.acides.size() || l1.acides[k] != l2.acides[k];

    const std::vector<std::string> p1 = l1.polypeptide(), p2 = l2.polypeptide();
    if (p1 == p2) {
        c.effet = Effet::Inchangee;
        c.consequence = "La protéine est inchangée : même suite d'acides aminés.";
        return;
    }
    std::size_t f = 0;
    while (f < p1.size() && f < p2.size() && p1[f] == p2[f])
        ++f;
    c.position = int(f) + 1;
    const std::string ici = Position(c.position, retraitMature);

    if (l2.codonStop > 0 && f == p2.size()) {
        c.effet = Effet::Raccourcie;
        c.consequence = "La protéine est raccourcie : la traduction s'arrête au codon stop en position " + ici + ".";
        return;
    }
    if (l1.codonStop > 0 && f == p1.size()) {
        c.effet = Effet::Allongee;
        c.consequence = "La protéine est allongée : la traduction continue au-delà de la position " + ici + ".";
        return;
    }
    const bool decale = std::any_of(c.differences.begin(), c.differences.end(),
                                    [](const Difference& d) { return d.decalage; });
    if (!decale && p1.size() == p2.size()) {
        std::vector<std::size_t> positions;
        for (std::size_t k = f; k < p1.size(); ++k)
            if (p1[k] != p2[k])
                positions.push_back(k);
        if (positions.size() == 1) {
            c.effet = Effet::UnRemplace;
            c.consequence = "Un acide aminé est remplacé : " + p1[f] + " devient " + p2[f] + " en position " +
                            ici + ".";
            return;
        }
        c.effet = Effet::Remplaces;
        c.consequence = Acides(positions.size()) + " sont remplacés, en positions ";
        for (std::size_t i = 0; i < positions.size(); ++i) {
            if (i > 0)
                c.consequence += i + 1 == positions.size() ? " et " : ", ";
            c.consequence += Position(int(positions[i]) + 1, retraitMature);
        }
        c.consequence += ".";
        return;
    }
    c.effet = Effet::Modifiee;
    c.consequence = "La protéine est modifiée à partir de la position " + ici + ".";
}

void Remarques(Comparaison& c)
{
    const LectureAllele &l1 = c.allele1, &l2 = c.allele2;
    if (!l1.lue() && !l2.lue())
        c.remarques.push_back("Aucun des deux allèles n'a de codon AUG : leur lecture ne peut pas commencer.");
    else if (!l1.lue() || !l2.lue())
        c.remarques.push_back(std::string("L'allèle ") + (l1.lue() ? "2" : "1") +
                              " n'a pas de codon AUG : sa lecture ne peut pas commencer.");
    if (!l1.lue() || !l2.lue())
        return;
    if (l1.arnm.substr(0, l1.debut) != l2.arnm.substr(0, l2.debut))
        c.remarques.push_back("Les lettres avant le premier AUG diffèrent : elles ne sont pas traduites.");
    if (l2.codonStop > 0 && (l1.codonStop == 0 || l2.codonStop < l1.codonStop))
        c.remarques.push_back("Un codon stop apparaît dans l'allèle 2, au codon " + std::to_string(l2.codonStop) +
                              " : la traduction s'y arrête.");
    if (l1.codonStop > 0 && (l2.codonStop == 0 || l2.codonStop > l1.codonStop))
        c.remarques.push_back("Le codon stop de l'allèle 1, au codon " + std::to_string(l1.codonStop) +
                              ", n'est plus là dans l'allèle 2.");
}

} // namespace

Comparaison ComparerAlleles(std::string_view allele1, std::string_view allele2, int retraitMature)
{
    Comparaison c;
    c.allele1 = Lire(allele1);
    c.allele2 = Lire(allele2);
    c.identiques = c.allele1.arnm == c.allele2.arnm;
    if (!c.allele1.lisible || !c.allele2.lisible) {
        c.effet = Effet::NonComparable;
        c.bilan = "Seuls les nucléotides A, U (ou T), C et G forment des codons.";
        c.consequence = "Impossible de comparer les protéines.";
        return c;
    }
    Remarques(c);
    if (c.identiques) {
        c.effet = Effet::Identiques;
        c.bilan = "Allèles identiques : aucune différence.";
        c.consequence = c.allele1.lue() ? "La protéine est la même."
                                        : "Pas de codon AUG : aucune protéine à comparer.";
        return c;
    }
    if (!c.allele1.lue() || !c.allele2.lue()) {
        c.effet = Effet::NonComparable;
        c.bilan = "Les allèles diffèrent, mais sans codon AUG les codons ne peuvent pas être comparés.";
        c.consequence = "Impossible de comparer les protéines : un allèle sans codon AUG n'est pas traduit.";
        return c;
    }
    Differences(c, retraitMature);
    if (c.differences.empty())
        c.bilan = "Aucune différence à partir du premier AUG.";
    for (const Difference& d : c.differences)
        c.bilan += (c.bilan.empty() ? "" : "\n") + d.texte;
    Effets(c, retraitMature);
    return c;
}

} // namespace genolys
