// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/code_chart.h"

#include "biology/genetic_code.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <utility>

namespace genolys::tableau {

namespace {

// Paints the genetic-code table as an image and answers questions about it: which codon lies under
// a point, what its cell says, and where a cell or heading sits. A codon is three indices from 0
// to 3 into `Lettres`, so U is 0, C is 1, A is 2 and G is 3; the block gives the first letter, the
// column the second and the row the third. Painting and lookup share the same rectangle and layout
// functions, so what is reported matches what is drawn. Painting runs from the shadow and bands to
// the rules and then the texts, all in logical pixels.
constexpr char Lettres[] = "UCAG";

// The size is in pixels, not points, so the layout does not depend on the screen's resolution; the
// style hint steers Qt to another serif face where Times New Roman is not installed.
QFont serif(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// A pen that covers exactly one logical pixel row or column.
void regle(QPainter &p, const QColor &c, int x1, int y1, int x2, int y2)
{
    // A QRect built from two corners includes both of them, so equal x values give a rule one
    // pixel wide. Filling avoids the pen's width and antialiasing rules.
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), c);
}

// Centred on whole pixels, so that a text looks the same in every cell.
void texteCentre(QPainter &p, const QRect &r, const QFont &f, const QString &t)
{
    const QFontMetrics m(f);
    p.setFont(f);
    // The +1 rounds the half-pixel up: a 21-pixel text in a 30-pixel cell starts (30 - 21 + 1) / 2
    // = 5 pixels in.
    const int x = r.left() + (r.width() - m.horizontalAdvance(t) + 1) / 2;
    // Centres the capitals' height rather than the font's full height, which would leave room for
    // descenders that capitals do not have.
    const int base = r.top() + (r.height() + m.capHeight() + 1) / 2;
    p.drawText(x, base, t);
}

// The leading space is the gap after the ordinal when the heading fits on one line.
const QString SuiteTitre = QStringLiteral(" position");

// The headings' sizes: the ordinal's letters stay large enough to be read (an x-height of 5
// pixels), raised so that their x-height tops the digit's cap height.
constexpr int TailleTitre = 13, TailleExposant = 11;

// Where the parts of one heading go: the digit, its raised letters, and "position", on one line
// when it fits the column with 2 pixels to spare each side, otherwise under the digit.
struct MiseTitre {
    // Left ends of the baselines, as QPainter::drawText expects them.
    QPoint chiffre, exposant, suite;
    // Keeps its leading space on one line and loses it under the digit, where it would push the
    // word off centre.
    QString texteSuite;
    QRect encreExposant; // the raised letters' bounding box
};

MiseTitre miseTitre(const QRect &r, const QString &chiffre, const QString &exposant)
{
    const QFontMetrics mn(serif(TailleTitre, true)), mp(serif(TailleExposant, true));
    // With a cap height of 9 and an x-height of 5, the letters rise by 4, so their x-height tops
    // out 9 pixels above the baseline, level with the digit.
    const int eleve = mn.capHeight() - mp.xHeight();
    const int largeurTete = mn.horizontalAdvance(chiffre) + mp.horizontalAdvance(exposant);
    const int largeurSuite = mn.horizontalAdvance(SuiteTitre);
    MiseTitre m;
    if (largeurTete + largeurSuite <= r.width() - 4) {
        const int x = r.left() + (r.width() - largeurTete - largeurSuite + 1) / 2;
        const int base = r.top() + (r.height() + mn.capHeight()) / 2;
        m.chiffre = QPoint(x, base);
        m.exposant = QPoint(x + mn.horizontalAdvance(chiffre), base - eleve);
        m.suite = QPoint(x + largeurTete, base);
        m.texteSuite = SuiteTitre;
    } else {
        m.texteSuite = SuiteTitre.trimmed();
        // The two lines together are one cap height plus one line spacing tall. In a height of 40,
        // with a spacing of 15 and capitals of 9, the first baseline is at (40 - 15 - 9) / 2 + 9 =
        // 17 and the second at 32, which leaves 8 pixels above and below.
        const int base = r.top() + (r.height() - mn.lineSpacing() - mn.capHeight()) / 2 + mn.capHeight();
        const int x = r.left() + (r.width() - largeurTete + 1) / 2;
        m.chiffre = QPoint(x, base);
        m.exposant = QPoint(x + mn.horizontalAdvance(chiffre), base - eleve);
        m.suite = QPoint(r.left() + (r.width() - mn.horizontalAdvance(m.texteSuite) + 1) / 2, base + mn.lineSpacing());
    }
    // The font metrics give the box relative to the text's origin, so it is moved to where the
    // letters are drawn.
    m.encreExposant = mp.tightBoundingRect(exposant).translated(m.exposant);
    return m;
}

// The three headings' places: "1ère position", "2ème position" (over the second letters), "3ème position".
QRect rectTitre(int i)
{
    // The +1 and -1 keep the rectangle inside its rules: edges at 0 and 50 would give pixels 1 to
    // 49. The outer headings take the header's full height, while the middle one stops at the rule
    // above the second letters.
    if (i == 0)
        return QRect(Colonnes[0] + 1, 1, Colonnes[1] - Colonnes[0] - 1, HautEntete - 1);
    if (i == 1)
        return QRect(Colonnes[1] + 1, 1, Colonnes[5] - Colonnes[1] - 1, RegleEntete - 1);
    return QRect(Colonnes[5] + 1, 1, Colonnes[6] - Colonnes[5] - 1, HautEntete - 1);
}

QString chiffreTitre(int i) { return QString::number(i + 1); }
QString exposantTitre(int i) { return QString::fromUtf8(i == 0 ? "ère" : "ème"); }

void titrePosition(QPainter &p, int i)
{
    const MiseTitre m = miseTitre(rectTitre(i), chiffreTitre(i), exposantTitre(i));
    p.setFont(serif(TailleTitre, true));
    p.drawText(m.chiffre, chiffreTitre(i));
    p.drawText(m.suite, m.texteSuite);
    p.setFont(serif(TailleExposant, true));
    p.drawText(m.exposant, exposantTitre(i));
}

// The separator band that opens a block: light grey under a faint diagonal hatch.
void bande(QPainter &p, int haut)
{
    // Stays clear of the frame at the sides and of the rules above and below the band.
    const QRect r(1, haut + 1, CadreDroite - 1, Lignes[0] - 1);
    p.fillRect(r, QColor(GrisBande, GrisBande, GrisBande));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((x + y) % 6 == 0)
                p.fillRect(x, y, 1, 1, CouleurHachure);
}

// Soft shadow, darkest against the frame.
void ombrePortee(QPainter &p)
{
    // One shade for each pixel of `LargeurOmbre`; a larger width needs more shades here, since the
    // missing ones would be invalid colours.
    const QColor ombre[LargeurOmbre] = {QColor(96, 96, 96), QColor(136, 136, 136), QColor(184, 184, 184)};
    for (int i = 0; i < LargeurOmbre; ++i) {
        const int d = i + 1;
        // Both strips start `LargeurOmbre` pixels in from the top or left, so the shadow looks
        // shifted down and right, and they meet at the bottom-right corner.
        regle(p, ombre[i], CadreDroite + d, LargeurOmbre, CadreDroite + d, CadreBas + d);
        regle(p, ombre[i], LargeurOmbre, CadreBas + d, CadreDroite + d, CadreBas + d);
    }
}

// Horizontal rules: the heading's, then each block's band and rows (none in the first column
// between the rows).
void reglesHorizontales(QPainter &p)
{
    regle(p, CouleurRegle, Colonnes[1], RegleEntete, Colonnes[5], RegleEntete);
    for (int haut : HautBlocs) {
        regle(p, CouleurRegle, 0, haut, CadreDroite, haut);
        regle(p, CouleurRegle, 0, haut + Lignes[0], CadreDroite, haut + Lignes[0]);
        for (int i = 1; i < 4; ++i)
            regle(p, CouleurRegle, Colonnes[1], haut + Lignes[i], CadreDroite, haut + Lignes[i]);
    }
    regle(p, CouleurRegle, 0, 0, CadreDroite, 0);
    regle(p, CouleurRegle, 0, CadreBas, CadreDroite, CadreBas);
}

// Vertical rules: the frame and the column edges cross the heading; the rules between the
// second letters start under "2ème position"; none crosses a band.
void reglesVerticales(QPainter &p)
{
    // Draws a column rule in pieces: from `depuis` to the header's bottom, then through each block
    // from below its band to its end.
    auto colonne = [&p](int x, int depuis, const QColor &c) {
        regle(p, c, x, depuis, x, HautEntete);
        for (int haut : HautBlocs)
            regle(p, c, x, haut + Lignes[0], x, haut + HauteurBloc);
    };
    colonne(Colonnes[1], 0, CouleurRegle);
    for (int i = 2; i <= 4; ++i)
        colonne(Colonnes[std::size_t(i)], RegleEntete, CouleurRegle);
    // Drawn after the horizontal rules, so the lighter colour also wins where they cross.
    colonne(Colonnes[5], 0, CouleurRegleClaire);
    regle(p, CouleurRegle, 0, 0, 0, CadreBas);
    regle(p, CouleurRegle, CadreDroite, 0, CadreDroite, CadreBas);
}

// The letters of the three positions and the amino acid of each codon.
void lettresEtAcides(QPainter &p)
{
    const QFont lettre = serif(13, true);
    const QFont grandeLettre = serif(19, true);
    const QFont acide = serif(11, false);
    for (int j = 0; j < 4; ++j) {
        // Column 0 holds the first letters, so second letter j lies between edges j + 1 and j + 2.
        const QRect r(Colonnes[std::size_t(j) + 1] + 1, RegleEntete + 1,
                      Colonnes[std::size_t(j) + 2] - Colonnes[std::size_t(j) + 1] - 1, HautEntete - RegleEntete - 1);
        texteCentre(p, r, lettre, QString(QLatin1Char(Lettres[j])));
    }
    for (int b = 0; b < 4; ++b) {
        const int haut = HautBlocs[std::size_t(b)];
        // The first letter is centred over the block's four rows together, which is why no rule is
        // drawn between them in that column.
        texteCentre(p, QRect(1, haut + Lignes[0] + 1, Colonnes[1] - 1, HauteurBloc - Lignes[0] - 1), grandeLettre,
                    QString(QLatin1Char(Lettres[b])));
        for (int z = 0; z < 4; ++z) {
            const int y = haut + Lignes[std::size_t(z)] + 1;
            const int h = Lignes[std::size_t(z) + 1] - Lignes[std::size_t(z)] - 1;
            for (int j = 0; j < 4; ++j)
                texteCentre(p, RectCase(b, j, z), acide, TexteCase(b, j, z));
            texteCentre(p, QRect(Colonnes[5] + 1, y, Colonnes[6] - Colonnes[5] - 1, h), lettre,
                        QString(QLatin1Char(Lettres[z])));
        }
    }
}

} // namespace

// Gives callers the chart's own font, so that they can measure its texts as they are drawn.
QFont Police(int pixelSize, bool bold)
{
    return serif(pixelSize, bold);
}

QString TexteCase(int premiere, int deuxieme, int troisieme)
{
    // The first letter varies slowest: AUG is (2, 0, 3), hence entry 16 * 2 + 4 * 0 + 3 = 35. The
    // indices are not checked, so each must be from 0 to 3.
    const std::string_view entree = CodeGenetique[std::size_t(16 * premiere + 4 * deuxieme + troisieme)];
    if (entree == NonSens)
        return QStringLiteral("STOP");
    return QString::fromLatin1(entree.data(), qsizetype(entree.size())).toUpper();
}

QRect RectCase(int premiere, int deuxieme, int troisieme)
{
    // The rectangle is the cell's inside, starting just after its left and top rules and ending
    // just before the right and bottom ones.
    const int x = Colonnes[std::size_t(deuxieme) + 1] + 1;
    const int y = HautBlocs[std::size_t(premiere)] + Lignes[std::size_t(troisieme)] + 1;
    return QRect(x, y, Colonnes[std::size_t(deuxieme) + 2] - x,
                 HautBlocs[std::size_t(premiere)] + Lignes[std::size_t(troisieme) + 1] - y);
}

// Looks the codon's abbreviation up as the table spells it, before any upper-casing; an
// abbreviation absent from the list gives an empty string.
QString NomComplet(int premiere, int deuxieme, int troisieme)
{
    static const std::pair<std::string_view, const char *> noms[] = {
        {"Ala", "Alanine"},           {"Arg", "Arginine"},         {"Asn", "Asparagine"},
        {"Asp", "Acide aspartique"},  {"Cys", "Cystéine"},         {"Gln", "Glutamine"},
        {"Glu", "Acide glutamique"},  {"Gly", "Glycine"},          {"His", "Histidine"},
        {"Ile", "Isoleucine"},        {"Leu", "Leucine"},          {"Lys", "Lysine"},
        {"Met", "Méthionine"},        {"Phe", "Phénylalanine"},    {"Pro", "Proline"},
        {"Ser", "Sérine"},            {"Thr", "Thréonine"},        {"Trp", "Tryptophane"},
        {"Tyr", "Tyrosine"},          {"Val", "Valine"},
    };
    const std::string_view entree = CodeGenetique[std::size_t(16 * premiere + 4 * deuxieme + troisieme)];
    if (entree == NonSens)
        return QString::fromUtf8("Codon STOP : aucun acide aminé ne lui correspond, la traduction s'arrête");
    for (const auto &[abrege, nom] : noms)
        if (abrege == entree) {
            QString texte = QString::fromUtf8(nom);
            if (premiere == 2 && deuxieme == 0 && troisieme == 3) // AUG
                texte += QString::fromUtf8(" (AUG est aussi le codon d'initiation)");
            return texte;
        }
    return {};
}

// Each cell is widened by one pixel to take in its left and top rules, so neighbouring cells meet
// without a gap or an overlap. On a band, a heading or the outer columns' letters the result is
// false and the three indices are left untouched.
bool CaseSous(QPoint point, int &premiere, int &deuxieme, int &troisieme)
{
    for (int b = 0; b < 4; ++b)
        for (int z = 0; z < 4; ++z)
            for (int j = 0; j < 4; ++j)
                if (RectCase(b, j, z).adjusted(-1, -1, 0, 0).contains(point)) {
                    premiere = b;
                    deuxieme = j;
                    troisieme = z;
                    return true;
                }
    return false;
}

QRect RectExposant(int titre)
{
    // Runs the same layout as the painting, so the box is where the letters are really drawn.
    return miseTitre(rectTitre(titre), chiffreTitre(titre), exposantTitre(titre)).encreExposant;
}

QRect RectTitre(int titre)
{
    return rectTitre(titre);
}

QImage DessinerCodeGenetique(qreal ratio)
{
    QImage image(QSize(Largeur, Hauteur) * ratio, QImage::Format_RGB32);
    // Set before the painter is opened, so that all the drawing below works in logical pixels
    // whatever the ratio.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    ombrePortee(p);
    for (int haut : HautBlocs)
        bande(p, haut);
    reglesHorizontales(p);
    reglesVerticales(p);
    // The headings and cell texts set their fonts but no pen, so they rely on this one.
    p.setPen(Qt::black);
    for (int i = 0; i < 3; ++i)
        titrePosition(p, i);
    lettresEtAcides(p);
    return image;
}

} // namespace genolys::tableau
