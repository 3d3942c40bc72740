// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The eight base pictures of the base-pairing exercise: four target bases, their pairing edge
// facing left and their name at the right, and four pieces, each the same molecule drawing turned
// through a half-turn with its name at the left. Flat stick models drawn from the bases of a real
// DNA molecule (1BNA), on a black background.
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

namespace genolys {

enum class Base { Adenine, Thymine, Guanine, Cytosine };

// What the picture is for: a target of the right-hand column, or a piece the pupil drags.
enum class RoleBase { Cible, Piece };

// The French name written on the picture: "Adénine", "Thymine", "Guanine", "Cytosine".
QString NomBase(Base base);

// Size of the picture, in (logical) pixels.
QSize TailleImageBase(Base base, RoleBase role);

// The picture: opaque RGB, black background (the bottom-left pixel is black). Made for a screen of
// pixel ratio `ratio`: it holds that many pixels per logical pixel each way.
QImage ImageBase(Base base, RoleBase role, qreal ratio = 1);

// Where the centre of one of the base's atoms (PDB name: "N6", "O4", "C7"...) is drawn on the
// picture; (-1, -1) if the base has no such atom.
QPointF PositionAtome(Base base, RoleBase role, const QString &atomName);

// Bounding rectangle of the name's letters on the picture.
QRect RectangleNom(Base base, RoleBase role);

// Bounding rectangle of the molecule as it is drawn on the picture, tubes' thickness included.
QRectF RectangleMolecule(Base base, RoleBase role);

// Radius of the tubes the bonds are drawn with.
double RayonTubeBase();

} // namespace genolys
