// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/bases.h"

#include "assets/molecule.h"
#include "toolkit/controls.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace genolys {

namespace {

// Drawing rules shared by the eight pictures.
constexpr double RayonTube = 3.5;      // tubes seven pixels thick
constexpr double Echelle = 17.5;       // pixels per ångström, the same for every base
constexpr int MargeArete = 2;          // free pixels between the pairing edge and the picture's side
constexpr int TaillePoliceNom = 25;    // Arial at 25 pixels: capitals about 18 pixels high

// Each base is taken from a Watson-Crick pair of the 1BNA dodecamer, as it stands in the helix.
struct Source {
    const char *fichier;
    QChar chaine;
    int residu;
    bool aDroite; // on the right of the pair as it is seen in the exercise's first and third rows
};

// The pair seen flat, purine on the right, pyrimidine on the left, the major groove upwards.
struct Paire {
    const char *fichier;
    QChar chainePurine;
    int residuPurine;
    QChar chainePyrimidine;
    int residuPyrimidine;
    // Atoms of the major-groove edge (purine, pyrimidine) and of the minor-groove edge.
    const char *grandSillonPurine, *grandSillonPyrimidine, *petitSillonPurine, *petitSillonPyrimidine;
};

const Paire PaireAT{"pair_at.pdb", 'A', 5, 'B', 20, "N6", "O4", "C2", "O2"};
const Paire PaireCG{"pair_cg.pdb", 'B', 22, 'A', 3, "O6", "N4", "N2", "O2"};

const Paire &paireDe(Base base)
{
    return (base == Base::Adenine || base == Base::Thymine) ? PaireAT : PaireCG;
}

bool estPurine(Base base) { return base == Base::Adenine || base == Base::Guanine; }

int indice(Base base) { return int(base); }

// Where the exercise shows each picture (left, top), so that a fixed piece stands at the height of
// its partner, atom facing atom: the targets of the four rows, then the four pieces' slots.
struct Place {
    QPoint coin;
    QSize taille;
};
const std::array<Place, 4> PlacesCibles{{
    {{424, 8}, {201, 80}},   // adenine
    {{456, 104}, {173, 104}}, // thymine
    {{424, 224}, {206, 98}}, // guanine
    {{456, 336}, {180, 97}}, // cytosine
}};
const std::array<Place, 4> PlacesPieces{{
    {{240, 122}, {204, 80}}, // adenine
    {{232, 2}, {177, 105}},  // thymine
    {{232, 336}, {210, 98}}, // guanine
    {{232, 226}, {180, 97}}, // cytosine
}};

const Place &placeDe(Base base, RoleBase role)
{
    return role == RoleBase::Cible ? PlacesCibles[size_t(indice(base))] : PlacesPieces[size_t(indice(base))];
}

// The partner drawn opposite a base when its piece is fixed.
Base partenaire(Base base)
{
    switch (base) {
    case Base::Adenine: return Base::Thymine;
    case Base::Thymine: return Base::Adenine;
    case Base::Guanine: return Base::Cytosine;
    case Base::Cytosine: return Base::Guanine;
    }
    return base;
}

struct Modele {
    Molecule paire;      // the whole pair, sugars and hydrogens included
    Molecule base;       // this base's heavy atoms, without its sugar
    QMatrix4x4 rotation; // the base seen flat, as it stands in the pair (purine on the right)
    QMatrix4x4 rotationPaire;
};

const Modele &modele(Base base)
{
    static std::array<Modele, 4> modeles;
    static std::array<bool, 4> faits{};
    const size_t i = size_t(indice(base));
    if (faits[i])
        return modeles[i];
    faits[i] = true;
    Modele &m = modeles[i];
    const Paire &p = paireDe(base);
    m.paire = Molecule::fromResource(QString::fromLatin1(p.fichier));
    const QChar chaine = estPurine(base) ? p.chainePurine : p.chainePyrimidine;
    const int residu = estPurine(base) ? p.residuPurine : p.residuPyrimidine;
    m.base = m.paire.selected(AtomFilter::residue(chaine, residu) && !AtomFilter::backbone() &&
                              !AtomFilter::hydrogen());

    auto pu = [&](const char *nom) { return m.paire.position(p.chainePurine, p.residuPurine, QString::fromLatin1(nom)); };
    auto py = [&](const char *nom) {
        return m.paire.position(p.chainePyrimidine, p.residuPyrimidine, QString::fromLatin1(nom));
    };
    // Across the pair through its central hydrogen bond (purine N1 ... pyrimidine N3), major groove up.
    const QVector3D droite = pu("N1") - py("N3");
    const QVector3D haut = (pu(p.grandSillonPurine) + py(p.grandSillonPyrimidine)) / 2 -
                           (pu(p.petitSillonPurine) + py(p.petitSillonPyrimidine)) / 2;
    m.rotationPaire = View::facing(droite, haut);
    const QVector3D versObservateur = m.rotationPaire.inverted().map(QVector3D(0, 0, 1));

    // Each base is seen square-on (its own ring plane), so that the drawing is flat even though the
    // two bases of a real pair are slightly twisted like a propeller.
    const char *cycle[] = {"N1", "C2", "N3", "C4", "C5", "C6"};
    QVector3D normale;
    for (int k = 0; k < 6; ++k) {
        const QVector3D a = m.paire.position(chaine, residu, QString::fromLatin1(cycle[k]));
        const QVector3D b = m.paire.position(chaine, residu, QString::fromLatin1(cycle[(k + 1) % 6]));
        normale += QVector3D::crossProduct(a, b);
    }
    normale.normalize();
    if (QVector3D::dotProduct(normale, versObservateur) < 0)
        normale = -normale;
    const QVector3D droitePlan = (droite - QVector3D::dotProduct(droite, normale) * normale).normalized();
    m.rotation = View::facing(droitePlan, QVector3D::crossProduct(normale, droitePlan));
    return m;
}

// A target faces left: it is drawn as it stands on the right of the pair when it is a purine; a
// pyrimidine stands on the left of its pair and is turned through a half-turn. A piece is the same
// drawing turned through a half-turn.
bool demiTour(Base base, RoleBase role)
{
    const bool cibleTournee = !estPurine(base);
    return role == RoleBase::Cible ? cibleTournee : !cibleTournee;
}

QMatrix4x4 rotationDe(Base base, RoleBase role)
{
    const Modele &m = modele(base);
    return demiTour(base, role) ? View::turn(QVector3D(0, 0, 1), 180) * m.rotation : m.rotation;
}

MoleculeStyle style()
{
    MoleculeStyle s = MoleculeStyle::stick(RayonTube);
    s.colours.insert(QStringLiteral("C"), QColor(165, 165, 165));
    s.colours.insert(QStringLiteral("N"), QColor(95, 85, 240)); // blue-violet
    s.colours.insert(QStringLiteral("O"), QColor(232, 28, 28));
    return s;
}

// Empty space kept around the atoms' centres for the tubes' thickness.
double bord() { return RayonTube + style().outlineWidth + 1; }

QFont policeNom() { return tk::arial(TaillePoliceNom); }

// Vertical position of the base's centroid on its picture: the pictures of a pair that face each
// other in the exercise stand atom facing atom as far as their sizes allow.
double hauteurCentroide(Base base, RoleBase role, const QRectF &limites)
{
    const Place &ici = placeDe(base, role);
    const RoleBase autreRole = role == RoleBase::Cible ? RoleBase::Piece : RoleBase::Cible;
    const Base autre = partenaire(base);
    const Place &la = placeDe(autre, autreRole);

    // Screen height of this base's centroid minus its partner's, in the pair as the exercise shows it
    // (picture y runs downwards, the view's y upwards).
    const Modele &m = modele(base);
    const Modele &n = modele(autre);
    const double dy = (m.rotationPaire.map(m.base.centroid()).y() - m.rotationPaire.map(n.base.centroid()).y()) *
                      Echelle * (demiTour(base, role) ? 1 : -1);

    // Each picture would like its molecule centred; share the difference between the two.
    auto zone = [](const Place &p, const QRectF &l) {
        // Range of the centroid's height on the screen keeping the atoms inside the picture.
        const double b = bord();
        return std::pair<double, double>(p.coin.y() + b - l.top(), p.coin.y() + p.taille.height() - b - l.bottom());
    };
    auto limitesDe = [](Base b, RoleBase r) {
        View v;
        v.rotation = rotationDe(b, r);
        v.scale = Echelle;
        v.centre = modele(b).base.centroid();
        return v.bounds(modele(b).base); // relative to the centroid at the origin
    };
    const QRectF l2 = limitesDe(autre, autreRole);
    const auto [min1, max1] = zone(ici, limites);
    const auto [min2, max2] = zone(la, l2);
    const double milieu1 = (min1 + max1) / 2, milieu2 = (min2 + max2) / 2;
    // Screen height y of this centroid, partner at y + dy: closest to both middles.
    double y = ((milieu1) + (milieu2 + dy)) / 2;
    y = std::clamp(y, std::max(min1, min2 + dy), std::min(max1, max2 + dy));
    if (std::max(min1, min2 + dy) > std::min(max1, max2 + dy))
        y = std::clamp(y, min1, max1);
    return y - ici.coin.y();
}

struct Mise {
    View vue;
    QRect nom;
    QPoint ligneDeBase;
};

Mise miseEnPage(Base base, RoleBase role)
{
    const Modele &m = modele(base);
    const QSize taille = TailleImageBase(base, role);
    View v;
    v.rotation = rotationDe(base, role);
    v.scale = Echelle;
    v.centre = m.base.centroid();
    const QRectF l = v.bounds(m.base); // around the origin
    const double b = bord();
    double x;
    if (role == RoleBase::Cible)
        x = MargeArete + b - l.left();
    else
        x = taille.width() - MargeArete - b - l.right();
    v.origin = QPointF(std::round(x), std::round(hauteurCentroide(base, role, l)));

    // The name, centred in the space the molecule leaves free on the other side.
    const QFontMetrics fm(policeNom());
    const QString nom = NomBase(base);
    const QRect encre = fm.tightBoundingRect(nom);
    const QRectF mol = v.bounds(m.base).adjusted(-b, -b, b, b);
    const double libreGauche = role == RoleBase::Cible ? mol.right() : 0;
    const double libreDroite = role == RoleBase::Cible ? taille.width() : mol.left();
    const int gauche = int(std::lround((libreGauche + libreDroite - encre.width()) / 2)) - encre.left();
    const int base_ = int(std::lround((taille.height() + fm.capHeight()) / 2.0)) - 1;
    Mise mise;
    mise.vue = v;
    mise.ligneDeBase = QPoint(gauche, base_);
    mise.nom = encre.translated(gauche, base_);
    return mise;
}

} // namespace

QString NomBase(Base base)
{
    switch (base) {
    case Base::Adenine: return QStringLiteral("Adénine");
    case Base::Thymine: return QStringLiteral("Thymine");
    case Base::Guanine: return QStringLiteral("Guanine");
    case Base::Cytosine: return QStringLiteral("Cytosine");
    }
    return {};
}

QSize TailleImageBase(Base base, RoleBase role)
{
    return placeDe(base, role).taille;
}

QImage ImageBase(Base base, RoleBase role, qreal ratio)
{
    const Mise mise = miseEnPage(base, role);
    QImage image(TailleImageBase(base, role) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter p(&image);
    renderMolecule(p, modele(base).base, mise.vue, style());
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(policeNom());
    p.setPen(Qt::white);
    p.drawText(mise.ligneDeBase, NomBase(base));
    p.end();
    // The bottom-left pixel gives the transparent colour of the slots and of the dragged piece.
    image.setPixel(0, image.height() - 1, qRgb(0, 0, 0));
    return image;
}

QPointF PositionAtome(Base base, RoleBase role, const QString &atomName)
{
    const Modele &m = modele(base);
    for (const Atom &a : m.base.atoms())
        if (a.name == atomName)
            return miseEnPage(base, role).vue.toPicture(a.position);
    return {-1, -1};
}

QRect RectangleNom(Base base, RoleBase role)
{
    return miseEnPage(base, role).nom;
}

QRectF RectangleMolecule(Base base, RoleBase role)
{
    const double b = bord();
    return miseEnPage(base, role).vue.bounds(modele(base).base).adjusted(-b, -b, b, b);
}

double RayonTubeBase()
{
    return RayonTube;
}

} // namespace genolys
