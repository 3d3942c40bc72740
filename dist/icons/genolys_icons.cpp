// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the desktop icons of Genolys: the hicolor PNGs at 16, 48, 64, 128 and 256 pixels are
// rendered from the vector icon genolys.svg; the 32-pixel one is the program's own 32 x 32 icon,
// pixel for pixel, so the menu entry and the window show the same picture.
//
// Usage: genolys_icons SVG OUTPUT_DIR   (writes OUTPUT_DIR/<size>x<size>/genolys.png)
//
// The SVG is read by a small reader of the subset the icon uses: <path> with absolute M, L, H, V, C
// and Z commands, <use xlink:href="#id" x= y=> of a path defined in <defs>, and the attributes fill,
// stroke and stroke-width inherited through <g>. Anything else in the drawing stops the tool, so the
// icon can only grow within what is drawn faithfully here.
#include "assets/glyphs.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Style {
    QColor fill = Qt::black; // SVG's default fill
    QColor stroke;           // none
    double strokeWidth = 1;
};

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "genolys_icons: %s\n", qPrintable(what));
    std::exit(1);
}

QPainterPath parsePath(const QString &d)
{
    static const QRegularExpression token(QStringLiteral("[A-Za-z]|-?(?:\\d+\\.?\\d*|\\.\\d+)"));
    QStringList tokens;
    for (auto it = token.globalMatch(d); it.hasNext();)
        tokens << it.next().captured();
    QPainterPath path;
    QPointF current;
    QChar command;
    int i = 0;
    auto number = [&] {
        if (i >= tokens.size() || tokens[i][0].isLetter())
            fail(QStringLiteral("path data ends early: %1").arg(d));
        return tokens[i++].toDouble();
    };
    while (i < tokens.size()) {
        if (tokens[i][0].isLetter())
            command = tokens[i++][0];
        if (command == QLatin1Char('M')) {
            const double x = number(), y = number();
            current = {x, y};
            path.moveTo(current);
            command = QLatin1Char('L'); // further pairs are lines
        } else if (command == QLatin1Char('L')) {
            const double x = number(), y = number();
            current = {x, y};
            path.lineTo(current);
        } else if (command == QLatin1Char('H')) {
            current.setX(number());
            path.lineTo(current);
        } else if (command == QLatin1Char('V')) {
            current.setY(number());
            path.lineTo(current);
        } else if (command == QLatin1Char('C')) {
            const double x1 = number(), y1 = number(), x2 = number(), y2 = number();
            const double x = number(), y = number();
            current = {x, y};
            path.cubicTo(x1, y1, x2, y2, x, y);
        } else if (command == QLatin1Char('Z')) {
            path.closeSubpath();
        } else {
            fail(QStringLiteral("unsupported path command '%1'").arg(command));
        }
    }
    return path;
}

QColor colour(const QString &value)
{
    if (value == QLatin1String("none"))
        return {};
    const QColor c(value);
    if (!c.isValid())
        fail(QStringLiteral("unsupported colour '%1'").arg(value));
    return c;
}

void draw(QPainter &p, const QPainterPath &path, const Style &s)
{
    if (s.fill.isValid())
        p.fillPath(path, s.fill);
    if (s.stroke.isValid())
        p.strokePath(path, QPen(s.stroke, s.strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

// The paths defined in <defs>, by id, for <use> to draw.
struct Definitions {
    QHash<QString, QPainterPath> paths;
    int depth = 0; // inside <defs>
};

// The style of an element: its parent's, with what its own attributes change.
Style styleOf(const QXmlStreamAttributes &a, Style s)
{
    if (a.hasAttribute(QStringLiteral("fill")))
        s.fill = colour(a.value(QStringLiteral("fill")).toString());
    if (a.hasAttribute(QStringLiteral("stroke")))
        s.stroke = colour(a.value(QStringLiteral("stroke")).toString());
    if (a.hasAttribute(QStringLiteral("stroke-width")))
        s.strokeWidth = a.value(QStringLiteral("stroke-width")).toDouble();
    return s;
}

// Draws the element just started (or keeps its path); false when it is skipped with its content,
// so that it has no style of its own to close.
bool startElement(QXmlStreamReader &xml, QPainter &p, int size, const Style &s, Definitions &defs)
{
    const auto name = xml.name();
    const auto a = xml.attributes();
    if (name == QLatin1String("svg")) {
        const auto box = a.value(QStringLiteral("viewBox")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (box.size() != 4)
            fail(QStringLiteral("the drawing needs a viewBox"));
        p.scale(size / box[2].toDouble(), size / box[3].toDouble());
        p.translate(-box[0].toDouble(), -box[1].toDouble());
    } else if (name == QLatin1String("defs")) {
        ++defs.depth;
    } else if (name == QLatin1String("path")) {
        const QPainterPath path = parsePath(a.value(QStringLiteral("d")).toString());
        if (defs.depth)
            defs.paths.insert(a.value(QStringLiteral("id")).toString(), path);
        else
            draw(p, path, s);
    } else if (name == QLatin1String("use")) {
        QString ref; // href, or xlink:href for older readers
        for (const auto &attribute : a)
            if (attribute.name() == QLatin1String("href"))
                ref = attribute.value().toString();
        if (!ref.startsWith(QLatin1Char('#')) || !defs.paths.contains(ref.mid(1)))
            fail(QStringLiteral("unknown reference '%1'").arg(ref));
        const QPointF offset(a.value(QStringLiteral("x")).toDouble(), a.value(QStringLiteral("y")).toDouble());
        draw(p, defs.paths.value(ref.mid(1)).translated(offset), s);
    } else if (name == QLatin1String("g")) {
        // grouping only: its attributes pass to its children
    } else if (name == QLatin1String("title")) {
        xml.skipCurrentElement();
        return false;
    } else {
        fail(QStringLiteral("unsupported element <%1>").arg(name.toString()));
    }
    return true;
}

QImage render(const QByteArray &svg, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(0, 0, size, size);

    QXmlStreamReader xml(svg);
    std::vector<Style> styles{Style{}};
    Definitions defs;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("defs"))
                --defs.depth;
            if (name == QLatin1String("g") || name == QLatin1String("svg") || name == QLatin1String("path")
                || name == QLatin1String("use") || name == QLatin1String("defs"))
                styles.pop_back();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const Style s = styleOf(xml.attributes(), styles.back());
        if (startElement(xml, p, size, s, defs))
            styles.push_back(s);
    }
    if (xml.hasError())
        fail(QStringLiteral("unreadable drawing: %1").arg(xml.errorString()));
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        fail(QStringLiteral("usage: genolys_icons SVG OUTPUT_DIR"));
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(file.fileName()));
    const QByteArray svg = file.readAll();
    const QDir out(QString::fromLocal8Bit(argv[2]));
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QImage image = size == 32 ? genolys::IconeGenolys() : render(svg, size);
        if (image.size() != QSize(size, size))
            fail(QStringLiteral("the %1-pixel icon has the wrong size").arg(size));
        const QString dir = QStringLiteral("%1x%1").arg(size);
        out.mkpath(dir);
        if (!image.save(out.filePath(dir + QStringLiteral("/genolys.png"))))
            fail(QStringLiteral("cannot write the %1-pixel icon").arg(size));
    }
    return 0;
}
