// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The glyphs and the icon: sizes, the door drawn to the pixel, backgrounds that stay outside the
// drawings, greyed twins in grey and white only, and an icon with a truly transparent background.

#include "assets/glyphs.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QtTest>

#include <iterator>
#include <vector>

using namespace genolys;

Q_DECLARE_METATYPE(QImage)

namespace {

constexpr QRgb Noir = 0xFF000000, Marron = 0xFF800000, Vert = 0xFF008000, Olive = 0xFF808000,
               Marine = 0xFF000080, Violet = 0xFF800080, Sarcelle = 0xFF008080,
               Argent = 0xFFC0C0C0, Gris = 0xFF808080, Rouge = 0xFFFF0000, Citron = 0xFF00FF00,
               Jaune = 0xFFFFFF00, Bleu = 0xFF0000FF, Fuchsia = 0xFFFF00FF, Cyan = 0xFF00FFFF,
               Blanc = 0xFFFFFFFF;
const QSet<QRgb> SeizeCouleurs{Noir, Marron, Vert,  Olive, Marine, Violet, Sarcelle, Argent,
                               Gris, Rouge,  Citron, Jaune, Bleu,  Fuchsia, Cyan,    Blanc};

QRgb Fond(const QImage& image) { return image.pixel(0, image.height() - 1); }

// Background-coloured regions that do not reach the picture's edge: holes the toolkit would punch
// through the drawing when it makes the background transparent.
int TrousEnfermes(const QImage& image)
{
    const int w = image.width(), h = image.height();
    const QRgb fond = Fond(image);
    std::vector<int> vu(size_t(w * h), 0);
    auto remplir = [&](int x0, int y0, int marque) {
        std::vector<QPoint> pile{{x0, y0}};
        bool touche = false;
        while (!pile.empty()) {
            const QPoint p = pile.back();
            pile.pop_back();
            if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h) {
                touche = true;
                continue;
            }
            int& v = vu[size_t(p.y() * w + p.x())];
            if (v || image.pixel(p) != fond)
                continue;
            v = marque;
            pile.insert(pile.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
        }
        return touche;
    };
    int trous = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!vu[size_t(y * w + x)] && image.pixel(x, y) == fond && !remplir(x, y, 1))
                ++trous;
    return trous;
}

} // namespace

class TestGlyphes : public QObject {
    Q_OBJECT
private slots:
    void paires_data();
    void paires();
    void porte_data();
    void porte();
    void icone();
};

// Every two-image picture: glyphs and standard buttons alike.
void TestGlyphes::paires_data()
{
    QTest::addColumn<QImage>("paire");
    QTest::addColumn<int>("cote");
    QTest::addColumn<QRgb>("fond");
    QTest::addColumn<int>("trousVoulus");

    const auto fondDecrit = [](Glyphe g) {
        return (g == Glyphe::Coche || g == Glyphe::MainPlume || g == Glyphe::Crayon) ? Violet : Olive;
    };
    const char* noms[] = {"porte", "coche", "nouvelle feuille", "main et plume", "main écrivant", "relancer",
                          "cadenas", "rouages", "crayon", "tableau", "point d'interrogation", "recommencer",
                          "schéma"};
    static_assert(std::size(noms) == std::size(TousLesGlyphes));
    for (size_t i = 0; i < std::size(TousLesGlyphes); ++i) {
        const Glyphe g = TousLesGlyphes[i];
        // The padlock's shackle is open: the background shows through it.
        QTest::newRow(noms[i]) << ImageGlyphe(g) << 16 << fondDecrit(g) << (g == Glyphe::Cadenas ? 1 : 0);
    }
    QTest::newRow("bouton OK") << ImageBoutonStandard(BoutonStandard::OK) << 18 << Olive << 0;
    QTest::newRow("bouton Annuler") << ImageBoutonStandard(BoutonStandard::Annuler) << 18 << Olive << 0;
    QTest::newRow("bouton Aide") << ImageBoutonStandard(BoutonStandard::Aide) << 18 << Olive << 0;
}

void TestGlyphes::paires()
{
    QFETCH(QImage, paire);
    QFETCH(int, cote);
    QFETCH(QRgb, fond);
    QFETCH(int, trousVoulus);

    QCOMPARE(paire.size(), QSize(2 * cote, cote));
    QVERIFY(!paire.hasAlphaChannel());
    const QImage normale = paire.copy(0, 0, cote, cote);
    const QImage grisee = paire.copy(cote, 0, cote, cote);
    QCOMPARE(Fond(paire), fond);
    QCOMPARE(Fond(grisee), fond);

    int dessin = 0, gris = 0;
    for (int y = 0; y < cote; ++y)
        for (int x = 0; x < cote; ++x) {
            const QRgb n = normale.pixel(x, y), d = grisee.pixel(x, y);
            QVERIFY2(SeizeCouleurs.contains(n) && SeizeCouleurs.contains(d),
                     qPrintable(QStringLiteral("colour outside the 16 at %1,%2").arg(x).arg(y)));
            dessin += n != fond;
            // The greyed twin: grey outline where the drawing is, white highlight, background.
            QVERIFY2(d == Gris || d == Blanc || d == fond,
                     qPrintable(QStringLiteral("greyed pixel %1,%2 is %3").arg(x).arg(y).arg(d, 8, 16)));
            if (d == Gris) {
                ++gris;
                QVERIFY2(n != fond, qPrintable(QStringLiteral("grey outside the drawing at %1,%2").arg(x).arg(y)));
            }
        }
    QVERIFY(dessin >= cote * cote / 16);
    QVERIFY(gris >= dessin / 8);
    QCOMPARE(TrousEnfermes(normale), trousVoulus);
}

void TestGlyphes::porte_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("bouton") << ImageGlyphe(Glyphe::Porte).copy(0, 0, 16, 16);
    QTest::newRow("menu") << ImageGlypheSimple(Glyphe::Porte);
}

void TestGlyphes::porte()
{
    QFETCH(QImage, image);
    QCOMPARE(image.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            QRgb attendu = Marron;
            if (x < 2 || x > 12)
                attendu = Olive;
            else if (x == 2 || x == 12 || y == 0 || y == 15)
                attendu = Noir;
            else if (x >= 5 && x <= 9 && y >= 3 && y <= 5)
                attendu = Cyan;
            else if (x == 10 && y == 8)
                attendu = Jaune;
            QVERIFY2(image.pixel(x, y) == attendu,
                     qPrintable(QStringLiteral("door pixel %1,%2 is %3").arg(x).arg(y).arg(image.pixel(x, y), 8, 16)));
        }
}

void TestGlyphes::icone()
{
    const QImage icone = IconeGenolys();
    QCOMPARE(icone.size(), QSize(32, 32));
    QVERIFY(icone.hasAlphaChannel());
    for (const QPoint coin : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        QCOMPARE(qAlpha(icone.pixel(coin)), 0);

    // Crisp pixel art: each pixel fully opaque in one of the 16 colours, or fully transparent.
    // Left, the double helix; in the middle, the black arrow; right, the red strand.
    QSet<QRgb> helice, fleche, brin;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = icone.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            QCOMPARE(qAlpha(p), 255);
            QVERIFY(SeizeCouleurs.contains(p));
            (x < 13 ? helice : x < 21 ? fleche : brin) << p;
        }
    for (const QRgb c : {Vert, Bleu, Fuchsia, Rouge})
        QVERIFY2(helice.contains(c), qPrintable(QString::number(c, 16)));
    QCOMPARE(fleche, QSet<QRgb>{Noir});
    QVERIFY(brin.contains(Rouge));
    QVERIFY((brin - QSet<QRgb>{Rouge, Marron}).isEmpty());
    // The arrow points right: its tip column is narrower than its head's base.
    auto hauteur = [&](int x) {
        int n = 0;
        for (int y = 0; y < 32; ++y)
            n += icone.pixel(x, y) == Noir;
        return n;
    };
    int pointe = 20;
    while (pointe > 13 && hauteur(pointe) == 0)
        --pointe;
    QVERIFY(hauteur(pointe) < hauteur(pointe - 2));
}

QTEST_GUILESS_MAIN(TestGlyphes)
#include "tst_glyphs.moc"
