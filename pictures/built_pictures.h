// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The molecular pictures and the genetic-code chart, drawn when the program was built
// (pictures/make_pictures.cpp) at pixel ratios 1 and 2 and kept in its resources as PNG files
// (:/pictures/NAME@1.png and NAME@2.png): a window shows them without drawing anything.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace genolys::pictures {

// The picture `name` for a screen of pixel ratio `ratio`: the one drawn at that ratio when it is 1
// or 2; for any other ratio, the ratio-2 one (the ratio-1 one below 1) scaled smoothly to it. A
// null picture if there is no such name.
QImage load(const QString &name, qreal ratio);
// Its size in logical pixels (read from the file's header: nothing is decoded).
QSize size(const QString &name);
// A mark that a window places a control by, taken from a drawing when the program was built (in
// that picture's logical pixels); a null rectangle if there is no such mark.
QRect mark(const QString &name);

// Decodes every picture for pixel ratio `ratio` ahead of the windows, one a turn of the event loop,
// and keeps them for load() to hand out without decoding again (a later call for another ratio
// starts afresh).
void decodeAhead(qreal ratio);

} // namespace genolys::pictures
