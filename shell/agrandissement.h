// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The enlarged display, for a class watching a projector: the whole program drawn larger through
// Qt's own scaling (QT_SCALE_FACTOR), which is read once, when the application starts. So the
// factor is chosen on the command line, and the main menu's Ctrl++, Ctrl+− and Ctrl+0 start the
// program again, in the same process, at the next factor, handing over the transcribed mRNA and
// what the pupil and the teacher set (Reprise). Quick presses are gathered into one restart; a
// key pressed meanwhile is handed over too, and delivered once the new main menu is shown.
#include <QSize>
#include <Qt>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QKeyEvent;
class QWidget;

namespace genolys::agrandissement {

// Steps of Ctrl++ and Ctrl+−, and the bounds of a factor given on the command line.
inline constexpr double Pas = 0.25;
inline constexpr double FacteurMaximal = 8;

// The largest factor at which a window of `conception` logical pixels (the biggest the program
// shows, as at the factor 1) fits a screen of `ecran` logical pixels, the program being scaled by
// `actuel`; rounded down to a 1/32 (an exact binary fraction, written exactly in QT_SCALE_FACTOR),
// and never below 1. The one bound of every factor: the option's, the keys' and the projector's.
double FacteurEcran(QSize ecran, double actuel, QSize conception);
// The line told on the standard error when a factor asked for (by the option, or by Qt's variable
// QT_SCALE_FACTOR when `variableDeQt`) is brought within the bounds, in French: above the bound the
// windows do not fit; below 1 the program's texts and pictures would be too small, its windows
// cropped. `ecranNatif`: the screen's size at the factor 1.
std::string MessageFacteurBorne(double demande, double borne, QSize ecranNatif, bool variableDeQt = false);

// The screen as the first start measured it, unscaled: its available size and the bound found
// there. Handed over across restarts, so that the keys obey the very bound the option and the
// projector obeyed, which the screen's size seen through a factor (rounded by Qt) can only guess.
struct Mesure {
    QSize ecran;    // available area, in pixels at the factor 1
    double borne = 0; // 0: not measured
    bool operator==(const Mesure &) const = default;
};
void DefinirMesure(Mesure mesure);
Mesure LaMesure();
// The bound at the factor `actuel`, for a screen seen as `ecranVu` logical pixels: the measured one
// while the screen is the one measured (as Qt rounds it at that factor), else FacteurEcran's.
double Borne(QSize ecranVu, double actuel, QSize conception);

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
// Among those arguments, the first of Qt's options that a pupil's desktop never needs and that
// could harm the program, with the French line that refuses it: -stylesheet (Qt reads the file
// whole, /dev/zero until memory runs out), -platformpluginpath, -plugin, -testability and
// -qmljsdebugger (they load code), and -platform naming a plugin that is not installed (Qt would
// abort, in English). `plateformes`: the names of the platform plugins installed. None when all
// may pass.
std::optional<std::string> OptionDeQtRefusee(const std::vector<std::string> &autres,
                                             const std::vector<std::string> &plateformes);
// The names of the platform plugins Qt would find (xcb, wayland, offscreen…), read from the
// plugins' own descriptions, without loading them.
std::vector<std::string> PlateformesInstallees();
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

// A key pressed while the enlargement was changing, handed over to the program started again: only
// a key that types something printable (see ToucheImprimable).
struct ToucheGardee {
    int touche = 0;
    int modificateurs = 0;
    std::string texte; // UTF-8
    bool operator==(const ToucheGardee &) const = default;
};
// Whether a key's text is printable: not empty, and no control, format, private-use or unassigned
// character (Escape, Backspace, Tab, Enter and Ctrl+letter are not).
bool ToucheImprimable(std::string_view texte);

// An entry a lesson refused, kept for its record (see CompteRendu::Refus), in UTF-8.
struct RefusGarde {
    std::string etape, saisie;
    std::size_t position = std::size_t(-1); // the first wrong letter; none when the fault is not one letter's
    std::string message;
    bool operator==(const RefusGarde &) const = default;
};
// An answer given to the amino-acid quiz (see CompteRendu::Reponse), in UTF-8.
struct ReponseGardee {
    int numero = 0;
    std::string codon, donnee;
    bool juste = false, abandon = false;
    bool operator==(const ReponseGardee &) const = default;
};

// What the pupil and the teacher set, kept across a restart: the translation window's mode and its
// lock, the entries typed in the modules, the translation's record (refused entries and quiz
// answers), the keys pressed during the change, and the screen as measured at the first start.
struct Reprise {
    bool verrouille = false;     // the translation mode locked: it holds until the program ends
    bool exercice = false;       // the translation's exercise mode
    int boutonsEnfonces = 0;     // the mode buttons down: 1 lock, 2 automatic, 4 exercise
    std::string saisieTraduction;    // the translation's entry box, UTF-8, whatever it holds
    std::string saisieTranscription; // the transcription's entry box, UTF-8, whatever it holds
    std::vector<ToucheGardee> touches;
    std::vector<RefusGarde> refusTraduction;
    std::vector<ReponseGardee> reponsesTraduction;
    Mesure mesure;
    bool operator==(const Reprise &) const = default;
};
// Written as one line of text, of fields read one by one: a damaged or cut field gives its default
// and costs nothing else. The lock comes first. The line stays within TailleMaximaleReprise (an
// environment variable's limit is 128 KiB): the record's last lines (answers, then refused entries)
// that would not fit are left out, and counted in `journalOmis`.
inline constexpr std::size_t TailleMaximaleReprise = 120000;
std::string EcrireReprise(const Reprise &reprise, std::size_t *journalOmis = nullptr);
std::optional<Reprise> LireReprise(std::string_view texte);
// The environment variable that hands it over; read once, and removed.
inline constexpr char VariableReprise[] = "GENOLYS_REPRISE";

// Starts the program again at a factor, handing over the keys pressed meanwhile; returns only if
// it could not. main() installs the real one; the tests install their own.
using Redemarrage = std::function<void(double facteur, const std::vector<ToucheGardee> &touches)>;
void DefinirRedemarrage(Redemarrage redemarrage);

// How long the enlargement keys are gathered after the last one before the restart, in ms.
inline constexpr int DelaiRegroupement = 150;

// A key pressed on the main menu, on a screen of `ecran` logical pixels where the biggest window is
// `conception`. True when it was one of the enlargement keys: the change waits for the next keys
// (DelaiRegroupement), then the program is started again, if the factor changes. Meanwhile every
// key is taken: further enlargement keys step on, any other starts the change at once and is
// handed over if it is printable. The steps stop at Borne().
bool Touche(const QKeyEvent &touche, QSize ecran, QSize conception);
// A change waits for its restart.
bool ChangementEnCours();
// The factor a waiting change goes to.
double FacteurDemande();

// Delivers the handed-over keys to the focused control of `fenetre` (the new main menu), in order.
void RejouerTouches(QWidget *fenetre, const std::vector<ToucheGardee> &touches);

// Replaces the running program by itself (/proc/self/exe, never looked up by name) with these
// arguments after `nom` (its argv[0]). Returns only if that failed, with the error's French text.
std::string RemplacerLeProgramme(const std::string &nom, const std::vector<std::string> &arguments);

// Whether the descriptor is a connection to a local X display.
bool ConnexionX(int fd);
// The previous program's connection to the X display, handed over to keep its windows on the
// screen until the new main menu is painted; -1 when there is none. Read once, checked.
int AncienneConnexion();
inline constexpr char VariableAncienneConnexion[] = "GENOLYS_ANCIENNE_CONNEXION";

} // namespace genolys::agrandissement
