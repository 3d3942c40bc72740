// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The structure viewer's pictures, drawn from the atomic coordinates of a real B-DNA molecule.
// Every picture is made at a device pixel ratio; sizes are logical pixels.
#include <QImage>
#include <QRect>

#include <vector>

namespace genolys::structure {

// Page "Structure d'un nucléotide": the dAMP model with its three framed parts, 532 x 307.
QImage nucleotidePicture(qreal devicePixelRatio);
// Its subtitle, naming the molecule drawn.
QString nucleotideExample();
// Page "La double hélice d'ADN": the double helix with its grooves and the framed nucleotide, 479 x 435.
QImage helixPicture(qreal devicePixelRatio);
// Where the helix page puts its marks, found from the projected model (logical pixels).
struct HelixLayout {
    QRect nucleotideFrame;            // around every atom of the framed nucleotide
    QChar framedChain;
    int framedResidue = 0;
    QPoint bracketLeft, bracketRight; // upper ends of the "Un brin d'ADN" bracket
    int bracketFoot = 0;              // its horizontal line
    QPointF minorGroove, majorGroove; // tips of the groove arrows
    QRect strandA5, strandA3, strandB5, strandB3; // the 5' and 3' labels (strand A: 1-12, B: 13-24)
};
HelixLayout helixLayout();
// The helix page's atoms where the picture shows them.
struct ProjectedAtom {
    QChar chain;
    int residue = 0;
    QString name;
    QPointF at;
    bool backbone = false; // sugar-phosphate atom
};
std::vector<ProjectedAtom> helixProjection();
// Page "Complémentarité des bases": the A-T and C-G pairs with their hydrogen bonds, 388 x 282.
QImage pairingPicture(qreal devicePixelRatio);
// The table naming the bases and their nucleosides, 177 x 117.
QImage namesTable(qreal devicePixelRatio);
// The twelve 280 x 135 frames of the A-T pair turning about a horizontal axis, 30 degrees a frame,
// on a transparent background.
std::vector<QImage> animationFrames(qreal devicePixelRatio);
// Frame `index` (0 to 11) alone.
QImage animationFrame(int index, qreal devicePixelRatio);

// Fixed marks of the pictures, in logical pixels, as (left, top, right, bottom) inclusive.
namespace marks {
inline constexpr QSize nucleotideSize{532, 307};
inline constexpr QSize helixSize{479, 435};
inline constexpr QSize pairingSize{388, 282};
inline constexpr QSize tableSize{177, 117};
inline constexpr QSize frameSize{280, 135};
inline const QRect baseFrame{QPoint(147, 128), QPoint(274, 217)};
inline const QRect sugarFrame{QPoint(267, 156), QPoint(373, 243)};
inline const QRect phosphateFrame{QPoint(346, 98), QPoint(411, 155)};
inline const QRect nucleotideModel{QPoint(165, 75), QPoint(420, 250)};
inline const QRect helixThumbnail{QPoint(5, 237), QPoint(43, 305)};
inline const QRect helixModel{QPoint(166, 30), QPoint(328, 421)};
inline constexpr int tableColumns[] = {3, 28, 97, 172}; // rules of the names table
inline constexpr int tableHeaderTop = 4, tableBodyTop = 27, tableBottom = 113;
} // namespace marks

} // namespace genolys::structure
