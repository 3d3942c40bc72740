// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pictures of the translation scene, drawn once per pixel ratio and kept for the program's life.
// Sizes are logical pixels; a picture for a screen of ratio `ratio` holds that many pixels per
// logical pixel each way, so the scene stays sharp on a high-density screen.
#include <QImage>

namespace utrad {

// The assembled ribosome, 120 x 124, grey levels on black: the large subunit across the top, the
// bright small subunit in front of its lower part.
QImage ImageRiboAssemble(qreal ratio = 1);
// The same two subunits pulled apart, 117 x 226: the small subunit 105 rows lower.
QImage ImageRiboDissociee(qreal ratio = 1);
// A reduced assembled ribosome for the legend, 60 x 62.
QImage ImageRiboLegende(qreal ratio = 1);
// The mRNA letters, 64 x 30: ball-and-stick nucleotides A, U, C and G side by side on one
// backbone, each with its letter in green under it; black is the background.
QImage ImageNucleotides(qreal ratio = 1);

} // namespace utrad
