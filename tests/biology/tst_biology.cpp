// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Sequence rules and genetic code.
#include "biology/exemples.h"
#include "biology/genetic_code.h"
#include "biology/sequences.h"

#include <QtTest>

#include <climits>
#include <map>
#include <string>
#include <vector>

using namespace genolys;

// Input rules, transcription helpers and the genetic code are tested from the bottom up: cleaning
// and accepting a typed sequence, storing it, cutting it into codons, translating them, then
// running the ready-made genes through the whole chain. Most tests are tables of byte strings,
// passed through two small converters so that NUL and high bytes reach the functions intact.
// Others sweep all 256 byte values, the 64 codons or texts of millions of letters. Two position
// conventions meet here: codons and stored letters count from 1, whereas the search functions
// return zero-based indices.
Q_DECLARE_METATYPE(genolys::Verdict)

namespace {

// The view carries its own length, so a NUL inside the bytes does not cut it short. It copies
// nothing and is valid only while the QByteArray lives unchanged.
std::string_view vue(const QByteArray& b)
{
    return std::string_view(b.constData(), static_cast<std::size_t>(b.size()));
}

// The size is given explicitly to keep embedded NULs. The result is a copy, in a type QCOMPARE can
// print when a row fails.
QByteArray octets(const std::string& s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Every byte value, in order, repeated to reach n bytes (NUL, spaces and high bytes included).
std::string TousLesOctets(std::size_t n)
{
    std::string s(n, '\0');
    // The remainder puts byte value i % 256 at index i, so a space (32) occurs once in each full
    // run of 256. texteEnorme relies on this to count them.
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i % 256);
    return s;
}

} // namespace

// Slots ending in _data fill the table of the slot they are named after. The others, such as
// tableComplete or texteEnorme, run once and loop by themselves.
class TestBiologie : public QObject {
    Q_OBJECT

private slots:
    void nettoyer_data();
    void nettoyer();
    void verifier_data();
    void verifier();
    void messages();
    void complementaire();
    void sequenceStockee_data();
    void sequenceStockee();
    void acideAmine_data();
    void acideAmine();
    void tableComplete();
    void octetsHorsCode();
    void codon_data();
    void codon();
    void commenceParAUG_data();
    void commenceParAUG();
    void texteEnorme();
    void premiereLettreRefusee_data();
    void premiereLettreRefusee();
    void premiereDifference_data();
    void premiereDifference();
    void exemples_data();
    void exemples();
    void exempleDrepanocytose();
};

void TestBiologie::nettoyer_data()
{
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("espaces simple et double") << QByteArray("A TG  CCA") << QByteArray("ATGCCA");
    QTest::newRow("que des espaces") << QByteArray("     ") << QByteArray();
    QTest::newRow("vide") << QByteArray() << QByteArray();
    QTest::newRow("debut et fin") << QByteArray("  AUG  ") << QByteArray("AUG");
    // The plain space is what gets removed. Tabs and line ends stay in the text, so that the
    // letter check can refuse them later.
    QTest::newRow("tabulation et saut gardes") << QByteArray("A\tT\nG\r") << QByteArray("A\tT\nG\r");
    // The lengths 7 and 5 are explicit because a QByteArray built from the literal alone would
    // stop at the NUL. The byte A0, a non-breaking space in Latin-1, is kept as well.
    QTest::newRow("NUL et octets hauts gardes") << QByteArray("A\0 \xA0\xC9 T", 7) << QByteArray("A\0\xA0\xC9T", 5);
}

void TestBiologie::nettoyer()
{
    QFETCH(QByteArray, texte);
    QFETCH(QByteArray, attendu);
    QCOMPARE(octets(NettoyerSequence(vue(texte))), attendu);
}

// Length and letters have a column each beside the combined verdict, so a row shows which rule
// decides when both are broken.
void TestBiologie::verifier_data()
{
    QTest::addColumn<QByteArray>("texte"); // already cleaned, except the one row that cleans it
    QTest::addColumn<QByteArray>("lettres");
    QTest::addColumn<bool>("longueurOk");
    QTest::addColumn<bool>("lettresOk");
    QTest::addColumn<Verdict>("verdict");
    // The size is passed along because a string_view does not promise a terminating NUL.
    const QByteArray adn(LettresADN.data(), LettresADN.size());
    const QByteArray arn(LettresARN.data(), LettresARN.size());

    // An empty text passes the letter rule, as it holds no wrong letter, and is rejected by the
    // length rule alone.
    QTest::newRow("que des espaces nettoyes") << octets(NettoyerSequence("         ")) << adn << false << true << Verdict::TropCourt;
    // With the next row, this sets the limit: eight letters are too short, nine are enough.
    QTest::newRow("8 lettres ADN") << QByteArray("ATGCCCAA") << adn << false << true << Verdict::TropCourt;
    QTest::newRow("9 lettres ADN") << QByteArray("ATGCCCAAA") << adn << true << true << Verdict::Accepte;
    // Both rules fail here and the length is reported, so the verdict checks it first.
    QTest::newRow("8 lettres refusees: trop court d'abord") << QByteArray("12345678") << adn << false << false << Verdict::TropCourt;
    QTest::newRow("ARN valide en ARN") << QByteArray("AUGCCCAAA") << arn << true << true << Verdict::Accepte;
    QTest::newRow("ARN refuse en ADN") << QByteArray("AUGCCCAAA") << adn << true << false << Verdict::LettresRefusees;
    QTest::newRow("ADN refuse en ARN") << QByteArray("ATGCCCAAA") << arn << true << false << Verdict::LettresRefusees;
    QTest::newRow("chiffre") << QByteArray("ATGCC1AAA") << adn << true << false << Verdict::LettresRefusees;
    QTest::newRow("tiret") << QByteArray("ATG-CCAAA") << adn << true << false << Verdict::LettresRefusees;
    // The wrong character comes tenth, after nine good ones, which shows that the letters are
    // checked beyond the minimum length.
    QTest::newRow("tiret en fin") << QByteArray("AUGCCCAAA-") << arn << true << false << Verdict::LettresRefusees;
    QTest::newRow("minuscules") << QByteArray("atgcccaaa") << adn << true << false << Verdict::LettresRefusees;
    QTest::newRow("une minuscule") << QByteArray("AUGCCCAAa") << arn << true << false << Verdict::LettresRefusees;
    QTest::newRow("NUL") << QByteArray("ATGC\0CAAA", 9) << adn << true << false << Verdict::LettresRefusees;
    // The literal is split after \xC9 because a hexadecimal escape takes all the hex digits that
    // follow: C and the three A's would become part of the escape.
    QTest::newRow("octet haut") << QByteArray("ATGC\xC9""CAAA") << adn << true << false << Verdict::LettresRefusees;
    QTest::newRow("tabulation") << QByteArray("ATGC\tCAAA") << adn << true << false << Verdict::LettresRefusees;
    QTest::newRow("vide") << QByteArray() << arn << false << true << Verdict::TropCourt;
    QTest::newRow("33 lettres") << QByteArray("AUGGCCAAAUUUCCCGGGAAAUUUCCCGGGUAA") << arn << true << true << Verdict::Accepte;
}

void TestBiologie::verifier()
{
    QFETCH(QByteArray, texte);
    QFETCH(QByteArray, lettres);
    QFETCH(bool, longueurOk);
    QFETCH(bool, lettresOk);
    QFETCH(Verdict, verdict);
    // The two rules are tested separately before the verdict that combines them, so a failure
    // points to the rule at fault.
    QCOMPARE(LongueurSuffisante(vue(texte)), longueurOk);
    QCOMPARE(LettresAcceptees(vue(texte), vue(lettres)), lettresOk);
    QCOMPARE(VerifierSequence(vue(texte), vue(lettres)), verdict);
}

void TestBiologie::messages()
{
    // The accents are written as escapes here, so a wrongly encoded constant shows up.
    const auto texte = [](std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); };
    QCOMPARE(texte(MessageLongueur), QStringLiteral("Au moins 9 nucl\u00e9otides !"));
    QCOMPARE(texte(MessageLettresADN), QStringLiteral("Seuls les nucl\u00e9otides A, T, C et G sont accept\u00e9s"));
    QCOMPARE(texte(MessageLettresARN), QStringLiteral("Seuls les nucl\u00e9otides A, U, C et G sont accept\u00e9s"));
    QCOMPARE(texte(RemarqueCodonInitiateur),
             QStringLiteral("Remarque : dans les conditions naturelles,\nle premier codon est toujours AUG."));
    // The comparison is exact, order included, so reordering an alphabet fails here even if the
    // same four letters are accepted.
    QCOMPARE(LettresADN, std::string_view("ACGT"));
    QCOMPARE(LettresARN, std::string_view("ACGU"));
}

void TestBiologie::complementaire()
{
    std::string brin = "TACGGT";
    // The loop works by reference and changes the strand in place: TACGGT becomes ATGCCA without
    // being reversed, letter facing letter.
    for (char& c : brin)
        c = Complementaire(c);
    QCOMPARE(brin, std::string("ATGCCA"));

    // Pairing goes both ways, and nothing outside A, C, G, T is changed.
    for (int v = 0; v < 256; ++v) {
        const char c = static_cast<char>(v);
        if (LettresADN.find(c) != std::string_view::npos) {
            // The two checks work together: a letter never pairs with itself, and pairing twice
            // comes back to the start. A function returning its input unchanged would satisfy the
            // second one alone.
            QVERIFY(Complementaire(c) != c);
            QCOMPARE(Complementaire(Complementaire(c)), c);
        } else {
            QCOMPARE(Complementaire(c), c);
        }
    }
}

void TestBiologie::sequenceStockee_data()
{
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QByteArray>("garde");
    // Eight times six letters make 48, the exact capacity. The rows after it go just past that
    // limit and far past it.
    const QByteArray quarante8 = QByteArray("AUGGCC").repeated(8);
    QTest::newRow("vide") << QByteArray() << QByteArray();
    QTest::newRow("court") << QByteArray("ATG") << QByteArray("ATG");
    QTest::newRow("33") << QByteArray("A").repeated(33) << QByteArray("A").repeated(33);
    QTest::newRow("48") << quarante8 << quarante8;
    // The 49th letter is an X so that it would show if it were kept. The text is cut silently and
    // its first 48 letters remain.
    QTest::newRow("49") << quarante8 + "X" << quarante8;
    QTest::newRow("1000") << quarante8 + QByteArray("C").repeated(952) << quarante8;
    QTest::newRow("NUL garde") << QByteArray("A\0T", 3) << QByteArray("A\0T", 3);
}

void TestBiologie::sequenceStockee()
{
    QFETCH(QByteArray, texte);
    QFETCH(QByteArray, garde);
    // The expected length comes from the kept text, not from the input: for the 1000-letter row, n
    // is 48.
    const std::size_t n = static_cast<std::size_t>(garde.size());

    const SeqNucleotides s(vue(texte));
    QCOMPARE(octets(s.texte()), garde);
    QCOMPARE(s.longueur(), n);
    QCOMPARE(s.vide(), n == 0);
    QVERIFY(s == vue(garde));
    // Letters count from 1, so index 0 is out of range like n + 1, and both give NUL. SIZE_MAX
    // covers index arithmetic that could wrap around. A NUL alone does not prove a bad index,
    // since the "NUL garde" row stores one at index 2.
    QCOMPARE(s.lettre(0), '\0');
    QCOMPARE(s.lettre(n + 1), '\0');
    QCOMPARE(s.lettre(SIZE_MAX), '\0');
    for (std::size_t i = 1; i <= n; ++i)
        QCOMPARE(s.lettre(i), garde.at(static_cast<qsizetype>(i - 1)));

    // Assigning replaces the whole content with the same truncation.
    SeqNucleotides t("GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG");
    // The target starts full so that assigning a shorter text would reveal any G left behind. No
    // row consists of G's, so the two sequences must differ at first.
    QCOMPARE(t.longueur(), SeqNucleotides::Capacite);
    QVERIFY(!(t == s));
    t = vue(texte);
    QVERIFY(t == s);
    QVERIFY(t == vue(garde));
}

void TestBiologie::acideAmine_data()
{
    QTest::addColumn<QByteArray>("codon");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("AUG") << QByteArray("AUG") << QByteArray("Met");
    QTest::newRow("UUU") << QByteArray("UUU") << QByteArray("Phe");
    QTest::newRow("UUC") << QByteArray("UUC") << QByteArray("Phe");
    QTest::newRow("UUA") << QByteArray("UUA") << QByteArray("Leu");
    QTest::newRow("UGG") << QByteArray("UGG") << QByteArray("Trp");
    QTest::newRow("UAA") << QByteArray("UAA") << QByteArray("NS");
    QTest::newRow("UAG") << QByteArray("UAG") << QByteArray("NS");
    QTest::newRow("UGA") << QByteArray("UGA") << QByteArray("NS");
    QTest::newRow("GGG") << QByteArray("GGG") << QByteArray("Gly");
    // Two letters are not a codon: the unreadable mark is returned and nothing is guessed from the
    // letters present, although AU_ still has several meanings.
    QTest::newRow("AU trop court") << QByteArray("AU") << QByteArray("???");
    QTest::newRow("vide") << QByteArray() << QByteArray("???");
    QTest::newRow("ATG") << QByteArray("ATG") << QByteArray("???");
    QTest::newRow("aug") << QByteArray("aug") << QByteArray("???");
    // The first three letters decide and the rest is ignored, even when it is not made of
    // nucleotides, as in the next row.
    QTest::newRow("AUGGCC") << QByteArray("AUGGCC") << QByteArray("Met");
    QTest::newRow("UAA suivi de n'importe quoi") << QByteArray("UAA\0\xFF", 5) << QByteArray("NS");
    QTest::newRow("NUL en 3e") << QByteArray("AU\0", 3) << QByteArray("???");
    QTest::newRow("espace en 1re") << QByteArray(" UG") << QByteArray("???");
}

void TestBiologie::acideAmine()
{
    QFETCH(QByteArray, codon);
    QFETCH(QByteArray, attendu);
    QCOMPARE(octets(AcideAmine(vue(codon))), attendu);
}

void TestBiologie::tableComplete()
{
    // The standard code in one-letter form, codons in TCAG order ('*' = stop).
    const std::string_view uneLettre = "FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG";
    // The key '*' stands for the three stops, which the code writes "NS". Looking letters up with
    // at() throws on a missing key instead of quietly inserting an empty name.
    const std::map<char, std::string> troisLettres = {
        {'A', "Ala"}, {'R', "Arg"}, {'N', "Asn"}, {'D', "Asp"}, {'C', "Cys"}, {'Q', "Gln"}, {'E', "Glu"},
        {'G', "Gly"}, {'H', "His"}, {'I', "Ile"}, {'L', "Leu"}, {'K', "Lys"}, {'M', "Met"}, {'F', "Phe"},
        {'P', "Pro"}, {'S', "Ser"}, {'T', "Thr"}, {'W', "Trp"}, {'Y', "Tyr"}, {'V', "Val"}, {'*', "NS"},
    };
    // This order must match the one-letter string, because the running index n equals 16 × first +
    // 4 × second + third. For AUG that is 16 × 2 + 4 × 0 + 3 = 35, where the string has M.
    const std::string bases = "UCAG";
    int n = 0;
    for (char b1 : bases) {
        for (char b2 : bases) {
            for (char b3 : bases) {
                const std::string codon{b1, b2, b3};
                const std::string& attendu = troisLettres.at(uneLettre[static_cast<std::size_t>(n)]);
                // The function and the table behind it are compared with the same expected name,
                // so an error in the lookup is told apart from an error in the data.
                QVERIFY2(AcideAmine(codon) == attendu, codon.c_str());
                QVERIFY2(CodeGenetique[static_cast<std::size_t>(n)] == attendu, codon.c_str());
                ++n;
            }
        }
    }
    // The count confirms that the loops covered the whole table, one entry per codon.
    QCOMPARE(n, 64);
}

void TestBiologie::octetsHorsCode()
{
    // Any byte other than U, C, A, G at any of the three positions makes the codon unreadable.
    for (int position = 0; position < 3; ++position) {
        for (int v = 0; v < 256; ++v) {
            const char c = static_cast<char>(v);
            // The four valid letters are skipped, which leaves 252 bytes at each of three
            // positions, or 756 codons.
            if (std::string_view("UCAG").find(c) != std::string_view::npos)
                continue;
            // The codon is rebuilt from AUG each time so that a single letter is wrong. Otherwise
            // an earlier bad byte could hide a position that is not checked.
            std::string codon = "AUG";
            codon[static_cast<std::size_t>(position)] = c;
            QVERIFY2(AcideAmine(codon) == Illisible, qPrintable(QStringLiteral("octet %1 en position %2").arg(v).arg(position + 1)));
        }
    }
}

// Codons count from 1, so codon k starts at zero-based index 3 × (k − 1). Past the end, or for k
// below 1, the result is an empty string.
void TestBiologie::codon_data()
{
    QTest::addColumn<QByteArray>("arnm");
    QTest::addColumn<int>("k");
    QTest::addColumn<QByteArray>("attendu");
    QTest::addColumn<QByteArray>("acide");
    const QByteArray dix("AUGGCCUAAC");
    QTest::newRow("10 lettres, codon 1") << dix << 1 << QByteArray("AUG") << QByteArray("Met");
    QTest::newRow("10 lettres, codon 2") << dix << 2 << QByteArray("GCC") << QByteArray("Ala");
    QTest::newRow("10 lettres, codon 3") << dix << 3 << QByteArray("UAA") << QByteArray("NS");
    // Codon 4 starts at the tenth and last letter: the fragment "C" is returned as it is, and the
    // translation then calls it unreadable.
    QTest::newRow("10 lettres, codon 4 tronque") << dix << 4 << QByteArray("C") << QByteArray("???");
    QTest::newRow("10 lettres, codon 5") << dix << 5 << QByteArray() << QByteArray("???");
    QTest::newRow("11 lettres, codon 4 tronque") << QByteArray("AUGGCCUAACG") << 4 << QByteArray("CG") << QByteArray("???");
    QTest::newRow("9 lettres, codon 3") << QByteArray("AUGGCCUGG") << 3 << QByteArray("UGG") << QByteArray("Trp");
    QTest::newRow("9 lettres, codon 4") << QByteArray("AUGGCCUGG") << 4 << QByteArray() << QByteArray("???");
    QTest::newRow("k = 0") << dix << 0 << QByteArray() << QByteArray("???");
    QTest::newRow("k = -1") << dix << -1 << QByteArray() << QByteArray("???");
    QTest::newRow("k = INT_MIN") << dix << INT_MIN << QByteArray() << QByteArray("???");
    // For this k, 3 × (k − 1) does not fit in a 32-bit int, so the start has to be computed or
    // bounded without overflowing.
    QTest::newRow("k = INT_MAX") << dix << INT_MAX << QByteArray() << QByteArray("???");
    QTest::newRow("ARNm vide") << QByteArray() << 1 << QByteArray() << QByteArray("???");
}

void TestBiologie::codon()
{
    QFETCH(QByteArray, arnm);
    QFETCH(int, k);
    QFETCH(QByteArray, attendu);
    QFETCH(QByteArray, acide);
    const std::string c = Codon(vue(arnm), k);
    QCOMPARE(octets(c), attendu);
    // The codon goes straight into the translation, so truncated and empty results are also
    // checked as inputs of AcideAmine.
    QCOMPARE(octets(AcideAmine(c)), acide);
}

void TestBiologie::commenceParAUG_data()
{
    QTest::addColumn<QByteArray>("arnm");
    QTest::addColumn<bool>("attendu");
    QTest::newRow("AUG seul") << QByteArray("AUG") << true;
    QTest::newRow("AUG puis suite") << QByteArray("AUGCCCAAA") << true;
    QTest::newRow("autre codon") << QByteArray("GUGCCCAAA") << false;
    // AUG is present from the second letter on, but only the very start of the mRNA counts.
    QTest::newRow("AUG plus loin") << QByteArray("CAUGCCAAA") << false;
    QTest::newRow("minuscules") << QByteArray("augcccaaa") << false;
    QTest::newRow("ADN") << QByteArray("ATGCCCAAA") << false;
    QTest::newRow("AU") << QByteArray("AU") << false;
    QTest::newRow("vide") << QByteArray() << false;
    QTest::newRow("NUL") << QByteArray("AU\0G", 4) << false;
}

void TestBiologie::commenceParAUG()
{
    QFETCH(QByteArray, arnm);
    QFETCH(bool, attendu);
    QCOMPARE(CommenceParAUG(vue(arnm)), attendu);
}

void TestBiologie::texteEnorme()
{
    // Two million bytes of every value: every rule answers without trouble.
    const std::string enorme = TousLesOctets(2'000'000);
    const std::string nettoye = NettoyerSequence(enorme);
    // Spaces are counted by arithmetic: 2,000,000 / 256 gives 7,812 full runs, and the 128 bytes
    // left over go past value 32, so one more is removed. That makes 7,813 spaces, and 1,992,187
    // bytes remain.
    QCOMPARE(nettoye.size(), enorme.size() - enorme.size() / 256 - (enorme.size() % 256 > 32 ? 1 : 0));
    QCOMPARE(nettoye.find(' '), std::string::npos);
    QVERIFY(LongueurSuffisante(enorme));
    QVERIFY(!LettresAcceptees(enorme, LettresADN));
    QCOMPARE(VerifierSequence(nettoye, LettresARN), Verdict::LettresRefusees);
    // The text begins with the bytes 0, 1 and 2, so its first codon is unreadable whatever
    // follows.
    QCOMPARE(AcideAmine(enorme), std::string(Illisible));
    QVERIFY(!CommenceParAUG(enorme));
    QCOMPARE(Codon(enorme, INT_MAX), std::string());
    // Codon 666,667 starts at index 1,999,998 and has two bytes left. The next one would start at
    // 2,000,001, past the end, hence the empty string after it.
    QCOMPARE(Codon(enorme, 666'667), enorme.substr(1'999'998));
    QCOMPARE(Codon(enorme, 666'668), std::string());
    QCOMPARE(SeqNucleotides(enorme).texte(), enorme.substr(0, 48));

    // Nine letters plus the padding make exactly 3,000,000, or one million full codons. The last
    // is UUU, hence Phe, while the UAA in third place does not stop Codon from reading further.
    const std::string arn = std::string("AUGGCCUAA").append(3'000'000 - 9, 'U');
    QCOMPARE(VerifierSequence(arn, LettresARN), Verdict::Accepte);
    QCOMPARE(AcideAmine(Codon(arn, 1'000'000)), std::string("Phe"));
}

// Positions are zero-based: in ATGUCA the U has index 3. When several letters are wrong, the first
// one is reported.
void TestBiologie::premiereLettreRefusee_data()
{
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<bool>("arn");
    QTest::addColumn<int>("position"); // -1: none
    QTest::newRow("ADN juste") << QByteArray("ATGCCA") << false << -1;
    QTest::newRow("U dans l'ADN") << QByteArray("ATGUCA") << false << 3;
    QTest::newRow("T dans l'ARN") << QByteArray("AUGTCA") << true << 3;
    QTest::newRow("minuscule en tete") << QByteArray("aTGCCA") << false << 0;
    QTest::newRow("la premiere de deux") << QByteArray("ATG-C?A") << false << 3;
    QTest::newRow("octet haut en fin") << QByteArray("AUGGCCUU\xC9") << true << 8;
    QTest::newRow("vide") << QByteArray() << true << -1;
}

void TestBiologie::premiereLettreRefusee()
{
    QFETCH(QByteArray, texte);
    QFETCH(bool, arn);
    QFETCH(int, position);
    const std::size_t trouvee = PremiereLettreRefusee(vue(texte), arn ? LettresARN : LettresADN);
    // The sentinel is tested before the result is narrowed to int, and becomes -1 so that the
    // table can hold it in a plain int column.
    QCOMPARE(trouvee == NullePart ? -1 : int(trouvee), position);
}

void TestBiologie::premiereDifference_data()
{
    QTest::addColumn<QByteArray>("premier"); // template strand, or coding strand for an mRNA
    QTest::addColumn<QByteArray>("second");  // coding strand, or mRNA
    QTest::addColumn<bool>("arn");
    QTest::addColumn<int>("position");
    QTest::newRow("brins complementaires") << QByteArray("TACGCATTG") << QByteArray("ATGCGTAAC") << false << -1;
    // Copying the template strand instead of pairing it is caught at the first letter, as T does
    // not pair with T.
    QTest::newRow("le brin transcrit recopie") << QByteArray("TACGCATTG") << QByteArray("TACGCATTG") << false << 0;
    QTest::newRow("derniere lettre") << QByteArray("TACGCATTG") << QByteArray("ATGCGTAAA") << false << 8;
    QTest::newRow("la premiere de deux") << QByteArray("TACGCATTG") << QByteArray("ATGGGTAAT") << false << 3;
    // The comparison covers the letters that both strands have, so a strand still being typed is
    // not reported as wrong because of its length.
    QTest::newRow("plus court: compare ce qui existe") << QByteArray("TACGCATTG") << QByteArray("ATGC") << false << -1;
    QTest::newRow("ARNm juste") << QByteArray("ATGCGTAAC") << QByteArray("AUGCGUAAC") << true << -1;
    // A T left in the mRNA is not counted as a difference here, since it matches the coding
    // strand. Refusing it is the job of the letter check, as "T dans l'ARN" shows above.
    QTest::newRow("ARNm avec T du brin codant") << QByteArray("ATGCGTAAC") << QByteArray("ATGCGTAAC") << true << -1;
    QTest::newRow("ARNm du brin transcrit") << QByteArray("ATGCGTAAC") << QByteArray("UACGCAUUG") << true << 0;
    QTest::newRow("ARNm, derniere lettre") << QByteArray("ATGCGTAAC") << QByteArray("AUGCGUAAG") << true << 8;
    QTest::newRow("U face a un C") << QByteArray("ATGCGTAAC") << QByteArray("AUGUGUAAC") << true << 3;
}

void TestBiologie::premiereDifference()
{
    QFETCH(QByteArray, premier);
    QFETCH(QByteArray, second);
    QFETCH(bool, arn);
    QFETCH(int, position);
    // The arn column chooses the rule: an mRNA is compared with the coding strand for sameness, a
    // DNA strand with the template for pairing.
    const std::size_t trouvee =
        arn ? PremiereDifferenceARNm(vue(premier), vue(second)) : PremiereNonComplementaire(vue(premier), vue(second));
    QCOMPARE(trouvee == NullePart ? -1 : int(trouvee), position);
}

// Each example as a teacher checks it: the amino acids its mRNA codes for, codon by codon.
void TestBiologie::exemples_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("chaine");
    QTest::newRow("HBB") << 0 << QString::fromUtf8("β-globine (HBB), début de la séquence codante")
                         << "Met-Val-His-Leu-Thr-Pro-Glu-Glu-Lys-Ser-Ala";
    QTest::newRow("HbS") << 1 << QString::fromUtf8("β-globine, allèle HbS (drépanocytose) : codon 7 depuis AUG, 6e acide "
                                                           "aminé de la chaîne mature")
                         << "Met-Val-His-Leu-Thr-Pro-Val-Glu-Lys-Ser-Ala";
    QTest::newRow("HBA1") << 2 << QString::fromUtf8("α-globine (HBA1), début de la séquence codante")
                          << "Met-Val-Leu-Ser-Pro-Ala-Asp-Lys-Thr-Asn-Val";
    QTest::newRow("INS") << 3 << QString::fromUtf8("Insuline (INS), début de la séquence codante : peptide signal")
                         << "Met-Ala-Leu-Trp-Met-Arg-Leu-Leu-Pro-Leu-Leu";
    QTest::newRow("CFTR") << 4 << QString::fromUtf8("CFTR, début de la séquence codante, sans mutation (F508del est bien plus loin)")
                          << "Met-Gln-Arg-Ser-Pro-Leu-Glu-Lys-Ala-Ser-Val";
}

void TestBiologie::exemples()
{
    QFETCH(int, index);
    QFETCH(QString, nom);
    QFETCH(QString, chaine);
    // The size is checked before indexing, so a shorter array fails cleanly. It also forces
    // whoever adds an example to come back here, where a row is needed for it.
    QCOMPARE(int(ExemplesGenes.size()), 5);
    const ExempleGene &exemple = ExemplesGenes[std::size_t(index)];
    QCOMPARE(QString::fromUtf8(exemple.nom.data(), qsizetype(exemple.nom.size())), nom);
    const std::string_view codant = exemple.brinCodant;
    // Whole codons that the entry boxes take, in DNA letters only.
    QCOMPARE(codant.size(), std::size_t(33));
    QCOMPARE(VerifierSequence(codant, LettresADN), Verdict::Accepte);

    // Transcription: the template strand the pupil is given pairs with the coding strand...
    const std::string transcrit = BrinTranscritDe(codant);
    QCOMPARE(VerifierSequence(transcrit, LettresADN), Verdict::Accepte);
    // The template strand is derived from the coding strand, then checked with the function that
    // judges such pairs, so the two must agree on the pairing.
    QCOMPARE(PremiereNonComplementaire(transcrit, codant), NullePart);
    // TAC is what faces ATG, so this checks from the template side that the gene starts at its
    // initiation codon.
    QVERIFY(transcrit.compare(0, 3, "TAC") == 0);
    // ...and the mRNA is the coding strand with U for T.
    const std::string arnm = ARNmDe(codant);
    QCOMPARE(VerifierSequence(arnm, LettresARN), Verdict::Accepte);
    // Conversion and comparison are separate functions, and this ties them together: the mRNA one
    // produces must be accepted by the other.
    QCOMPARE(PremiereDifferenceARNm(codant, arnm), NullePart);
    QVERIFY(CommenceParAUG(arnm));

    // Translation: every codon a real amino acid, no stop before the end.
    QStringList acides;
    // k starts at 1 to match Codon, and the division gives 33 / 3 = 11 turns.
    for (int k = 1; k <= int(arnm.size()) / 3; ++k)
        acides << QString::fromStdString(AcideAmine(Codon(arnm, k)));
    QCOMPARE(acides.join('-'), chaine);
}

void TestBiologie::exempleDrepanocytose()
{
    // The sickle-cell allele differs from the normal start by one base: GAG -> GTG at codon 7.
    const std::string_view normal = ExemplesGenes[0].brinCodant, hbs = ExemplesGenes[1].brinCodant;
    std::vector<std::size_t> differences;
    // The loop takes its bound from the normal allele and reads the other at the same index, which
    // needs equal lengths. The exemples test requires 33 letters of both.
    for (std::size_t j = 0; j < normal.size(); ++j)
        if (normal[j] != hbs[j])
            differences.push_back(j);
    // Index 19 is 3 × 6 + 1, the middle letter of codon 7. Comparing the whole list also proves
    // that nothing else differs.
    QCOMPARE(differences, std::vector<std::size_t>{19});
    // The codon is read from the mRNA, so the changed base appears as U: GTG in the gene is GUG
    // here.
    QCOMPARE(std::string(Codon(ARNmDe(normal), 7)), std::string("GAG"));
    QCOMPARE(std::string(Codon(ARNmDe(hbs), 7)), std::string("GUG"));
}

// The tests need no window, so this main runs them with a core application only and they work
// without a display.
QTEST_GUILESS_MAIN(TestBiologie)
#include "tst_biology.moc"
