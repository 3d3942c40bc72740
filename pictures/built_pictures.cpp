// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/built_pictures.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace genolys::pictures {

namespace {
QString builtFile(const QString &name, int ratio)
{
    return QStringLiteral(":/pictures/%1@%2.png").arg(name).arg(ratio);
}

// The pictures decoded ahead, all at one ratio.
struct Ahead {
    qreal ratio = 0;
    QHash<QString, QImage> pictures;
};
Ahead &ahead()
{
    static Ahead cache;
    return cache;
}

QImage decode(const QString &name, qreal ratio)
{
    const int drawn = ratio <= 1 ? 1 : 2;
    QImage picture;
    // An unknown name has no file: nothing to decode, nothing said.
    if (name.isEmpty() || !QFile::exists(builtFile(name, drawn)) || !picture.load(builtFile(name, drawn), "PNG"))
        return {};
    // PNG keeps straight alpha; windows paint premultiplied pixels fastest.
    if (picture.hasAlphaChannel())
        picture.convertTo(QImage::Format_ARGB32_Premultiplied);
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

void decodeNext(qreal ratio, QStringList names)
{
    if (ahead().ratio != ratio || names.isEmpty())
        return;
    const QString name = names.takeFirst();
    ahead().pictures.insert(name, decode(name, ratio));
    QTimer::singleShot(0, [ratio, names] { decodeNext(ratio, names); });
}
} // namespace

QImage load(const QString &name, qreal ratio)
{
    if (!(ratio > 0))
        ratio = 1;
    if (ratio == ahead().ratio)
        if (const auto kept = ahead().pictures.constFind(name); kept != ahead().pictures.cend())
            return *kept;
    return decode(name, ratio);
}

void decodeAhead(qreal ratio)
{
    if (!(ratio > 0))
        ratio = 1;
    if (ratio == ahead().ratio)
        return;
    ahead() = {ratio, {}};
    QStringList names = QDir(QStringLiteral(":/pictures")).entryList({QStringLiteral("*@1.png")}, QDir::Files, QDir::Name);
    for (QString &n : names)
        n.chop(int(qstrlen("@1.png")));
    // What a window shows at its first showing comes first; the animation's other frames, shown
    // one a tick once the viewer is open, come last.
    const auto later = [](const QString &n) { return n.startsWith(QLatin1String("frame")) && n != QLatin1String("frame00"); };
    std::stable_partition(names.begin(), names.end(), [&](const QString &n) { return !later(n); });
    decodeNext(ratio, names);
}

QSize size(const QString &name)
{
    if (name.isEmpty() || !QFile::exists(builtFile(name, 1)))
        return {};
    return QImageReader(builtFile(name, 1), "PNG").size();
}

QRect mark(const QString &name)
{
    // A line of four numbers: x, y, width and height.
    QFile file(QStringLiteral(":/pictures/%1.rect").arg(name));
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QStringList n = QString::fromLatin1(file.readAll()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool ok = n.size() == 4;
    int v[4] = {};
    for (qsizetype i = 0; ok && i < 4; ++i)
        v[i] = n[i].trimmed().toInt(&ok);
    return ok ? QRect(v[0], v[1], v[2], v[3]) : QRect();
}

} // namespace genolys::pictures
