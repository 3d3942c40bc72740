// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/built_pictures.h"

#include <QImageReader>
#include <cmath>

namespace genolys::pictures {

namespace {
QString file(const QString &name, int ratio)
{
    return QStringLiteral(":/pictures/%1@%2.png").arg(name).arg(ratio);
}
} // namespace

QImage load(const QString &name, qreal ratio)
{
    if (!(ratio > 0))
        ratio = 1;
    const int drawn = ratio <= 1 ? 1 : 2;
    QImage picture(file(name, drawn));
    if (picture.isNull())
        return picture;
    if (ratio != drawn) {
        const QSize logical = picture.size() / drawn;
        const QSize wanted(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)));
        // The bottom-left pixel names the transparent colour of a copy: it stays as drawn.
        const QRgb key = picture.pixel(0, picture.height() - 1);
        picture = picture.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.setPixel(0, picture.height() - 1, key);
    }
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QSize size(const QString &name)
{
    return QImageReader(file(name, 1)).size();
}

} // namespace genolys::pictures
