// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Two alleles compared: the differences named, their effect on the protein, the ready-made pairs.
#include "biology/alleles.h"
#include "biology/genetic_code.h"

#include <QtTest>

#include <string>

using namespace genolys;

Q_DECLARE_METATYPE(genolys::Effet)

namespace {

using N = Nature;

QList<int> natures(std::initializer_list<Nature> l)
{
    QList<int> r;
    for (Nature n : l)
        r << int(n);
    return r;
}

// Every sentence the pupil reads, joined.
QString tousLesTextes(const Comparaison& c)
{
    std::string t = c.bilan + "\n" + c.consequence;
    for (const std::string& r : c.remarques)
        t += "\n" + r;
    return QString::fromStdString(t);
}

} // namespace

class TestAlleles : public QObject {
    Q_OBJECT

private slots:
    void classer_data();
    void classer();
    void marques();
    void paires_data();
    void paires();
};

void TestAlleles::classer_data()
{
    QTest::addColumn<QString>("allele1");
    QTest::addColumn<QString>("allele2");
    QTest::addColumn<QList<int>>("natures");
    QTest::addColumn<QList<int>>("codons");
    QTest::addColumn<Effet>("effet");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("phrase");

    // AUG GUG CAU CUG ACU CCU GAG: Met Val His Leu Thr Pro Glu.
    const QString ref = "AUGGUGCAUCUGACUCCUGAG";
    QTest::newRow("identiques") << ref << ref << natures({}) << QList<int>{} << Effet::Identiques << 0
                                << "Allèles identiques";
    QTest::newRow("ADN lu comme ARNm") << "ATGGTGCATCTGACTCCTGAG" << ref << natures({}) << QList<int>{}
                                       << Effet::Identiques << 0 << "Allèles identiques";
    QTest::newRow("silencieuse") << ref << "AUGGUGCACCUGACUCCUGAG" << natures({N::SubstitutionSilencieuse})
                                 << QList<int>{3} << Effet::Inchangee << 0 << "CAU → CAC (His → His)";
    QTest::newRow("faux-sens, dernier codon") << ref << "AUGGUGCAUCUGACUCCUGUG" << natures({N::SubstitutionFauxSens})
                                              << QList<int>{7} << Effet::UnRemplace << 7
                                              << "Glu devient Val en position 7.";
    QTest::newRow("non-sens") << ref << "AUGGUGCAUCUGACUCCUUAG" << natures({N::SubstitutionNonSens})
                              << QList<int>{7} << Effet::Raccourcie << 7
                              << "Un codon stop apparaît dans l'allèle 2, au codon 7";
    QTest::newRow("codon stop perdu") << "AUGGAGUAA" << "AUGGAGCAA" << natures({N::SubstitutionStopPerdu})
                                      << QList<int>{3} << Effet::Allongee << 3
                                      << "Le codon stop de l'allèle 1, au codon 3, n'est plus là";
    QTest::newRow("stop pour stop") << "AUGGAGUAA" << "AUGGAGUAG" << natures({N::SubstitutionSilencieuse})
                                    << QList<int>{3} << Effet::Inchangee << 0 << "(stop → stop)";
    QTest::newRow("deux substitutions, une seule change la protéine")
        << ref << "AUGGUGCACCUGACUCCUGUG" << natures({N::SubstitutionSilencieuse, N::SubstitutionFauxSens})
        << QList<int>{3, 7} << Effet::UnRemplace << 7 << "au codon 3";
    QTest::newRow("deux faux-sens") << ref << "AUGGCGCAUCUGACUCCUGUG"
                                    << natures({N::SubstitutionFauxSens, N::SubstitutionFauxSens}) << QList<int>{2, 7}
                                    << Effet::Remplaces << 2 << "2 acides aminés sont remplacés, en positions 2 et 7.";
    // AUG GAG AAG UCU: one A of AAG lost; of two A in a row, the 3' one is named.
    QTest::newRow("délétion, décalage") << "AUGGAGAAGUCU" << "AUGGAGAGUCU" << natures({N::Deletion})
                                        << QList<int>{3} << Effet::Modifiee << 3
                                        << "Délétion de 1 nucléotide (A) au codon 3 : décalage du cadre de lecture";
    QTest::newRow("délétion d'un codon") << "AUGGAGAAGUCU" << "AUGGAGUCU" << natures({N::Deletion}) << QList<int>{3}
                                         << Effet::Modifiee << 3 << "sans décalage du cadre de lecture";
    QTest::newRow("insertion, décalage puis substitution")
        << "AUGGAGAAGUCUGCCUGG" << "AUGGAGGAAGUCUGGCUGG" << natures({N::Insertion, N::SubstitutionDecalee})
        << QList<int>{3, 5} << Effet::Modifiee << 3 << "Insertion de 1 nucléotide (G) au codon 3";
    QTest::newRow("longueurs différentes") << "AUGGAG" << "AUGGAGAAA" << natures({N::Insertion}) << QList<int>{3}
                                           << Effet::Modifiee << 3 << "Insertion de 3 nucléotides (AAA)";
    QTest::newRow("après le codon stop") << "AUGUAAGAG" << "AUGUAAGUG" << natures({N::SubstitutionNonTraduite})
                                         << QList<int>{3} << Effet::Inchangee << 0 << "pas traduite";
    QTest::newRow("lettre hors codon") << "AUGGAGA" << "AUGGAGC" << natures({N::SubstitutionHorsCodon})
                                       << QList<int>{3} << Effet::Inchangee << 0 << "ne forment pas un codon";
    QTest::newRow("avant le AUG") << "CCAUGGAG" << "GCAUGGAG" << natures({}) << QList<int>{} << Effet::Inchangee << 0
                                  << "avant le premier AUG diffèrent";
    // The first codon changed: allele 2 is read from its next AUG, four codons further.
    QTest::newRow("premier codon, AUG plus loin") << "AUGGAGUGGAUGCCC" << "ACGGAGUGGAUGCCC"
                                                  << natures({N::Deletion}) << QList<int>{2} << Effet::Modifiee << 2
                                                  << "avant le premier AUG diffèrent";
    QTest::newRow("pas de AUG dans un allèle") << ref << "ACGGUGCAUCUGACUCCUGAG" << natures({}) << QList<int>{}
                                               << Effet::NonComparable << 0
                                               << "L'allèle 2 n'a pas de codon AUG";
    QTest::newRow("pas de AUG du tout") << "CCCGGGUUU" << "CCCGGGUUA" << natures({}) << QList<int>{}
                                        << Effet::NonComparable << 0 << "Aucun des deux allèles n'a de codon AUG";
    QTest::newRow("lettre inconnue") << "AUGXAG" << "AUGGAG" << natures({}) << QList<int>{} << Effet::NonComparable
                                     << 0 << "Seuls les nucléotides A, U (ou T), C et G";
}

void TestAlleles::classer()
{
    QFETCH(QString, allele1);
    QFETCH(QString, allele2);
    QFETCH(QList<int>, natures);
    QFETCH(QList<int>, codons);
    QFETCH(Effet, effet);
    QFETCH(int, position);
    QFETCH(QString, phrase);

    const Comparaison c = ComparerAlleles(allele1.toStdString(), allele2.toStdString());
    QList<int> n, k;
    for (const Difference& d : c.differences)
        n << int(d.nature), k << d.codon;
    QCOMPARE(n, natures);
    QCOMPARE(k, codons);
    QCOMPARE(c.effet, effet);
    QCOMPARE(c.position, position);
    QVERIFY2(tousLesTextes(c).contains(phrase), qPrintable(tousLesTextes(c)));
}

// What the window marks: the changed letters of each allele and the changed amino acids.
void TestAlleles::marques()
{
    // A G inserted after the ninth codon.
    const Comparaison c = ComparerAlleles("CCAUGGUGCAUCUGACUCCUGAGGAGAAGUCUGCC", "CCAUGGUGCAUCUGACUCCUGAGGAGAAGGUCUGCC");
    std::vector<bool> n1(c.allele1.arnm.size(), false), n2(c.allele2.arnm.size(), false);
    n2[2 + 27] = true;
    QCOMPARE(c.allele1.nucleotideDifferent, n1);
    QCOMPARE(c.allele2.nucleotideDifferent, n2);
    // Codon 10, UCU (Ser), becomes GUC (Val); codon 11, GCC (Ala), becomes UGC (Cys).
    QCOMPARE(c.allele1.acideDifferent, (std::vector<bool>{false, false, false, false, false, false, false, false,
                                                            false, true, true}));
    QCOMPARE(c.allele2.acideDifferent, c.allele1.acideDifferent);
    QCOMPARE(c.allele2.acides[9], std::string("Val"));

    // The chain ends before its stop codon.
    const Comparaison s = ComparerAlleles("AUGGAGUGGUAA", "AUGGAGUAGUAA");
    QCOMPARE(s.allele2.codonStop, 3);
    QCOMPARE(s.allele2.polypeptide(), (std::vector<std::string>{"Met", "Glu"}));
    QCOMPARE(s.allele1.codonStop, 4);
    QCOMPARE(s.allele1.polypeptide(), (std::vector<std::string>{"Met", "Glu", "Trp"}));
}

void TestAlleles::paires_data()
{
    QTest::addColumn<int>("paire");
    QTest::addColumn<QList<int>>("natures");
    QTest::addColumn<Effet>("effet");
    QTest::addColumn<QString>("phrase");

    QTest::newRow("HbS") << 0 << natures({N::SubstitutionFauxSens}) << Effet::UnRemplace
                         << "Glu devient Val en position 7 depuis AUG (6e de la chaîne mature).";
    QTest::newRow("HbC") << 1 << natures({N::SubstitutionFauxSens}) << Effet::UnRemplace
                         << "Glu devient Lys en position 7 depuis AUG (6e de la chaîne mature).";
    QTest::newRow("codons 8/9 +G") << 2 << natures({N::Insertion}) << Effet::Modifiee
                                   << "modifiée à partir de la position 10 depuis AUG (9e de la chaîne mature)";
    QTest::newRow("codon 15 non-sens") << 3 << natures({N::SubstitutionNonSens}) << Effet::Raccourcie
                                       << "codon stop en position 16 depuis AUG (15e de la chaîne mature)";
    QTest::newRow("codon 2 silencieuse") << 4 << natures({N::SubstitutionSilencieuse}) << Effet::Inchangee
                                         << "au codon 3 depuis AUG (2 dans la numérotation de la chaîne mature)";
}

void TestAlleles::paires()
{
    QFETCH(int, paire);
    QFETCH(QList<int>, natures);
    QFETCH(Effet, effet);
    QFETCH(QString, phrase);

    const PaireAlleles& p = PairesAlleles[std::size_t(paire)];
    QVERIFY(p.allele1.size() <= 48 && p.allele2.size() <= 48);
    // Both alleles start at AUG, as cut from the start of the coding sequence.
    const Comparaison c = ComparerAlleles(p.allele1, p.allele2, p.retraitMature);
    QCOMPARE(c.allele1.debut, std::size_t(0));
    QCOMPARE(c.allele2.debut, std::size_t(0));
    // The normal allele codes for the start of beta-globin, MVHLTPEEKSAVTALW (UniProt P68871).
    const std::vector<std::string> beta = {"Met", "Val", "His", "Leu", "Thr", "Pro", "Glu", "Glu",
                                           "Lys", "Ser", "Ala", "Val", "Thr", "Ala", "Leu", "Trp"};
    QCOMPARE(c.allele1.polypeptide(), std::vector<std::string>(beta.begin(), beta.begin() + std::ptrdiff_t(c.allele1.codons.size())));
    QList<int> n;
    for (const Difference& d : c.differences)
        n << int(d.nature);
    QCOMPARE(n, natures);
    QCOMPARE(c.effet, effet);
    QVERIFY2(tousLesTextes(c).contains(phrase), qPrintable(tousLesTextes(c)));
}

QTEST_APPLESS_MAIN(TestAlleles)
#include "tst_alleles.moc"
