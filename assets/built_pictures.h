// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The molecular pictures and the genetic-code chart, drawn when the program was built
// (assets/make_pictures.cpp) at pixel ratios 1 and 2 and kept in its resources: a window shows
// them without drawing anything.
//
// Each is kept as plain pixels, uncompressed: a 16-byte header (the letters "GPIX", then the width,
// the height and the QImage format as 32-bit numbers in the machine's order), then the rows of
// 32-bit pixels. A picture loaded at ratio 1 or 2 is read in place from the program's file: nothing
// is decoded or copied when a window first shows it.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>

namespace genolys::pictures {

// The picture `name` for a screen of pixel ratio `ratio`: the one drawn at that ratio when it is 1
// or 2; for any other ratio, the ratio-2 one (the ratio-1 one below 1) scaled smoothly to it. A
// null picture if there is no such name.
QImage load(const QString &name, qreal ratio);
// Its size in logical pixels.
QSize size(const QString &name);
// A mark that a window places a control by, taken from a drawing when the program was built (in
// that picture's logical pixels); a null rectangle if there is no such mark.
QRect mark(const QString &name);

// The header of a picture's file; the pixels follow, opaque pictures as RGB32, the others as
// premultiplied ARGB32.
struct Header {
    std::array<char, 4> magic;
    quint32 width, height, format;
};
static_assert(sizeof(Header) == 16);
inline constexpr std::array<char, 4> Magic = {'G', 'P', 'I', 'X'};

} // namespace genolys::pictures
