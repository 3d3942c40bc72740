// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The genetic-code chart shown by the chart window: a grey-on-white table of the 64 codons,
// drawn from the codon table.
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <array>

namespace genolys::tableau {

inline constexpr int Largeur = 400, Hauteur = 315;
// The frame runs from (0, 0) to (CadreDroite, CadreBas); its shadow lies just outside.
inline constexpr int CadreDroite = 393, CadreBas = 308, LargeurOmbre = 3;
// Vertical rules: first letter | U | C | A | G | third letter.
inline constexpr std::array<int, 7> Colonnes = {0, 67, 127, 190, 254, 317, 393};
// The heading: "2ème position" above, the second letters below the rule.
inline constexpr int RegleEntete = 26, HautEntete = 40;
// One block per first letter: a hatched band, then four rows (third letter U, C, A, G).
inline constexpr std::array<int, 4> HautBlocs = {40, 107, 174, 241};
inline constexpr int HauteurBloc = 67;
inline constexpr std::array<int, 5> Lignes = {13, 27, 40, 53, 67}; // row edges below a block's top

inline constexpr int GrisBande = 189;
inline const QColor CouleurRegle{72, 72, 72};
inline const QColor CouleurRegleClaire{152, 152, 152}; // the rule before the third letter
inline const QColor CouleurHachure{174, 174, 174};

// What the cell of a codon shows, each letter given by its place in "UCAG" (0 to 3): the amino
// acid's abbreviation in capitals, or "STOP".
QString TexteCase(int premiere, int deuxieme, int troisieme);
// The inside of that cell (its rules excluded).
QRect RectCase(int premiere, int deuxieme, int troisieme);
// What the cell means in words, for its tool tip: the amino acid's full French name
// ("Phénylalanine"), or what a stop codon does.
QString NomComplet(int premiere, int deuxieme, int troisieme);
// The cell of an amino acid under a point of the chart, rules included; false outside the cells.
bool CaseSous(QPoint point, int &premiere, int &deuxieme, int &troisieme);

// The heading areas (0: "1ère position", 1: "2ème position", 2: "3ème position"), and where each
// heading's raised letters ("ère", "ème") are drawn, as their font measures them.
QRect RectTitre(int titre);
QRect RectExposant(int titre);

// The chart's typeface: Times New Roman, or the serif face the desktop gives for it.
QFont Police(int pixelSize, bool bold);

// The chart, drawn at the given device pixel ratio (sizes stay in logical pixels).
QImage DessinerCodeGenetique(qreal ratio = 1.0);

} // namespace genolys::tableau
