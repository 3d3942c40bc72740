// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's small pictures: the 16 x 16 button and menu glyphs (each stored with its greyed
// twin), the 18 x 18 glyphs of the standard OK, Cancel and Help buttons, and the 32 x 32 icon.
// Each picture is a pixel map in assets/glyphs/, compiled into the resource ":/glyphs/".

#include <QImage>

namespace genolys {

// Button and menu glyphs, named after what they show.
enum class Glyphe {
    Porte,              // door: every quit or close command
    Coche,              // tick: "Saisie terminée"
    NouvelleFeuille,    // new sheet: "Nouvelle séquence"
    MainPlume,          // hand holding an upright pen: "A propos"
    MainEcrivant,       // hand writing on a page: "Modifier"
    Relancer,           // circular arrow around "!": start the translation again
    Cadenas,            // padlock: lock the mode
    Rouages,            // cog wheels: automatic mode
    Crayon,             // pencil: exercise mode
    Tableau,            // table: genetic-code chart
    PointInterrogation, // question mark: legend
    Recommencer,        // circular arrow around "!": start the base-pairing exercise again
    Schema,             // small window with text and a bar chart: summary diagram
};

inline constexpr Glyphe TousLesGlyphes[] = {
    Glyphe::Porte,    Glyphe::Coche,   Glyphe::NouvelleFeuille, Glyphe::MainPlume,
    Glyphe::MainEcrivant, Glyphe::Relancer, Glyphe::Cadenas,  Glyphe::Rouages,
    Glyphe::Crayon,   Glyphe::Tableau, Glyphe::PointInterrogation, Glyphe::Recommencer,
    Glyphe::Schema,
};

// The 32 x 16 picture: the normal 16 x 16 image on the left, its greyed twin (disabled state)
// on the right. Returned exactly as drawn, opaque: the colour of the bottom-left pixel is the
// background, which the button or menu draws transparent.
QImage ImageGlyphe(Glyphe g);

// The normal 16 x 16 image alone, for menu items (same background rule).
QImage ImageGlypheSimple(Glyphe g);

enum class BoutonStandard { OK, Annuler, Aide };

inline constexpr BoutonStandard TousLesBoutonsStandard[] = {
    BoutonStandard::OK, BoutonStandard::Annuler, BoutonStandard::Aide};

// The 36 x 18 glyph of a standard button: normal image, then greyed twin; opaque, the
// bottom-left pixel's colour being the background drawn transparent.
QImage ImageBoutonStandard(BoutonStandard b);

// The program's 32 x 32 icon (double helix, arrow, RNA strand), ARGB with a transparent background.
QImage IconeGenolys();

} // namespace genolys
