// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Contact sheet of every glyph and of the icon, for looking at the pixel art.
// Each picture appears enlarged 8 times as stored, enlarged 8 times with its background made
// transparent over a button face, and at real and double size. Not part of the build: the
// pictures live in genolys_assets' resource, so link the tool with that library, e.g. with
//   add_executable(glyph_sheet tools/glyph_sheet.cpp)
//   target_link_libraries(glyph_sheet PRIVATE genolys_assets)
// then run: QT_QPA_PLATFORM=offscreen glyph_sheet OUT.png

#include "assets/glyphs.h"

#include <QGuiApplication>
#include <QPainter>
#include <QVector>

#include <cstdio>

using namespace genolys;

namespace {

constexpr int Zoom = 8;
const QColor FaceBouton(240, 240, 240);

// The picture with the colour of its bottom-left pixel made transparent, as buttons show it.
QImage Transparent(const QImage& image)
{
    if (image.hasAlphaChannel())
        return image;
    QImage resultat = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb fond = image.pixel(0, image.height() - 1);
    for (int y = 0; y < resultat.height(); ++y)
        for (int x = 0; x < resultat.width(); ++x)
            if (image.pixel(x, y) == fond)
                resultat.setPixel(x, y, qRgba(0, 0, 0, 0));
    return resultat;
}

void Grille(QPainter& p, QPoint origine, QSize taille)
{
    p.setPen(QColor(0, 0, 0, 40));
    for (int x = 0; x <= taille.width(); ++x)
        p.drawLine(origine + QPoint(x * Zoom, 0), origine + QPoint(x * Zoom, taille.height() * Zoom));
    for (int y = 0; y <= taille.height(); ++y)
        p.drawLine(origine + QPoint(0, y * Zoom), origine + QPoint(taille.width() * Zoom, y * Zoom));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: glyph_sheet OUT.png\n");
        return 2;
    }
    QVector<QImage> images;
    for (Glyphe g : TousLesGlyphes)
        images << ImageGlyphe(g);
    for (BoutonStandard b : TousLesBoutonsStandard)
        images << ImageBoutonStandard(b);
    images << IconeGenolys();

    const int largeurCase = 36 * Zoom;
    const int largeurColonne = 2 * largeurCase + 100;
    const int hauteurLigne = 32 * Zoom / 2 + 16;
    const int colonnes = 2;
    const int lignes = (int(images.size()) + colonnes - 1) / colonnes;
    QImage feuille(largeurColonne * colonnes, lignes * (hauteurLigne + 16), QImage::Format_RGB32);
    feuille.fill(QColor(200, 200, 200));
    QPainter p(&feuille);
    for (int i = 0; i < images.size(); ++i) {
        const QImage& image = images[i];
        const QPoint coin((i % colonnes) * largeurColonne + 8, (i / colonnes) * (hauteurLigne + 16) + 8);
        const QSize grand = image.size() * Zoom;
        p.fillRect(QRect(coin, grand), Qt::magenta);
        p.drawImage(QRect(coin, grand), image);
        Grille(p, coin, image.size());
        const QPoint coin2 = coin + QPoint(largeurCase + 8, 0);
        p.fillRect(QRect(coin2 - QPoint(4, 4), grand + QSize(2 * image.width() + 12, 8)), FaceBouton);
        p.drawImage(QRect(coin2, grand), Transparent(image));
        p.drawImage(coin2 + QPoint(grand.width() + 4, 0), Transparent(image).copy(0, 0, image.height(), image.height()));
        p.drawImage(coin2 + QPoint(grand.width() + 4, image.height() + 4), Transparent(image));
        p.drawImage(QRect(coin2 + QPoint(grand.width() + 4, 2 * image.height() + 8), image.size() * 2), Transparent(image));
    }
    p.end();
    return feuille.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
