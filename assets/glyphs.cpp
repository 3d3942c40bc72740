// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/glyphs.h"

#include <QString>

#include <map>
#include <utility>

namespace genolys {

namespace {

QString FichierGlyphe(Glyphe g)
{
    switch (g) {
    case Glyphe::Porte: return QStringLiteral("porte.xpm");
    case Glyphe::Coche: return QStringLiteral("coche.xpm");
    case Glyphe::NouvelleFeuille: return QStringLiteral("nouvelle_feuille.xpm");
    case Glyphe::MainPlume: return QStringLiteral("main_plume.xpm");
    case Glyphe::MainEcrivant: return QStringLiteral("main_ecrivant.xpm");
    // Restarting the translation and retrying the exercise show the same circular arrow.
    case Glyphe::Relancer:
    case Glyphe::Recommencer: return QStringLiteral("relancer.xpm");
    case Glyphe::Cadenas: return QStringLiteral("cadenas.xpm");
    case Glyphe::Rouages: return QStringLiteral("rouages.xpm");
    case Glyphe::Crayon: return QStringLiteral("crayon.xpm");
    case Glyphe::Tableau: return QStringLiteral("tableau.xpm");
    case Glyphe::PointInterrogation: return QStringLiteral("point_interrogation.xpm");
    case Glyphe::Schema: return QStringLiteral("schema.xpm");
    }
    return {};
}

QString FichierBouton(BoutonStandard b)
{
    switch (b) {
    case BoutonStandard::OK: return QStringLiteral("bouton_ok.xpm");
    case BoutonStandard::Annuler: return QStringLiteral("bouton_annuler.xpm");
    case BoutonStandard::Aide: return QStringLiteral("bouton_aide.xpm");
    }
    return {};
}

// Reads one pixel map of the resource, once; a null image if it is missing. Several windows show
// the same glyphs, and each is decoded a single time.
QImage Charger(const QString &fichier, QImage::Format format)
{
    static std::map<std::pair<QString, QImage::Format>, QImage> lues;
    const auto cle = std::make_pair(fichier, format);
    if (const auto trouvee = lues.find(cle); trouvee != lues.end())
        return trouvee->second;
    QImage image(QStringLiteral(":/glyphs/") + fichier, "XPM");
    if (!image.isNull())
        image = image.convertToFormat(format);
    lues.emplace(cle, image);
    return image;
}

} // namespace

QImage ImageGlyphe(Glyphe g)
{
    return Charger(FichierGlyphe(g), QImage::Format_RGB32);
}

QImage ImageGlypheSimple(Glyphe g)
{
    const QImage paire = ImageGlyphe(g);
    return paire.isNull() ? QImage() : paire.copy(0, 0, paire.height(), paire.height());
}

QImage ImageBoutonStandard(BoutonStandard b)
{
    return Charger(FichierBouton(b), QImage::Format_RGB32);
}

QImage IconeGenolys()
{
    return Charger(QStringLiteral("icone_genolys.xpm"), QImage::Format_ARGB32);
}

} // namespace genolys
