#include "translation/ucode_tableau.h"

#include "biology/genetic_code.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace genolys::tableau {

namespace {

constexpr char Lettres[] = "UCAG";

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
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), c);
}

// Centred on whole pixels, so that a text looks the same in every cell.
void texteCentre(QPainter &p, const QRect &r, const QFont &f, const QString &t)
{
    const QFontMetrics m(f);
    p.setFont(f);
    const int x = r.left() + (r.width() - m.horizontalAdvance(t) + 1) / 2;
    const int base = r.top() + (r.height() + m.capHeight() + 1) / 2;
    p.drawText(x, base, t);
}

const QString SuiteTitre = QStringLiteral(" position");

int largeurTitre(int taille, const QString &chiffre, const QString &exposant)
{
    const QFontMetrics mn(serif(taille, true)), mp(serif(taille * 2 / 3, true));
    return mn.horizontalAdvance(chiffre) + mp.horizontalAdvance(exposant) + mn.horizontalAdvance(SuiteTitre);
}

// The largest heading size whose "1ère position" fits the first column with a little margin.
int tailleTitres()
{
    const int place = Colonnes[1] - Colonnes[0] - 4;
    int taille = 13;
    while (taille > 8 && largeurTitre(taille, QStringLiteral("1"), QString::fromUtf8("ère")) > place)
        --taille;
    return taille;
}

// "1ère position": the ordinal's letters raised as a superscript, the whole centred in `r`.
void titrePosition(QPainter &p, const QRect &r, int taille, const QString &chiffre, const QString &exposant)
{
    const QFont normal = serif(taille, true);
    const QFont petit = serif(taille * 2 / 3, true);
    const QFontMetrics mn(normal), mp(petit);
    const QString &suite = SuiteTitre;
    const int largeur = largeurTitre(taille, chiffre, exposant);
    int x = r.left() + (r.width() - largeur + 1) / 2;
    const int base = r.top() + (r.height() + mn.capHeight()) / 2;
    p.setFont(normal);
    p.drawText(x, base, chiffre);
    x += mn.horizontalAdvance(chiffre);
    p.setFont(petit);
    p.drawText(x, base - mn.capHeight() + mp.capHeight() - 2, exposant);
    x += mp.horizontalAdvance(exposant);
    p.setFont(normal);
    p.drawText(x, base, suite);
}

// The separator band that opens a block: light grey under a faint diagonal hatch.
void bande(QPainter &p, int haut)
{
    const QRect r(1, haut + 1, CadreDroite - 1, Lignes[0] - 1);
    p.fillRect(r, QColor(GrisBande, GrisBande, GrisBande));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((x + y) % 6 == 0)
                p.fillRect(x, y, 1, 1, CouleurHachure);
}

} // namespace

QFont Police(int pixelSize, bool bold)
{
    return serif(pixelSize, bold);
}

QString TexteCase(int premiere, int deuxieme, int troisieme)
{
    const std::string_view entree = CodeGenetique[std::size_t(16 * premiere + 4 * deuxieme + troisieme)];
    if (entree == NonSens)
        return QStringLiteral("STOP");
    return QString::fromLatin1(entree.data(), qsizetype(entree.size())).toUpper();
}

QRect RectCase(int premiere, int deuxieme, int troisieme)
{
    const int x = Colonnes[std::size_t(deuxieme) + 1] + 1;
    const int y = HautBlocs[std::size_t(premiere)] + Lignes[std::size_t(troisieme)] + 1;
    return QRect(x, y, Colonnes[std::size_t(deuxieme) + 2] - x,
                 HautBlocs[std::size_t(premiere)] + Lignes[std::size_t(troisieme) + 1] - y);
}

QImage DessinerCodeGenetique(qreal ratio)
{
    QImage image(QSize(Largeur, Hauteur) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Soft shadow, darkest against the frame.
    const QColor ombre[LargeurOmbre] = {QColor(96, 96, 96), QColor(136, 136, 136), QColor(184, 184, 184)};
    for (int i = 0; i < LargeurOmbre; ++i) {
        const int d = i + 1;
        regle(p, ombre[i], CadreDroite + d, LargeurOmbre, CadreDroite + d, CadreBas + d);
        regle(p, ombre[i], LargeurOmbre, CadreBas + d, CadreDroite + d, CadreBas + d);
    }

    for (int haut : HautBlocs)
        bande(p, haut);

    // Horizontal rules: the heading's, then each block's band and rows (none in the first column
    // between the rows).
    regle(p, CouleurRegle, Colonnes[1], RegleEntete, Colonnes[5], RegleEntete);
    for (int haut : HautBlocs) {
        regle(p, CouleurRegle, 0, haut, CadreDroite, haut);
        regle(p, CouleurRegle, 0, haut + Lignes[0], CadreDroite, haut + Lignes[0]);
        for (int i = 1; i < 4; ++i)
            regle(p, CouleurRegle, Colonnes[1], haut + Lignes[i], CadreDroite, haut + Lignes[i]);
    }
    regle(p, CouleurRegle, 0, 0, CadreDroite, 0);
    regle(p, CouleurRegle, 0, CadreBas, CadreDroite, CadreBas);

    // Vertical rules: the frame and the column edges cross the heading; the rules between the
    // second letters start under "2ème position"; none crosses a band.
    auto colonne = [&p](int x, int depuis, const QColor &c) {
        regle(p, c, x, depuis, x, HautEntete);
        for (int haut : HautBlocs)
            regle(p, c, x, haut + Lignes[0], x, haut + HauteurBloc);
    };
    colonne(Colonnes[1], 0, CouleurRegle);
    for (int i = 2; i <= 4; ++i)
        colonne(Colonnes[std::size_t(i)], RegleEntete, CouleurRegle);
    colonne(Colonnes[5], 0, CouleurRegleClaire);
    regle(p, CouleurRegle, 0, 0, 0, CadreBas);
    regle(p, CouleurRegle, CadreDroite, 0, CadreDroite, CadreBas);

    p.setPen(Qt::black);
    const int taille = tailleTitres();
    titrePosition(p, QRect(Colonnes[0] + 1, 1, Colonnes[1] - Colonnes[0] - 1, HautEntete - 1), taille, QStringLiteral("1"),
                  QString::fromUtf8("ère"));
    titrePosition(p, QRect(Colonnes[1] + 1, 1, Colonnes[5] - Colonnes[1] - 1, RegleEntete - 1), taille, QStringLiteral("2"),
                  QString::fromUtf8("ème"));
    titrePosition(p, QRect(Colonnes[5] + 1, 1, Colonnes[6] - Colonnes[5] - 1, HautEntete - 1), taille, QStringLiteral("3"),
                  QString::fromUtf8("ème"));

    const QFont lettre = serif(13, true);
    const QFont grandeLettre = serif(19, true);
    const QFont acide = serif(11, false);
    for (int j = 0; j < 4; ++j) {
        const QRect r(Colonnes[std::size_t(j) + 1] + 1, RegleEntete + 1,
                      Colonnes[std::size_t(j) + 2] - Colonnes[std::size_t(j) + 1] - 1, HautEntete - RegleEntete - 1);
        texteCentre(p, r, lettre, QString(QLatin1Char(Lettres[j])));
    }
    for (int b = 0; b < 4; ++b) {
        const int haut = HautBlocs[std::size_t(b)];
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
    return image;
}

} // namespace genolys::tableau
