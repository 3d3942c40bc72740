// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: draws the program's molecular pictures and its genetic-code chart at pixel ratios 1
// and 2 and writes them as PNG files, NAME@1.png and NAME@2.png, which the build makes into the
// program's resources (pictures/built_pictures.h). The windows then show them instead of drawing
// them at their first showing. It also writes the marks windows place controls by, as NAME.rect:
// one line of text, "x y width height", in the picture's logical pixels.
// Usage: genolys_make_pictures OUTPUT_DIR NAME...   (the names the build expects; they must be
// exactly the ones drawn here)
#include "pictures/bases.h"
#include "pictures/structure.h"
#include "pictures/translation.h"
#include "pictures/code_chart.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

using Drawing = std::function<QImage(qreal ratio)>;

std::vector<std::pair<QString, Drawing>> drawings()
{
    using namespace genolys::structure;
    std::vector<std::pair<QString, Drawing>> all = {
        {"nucleotide", nucleotidePicture},
        {"helix", helixPicture},
        {"pairing", pairingPicture},
        {"names", namesTable},
    };
    for (int k = 0; k < 12; ++k)
        all.emplace_back(QStringLiteral("frame%1").arg(k, 2, 10, QLatin1Char('0')),
                         [k](qreal ratio) { return animationFrame(k, ratio); });
    all.emplace_back("ribosome", utrad::ImageRiboAssemble);
    all.emplace_back("ribosome_apart", utrad::ImageRiboDissociee);
    all.emplace_back("ribosome_legend", utrad::ImageRiboLegende);
    all.emplace_back("nucleotides", utrad::ImageNucleotides);
    using genolys::Base;
    using genolys::RoleBase;
    const std::pair<Base, const char *> bases[] = {
        {Base::Adenine, "a"}, {Base::Thymine, "t"}, {Base::Guanine, "g"}, {Base::Cytosine, "c"}};
    for (const auto &[role, prefix] : {std::pair(RoleBase::Cible, "target_"), std::pair(RoleBase::Piece, "piece_")})
        for (const auto &[base, letter] : bases)
            all.emplace_back(QLatin1String(prefix) + QLatin1String(letter),
                             [base, role](qreal ratio) { return genolys::ImageBase(base, role, ratio); });
    all.emplace_back("chart", genolys::tableau::DessinerCodeGenetique);
    return all;
}

// The marks the windows place controls by, taken from the drawings (pictures/picture_names.cmake lists
// them for the build).
std::vector<std::pair<QString, QRect>> marks()
{
    return {{"helix_frame", genolys::structure::helixLayout().nucleotideFrame}};
}

// A picture with no transparent pixel is kept without an alpha channel, as windows paint it fastest.
QImage kept(const QImage &picture)
{
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    return opaque.convertToFormat(picture.format()) == picture ? opaque : picture;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: genolys_make_pictures OUTPUT_DIR NAME...\n");
        return 2;
    }
    const auto all = drawings();
    QStringList known;
    for (const auto &d : all)
        known << d.first;
    if (args.mid(2) != known) {
        std::fprintf(stderr, "genolys_make_pictures: the names asked for are not the pictures drawn: %s\n",
                     qPrintable(known.join(QLatin1Char(' '))));
        return 1;
    }
    const QDir out(args[1]);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "genolys_make_pictures: cannot make %s\n", qPrintable(args[1]));
        return 1;
    }
    for (const auto &[name, draw] : all)
        for (const int ratio : {1, 2}) {
            const QString file = out.filePath(QStringLiteral("%1@%2.png").arg(name).arg(ratio));
            const QImage picture = draw(ratio);
            if (picture.isNull() || !kept(picture).save(file, "PNG")) {
                std::fprintf(stderr, "genolys_make_pictures: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    for (const auto &[name, r] : marks()) {
        const QString file = out.filePath(name + QStringLiteral(".rect"));
        const QByteArray line = QStringLiteral("%1 %2 %3 %4\n").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toLatin1();
        QFile data(file);
        if (!data.open(QIODevice::WriteOnly | QIODevice::Text) || data.write(line) != line.size() || !data.flush()) {
            std::fprintf(stderr, "genolys_make_pictures: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
