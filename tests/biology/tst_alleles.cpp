// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Two alleles compared: the differences named, their effect on the protein, the ready-made pairs.
#include "biology/alleles.h"
#include "biology/genetic_code.h"

#include <QtTest>

#include <string>

using namespace genolys;

// Each comparison goes through ComparerAlleles, and the result is checked on three levels: the
// list of differences (nature and codon number), the effect on the protein with its position, and
// the French sentences. A table of rows feeds one generic slot for hand-written sequences, and a
// second table does the same for the pairs in PairesAlleles, while marques looks directly at the
// per-letter and per-acid flags. The helpers turn enum values into comparable integers, join the
// texts and adapt the expected phrases to French spacing. The metatype below is what lets an Effet
// value travel through a test data column.
Q_DECLARE_METATYPE(genolys::Effet)

namespace {

using N = Nature;

// The enum values become plain integers because QList<int> already works as a test column and in
// QCOMPARE, so Nature needs no metatype of its own. An empty list means that no difference is
// expected.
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
    // The order (bilan, consequence, then the remarks) and the newline separators matter: the HbS
    // row of paires_data searches for a phrase that runs across a line break from one text into
    // the next.
    std::string t = c.bilan + "\n" + c.consequence;
    for (const std::string& r : c.remarques)
        t += "\n" + r;
    return QString::fromStdString(t);
}

// The texts put a non-breaking space before a colon or a semicolon: the tables are written with plain ones.
QString francais(QString texte)
{
    // Here the space between a number and its unit is the one replaced: in "6 acides aminés" the
    // space after 6 changes and the one inside "acides aminés" stays plain. "nucléotide 9" is
    // untouched, since its digit comes after the word. Being static, the pattern is built once for
    // all rows.
    static const QRegularExpression nombre(QStringLiteral("(\\d) (acides? aminés?|nucléotides?|premiers)"));
    return texte.replace(QStringLiteral(" :"), QStringLiteral("\u00a0:"))
        .replace(QStringLiteral(" ;"), QStringLiteral("\u00a0;"))
        .replace(nombre, QStringLiteral("\\1\u00a0\\2"));
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the slot of the same name without that ending. Renaming one of the two breaks the link.
class TestAlleles : public QObject {
    Q_OBJECT

private slots:
    void classer_data();
    void classer();
    void marques();
    void paires_data();
    void paires();
};

// A row streams its values in the order the columns are added, and classer fetches them by these
// names and types. The codons list runs parallel to natures. A codon of 0 marks a change that
// falls in no numbered codon, and a position of 0 means that no place in the protein is named.
void TestAlleles::classer_data()
{
    QTest::addColumn<QString>("allele1");
    QTest::addColumn<QString>("allele2");
    QTest::addColumn<QList<int>>("natures");
    QTest::addColumn<QList<int>>("codons");
    QTest::addColumn<Effet>("effet");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("phrase"); // said
    QTest::addColumn<QString>("faux");   // never said

    // AUG GUG CAU CUG ACU CCU GAG: Met Val His Leu Thr Pro Glu.
    const QString ref = "AUGGUGCAUCUGACUCCUGAG";
    // CFTR codons 506 to 510, ATC ATC TTT GGT GTT (Ile Ile Phe Gly Val), after an AUG: the textbook
    // F508del removes CTT (c.1521_1523del) or, read 3' of it, TTT; either way one Phe is lost.
    const QString cftr = "AUGAUCAUCUUUGGUGUU";
    // The start of human preproinsulin, INS (RefSeq NM_000207, c.1 to c.48): MALWMRLLPLLALLAL, UniProt
    // P01308. Its fifth codon is another AUG, in the same frame.
    const QString ins = "AUGGCCCUGUGGAUGCGCCUCCUGCCCCUGCUGGCGCUGCUGGCCCUC";
    // Identical inputs are expected to give no difference at all, rather than a difference with a
    // neutral nature.
    QTest::newRow("identiques") << ref << ref << natures({}) << QList<int>{} << Effet::Identiques << 0
                                << "Allèles identiques" << "";
    // T is read as U, so a DNA spelling and an mRNA spelling of the same sequence count as
    // identical.
    QTest::newRow("ADN lu comme ARNm") << "ATGGTGCATCTGACTCCTGAG" << ref << natures({}) << QList<int>{}
                                       << Effet::Identiques << 0 << "Allèles identiques" << "";
    // Nucleotide 9 is the third letter of codon 3 (3 × 3 = 9). CAU and CAC both give His, so the
    // position stays 0 although the codon is 3.
    QTest::newRow("silencieuse") << ref << "AUGGUGCACCUGACUCCUGAG" << natures({N::SubstitutionSilencieuse})
                                 << QList<int>{3} << Effet::Inchangee << 0
                                 << "Substitution silencieuse au codon 3 (nucléotide 9 : U → C) : CAU → CAC (His → His)."
                                 << "remplacé";
    QTest::newRow("faux-sens, dernier codon") << ref << "AUGGUGCAUCUGACUCCUGUG" << natures({N::SubstitutionFauxSens})
                                              << QList<int>{7} << Effet::UnRemplace << 7
                                              << "Un acide aminé est remplacé : Glu devient Val en position 7." << "";
    // The stop replaces codon 7, so the chain keeps the six amino acids before it: the stop itself
    // is not counted.
    QTest::newRow("non-sens") << ref << "AUGGUGCAUCUGACUCCUUAG" << natures({N::SubstitutionNonSens})
                              << QList<int>{7} << Effet::Raccourcie << 7
                              << "le codon 7 (GAG, Glu) devient un codon stop (UAG) ; la chaîne s'arrête après 6 acides aminés."
                              << "";
    // CAA replaces the one stop codon and none follows, so the lengthened chain has no end within
    // the sequence.
    QTest::newRow("codon stop perdu") << "AUGGAGUAA" << "AUGGAGCAA" << natures({N::SubstitutionStopPerdu})
                                      << QList<int>{3} << Effet::Allongee << 3 << "Protéine allongée" << "";
    // UAA and UAG are both stops, so this counts as a silent substitution and not as a stop lost
    // or gained.
    QTest::newRow("stop pour stop") << "AUGGAGUAA" << "AUGGAGUAG" << natures({N::SubstitutionSilencieuse})
                                    << QList<int>{3} << Effet::Inchangee << 0 << "(stop → stop)" << "";
    // The position is that of the first change seen in the protein, which is 7 here, not that of
    // the first difference, codon 3.
    QTest::newRow("deux substitutions, une seule change la protéine")
        << ref << "AUGGUGCACCUGACUCCUGUG" << natures({N::SubstitutionSilencieuse, N::SubstitutionFauxSens})
        << QList<int>{3, 7} << Effet::UnRemplace << 7 << "Glu devient Val en position 7." << "";
    // With several replacements the position is that of the first, 2, while the sentence lists
    // them all.
    QTest::newRow("deux faux-sens") << ref << "AUGGCGCAUCUGACUCCUGUG"
                                    << natures({N::SubstitutionFauxSens, N::SubstitutionFauxSens}) << QList<int>{2, 7}
                                    << Effet::Remplaces << 2
                                    << "2 acides aminés sont remplacés : Val devient Ala en position 2 et Glu devient "
                                       "Val en position 7." << "";
    // Two letters of one codon: one codon changed, one sentence.
    QTest::newRow("deux lettres d'un codon") << "AUGGAGAAG" << "AUGCCGAAG" << natures({N::SubstitutionFauxSens})
                                            << QList<int>{2} << Effet::UnRemplace << 2
                                            << "Substitution faux-sens au codon 2 (nucléotides 4 et 5 : GA → CC) : GAG "
                                               "→ CCG (Glu → Pro)." << "";
    // The lost letters start at nucleotide 9, the last of codon 3, hence codon 3. That codon goes
    // from AUC to AUU, still Ile, so the acid lost is Phe at position 4. The codon of the
    // difference and the position of the effect may therefore differ, and Ile must not be reported
    // as modified.
    QTest::newRow("F508del (CUU)") << cftr << "AUGAUCAUUGGUGUU" << natures({N::Deletion}) << QList<int>{3}
                                   << Effet::EnMoins << 4
                                   << "Un acide aminé en moins : Phe (position 4). Le reste de la chaîne est identique."
                                   << "modifiée";
    // Nucleotides 10 to 12 are exactly codon 4, so codon and position agree here. A loss of three
    // letters keeps the frame, which is why the frame-shift wording must be absent.
    QTest::newRow("F508del (UUU)") << cftr << "AUGAUCAUCGGUGUU" << natures({N::Deletion}) << QList<int>{4}
                                   << Effet::EnMoins << 4 << "Un acide aminé en moins : Phe (position 4)." << "à partir de ce codon";
    // An insertion between two codons carries the number of the codon before it, 2, while the
    // position is that of the new acid in allele 2, 3. The stop moves from codon 4 to codon 5 but
    // is the same one, so none may be announced as appearing.
    QTest::newRow("trois lettres insérées entre deux codons")
        << "AUGGAGUCUUAA" << "AUGGAGAAGUCUUAA" << natures({N::Insertion}) << QList<int>{2} << Effet::EnPlus << 3
        << "Un acide aminé en plus : Lys, entre les positions 2 et 3." << "codon stop apparaît";
    // CAA enters after the first letter of GAG, giving GCA AAG: Glu gives way to Ala and Lys, then
    // the rest of the chain is read as before.
    QTest::newRow("trois lettres insérées dans un codon")
        << "AUGGAGAAGUCU" << "AUGGCAAAGAAGUCU" << natures({N::Insertion}) << QList<int>{2} << Effet::EnPlus << 2
        << "L'acide aminé Glu (position 2) est remplacé par Ala-Lys : un acide aminé en plus." << "à partir de ce codon";
    // The same stop codon, moved by the deletion: none appears, none is lost.
    QTest::newRow("codon stop déplacé") << "AUGGAGAAGUCUUAA" << "AUGGAGUCUUAA" << natures({N::Deletion})
                                        << QList<int>{3} << Effet::EnMoins << 3 << "Un acide aminé en moins : Lys (position 3)."
                                        << "stop";
    // The stop codon itself deleted: translation goes on to the next one.
    QTest::newRow("codon stop supprimé") << "AUGGAGUAAGCCUGA" << "AUGGAGGCCUGA" << natures({N::Deletion})
                                         << QList<int>{3} << Effet::Allongee << 3
                                         << "Protéine allongée : le codon stop 3 de l'allèle 1 n'est plus lu ; la "
                                            "traduction de l'allèle 2 continue jusqu'à son codon stop 4 : la chaîne "
                                            "compte 3 acides aminés au lieu de 2." << "en plus";
    // A whole inserted codon keeps the frame, but this one is a stop. The shortening takes
    // precedence over "one amino acid more", which must not be said.
    QTest::newRow("codon stop inséré") << "AUGGAGAAGCCCUAA" << "AUGGAGUAAAAGCCCUAA" << natures({N::Insertion})
                                       << QList<int>{2} << Effet::Raccourcie << 3
                                       << "Protéine raccourcie : un codon stop apparaît au codon 3 de l'allèle 2 : la "
                                          "chaîne s'arrête après 2 acides aminés au lieu de 4." << "en plus";
    // Removing either A of AAG (nucleotide 7 or 8) gives the same text. The later of the two
    // equivalent places is the one expected, nucleotide 8.
    QTest::newRow("délétion, décalage") << "AUGGAGAAGUCU" << "AUGGAGAGUCU" << natures({N::Deletion})
                                        << QList<int>{3} << Effet::Decalage << 3
                                        << "Délétion de 1 nucléotide (A, nucléotide 8), au codon 3 : décalage du cadre "
                                           "de lecture à partir de ce codon." << "";
    // The new frame reads UAA at codon 3. The effect remains Decalage, not Raccourcie, and the
    // early stop is told in the sentence only.
    QTest::newRow("décalage jusqu'à un codon stop") << "AUGGCUAAGUCUGCC" << "AUGGCUUAAGUCUGCC" << natures({N::Insertion})
                                                   << QList<int>{2} << Effet::Decalage << 3
                                                   << "un codon stop apparaît au codon 3 de l'allèle 2 : la chaîne s'arrête "
                                                      "après 2 acides aminés" << "";
    // One letter lost, one gained further on: the frame is shifted between them only.
    QTest::newRow("cadre rétabli") << "AUGGAGAAGUCUGCCGUUACU" << "AUGGAGAGUCUGGCCGUUACU"
                                   << natures({N::Deletion, N::Insertion}) << QList<int>{3, 5} << Effet::Decalage << 3
                                   << "est rétabli ; entre les deux, les codons 3 à 5 sont lus dans un autre cadre."
                                   << "dans le codon 5 : décalage du cadre de lecture à partir de ce codon";
    // The next AUG is codon 5 and lies in the same frame, so the chain loses its first four acids
    // and the rest is unchanged. This must be told as another start, not as a deletion.
    QTest::newRow("initiation, AUG plus loin") << ins << "ACG" + ins.mid(3) << natures({N::SubstitutionInitiation})
                                               << QList<int>{1} << Effet::AutreDebut << 1
                                               << "au codon 5 (AUG) : la chaîne perd ses 4 premiers acides aminés "
                                                  "(Met-Ala-Leu-Trp) et commence par Met-Arg-Leu-Leu"
                                               << "Délétion";
    // Without any other AUG in the sequence, the same kind of substitution leaves no protein at
    // all, unlike the row above.
    QTest::newRow("initiation, plus de AUG") << ref << "ACGGUGCAUCUGACUCCUGAG" << natures({N::SubstitutionInitiation})
                                             << QList<int>{1} << Effet::SansProteine << 1
                                             << "AUG devient ACG, la traduction ne peut plus commencer à ce codon." << "";
    // Changing the fifth letter from C to G makes an AUG at the third letter, ahead of the one
    // allele 1 starts from at the seventh. The two starts are four letters apart, so the reading
    // frames differ too. The changed letter precedes allele 1's start, hence codon 0.
    QTest::newRow("AUG formé avant l'initiation") << "GCAUCCAUGGAGAAGUAA" << "GCAUGCAUGGAGAAGUAA"
                                                  << natures({N::SubstitutionNouvelAUG}) << QList<int>{0}
                                                  << Effet::AutreDebut << 1
                                                  << "elle forme un codon AUG, où commence la lecture de l'allèle 2."
                                                  << "Insertion";
    // After a new stop codon, nothing is translated: no faux-sens there.
    QTest::newRow("après un codon stop apparu") << "AUGGAGUGGAAGUCU" << "AUGGAGUAGAAGUUU"
                                                << natures({N::SubstitutionNonSens, N::SubstitutionNonTraduite})
                                                << QList<int>{3, 5} << Effet::Raccourcie << 3
                                                << "après le codon stop de l'allèle 2 : cette partie n'y est pas traduite."
                                                << "faux-sens";
    // The lengths are 21 and 14, which gives the 7 extra letters. A sequence that merely stops
    // earlier is reported as a different end: no difference is listed and the effect is Inchangee.
    QTest::newRow("allèle 2 plus court") << ref << "AUGGUGCAUCUGAC" << natures({}) << QList<int>{} << Effet::Inchangee
                                         << 0 << "ne se terminent pas au même endroit (7 nucléotides de plus à la fin de "
                                                 "l'allèle 1)" << "Délétion";
    // Codons keep their number after the stop, hence 3 here, although they are not translated.
    // Letters before the AUG have no codon number, as the "avant le AUG" row shows.
    QTest::newRow("après le codon stop") << "AUGUAAGAG" << "AUGUAAGUG" << natures({N::SubstitutionNonTraduite})
                                         << QList<int>{3} << Effet::Inchangee << 0 << "pas traduite" << "";
    // The seventh letter is left over after two full codons, so it belongs to none and gets codon
    // 0.
    QTest::newRow("lettre hors codon") << "AUGGAGA" << "AUGGAGC" << natures({N::SubstitutionHorsCodon})
                                       << QList<int>{0} << Effet::Inchangee << 0 << "ne forment pas un codon" << "";
    // Letters before the AUG are counted backwards from −1, so the first of the two C's is
    // nucleotide −2.
    QTest::newRow("avant le AUG") << "CCAUGGAG" << "GCAUGGAG" << natures({N::SubstitutionNonTraduite}) << QList<int>{0}
                                  << Effet::Inchangee << 0 << "avant le codon d'initiation (nucléotide −2 : C → G)" << "";
    // Without a start codon in either allele there is no frame to read: the substitution is still
    // listed, but no effect on a protein can be given.
    QTest::newRow("pas de AUG du tout") << "CCCGGGUUU" << "CCCGGGUUA" << natures({N::SubstitutionAutre})
                                        << QList<int>{0} << Effet::NonComparable << 0
                                        << "Aucun des deux allèles n'a de codon AUG" << "";
    // An unreadable letter stops the comparison before any difference is listed, even though the
    // two texts differ at one place.
    QTest::newRow("lettre inconnue") << "AUGXAG" << "AUGGAG" << natures({}) << QList<int>{} << Effet::NonComparable
                                     << 0 << "Seuls les nucléotides A, U (ou T), C et G" << "";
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
    QFETCH(QString, faux);

    const Comparaison c = ComparerAlleles(allele1.toStdString(), allele2.toStdString());
    // Natures and codon numbers are collected in the same loop, so that entry i of both lists
    // describes the same difference, in the order the comparison returns them.
    QList<int> n, k;
    for (const Difference& d : c.differences)
        n << int(d.nature), k << d.codon;
    QCOMPARE(n, natures);
    QCOMPARE(k, codons);
    QCOMPARE(c.effet, effet);
    QCOMPARE(c.position, position);
    // A row pins down one fragment, not the whole text, so other sentences may change freely. On
    // failure the full text is printed.
    QVERIFY2(tousLesTextes(c).contains(francais(phrase)), qPrintable(tousLesTextes(c)));
    // The guard is needed because every string contains the empty string: without it, the rows
    // that leave this column empty would all fail.
    if (!faux.isEmpty())
        QVERIFY2(!tousLesTextes(c).contains(francais(faux)), qPrintable(tousLesTextes(c)));
}

// What the window marks: the changed letters of each allele and the changed amino acids.
void TestAlleles::marques()
{
    // A G inserted after the ninth codon.
    const Comparaison c = ComparerAlleles("CCAUGGUGCAUCUGACUCCUGAGGAGAAGUCUGCC", "CCAUGGUGCAUCUGACUCCUGAGGAGAAGGUCUGCC");
    // The expected flags run over the whole mRNA, including the letters before the AUG, and start
    // with nothing marked.
    std::vector<bool> n1(c.allele1.arnm.size(), false), n2(c.allele2.arnm.size(), false);
    // Two letters precede the AUG and nine codons take 27, so the inserted G has the zero-based
    // index 29. It follows another G, the last of AAG, and the later of the two is the one marked.
    n2[2 + 27] = true;
    QCOMPARE(c.allele1.nucleotideDifferent, n1);
    QCOMPARE(c.allele2.nucleotideDifferent, n2);
    // Codon 10, UCU (Ser), becomes GUC (Val); codon 11, GCC (Ala), becomes UGC (Cys).
    QCOMPARE(c.allele1.acideDifferent, (std::vector<bool>{false, false, false, false, false, false, false, false,
                                                            false, true, true}));
    // Allele 2 has one letter more, a final C that forms no codon, so both alleles have eleven
    // flags and they can be compared directly.
    QCOMPARE(c.allele2.acideDifferent, c.allele1.acideDifferent);
    // The list of acids is zero-based whereas codon numbers start at 1, so index 9 is codon 10.
    QCOMPARE(c.allele2.acides[9], std::string("Val"));

    // F508del: only the lost Phe is marked, not the chain after it.
    const Comparaison f = ComparerAlleles("AUGAUCAUCUUUGGUGUU", "AUGAUCAUUGGUGUU");
    QCOMPARE(f.allele1.acideDifferent, (std::vector<bool>{false, false, false, true, false, false}));
    QCOMPARE(f.allele2.acideDifferent, std::vector<bool>(5, false));
    // Dropping nucleotides 8 to 10 or 9 to 11 gives the same allele 2. The flags settle on the
    // later run, indices 8 to 10, in agreement with codon 3 in classer_data.
    QCOMPARE(f.allele1.nucleotideDifferent,
             (std::vector<bool>{false, false, false, false, false, false, false, false, true, true, true, false, false,
                                false, false, false, false, false}));

    // The chain ends before its stop codon.
    const Comparaison s = ComparerAlleles("AUGGAGUGGUAA", "AUGGAGUAGUAA");
    // codonStop is a one-based codon number and names the first stop met, here UAG, not the UAA
    // after it. The polypeptide leaves the stop out.
    QCOMPARE(s.allele2.codonStop, 3);
    QCOMPARE(s.allele2.polypeptide(), (std::vector<std::string>{"Met", "Glu"}));
    QCOMPARE(s.allele1.codonStop, 4);
    QCOMPARE(s.allele1.polypeptide(), (std::vector<std::string>{"Met", "Glu", "Trp"}));
}

// The first column is an index into PairesAlleles, so these rows depend on the order of that
// array: moving a pair there means renumbering here.
void TestAlleles::paires_data()
{
    QTest::addColumn<int>("paire");
    QTest::addColumn<QList<int>>("natures");
    QTest::addColumn<Effet>("effet");
    QTest::addColumn<QString>("phrase");

    // The sentence contains a line break because it covers both the consequence and the remark
    // that follows it. Numbering here counts the initial Met as 1, so position 7 is the sixth acid
    // of the mature chain.
    QTest::newRow("HbS") << 0 << natures({N::SubstitutionFauxSens}) << Effet::UnRemplace
                         << "Glu devient Val en position 7. Le reste de la chaîne est identique.\n"
                            "Les manuels numérotent la chaîne sans la méthionine du début : la position 7 d'ici y est la 6e.";
    QTest::newRow("HbC") << 1 << natures({N::SubstitutionFauxSens}) << Effet::UnRemplace
                         << "Glu devient Lys en position 7.";
    // The row name uses the numbering without the initial Met, and the expected sentence the one
    // with it: 8/9 there is 9 and 10 here.
    QTest::newRow("codons 8/9 +G") << 2 << natures({N::Insertion}) << Effet::Decalage
                                   << "entre les codons 9 et 10 : décalage du cadre de lecture à partir de ce codon.";
    QTest::newRow("codon 15 non-sens") << 3 << natures({N::SubstitutionNonSens}) << Effet::Raccourcie
                                       << "la chaîne s'arrête après 15 acides aminés";
    QTest::newRow("codon 2 silencieuse") << 4 << natures({N::SubstitutionSilencieuse}) << Effet::Inchangee
                                         << "le codon 3 d'ici y est le codon 2.";
}

void TestAlleles::paires()
{
    QFETCH(int, paire);
    QFETCH(QList<int>, natures);
    QFETCH(Effet, effet);
    QFETCH(QString, phrase);

    const PaireAlleles& p = PairesAlleles[std::size_t(paire)];
    // 48 letters are sixteen codons, exactly as many acids as the beta list below holds. A longer
    // first allele would send the iterator arithmetic past the end of that list.
    QVERIFY(p.allele1.size() <= 48 && p.allele2.size() <= 48);
    // Both alleles start at AUG, as cut from the start of the coding sequence.
    const Comparaison c = ComparerAlleles(p.allele1, p.allele2, p.retraitMature);
    QCOMPARE(c.allele1.debut, std::size_t(0));
    QCOMPARE(c.allele2.debut, std::size_t(0));
    // The normal allele codes for the start of beta-globin, MVHLTPEEKSAVTALW (UniProt P68871).
    const std::vector<std::string> beta = {"Met", "Val", "His", "Leu", "Thr", "Pro", "Glu", "Glu",
                                           "Lys", "Ser", "Ala", "Val", "Thr", "Ala", "Leu", "Trp"};
    // The polypeptide is compared with as many beta-globin acids as allele 1 has codons, so this
    // also proves that the normal allele contains no stop.
    QCOMPARE(c.allele1.polypeptide(), std::vector<std::string>(beta.begin(), beta.begin() + std::ptrdiff_t(c.allele1.codons.size())));
    QList<int> n;
    for (const Difference& d : c.differences)
        n << int(d.nature);
    QCOMPARE(n, natures);
    QCOMPARE(c.effet, effet);
    QVERIFY2(tousLesTextes(c).contains(francais(phrase)), qPrintable(tousLesTextes(c)));
    // A title that names a codon names the one the window marks, in the same numbering, in mRNA letters.
    const QString titre = QString::fromUtf8(p.nom.data(), qsizetype(p.nom.size()));
    if (titre.contains("codon")) {
        // Calling front() is valid because the natures were compared first and a row here expects
        // one difference: an empty list would already have ended the test.
        const QString codon = QString::number(c.differences.front().codon);
        // The word boundary keeps codon 1 from being found inside "codon 15", and the optional s
        // accepts titles that name two codons.
        QVERIFY2(titre.contains(QRegularExpression("codons? " + codon + "\\b")), qPrintable(titre + " / " + codon));
    }
    // The character class has no T, so a codon written in DNA letters next to the arrow fails.
    if (titre.contains("→"))
        QVERIFY2(titre.contains(QRegularExpression("[ACGU]{3} → [ACGU]{3}")), qPrintable(titre));
}

// The tests use no event loop, so they run without an application object. The .moc include after
// it is needed because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestAlleles)
#include "tst_alleles.moc"
