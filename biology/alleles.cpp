// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "biology/alleles.h"

#include "biology/exemples.h"
#include "biology/genetic_code.h"
#include "biology/sequences.h"

#include <algorithm>
#include <limits>

namespace genolys {

// All five pairs are cut from the start of the human beta-globin coding sequence, HBB, RefSeq
// NM_000518.5: ATG GTG CAT CTG ACT CCT GAG GAG AAG TCT GCC GTT ACT GCC CTG TGG (c.1 to c.48), which
// codes for M V H L T P E E K S A V T A L W, the start of UniProt P68871. The chain made loses its
// first methionine, so textbooks count from the valine: codon 7 from AUG is "codon 6" there. The
// window numbers from the AUG, as it does for any sequence typed; the titles say both.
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
    {"β-thalassémie\u00a0: un G inséré entre les codons 9 et 10 («\u00a0codons 8/9\u00a0» des manuels)",
     "ATGGTGCATCTGACTCCTGAGGAGAAGTCTGCCGTTACTGCCCTG",
     "ATGGTGCATCTGACTCCTGAGGAGAAGGTCTGCCGTTACTGCCCTG", 1},
    // Beta(0)-thalassaemia "codon 15 (TGG -> TAG)": HBB c.47G>A, p.Trp16Ter.
    {"β-thalassémie\u00a0: codon 16, UGG → UAG («\u00a0codon 15\u00a0» des manuels)",
     "ATGGTGCATCTGACTCCTGAGGAGAAGTCTGCCGTTACTGCCCTGTGG",
     "ATGGTGCATCTGACTCCTGAGGAGAAGTCTGCCGTTACTGCCCTGTAG", 1},
    // A known variant with no effect on the protein: HBB c.9T>C, p.His3=, textbooks' codon 2
    // (CAT -> CAC, both histidine).
    {"β-globine\u00a0: codon 3, CAU → CAC («\u00a0codon 2\u00a0» des manuels)",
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
    case Nature::SubstitutionInitiation: return "substitution dans le codon d'initiation";
    case Nature::SubstitutionNouvelAUG: return "substitution qui forme un codon AUG";
    case Nature::SubstitutionDecalee: return "substitution dans la partie où le cadre de lecture est décalé";
    case Nature::SubstitutionNonTraduite: return "substitution dans une partie non traduite";
    case Nature::SubstitutionHorsCodon: return "substitution après le dernier codon complet";
    case Nature::SubstitutionAutre: return "substitution";
    case Nature::Insertion: return "insertion";
    case Nature::Deletion: return "délétion";
    }
    return {};
}

namespace {

using Colonnes = std::vector<std::pair<std::size_t, std::size_t>>;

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
    l.codonDecale.assign(l.codons.size(), false);
    return l;
}

// Codons translated: up to the stop codon included, or all of them.
std::size_t Traduits(const LectureAllele& l)
{
    return l.codonStop > 0 ? std::size_t(l.codonStop) : l.codons.size();
}

// The alignment a geneticist would draw: as few changed letters as possible, then as few separate
// insertions and deletions (one deletion of three letters rather than a substitution and a deletion
// of two). Among equal alignments the gaps go as far 3' as they can, as HGVS places them.
Colonnes Aligner(std::string_view x, std::string_view y)
{
    constexpr long Substitution = 1001, Ouverture = 1001, Extension = 1000;
    const std::size_t n = x.size(), m = y.size(), w = m + 1;
    // cout[e][i * w + j]: the least cost of aligning x[i..] with y[j..] after a column of kind e
    // (0: two letters, or none yet; 1: a deletion; 2: an insertion).
    std::array<std::vector<long>, 3> cout;
    for (std::vector<long>& c : cout)
        c.assign((n + 1) * w, 0);
    const auto pas = [&](int e, std::size_t i, std::size_t j, int genre) -> long {
        switch (genre) {
        case 0: return (x[i] == y[j] ? 0 : Substitution) + cout[0][(i + 1) * w + j + 1];
        case 1: return (e == 1 ? Extension : Ouverture) + cout[1][(i + 1) * w + j];
        default: return (e == 2 ? Extension : Ouverture) + cout[2][i * w + j + 1];
        }
    };
    const auto possible = [&](std::size_t i, std::size_t j, int genre) {
        return genre == 0 ? i < n && j < m : genre == 1 ? i < n : j < m;
    };
    for (std::size_t i = n + 1; i-- > 0;)
        for (std::size_t j = m + 1; j-- > 0;)
            for (int e = 0; e < 3; ++e) {
                long meilleur = i == n && j == m ? 0 : std::numeric_limits<long>::max();
                for (int genre = 0; genre < 3; ++genre)
                    if (possible(i, j, genre))
                        meilleur = std::min(meilleur, pas(e, i, j, genre));
                cout[std::size_t(e)][i * w + j] = meilleur;
            }
    // Letters paired first whenever that costs nothing more: the gaps move 3'.
    Colonnes colonnes;
    std::size_t i = 0, j = 0;
    int e = 0;
    while (i < n || j < m) {
        for (int genre = 0; genre < 3; ++genre) {
            if (!possible(i, j, genre) || pas(e, i, j, genre) != cout[std::size_t(e)][i * w + j])
                continue;
            colonnes.emplace_back(genre == 2 ? NullePart : i, genre == 1 ? NullePart : j);
            i += genre != 2, j += genre != 1, e = genre;
            break;
        }
    }
    return colonnes;
}

std::string Nom(const std::string& acide)
{
    return acide == NonSens ? std::string("stop") : acide;
}

std::string Nombre(std::size_t n, const char* un, const char* plusieurs)
{
    return std::to_string(n) + "\u00a0" + (n > 1 ? plusieurs : un);
}

std::string Nucleotides(std::size_t n)
{
    return Nombre(n, "nucléotide", "nucléotides");
}

std::string Acides(std::size_t n)
{
    return n == 1 ? std::string("Un acide aminé") : Nombre(n, "acide aminé", "acides aminés");
}

// "a, b et c".
std::string Liste(const std::vector<std::string>& elements)
{
    std::string texte;
    for (std::size_t i = 0; i < elements.size(); ++i)
        texte += (i == 0 ? "" : i + 1 == elements.size() ? " et " : ", ") + elements[i];
    return texte;
}

std::string Chaine(const std::vector<std::string>& acides, std::size_t debut, std::size_t fin)
{
    std::string texte;
    for (std::size_t k = debut; k < fin; ++k) {
        if (k > debut)
            texte += '-';
        texte += Nom(acides[k]);
    }
    return texte;
}

std::string Majuscule(std::string phrase)
{
    if (!phrase.empty() && phrase[0] >= 'a' && phrase[0] <= 'z')
        phrase[0] = char(phrase[0] - 'a' + 'A');
    return phrase;
}

std::string Positions(std::size_t premiere, std::size_t derniere)
{
    return premiere == derniere ? "position " + std::to_string(premiere)
                                : "positions " + std::to_string(premiere) + " à " + std::to_string(derniere);
}

// The comparison under way: both readings, the alignment and what follows from it.
class Comparateur {
public:
    Comparateur(Comparaison& c) : c(c), l1(c.allele1), l2(c.allele2)
    {
        c.alignement = Aligner(l1.arnm, l2.arnm);
        vers2.assign(l1.arnm.size(), NullePart);
        vers1.assign(l2.arnm.size(), NullePart);
        for (const auto& [i1, i2] : c.alignement)
            if (i1 != NullePart && i2 != NullePart)
                vers2[i1] = i2, vers1[i2] = i1;
        if (l1.lue() && l2.lue())
            Correspondances();
    }

    void Differences();
    void Extremites();
    void Proteine();
    // The main effect, the first changed position and the sentences on the protein.
    void Conclure(int retraitMature);

private:
    Comparaison& c;
    LectureAllele &l1, &l2;
    std::vector<std::size_t> vers2, vers1;    // letter of the other allele each letter is paired with
    std::vector<std::size_t> codon1, codon2;  // allele 2's codon matching each codon of allele 1, and back
    std::vector<std::string> changements;     // the consequences, in order
    std::vector<std::pair<std::size_t, std::pair<std::string, std::string>>> remplacements;
    bool decalage = false, raccourcie = false, allongee = false, autreDebut = false;
    std::size_t enMoins = 0, enPlus = 0;

    // Letters are in the same reading frame when they stand as far from their own allele's AUG,
    // give or take whole codons.
    bool MemeCadre(std::size_t i1, std::size_t i2) const
    {
        const long d = (long(i2) - long(l2.debut)) - (long(i1) - long(l1.debut));
        return d % 3 == 0;
    }

    void Correspondances();
    std::string Numero(std::size_t i1) const;
    bool TraduitPar2(std::size_t i2) const
    {
        return l2.lue() && i2 != NullePart && i2 >= l2.debut && i2 < l2.debut + 3 * Traduits(l2);
    }
    // Allele 2's chain ends at a stop codon before allele 1's does; allele 1's goes on past its stop.
    bool PlusCourte() const
    {
        return l2.codonStop > 0 && l2.polypeptide().size() < l1.polypeptide().size();
    }
    bool PlusLongue() const
    {
        return l1.codonStop > 0 && l2.polypeptide().size() > l1.polypeptide().size();
    }
    // Why a letter of allele 2 (or the place of one) is not translated there.
    std::string HorsLecture2(std::size_t i2) const
    {
        if (i2 != NullePart && i2 < l2.debut)
            return ", avant le codon AUG où commence la lecture de l'allèle 2\u00a0: cette partie n'y est pas traduite.";
        return l2.codonStop > 0 ? ", après le codon stop de l'allèle 2\u00a0: cette partie n'y est pas traduite."
                                : ", après le dernier codon complet de l'allèle 2\u00a0: cette partie n'y est pas traduite.";
    }
    bool FormeAUG2(std::size_t premier2, std::size_t dernier2) const
    {
        return l2.lue() && l2.debut + 2 >= premier2 && l2.debut <= dernier2;
    }
    void Substitution(const std::vector<std::pair<std::size_t, std::size_t>>& lettres);
    std::string NoterSubstitution(const std::vector<std::pair<std::size_t, std::size_t>>& lettres, Difference& d);
    void SubstitutionLue1(Difference& d, std::size_t i1, std::size_t i2, const std::string& detail);
    void SubstitutionCodon(Difference& d, std::size_t k1, std::size_t k2, const std::string& auCodon);
    void Dire(Difference& d, Nature nature, const std::string& texte);
    void Indel(bool insertion, std::size_t avant1, std::size_t apres1, std::size_t premier2, std::size_t dernier2,
               std::string lettres, int& cumul, int& codonDecalage);
    std::string NomIndel(bool insertion, std::size_t avant1, std::size_t apres1, const std::string& lettres) const;
    std::string CodonsIndel(bool insertion, std::size_t premier1, std::size_t ka, std::size_t kb) const;
    std::string EffetSurLeCadre(bool insertion, std::size_t n, std::size_t avant1, std::size_t ka, int& cumul,
                                int& codonDecalage);
    std::size_t InsertionOuDeletion(std::size_t e, std::size_t fin, int& cumul, int& codonDecalage);
    void Bloc(std::size_t d1, std::size_t f1, std::size_t d2, std::size_t f2, bool dernier);
    // A block of codons that match none of the other allele's (see Bloc): codons d1 to f1 of allele 1
    // and d2 to f2 of allele 2; the p amino acids kept at its start; the codons b1 to e1 and b2 to e2
    // that differ; whether it ends at allele 1's, allele 2's stop codon.
    struct Troncon {
        std::size_t d1, f1, d2, f2, p, b1, e1, b2, e2;
        bool stop1, stop2;
    };
    bool Decale(std::size_t d1, std::size_t f1, std::size_t d2, std::size_t f2) const;
    bool MemeStop(std::size_t f1, std::size_t f2) const;
    // The words saying that a stop codon appears in allele 2, and where its chain then ends.
    std::string StopApparait() const;
    void BlocDecale(const Troncon& t, bool dernier);
    void BlocFinsDifferentes(const Troncon& t);
    void BlocEnPlace(const Troncon& t);
    void Ancre(std::size_t k1, std::size_t k2);
    void AutreDebut(std::size_t a1, std::size_t a2, std::size_t t2, bool sansAncre);
    void ResumerRemplacements();
};

void Comparateur::Correspondances()
{
    codon1.assign(l1.codons.size(), NullePart);
    codon2.assign(l2.codons.size(), NullePart);
    for (std::size_t k2 = 0; k2 < l2.codons.size(); ++k2) {
        const std::size_t p = l2.debut + 3 * k2;
        const std::size_t q = vers1[p];
        bool entier = q != NullePart && q >= l1.debut && (q - l1.debut) % 3 == 0 && (q - l1.debut) / 3 < l1.codons.size();
        for (std::size_t j = 1; entier && j < 3; ++j)
            entier = vers1[p + j] == q + j;
        if (entier) {
            codon2[k2] = (q - l1.debut) / 3;
            codon1[codon2[k2]] = k2;
        }
        for (std::size_t j = 0; j < 3; ++j)
            if (vers1[p + j] != NullePart && !MemeCadre(vers1[p + j], p + j))
                l2.codonDecale[k2] = true;
    }
    for (std::size_t k1 = 0; k1 < l1.codons.size(); ++k1)
        for (std::size_t j = 0; j < 3; ++j) {
            const std::size_t p = l1.debut + 3 * k1 + j;
            if (vers2[p] != NullePart && !MemeCadre(p, vers2[p]))
                l1.codonDecale[k1] = true;
        }
}

// Nucleotides are numbered from the A of allele 1's AUG (1), those before it backwards (−1, −2...);
// without an AUG, from the first letter.
std::string Comparateur::Numero(std::size_t i1) const
{
    if (!l1.lue())
        return std::to_string(i1 + 1);
    if (i1 < l1.debut)
        return "\u2212" + std::to_string(l1.debut - i1);
    return std::to_string(i1 - l1.debut + 1);
}

// Marks the substituted letters, notes where they lie and what they were in the difference, and
// gives the detail its sentence quotes.
std::string Comparateur::NoterSubstitution(const std::vector<std::pair<std::size_t, std::size_t>>& lettres,
                                           Difference& d)
{
    std::vector<std::string> numeros;
    std::string avant, apres;
    for (const auto& [i1, i2] : lettres) {
        l1.nucleotideDifferent[i1] = true;
        l2.nucleotideDifferent[i2] = true;
        numeros.push_back(Numero(i1));
        avant += l1.arnm[i1];
        apres += l2.arnm[i2];
    }
    const std::size_t i1 = lettres.front().first;
    d.position = l1.lue() ? int(long(i1) - long(l1.debut) + 1) : int(i1) + 1;
    d.nucleotides1 = avant;
    d.nucleotides2 = apres;
    return (lettres.size() == 1 ? "nucléotide " : "nucléotides ") + Liste(numeros) + "\u00a0: " + avant + " → " + apres;
}

// The difference said: its nature and its sentence, added to the others.
void Comparateur::Dire(Difference& d, Nature nature, const std::string& texte)
{
    d.nature = nature;
    d.texte = texte;
    c.differences.push_back(d);
}

void Comparateur::Substitution(const std::vector<std::pair<std::size_t, std::size_t>>& lettres)
{
    Difference d{};
    const std::string detail = NoterSubstitution(lettres, d);
    const std::size_t i1 = lettres.front().first, i2 = lettres.front().second;
    const bool nouvelAUG = FormeAUG2(i2, lettres.back().second) && (!l1.lue() || vers1[l2.debut] != l1.debut);
    auto dire = [&](Nature nature, const std::string& texte) { Dire(d, nature, texte); };

    if (!l1.lue()) {
        if (nouvelAUG)
            return dire(Nature::SubstitutionNouvelAUG, "Substitution (" + detail +
                                                           ")\u00a0: elle forme le codon AUG à partir duquel l'allèle 2 "
                                                           "est lu\u00a0; l'allèle 1, sans AUG, n'est pas traduit.");
        return dire(Nature::SubstitutionAutre, "Substitution (" + detail + ").");
    }
    if (i1 < l1.debut) {
        if (nouvelAUG)
            return dire(Nature::SubstitutionNouvelAUG, "Substitution avant le codon d'initiation (" + detail +
                                                           ")\u00a0: elle forme un codon AUG, où commence la lecture "
                                                           "de l'allèle 2.");
        if (TraduitPar2(i2))
            return dire(Nature::SubstitutionAutre, "Substitution avant le codon d'initiation de l'allèle 1 (" + detail +
                                                       "), dans la partie que l'allèle 2 traduit.");
        return dire(Nature::SubstitutionNonTraduite,
                    "Substitution avant le codon d'initiation (" + detail + ")\u00a0: cette partie n'est pas traduite.");
    }
    SubstitutionLue1(d, i1, i2, detail);
}

// A substitution from allele 1's AUG on.
void Comparateur::SubstitutionLue1(Difference& d, std::size_t i1, std::size_t i2, const std::string& detail)
{
    auto dire = [&](Nature nature, const std::string& texte) { Dire(d, nature, texte); };
    const std::size_t k1 = (i1 - l1.debut) / 3;
    d.codon = k1 < l1.codons.size() ? int(k1) + 1 : 0;
    const std::string auCodon = " au codon " + std::to_string(k1 + 1) + " (" + detail + ")";
    if (k1 == 0) {
        std::string nouveau;
        for (std::size_t j = 0; j < 3; ++j)
            nouveau += vers2[l1.debut + j] != NullePart ? l2.arnm[vers2[l1.debut + j]] : '-';
        return dire(Nature::SubstitutionInitiation, "Substitution dans le codon d'initiation (" + detail +
                                                        ")\u00a0: AUG devient " + nouveau +
                                                        ", la traduction ne peut plus commencer à ce codon.");
    }
    if (k1 >= Traduits(l1)) {
        if (TraduitPar2(i2))
            return dire(Nature::SubstitutionAutre,
                        "Substitution (" + detail + ") après " +
                            (l1.codonStop > 0 ? "le codon stop" : "le dernier codon complet") +
                            " de l'allèle 1, dans la partie que seul l'allèle 2 traduit.");
        if (l1.codonStop > 0)
            return dire(Nature::SubstitutionNonTraduite,
                        "Substitution après le codon stop (" + detail + ")\u00a0: cette partie n'est pas traduite.");
        return dire(Nature::SubstitutionHorsCodon, "Substitution après le dernier codon complet (" + detail +
                                                       ")\u00a0: ces lettres ne forment pas un codon.");
    }
    if (!l2.lue())
        return dire(Nature::SubstitutionAutre, "Substitution" + auCodon + ".");
    if (!TraduitPar2(i2))
        return dire(Nature::SubstitutionNonTraduite, "Substitution" + auCodon + HorsLecture2(i2));
    const std::size_t k2 = codon1[k1];
    if (k2 != NullePart)
        return SubstitutionCodon(d, k1, k2, auCodon);
    if (!MemeCadre(i1, i2))
        return dire(Nature::SubstitutionDecalee,
                    "Substitution" + auCodon + ", dans la partie où le cadre de lecture est décalé.");
    return dire(Nature::SubstitutionAutre,
                "Substitution" + auCodon + ", dans un codon que change aussi l'insertion ou la délétion voisine.");
}

// A substitution in codon k1 of allele 1, matched with codon k2 of allele 2: what becomes of its amino acid.
void Comparateur::SubstitutionCodon(Difference& d, std::size_t k1, std::size_t k2, const std::string& auCodon)
{
    d.nucleotides1 = l1.codons[k1];
    d.nucleotides2 = l2.codons[k2];
    const std::string &a1 = l1.acides[k1], &a2 = l2.acides[k2];
    Nature nature = Nature::SubstitutionFauxSens;
    if (a1 == a2)
        nature = Nature::SubstitutionSilencieuse;
    else if (a2 == NonSens)
        nature = Nature::SubstitutionNonSens;
    else if (a1 == NonSens)
        nature = Nature::SubstitutionStopPerdu;
    std::string nom(NomNature(nature));
    nom[0] = 'S';
    return Dire(d, nature, nom + auCodon + "\u00a0: " + d.nucleotides1 + " → " + d.nucleotides2 + " (" + Nom(a1) +
                               " → " + Nom(a2) + ").");
}

// An insertion (between allele 1's letters avant1 and apres1) or a deletion (of avant1 to apres1).
// `cumul` counts the letters added (removed: negative) so far in the reading of allele 1, and
// `codonDecalage` the codon from which the frame has been shifted.
void Comparateur::Indel(bool insertion, std::size_t avant1, std::size_t apres1, std::size_t premier2,
                        std::size_t dernier2, std::string lettres, int& cumul, int& codonDecalage)
{
    Difference d{};
    d.nature = insertion ? Nature::Insertion : Nature::Deletion;
    (insertion ? d.nucleotides2 : d.nucleotides1) = lettres;
    const std::size_t n = lettres.size();
    const std::string texte = NomIndel(insertion, avant1, apres1, lettres);
    // The letter of allele 1 that places it: the first deleted, or the one before the insertion.
    d.position = avant1 == NullePart ? 0 : l1.lue() ? int(long(avant1) - long(l1.debut) + 1) : int(avant1) + 1;
    // Whether allele 2 translates the letters around it.
    const std::size_t voisin2 = insertion ? premier2 : (apres1 + 1 < vers2.size() ? vers2[apres1 + 1] : NullePart);
    const std::size_t voisinAvant2 = insertion ? dernier2 : (avant1 > 0 ? vers2[avant1 - 1] : NullePart);
    const bool traduit2 = TraduitPar2(voisin2) || TraduitPar2(voisinAvant2);

    auto finir = [&](const std::string& suite) {
        d.texte = texte + suite;
        c.differences.push_back(d);
    };
    // Whether it makes the AUG allele 2 is read from (within the inserted letters, or across the gap).
    const bool nouvelAUG = l2.lue() && (!l1.lue() || vers1[l2.debut] != l1.debut) &&
                           (insertion ? FormeAUG2(premier2, dernier2)
                                      : voisin2 != NullePart && voisinAvant2 != NullePart && FormeAUG2(voisin2, voisinAvant2));
    if (!l1.lue()) {
        if (nouvelAUG)
            return finir("\u00a0: elle forme le codon AUG à partir duquel l'allèle 2 est lu\u00a0; l'allèle 1, "
                         "sans AUG, n'est pas traduit.");
        return finir(".");
    }
    // Before the AUG (an insertion just before its A included).
    const bool avantAUG = insertion ? apres1 <= l1.debut : apres1 < l1.debut;
    if (avantAUG) {
        if (nouvelAUG)
            return finir(", avant le codon d'initiation\u00a0: un codon AUG s'y forme, où commence la lecture de "
                         "l'allèle 2.");
        return finir(", avant le codon d'initiation\u00a0: cette partie n'est pas traduite.");
    }
    const std::size_t premier1 = avant1, dernier1 = insertion ? avant1 : apres1;
    if (premier1 != NullePart && premier1 < l1.debut + 3 && (insertion ? premier1 < l1.debut + 2 : true))
        return finir(", dans le codon d'initiation\u00a0: la traduction ne peut plus commencer à ce codon.");
    const std::size_t ka = (premier1 - l1.debut) / 3, kb = (dernier1 - l1.debut) / 3;
    d.codon = int(ka) + 1;
    const std::string ou = CodonsIndel(insertion, premier1, ka, kb);

    if (ka >= Traduits(l1) || (insertion && (premier1 - l1.debut) % 3 == 2 && ka + 1 >= Traduits(l1))) {
        if (traduit2)
            return finir(", après " + std::string(l1.codonStop > 0 ? "le codon stop" : "le dernier codon complet") +
                         " de l'allèle 1, dans la partie que seul l'allèle 2 traduit.");
        return finir(l1.codonStop > 0 ? ", après le codon stop\u00a0: cette partie n'est pas traduite."
                                      : ", après le dernier codon complet\u00a0: ces lettres ne forment pas un codon.");
    }
    if (l2.lue() && !traduit2)
        return finir(ou + HorsLecture2(voisin2 != NullePart ? voisin2 : voisinAvant2));

    d.decalage = n % 3 != 0;
    return finir(ou + EffetSurLeCadre(insertion, n, avant1, ka, cumul, codonDecalage));
}

// How an insertion or deletion is named: its letters, and where they lie in allele 1.
std::string Comparateur::NomIndel(bool insertion, std::size_t avant1, std::size_t apres1, const std::string& lettres) const
{
    const std::size_t n = lettres.size();
    std::string texte;
    if (insertion) {
        texte = "Insertion de " + Nucleotides(n) + " (" + lettres + ")";
        if (avant1 != NullePart && apres1 != NullePart)
            texte += " entre les nucléotides " + Numero(avant1) + " et " + Numero(apres1);
    } else {
        texte = "Délétion de " + Nucleotides(n) + " (" + lettres + ", " +
                (n == 1 ? "nucléotide " + Numero(avant1) : "nucléotides " + Numero(avant1) + " à " + Numero(apres1)) + ")";
    }
    return texte;
}

// The codons of allele 1 an insertion or deletion lies in (ka to kb, from 0), premier1 being its
// first letter (the one before an insertion).
std::string Comparateur::CodonsIndel(bool insertion, std::size_t premier1, std::size_t ka, std::size_t kb) const
{
    std::string ou;
    if (insertion)
        ou = (premier1 - l1.debut) % 3 == 2
                 ? ", entre les codons " + std::to_string(ka + 1) + " et " + std::to_string(ka + 2)
                 : ", dans le codon " + std::to_string(ka + 1);
    else if (ka == kb)
        ou = ", au codon " + std::to_string(ka + 1);
    else if (kb == ka + 1)
        ou = ", à cheval sur les codons " + std::to_string(ka + 1) + " et " + std::to_string(kb + 1);
    else
        ou = ", des codons " + std::to_string(ka + 1) + " à " + std::to_string(kb + 1);
    return ou;
}

// What n letters inserted or deleted in codon ka do to the reading frame, given the letters added
// (`cumul`) and the codon the frame was shifted from (`codonDecalage`) before them, both brought up to date.
std::string Comparateur::EffetSurLeCadre(bool insertion, std::size_t n, std::size_t avant1, std::size_t ka, int& cumul,
                                         int& codonDecalage)
{
    const int avant = cumul;
    cumul += insertion ? int(n) : -int(n);
    if (avant % 3 == 0 && cumul % 3 == 0)
        return ", sans décalage du cadre de lecture.";
    if (avant % 3 == 0) {
        codonDecalage = int(ka) + 1;
        return "\u00a0: décalage du cadre de lecture à partir de ce codon.";
    }
    if (cumul % 3 == 0) {
        const std::size_t dernierDecale = insertion ? ka : (avant1 - l1.debut == 0 ? 0 : (avant1 - 1 - l1.debut) / 3);
        const std::string entre = int(dernierDecale) + 1 <= codonDecalage
                                      ? "le codon " + std::to_string(codonDecalage) + " est lu"
                                      : "les codons " + std::to_string(codonDecalage) + " à " +
                                            std::to_string(dernierDecale + 1) + " sont lus";
        return "\u00a0: le cadre de lecture, décalé depuis le codon " + std::to_string(codonDecalage) +
               ", est rétabli\u00a0; entre les deux, " + entre + " dans un autre cadre.";
    }
    return ", dans la partie déjà décalée\u00a0: le cadre de lecture reste décalé.";
}

void Comparateur::Differences()
{
    const Colonnes& a = c.alignement;
    // Gaps at either end are where one sequence simply goes on further: no mutation.
    std::size_t debut = 0, fin = a.size();
    auto trou = [&](std::size_t e) { return a[e].first == NullePart || a[e].second == NullePart; };
    while (debut < fin && trou(debut))
        ++debut;
    while (fin > debut && trou(fin - 1))
        --fin;

    int cumul = 0, codonDecalage = 0;
    std::vector<std::pair<std::size_t, std::size_t>> groupe; // substituted letters of one codon
    auto codonDe = [&](std::size_t i1) -> long {
        if (!l1.lue() || i1 < l1.debut || (i1 - l1.debut) / 3 >= Traduits(l1))
            return -1 - long(i1); // a letter on its own
        return long((i1 - l1.debut) / 3);
    };
    auto vider = [&] {
        if (!groupe.empty())
            Substitution(groupe);
        groupe.clear();
    };
    for (std::size_t e = debut; e < fin;) {
        const auto [i1, i2] = a[e];
        if (i1 != NullePart && i2 != NullePart) {
            if (l1.arnm[i1] != l2.arnm[i2]) {
                // Two substitutions in one codon are one change of that codon.
                if (!groupe.empty() && codonDe(groupe.front().first) != codonDe(i1))
                    vider();
                groupe.emplace_back(i1, i2);
            }
            ++e;
            continue;
        }
        vider();
        e = InsertionOuDeletion(e, fin, cumul, codonDecalage);
    }
    vider();
}

// The insertion or deletion whose letters start at column e of the alignment (before column fin):
// said, and the column after it returned.
std::size_t Comparateur::InsertionOuDeletion(std::size_t e, std::size_t fin, int& cumul, int& codonDecalage)
{
    const Colonnes& a = c.alignement;
    const bool insertion = a[e].first == NullePart;
    std::string lettres;
    std::size_t premier2 = NullePart, dernier2 = NullePart, premier1 = NullePart, dernier1 = NullePart;
    for (; e < fin && (insertion ? a[e].first == NullePart : a[e].second == NullePart); ++e) {
        if (insertion) {
            l2.nucleotideDifferent[a[e].second] = true;
            lettres += l2.arnm[a[e].second];
            premier2 = premier2 == NullePart ? a[e].second : premier2;
            dernier2 = a[e].second;
        } else {
            l1.nucleotideDifferent[a[e].first] = true;
            lettres += l1.arnm[a[e].first];
            premier1 = premier1 == NullePart ? a[e].first : premier1;
            dernier1 = a[e].first;
        }
    }
    if (insertion) {
        // The letters of allele 1 on either side.
        std::size_t avant1 = NullePart;
        for (std::size_t f = e - lettres.size(); f-- > 0;)
            if (a[f].first != NullePart) {
                avant1 = a[f].first;
                break;
            }
        Indel(true, avant1, avant1 == NullePart ? 0 : avant1 + 1, premier2, dernier2, lettres, cumul, codonDecalage);
    } else {
        Indel(false, premier1, dernier1, NullePart, NullePart, lettres, cumul, codonDecalage);
    }
    return e;
}

// Two codons matched through the alignment.
void Comparateur::Ancre(std::size_t k1, std::size_t k2)
{
    const std::string &a1 = l1.acides[k1], &a2 = l2.acides[k2];
    if (a1 == a2)
        return;
    l1.acideDifferent[k1] = l2.acideDifferent[k2] = true;
    const std::string codon = "le codon " + std::to_string(k1 + 1) + " (" + l1.codons[k1];
    if (a2 == NonSens) {
        raccourcie = raccourcie || PlusCourte();
        changements.push_back((PlusCourte() ? "Protéine raccourcie\u00a0: " : "Non-sens\u00a0: ") + codon + ", " + a1 +
                              ") devient un codon stop (" +
                              l2.codons[k2] + ")\u00a0; la chaîne s'arrête après " +
                              Nombre(k2, "acide aminé", "acides aminés") +
                              (l1.codonStop > 0 ? " au lieu de " + std::to_string(l1.codonStop - 1) : "") + ".");
    } else if (a1 == NonSens) {
        allongee = allongee || PlusLongue();
        changements.push_back(
            (PlusLongue() ? "Protéine allongée\u00a0: " : "Codon stop perdu\u00a0: ") + codon + ", stop) devient " +
            l2.codons[k2] + " (" + a2 +
            ")\u00a0; la traduction continue " +
            (l2.codonStop > 0 ? "jusqu'au codon stop " + std::to_string(l2.codonStop) + " de l'allèle 2\u00a0: la chaîne compte " +
                                    Nombre(std::size_t(l2.codonStop) - 1, "acide aminé", "acides aminés") + " au lieu de " +
                                    std::to_string(l1.codonStop - 1) + "."
                              : "jusqu'à la fin de la séquence, sans rencontrer d'autre codon stop."));
    } else {
        remplacements.push_back({k1 + 1, {a1, a2}});
    }
}

// Codons d1 to f1 of allele 1 and d2 to f2 of allele 2 (translated ones), between two matched codons
// or at either end of the chains, which match none of the other allele's.
void Comparateur::Bloc(std::size_t d1, std::size_t f1, std::size_t d2, std::size_t f2, bool dernier)
{
    const std::vector<std::string>&A1 = l1.acides, &A2 = l2.acides;
    // A chain already ended by a stop codon met earlier: said with that stop codon.
    if (dernier && ((l2.codonStop > 0 && std::size_t(l2.codonStop) <= d2) ||
                    (l1.codonStop > 0 && std::size_t(l1.codonStop) <= d1)))
        return;
    if (d1 == f1 && d2 == f2)
        return;
    const bool decale = Decale(d1, f1, d2, f2);
    const bool stop1 = l1.codonStop > 0 && std::size_t(l1.codonStop) == f1;
    const bool stop2 = l2.codonStop > 0 && std::size_t(l2.codonStop) == f2;
    const bool memeStop = stop1 && stop2 && MemeStop(f1, f2);
    // The amino acids kept at the start of the block, then at its end (not at the end of sequences
    // that simply stop at different places, nor after a shift of the frame).
    std::size_t p = 0;
    while (d1 + p < f1 && d2 + p < f2 && A1[d1 + p] == A2[d2 + p])
        ++p;
    std::size_t s = 0;
    if (!decale && (!dernier || memeStop))
        while (s < f1 - d1 - p && s < f2 - d2 - p && A1[f1 - 1 - s] == A2[f2 - 1 - s])
            ++s;
    const std::size_t b1 = d1 + p, e1 = f1 - s, b2 = d2 + p, e2 = f2 - s;
    if (b1 == e1 && b2 == e2)
        return;
    // Sequences that stop at different places, with no stop codon read: nothing to say of the protein.
    if (dernier && !stop1 && !stop2 && (b1 == e1 || b2 == e2))
        return;
    for (std::size_t k = b1; k < e1; ++k)
        l1.acideDifferent[k] = true;
    for (std::size_t k = b2; k < e2; ++k)
        l2.acideDifferent[k] = true;

    const Troncon t{d1, f1, d2, f2, p, b1, e1, b2, e2, stop1, stop2};
    if (decale)
        return BlocDecale(t, dernier);
    if (dernier && (stop1 || stop2) && !memeStop)
        return BlocFinsDifferentes(t);
    BlocEnPlace(t);
}

// Whether any codon of the block is read in another frame than the other allele's.
bool Comparateur::Decale(std::size_t d1, std::size_t f1, std::size_t d2, std::size_t f2) const
{
    bool decale = false;
    for (std::size_t k = d1; k < f1; ++k)
        decale = decale || l1.codonDecale[k];
    for (std::size_t k = d2; k < f2; ++k)
        decale = decale || l2.codonDecale[k];
    return decale;
}

// The same stop codon, moved by an in-frame change, when allele 2's is made of letters of allele 1's.
bool Comparateur::MemeStop(std::size_t f1, std::size_t f2) const
{
    bool memeStop = false;
    for (std::size_t j = 0; j < 3; ++j) {
        const std::size_t q = vers1[l2.debut + 3 * (f2 - 1) + j];
        memeStop = memeStop || (q != NullePart && q >= l1.debut + 3 * (f1 - 1) && q < l1.debut + 3 * f1);
    }
    return memeStop;
}

std::string Comparateur::StopApparait() const
{
    return "un codon stop apparaît au codon " + std::to_string(l2.codonStop) +
           " de l'allèle 2\u00a0: la chaîne s'arrête après " +
           Nombre(std::size_t(l2.codonStop) - 1, "acide aminé", "acides aminés") +
           (l1.codonStop > 0 ? " au lieu de " + std::to_string(l1.codonStop - 1) : "");
}

// A block read in a shifted frame: to the end of the chain (dernier), or until the frame is restored.
void Comparateur::BlocDecale(const Troncon& t, bool dernier)
{
    const std::vector<std::string>&A1 = l1.acides, &A2 = l2.acides;
    const auto& [d1, f1, d2, f2, p, b1, e1, b2, e2, stop1, stop2] = t;
    const std::string position = std::to_string(b1 + 1);
    const std::string apparait = StopApparait();
    decalage = true;
    if (dernier)
        changements.push_back("Décalage du cadre de lecture\u00a0: à partir de la position " + position +
                              ", les acides aminés sont différents" +
                              (stop2                 ? "\u00a0; " + apparait + "."
                               : l2.codonStop == 0 ? "\u00a0; aucun codon stop n'est lu avant la fin de la séquence."
                                                   : "."));
    else
        changements.push_back("Cadre de lecture décalé puis rétabli\u00a0: " +
                              (b1 < e1 ? "les acides aminés des " + Positions(b1 + 1, e1) + " (" + Chaine(A1, b1, e1) + ")"
                                       : std::string("rien")) +
                              " deviennent " + (b2 < e2 ? Chaine(A2, b2, e2) : std::string("rien")) +
                              "\u00a0; la suite est lue dans le bon cadre.");
}

// The last block, when the chains end at different stop codons, or one at a stop codon and the
// other with its sequence.
void Comparateur::BlocFinsDifferentes(const Troncon& t)
{
    const auto& [d1, f1, d2, f2, p, b1, e1, b2, e2, stop1, stop2] = t;
    const std::string position = std::to_string(b1 + 1);
    const std::string apparait = StopApparait();
    const std::size_t n1 = f1 - d1 - (stop1 ? 1 : 0), n2 = f2 - d2 - (stop2 ? 1 : 0); // before each end
    const std::string avant =
        p < std::min(n1, n2) ? "les acides aminés changent à partir de la position " + position + ", puis " : "";
    if (stop2 && n2 < n1) {
        raccourcie = raccourcie || PlusCourte();
        changements.push_back(Majuscule((PlusCourte() ? "Protéine raccourcie\u00a0: " : "") + avant + apparait + "."));
        return;
    }
    if (stop1 && n1 < n2) {
        allongee = allongee || PlusLongue();
        changements.push_back(Majuscule(
            (PlusLongue() ? "Protéine allongée\u00a0: " : "") + avant + "le codon stop " +
            std::to_string(l1.codonStop) + " de l'allèle 1 n'est plus lu\u00a0; la traduction de l'allèle 2 continue " +
            (stop2 ? "jusqu'à son codon stop " + std::to_string(l2.codonStop) + "\u00a0: la chaîne compte " +
                         Nombre(std::size_t(l2.codonStop) - 1, "acide aminé", "acides aminés") + " au lieu de " +
                         std::to_string(l1.codonStop - 1) + "."
                   : "jusqu'à la fin de la séquence, sans rencontrer de codon stop.")));
        return;
    }
    // Two different stop codons at the same place in the chain, or one sequence ending before the
    // other's stop codon: only the amino acids both chains hold are compared.
    for (std::size_t k = b1; k < e1; ++k)
        l1.acideDifferent[k] = false;
    for (std::size_t k = b2; k < e2; ++k)
        l2.acideDifferent[k] = false;
    for (std::size_t k = p; k < std::min(n1, n2); ++k)
        Ancre(d1 + k, d2 + k);
}

// A block in the reading frame, between matched codons: amino acids replaced, missing or added.
void Comparateur::BlocEnPlace(const Troncon& t)
{
    const std::vector<std::string>&A1 = l1.acides, &A2 = l2.acides;
    const auto& [d1, f1, d2, f2, p, b1, e1, b2, e2, stop1, stop2] = t;
    const std::size_t n1 = e1 - b1, n2 = e2 - b2;
    if (n1 == n2) {
        for (std::size_t k = 0; k < n1; ++k)
            Ancre(b1 + k, b2 + k);
        return;
    }
    if (n2 == 0) {
        enMoins += n1;
        changements.push_back(Acides(n1) + " en moins\u00a0: " + Chaine(A1, b1, e1) + " (" + Positions(b1 + 1, e1) + ").");
    } else if (n1 == 0) {
        enPlus += n2;
        changements.push_back(Acides(n2) + " en plus\u00a0: " + Chaine(A2, b2, e2) + ", entre les positions " +
                              std::to_string(b1) + " et " + std::to_string(b1 + 1) + ".");
    } else {
        (n1 > n2 ? enMoins : enPlus) += n1 > n2 ? n1 - n2 : n2 - n1;
        const std::size_t ecart = n1 > n2 ? n1 - n2 : n2 - n1;
        changements.push_back((n1 == 1 ? "L'acide aminé " : "Les acides aminés ") + Chaine(A1, b1, e1) + " (" +
                              Positions(b1 + 1, e1) + (n1 == 1 ? ") est remplacé par " : ") sont remplacés par ") +
                              Chaine(A2, b2, e2) + "\u00a0: " +
                              (ecart == 1 ? std::string("un acide aminé") : Nombre(ecart, "", "acides aminés")) +
                              (n1 > n2 ? " en moins." : " en plus."));
    }
}

void Comparateur::Proteine()
{
    if (!l1.lue() || !l2.lue())
        return;
    const std::size_t t1 = Traduits(l1), t2 = Traduits(l2);
    std::vector<std::pair<std::size_t, std::size_t>> ancres;
    for (std::size_t k2 = 0; k2 < t2; ++k2)
        if (codon2[k2] != NullePart && codon2[k2] < t1)
            ancres.emplace_back(codon2[k2], k2);

    // Where the two readings start.
    const std::size_t a1 = ancres.empty() ? t1 : ancres.front().first;
    const std::size_t a2 = ancres.empty() ? t2 : ancres.front().second;
    const bool memeDebut = vers1[l2.debut] == l1.debut;
    if (!memeDebut && (a1 > 0 || a2 > 0))
        AutreDebut(a1, a2, t2, ancres.empty());
    else
        Bloc(0, a1, 0, a2, ancres.empty());
    for (std::size_t a = 0; a < ancres.size(); ++a) {
        Ancre(ancres[a].first, ancres[a].second);
        const bool dernier = a + 1 == ancres.size();
        Bloc(ancres[a].first + 1, dernier ? t1 : ancres[a + 1].first, ancres[a].second + 1,
             dernier ? t2 : ancres[a + 1].second, dernier);
    }
    ResumerRemplacements();
}

// Allele 2 read from another AUG than allele 1's: codons 0 to a1 of allele 1 and 0 to a2 of allele 2
// (of its t2 translated) come before the first matched pair (sansAncre: there is none).
void Comparateur::AutreDebut(std::size_t a1, std::size_t a2, std::size_t t2, bool sansAncre)
{
    autreDebut = true;
    for (std::size_t k = 0; k < a1; ++k)
        l1.acideDifferent[k] = true;
    for (std::size_t k = 0; k < a2; ++k)
        l2.acideDifferent[k] = true;
    if (sansAncre)
        changements.push_back("La lecture de l'allèle 2 commence à un autre AUG, dans un autre cadre de "
                              "lecture\u00a0: sa chaîne (" +
                              (t2 > 0 ? Chaine(l2.acides, 0, l2.codonStop > 0 ? t2 - 1 : t2) : std::string()) +
                              ") est différente de celle de l'allèle 1.");
    else if (a2 == 0)
        changements.push_back("La traduction de l'allèle 2 commence plus loin, au codon " + std::to_string(a1 + 1) +
                              " (AUG)\u00a0: la chaîne perd ses " +
                              (a1 == 1 ? std::string("premier acide aminé") : Nombre(a1, "", "premiers acides aminés")) +
                              " (" + Chaine(l1.acides, 0, a1) + ") et commence par " +
                              Chaine(l2.acides, 0, std::min<std::size_t>(l2.codonStop > 0 ? t2 - 1 : t2, 4)) +
                              "…");
    else if (a1 == 0)
        changements.push_back("La traduction de l'allèle 2 commence plus tôt, à un AUG placé avant le codon "
                              "d'initiation, dans le même cadre de lecture\u00a0: " +
                              Acides(a2) + " en plus au début de la chaîne (" + Chaine(l2.acides, 0, a2) + ").");
    else
        changements.push_back("La lecture de l'allèle 2 commence à un autre AUG\u00a0: le début des deux chaînes "
                              "diffère jusqu'à la position " + std::to_string(a1) +
                              " de l'allèle 1, puis elles se correspondent.");
}

// The amino acids replaced one for one, said together before the other changes.
void Comparateur::ResumerRemplacements()
{
    if (remplacements.empty())
        return;
    std::string texte;
    if (remplacements.size() == 1) {
        const auto& [k, a] = remplacements.front();
        texte = "Un acide aminé est remplacé\u00a0: " + a.first + " devient " + a.second + " en position " +
                std::to_string(k) + ".";
    } else {
        std::vector<std::string> liste;
        for (const auto& [k, a] : remplacements)
            liste.push_back(a.first + " devient " + a.second + " en position " + std::to_string(k));
        texte = Nombre(remplacements.size(), "", "acides aminés") + " sont remplacés\u00a0: " + Liste(liste) + ".";
    }
    changements.insert(changements.begin(), texte);
}

void Comparateur::Conclure(int retraitMature)
{
    const std::vector<std::string> p1 = l1.polypeptide(), p2 = l2.polypeptide();
    // The same chain, however it was reached (another AUG, a shift that happens to give the same
    // amino acids), is the same protein.
    if (p1 == p2) {
        changements.clear();
        remplacements.clear();
        autreDebut = decalage = raccourcie = allongee = false;
        enMoins = enPlus = 0;
        std::fill(l1.acideDifferent.begin(), l1.acideDifferent.end(), false);
        std::fill(l2.acideDifferent.begin(), l2.acideDifferent.end(), false);
    }
    if (autreDebut)
        c.effet = Effet::AutreDebut;
    else if (decalage)
        c.effet = Effet::Decalage;
    else if (raccourcie)
        c.effet = Effet::Raccourcie;
    else if (allongee)
        c.effet = Effet::Allongee;
    else if (enMoins > 0)
        c.effet = Effet::EnMoins;
    else if (enPlus > 0)
        c.effet = Effet::EnPlus;
    else if (remplacements.size() > 1)
        c.effet = Effet::Remplaces;
    else if (remplacements.size() == 1)
        c.effet = Effet::UnRemplace;
    else
        c.effet = Effet::Inchangee;

    if (changements.empty()) {
        c.consequence = p1 == p2 ? "La protéine est inchangée\u00a0: même suite d'acides aminés."
                                 : "Aucun acide aminé ne change sur la partie commune aux deux séquences.";
    } else {
        std::size_t f = 0;
        while (!autreDebut && f < p1.size() && f < p2.size() && p1[f] == p2[f])
            ++f;
        c.position = int(f) + 1;
        for (const std::string& phrase : changements)
            c.consequence += (c.consequence.empty() ? "" : "\n") + phrase;
        if (changements.size() == 1 &&
            (c.effet == Effet::EnMoins || c.effet == Effet::EnPlus || c.effet == Effet::UnRemplace))
            c.consequence += " Le reste de la chaîne est identique.";
    }
    if (retraitMature <= 0 || c.differences.empty())
        return;
    if (c.position > retraitMature)
        c.remarques.push_back("Les manuels numérotent la chaîne sans la méthionine du début\u00a0: la position " +
                              std::to_string(c.position) + " d'ici y est la " +
                              std::to_string(c.position - retraitMature) + (c.position - retraitMature == 1 ? "re." : "e."));
    else if (c.position == 0 && c.differences.front().codon > retraitMature)
        c.remarques.push_back("Les manuels numérotent les codons sans celui de la méthionine du début\u00a0: le codon " +
                              std::to_string(c.differences.front().codon) + " d'ici y est le codon " +
                              std::to_string(c.differences.front().codon - retraitMature) + ".");
}

void Comparateur::Extremites()
{
    const Colonnes& a = c.alignement;
    auto decrire = [&](std::size_t debut, std::size_t fin, const char* ou) {
        std::size_t n1 = 0, n2 = 0;
        for (std::size_t e = debut; e < fin; ++e)
            (a[e].first == NullePart ? n2 : n1) += 1;
        if (n1 + n2 == 0)
            return;
        std::string qui = n1 > 0 && n2 > 0 ? std::string()
                                           : " (" + Nucleotides(n1 + n2) + " de plus " + ou + " de l'allèle " +
                                                 (n1 > 0 ? "1" : "2") + ")";
        c.remarques.push_back(std::string("Les deux séquences ne ") +
                              (std::string_view(ou) == "au début" ? "commencent" : "se terminent") +
                              " pas au même endroit" + qui + "\u00a0: ce n'est pas une mutation, seule la partie "
                                                             "commune est comparée.");
    };
    auto trou = [&](std::size_t e) { return a[e].first == NullePart || a[e].second == NullePart; };
    std::size_t debut = 0, fin = a.size();
    while (debut < fin && trou(debut))
        ++debut;
    if (debut == fin)
        return;
    while (fin > debut && trou(fin - 1))
        --fin;
    decrire(0, debut, "au début");
    decrire(fin, a.size(), "à la fin");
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
    const LectureAllele &l1 = c.allele1, &l2 = c.allele2;
    if (c.identiques) {
        c.effet = Effet::Identiques;
        c.bilan = "Allèles identiques\u00a0: aucune différence.";
        c.consequence = l1.lue() ? "La protéine est la même." : "Pas de codon AUG\u00a0: aucune protéine à comparer.";
        return c;
    }

    Comparateur comparateur(c);
    comparateur.Differences();
    comparateur.Extremites();
    if (c.differences.empty())
        c.bilan = "Aucune mutation\u00a0: les séquences ne diffèrent que par leurs extrémités.";
    for (const Difference& d : c.differences)
        c.bilan += (c.bilan.empty() ? "" : "\n") + d.texte;

    if (!l1.lue()) {
        c.effet = Effet::NonComparable;
        c.consequence = l2.lue() ? "L'allèle 1 n'a pas de codon AUG\u00a0: il n'est pas traduit\u00a0; seul l'allèle 2 "
                                   "donne une chaîne d'acides aminés."
                                 : "Aucun des deux allèles n'a de codon AUG\u00a0: aucune protéine n'est faite.";
        return c;
    }
    if (!l2.lue()) {
        c.effet = Effet::SansProteine;
        c.position = 1;
        c.consequence = "L'allèle 2 n'a pas de codon AUG\u00a0: sa traduction ne peut pas commencer, aucune protéine "
                        "n'est faite.";
        return c;
    }
    comparateur.Proteine();
    comparateur.Conclure(retraitMature);
    return c;
}

} // namespace genolys
