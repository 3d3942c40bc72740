// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/built_pictures.h"

#include <QResource>
#include <array>
#include <cmath>
#include <cstring>

// The pictures are an object file of their own, which the program links only if it is named.
static bool registerPictures()
{
    Q_INIT_RESOURCE(genolys_pictures);
    return true;
}

namespace genolys::pictures {

namespace {
QResource builtFile(const QString &file)
{
    [[maybe_unused]] static const bool registered = registerPictures();
    return QResource(QStringLiteral(":/pictures/") + file);
}

// The picture of `name` drawn at `ratio` (1 or 2), in place in the resources; null if there is none.
QImage inPlace(const QString &name, int ratio)
{
    const QResource file = builtFile(QStringLiteral("%1@%2.pix").arg(name).arg(ratio));
    Header h;
    if (!file.isValid() || file.compressionAlgorithm() != QResource::NoCompression || file.size() < qint64(sizeof h))
        return {};
    std::memcpy(&h, file.data(), sizeof h);
    const auto format = QImage::Format(h.format);
    if (h.magic != Magic || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        h.width == 0 || h.height == 0 || file.size() != qint64(sizeof h) + qint64(h.width) * h.height * 4)
        return {};
    const uchar *pixels = file.data() + sizeof h;
    const QImage picture(pixels, int(h.width), int(h.height), qsizetype(h.width) * 4, format);
    // Rows of 32-bit pixels must start on a 32-bit boundary to be read in place.
    return reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0 ? picture : picture.copy();
}
} // namespace

QImage load(const QString &name, qreal ratio)
{
    if (!(ratio > 0))
        ratio = 1;
    const int drawn = ratio <= 1 ? 1 : 2;
    QImage picture = inPlace(name, drawn);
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
    return inPlace(name, 1).size();
}

QRect mark(const QString &name)
{
    const QResource file = builtFile(name + QStringLiteral(".rect"));
    std::array<qint32, 4> n;
    if (!file.isValid() || file.size() != qint64(sizeof n))
        return {};
    std::memcpy(n.data(), file.uncompressedData().constData(), sizeof n);
    return QRect(n[0], n[1], n[2], n[3]);
}

} // namespace genolys::pictures
