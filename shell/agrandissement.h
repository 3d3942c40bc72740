// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The enlarged display, for a class watching a projector: the whole program drawn larger through
// Qt's own scaling (QT_SCALE_FACTOR), which is read once, when the application starts. So the
// factor is chosen on the command line, and the main menu's Ctrl++, Ctrl+− and Ctrl+0 start the
// program again, in the same process, at the next factor, handing the transcribed mRNA over.
#include <QSize>
#include <Qt>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QKeyEvent;

namespace genolys::agrandissement {

// The screen the windows were designed for: every factor keeps this design on the screen.
inline constexpr int LargeurConception = 1024;
inline constexpr int HauteurConception = 768;
// Steps of Ctrl++ and Ctrl+−, and the bounds of a factor given on the command line.
inline constexpr double Pas = 0.25;
inline constexpr double FacteurMaximal = 8;

// The largest factor at which the design fits a screen of `ecran` logical pixels, the program
// being scaled by `actuel`; rounded down to a 1/32 (an exact binary fraction, written exactly in
// QT_SCALE_FACTOR), and never below 1.
double FacteurEcran(QSize ecran, double actuel);

// The factors Ctrl++ and Ctrl+− move through: 1, 1.25, 1.5… while the design fits, then the
// screen's own factor if it lies between two steps. `ecran` is FacteurEcran's result.
std::vector<double> Paliers(double ecran);

// The factor a key asks for, from the factor `actuel`: Ctrl++ (or Ctrl+=) the next step up, Ctrl+−
// the next one down, Ctrl+0 the factor 1. None when the key is another one, or when the factor
// would not change (already at the top, or at 1).
enum class Demande { Aucune, Plus, Moins, Initial };
Demande DemandeDeTouche(int touche, Qt::KeyboardModifiers modificateurs);
std::optional<double> PalierDemande(Demande demande, double actuel, double ecran);

// What the command line asks for. Arguments that are not the program's own are Qt's, and are
// passed on untouched.
struct Options {
    enum class Mode { Normal, Facteur, Videoprojecteur };
    Mode mode = Mode::Normal;
    double facteur = 1;        // with Mode::Facteur
    std::string arnmTransmis;  // the hand-over mRNA of the program that restarted itself
    std::vector<std::string> autres;
    // --help or --version, wherever it stands: answered before anything else, even a bad value.
    enum class Question { Aucune, Aide, Version };
    Question question = Question::Aucune;
};
// Parses the arguments after the program's name. On a bad value: no options, and `erreur` holds
// the French message to print.
struct Analyse {
    std::optional<Options> options;
    std::string erreur;
};
Analyse AnalyserArguments(const std::vector<std::string> &arguments);
// The message for an argument neither the program's nor Qt's, with the hint to --help.
std::string MessageArgumentInconnu(const std::string &argument);

// Among the arguments that are not the program's own, the first that Qt would not take either
// (Qt's own: -platform NAME, -display SCREEN, -style NAME, -reverse…, also written with "--");
// none when Qt takes them all. Known before any screen is looked for.
std::optional<std::string> ArgumentInconnu(const std::vector<std::string> &autres);
// The value of Qt's option `nom` ("display", "platform") among those arguments, if given.
std::optional<std::string> OptionDeQt(const std::vector<std::string> &autres, std::string_view nom);

// A value quoted in a French message, « between quotes », cut at 40 characters, its control
// characters shown as "?" (a hostile argument cannot drive the terminal).
std::string Citer(std::string_view valeur);

// The answers to --help and --version, in French, for the standard output.
std::string TexteAide();
std::string TexteVersion();

// The value written into QT_SCALE_FACTOR, read back exactly.
std::string TexteFacteur(double facteur);

// The arguments (after the program's name) of the program started again at `facteur`, with the
// hand-over mRNA and the arguments that were not the program's own.
std::vector<std::string> ArgumentsRedemarrage(double facteur, const std::string &arnmTransmis,
                                              const std::vector<std::string> &autres);

// The factor given to Qt in QT_SCALE_FACTOR from outside the program, read as Qt reads it; 1 when
// there is none.
double FacteurDeLEnvironnement();

// The factor the program runs at.
double FacteurActuel();
void DefinirFacteurActuel(double facteur);

// Starts the program again at a factor, handing over the mRNA; returns only if it could not.
// main() installs the real one; the tests install their own.
using Redemarrage = std::function<void(double facteur, const std::string &arnmTransmis)>;
void DefinirRedemarrage(Redemarrage redemarrage);

// A key pressed on the main menu, on a screen of `ecran` logical pixels. True when it was one of
// the enlargement keys (then the program is started again, if the factor changes).
bool Touche(const QKeyEvent &touche, QSize ecran, const std::string &arnmTransmis);

// Replaces the running program by itself (/proc/self/exe, never looked up by name) with these
// arguments after `nom` (its argv[0]). Returns only if that failed, with the error's French text.
std::string RemplacerLeProgramme(const std::string &nom, const std::vector<std::string> &arguments);

} // namespace genolys::agrandissement
