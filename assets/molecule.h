// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Molecules drawn from real atomic coordinates: loading (PDB text), atom selection, orientation
// in front of the viewer, and a shaded, depth-correct rendering as stick or ball-and-stick models.
//
//   auto amp = genolys::Molecule::fromResource("amp.pdb");
//   auto view = genolys::View::fitted(amp, genolys::View::facing(right, up), QRectF(0, 0, 200, 150));
//   genolys::renderMolecule(painter, amp, view, genolys::MoleculeStyle::stick(2.0));
#include <QColor>
#include <QHash>
#include <QImage>
#include <QMatrix4x4>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector3D>

#include <functional>
#include <initializer_list>
#include <vector>

class QPainter;

namespace genolys {

struct Atom {
    int serial = 0;      // number in the source file
    QString name;        // PDB atom name, primes as "'": "C1'", "N9", "OP1"
    QString residue;     // residue name: "DA", "DT"...
    QChar chain;         // chain identifier: 'A', 'B'
    int residueNumber = 0;
    QString element;     // "C", "N", "O", "P", "H"
    QVector3D position;  // ångströms
};

struct Bond {
    int first = 0; // atom indices
    int second = 0;
};

// Which atoms to keep. Combine with &&, || and !.
class AtomFilter {
public:
    AtomFilter(std::function<bool(const Atom &)> test = {}) : test_(std::move(test)) {}
    bool operator()(const Atom &atom) const { return !test_ || test_(atom); }

    static AtomFilter all() { return {}; }
    static AtomFilter residue(QChar chain, int number);
    static AtomFilter residueName(const QString &name);
    static AtomFilter names(std::initializer_list<QString> names);
    static AtomFilter element(const QString &element);
    static AtomFilter hydrogen() { return element(QStringLiteral("H")); }
    // The atoms of a nucleotide's sugar-phosphate part (names with a prime, P and OP*).
    static AtomFilter backbone();

    friend AtomFilter operator&&(const AtomFilter &a, const AtomFilter &b);
    friend AtomFilter operator||(const AtomFilter &a, const AtomFilter &b);
    friend AtomFilter operator!(const AtomFilter &a);

private:
    std::function<bool(const Atom &)> test_;
};

class Molecule {
public:
    // ATOM/HETATM and CONECT records; without CONECT records the bonds are inferred from distances.
    static Molecule fromPdb(const QByteArray &text);
    // A molecule of the program's resources, ":/molecules/<fileName>"; empty if there is none.
    static Molecule fromResource(const QString &fileName);

    const std::vector<Atom> &atoms() const { return atoms_; }
    const std::vector<Bond> &bonds() const { return bonds_; }
    bool isEmpty() const { return atoms_.empty(); }

    // The atoms that pass the filter, with the bonds between them.
    Molecule selected(const AtomFilter &keep) const;
    // The atoms of both molecules, with both sets of bonds.
    Molecule merged(const Molecule &other) const;
    // Index of the atom of that residue and name, or -1.
    int find(QChar chain, int residueNumber, const QString &name) const;
    // Position of that atom (the origin if there is none).
    QVector3D position(QChar chain, int residueNumber, const QString &name) const;
    QVector3D centroid(const AtomFilter &which = AtomFilter::all()) const;

    // Replaces the bonds by those found from covalent radii: two atoms are bonded when they are
    // closer than the sum of their radii plus 0.45 Å.
    void inferBonds();
    void addAtom(const Atom &atom) { atoms_.push_back(atom); }
    void addBond(int first, int second);

private:
    std::vector<Atom> atoms_;
    std::vector<Bond> bonds_;
};

// Where a molecule stands in front of the viewer (orthographic projection). A model point is
// rotated into view space (x to the right, y up, z towards the viewer), scaled from ångströms to
// pixels and moved so that `centre` lands on `origin`. Picture coordinates have y downwards.
struct View {
    QMatrix4x4 rotation;   // a pure rotation
    double scale = 10;     // pixels per ångström
    QVector3D centre;      // model point shown at `origin`
    QPointF origin;        // picture point, logical pixels

    // Picture point (x, y) and depth (z, pixels, larger is nearer the viewer) of a model point.
    QVector3D project(const QVector3D &model) const;
    QPointF toPicture(const QVector3D &model) const { return project(model).toPointF(); }

    // Rotation that shows `right` pointing to the right and the part of `up` perpendicular to it
    // pointing up; the rest follows (no mirror image).
    static QMatrix4x4 facing(const QVector3D &right, const QVector3D &up);
    // Rotation by `degrees` about an axis of view space (x to the right, y up, z to the viewer),
    // counter-clockwise when that axis points at the viewer.
    static QMatrix4x4 turn(const QVector3D &viewAxis, double degrees);

    // The scale and place that fit the chosen atoms, rotated, into `box` (centred in it), keeping
    // `margin` pixels free for the thickness of bonds.
    static View fitted(const Molecule &molecule, const QMatrix4x4 &rotation, const QRectF &box,
                       const AtomFilter &which = AtomFilter::all(), double margin = 2);
    // The chosen atoms' centre put at `origin` at a given scale.
    static View centred(const Molecule &molecule, const QMatrix4x4 &rotation, double scale,
                        const QPointF &origin, const AtomFilter &which = AtomFilter::all());
    // The rotation, scale and place that bring the model points as near as possible onto the
    // picture points (least squares over a 5-degree grid of directions). `penalty`, if given,
    // adds a cost to a rotation (for instance to keep a ring facing the viewer).
    static View matched(const std::vector<QVector3D> &model, const std::vector<QPointF> &picture,
                        const std::function<double(const QMatrix4x4 &)> &penalty = {});
    // Picture rectangle covered by the chosen atoms' centres.
    QRectF bounds(const Molecule &molecule, const AtomFilter &which = AtomFilter::all()) const;
};

struct MoleculeStyle {
    enum class Kind { Stick, BallAndStick };
    Kind kind = Kind::Stick;
    double tubeRadius = 2;    // bond radius in logical pixels (stick joints have the same radius)
    double ballScale = 0.25;  // ball-and-stick: ball radius = ballScale x van der Waals radius
    QHash<QString, QColor> colours; // by element; elements not listed are pink
    QColor outlineColour{40, 40, 40};
    double outlineWidth = 0.6; // logical pixels; 0 for none
    QVector3D light{-0.45f, -0.6f, 0.66f}; // towards the light, picture axes (y down, z to viewer)
    double ambient = 0.38;
    double diffuse = 0.62;
    double specular = 0.45;
    double shininess = 28;

    static MoleculeStyle stick(double tubeRadius);
    static MoleculeStyle ballAndStick(double tubeRadius, double ballScale);
    // Grey carbon, blue nitrogen, red oxygen, orange phosphorus, white hydrogen.
    static QHash<QString, QColor> atomColours();
    QColor colourOf(const QString &element) const;
};

// The molecule alone on a transparent picture of `size` logical pixels at `devicePixelRatio`
// (premultiplied ARGB, the ratio set on the image).
QImage renderMolecule(const Molecule &molecule, const View &view, const MoleculeStyle &style,
                      const QSize &size, qreal devicePixelRatio);
// The molecule drawn over whatever the painter's device holds, at the device's pixel ratio. The
// view's picture coordinates are the painter's logical coordinates.
void renderMolecule(QPainter &painter, const Molecule &molecule, const View &view,
                    const MoleculeStyle &style);

} // namespace genolys
