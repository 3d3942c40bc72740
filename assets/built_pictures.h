// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The molecular pictures and the genetic-code chart, drawn when the program was built
// (assets/make_pictures.cpp) at pixel ratios 1 and 2 and kept in its resources: a window shows
// them without drawing anything.
#include <QImage>
#include <QSize>
#include <QString>

namespace genolys::pictures {

// The picture `name` for a screen of pixel ratio `ratio`: the one drawn at that ratio when it is 1
// or 2; for any other ratio, the ratio-2 one (the ratio-1 one below 1) scaled smoothly to it. A
// null picture if there is no such name.
QImage load(const QString &name, qreal ratio);
// Its size in logical pixels, read without decoding it.
QSize size(const QString &name);

} // namespace genolys::pictures
