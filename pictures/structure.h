// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The structure viewer's pictures, drawn from the atomic coordinates of a real B-DNA molecule.
// Every picture is made at a device pixel ratio; sizes are logical pixels.
#include <QColor>
#include <QImage>
#include <QRect>

#include <vector>

namespace genolys::structure {

// Page "Structure d'un nucléotide": the dAMP model with its three framed parts, 532 x 307.
QImage nucleotidePicture(qreal devicePixelRatio);
// Its subtitle, naming the molecule drawn.
QString nucleotideExample();
// Page "La double hélice d'ADN": the double helix with its grooves and the framed nucleotide, 479 x 435;
// each strand's sugar-phosphate backbone in its own colour, that of its 5' and 3' labels.
QImage helixPicture(qreal devicePixelRatio);
// Colours of the helix page's strands: A (residues 1-12) and B (13-24).
inline const QColor strandAColour{0, 140, 60}; // green and purple: no atom has these colours
inline const QColor strandBColour{150, 40, 190};
// Each strand's terminal atoms: O5' of its first residue (which has no phosphate), O3' of its last.
struct StrandEnd {
    QChar chain;
    int residue;
    const char *atom;
};
inline constexpr StrandEnd strandEnds[] = {{'A', 1, "O5'"}, {'A', 12, "O3'"}, {'B', 13, "O5'"}, {'B', 24, "O3'"}};
// Where the helix page puts its marks, found from the projected model (logical pixels).
struct HelixLayout {
    QRect nucleotideFrame;            // around every atom of the framed nucleotide
    QChar framedChain;
    int framedResidue = 0;
    QRect strandLabel;                // "Un brin d'ADN", in strand A's colour
    QPointF strandPointer;            // where its line touches strand A: a backbone atom in front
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
// Its rows: letter, base, nucleoside. The page is about DNA, whose sugar is deoxyribose: its
// nucleosides are the deoxy ones (adenosine, cytidine and guanosine carry ribose, as in RNA).
inline constexpr const char *namesTableRows[4][3] = {{"A", "Adénine", "Désoxyadénosine"},
                                                     {"T", "Thymine", "Désoxythymidine"},
                                                     {"C", "Cytosine", "Désoxycytidine"},
                                                     {"G", "Guanine", "Désoxyguanosine"}};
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
inline constexpr QSize tableSize{215, 117};
inline constexpr QSize frameSize{280, 135};
inline const QRect baseFrame{QPoint(147, 128), QPoint(274, 217)};
inline const QRect sugarFrame{QPoint(267, 156), QPoint(373, 243)};
inline const QRect phosphateFrame{QPoint(346, 98), QPoint(411, 155)};
inline const QRect nucleotideModel{QPoint(165, 75), QPoint(420, 250)};
inline const QRect helixThumbnail{QPoint(5, 237), QPoint(43, 305)};
inline const QRect helixModel{QPoint(166, 30), QPoint(328, 421)};
// Rules of the names table; the nucleoside column is wide enough for "Désoxyguanosine".
inline constexpr int tableColumns[] = {3, 28, 97, 210};
inline constexpr int tableHeaderTop = 4, tableBodyTop = 27, tableBottom = 113;
} // namespace marks

} // namespace genolys::structure
