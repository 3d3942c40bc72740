// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/agrandissement.h"

#include <QKeyEvent>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <linux/close_range.h>
#include <string_view>
#include <unistd.h>

namespace genolys::agrandissement {

namespace {
// Factors are compared with this margin: a factor read from the command line need not be a binary
// fraction.
constexpr double Marge = 1e-9;
constexpr double Trente2 = 32;

constexpr std::string_view OptionFacteur = "--agrandissement";
constexpr std::string_view OptionArnm = "--arnm-transmis=";
const std::string_view OptionsVideoprojecteur[] = {"--videoprojecteur", "--vidéoprojecteur"};
const std::string_view OptionsAide[] = {"--help", "-h", "--aide"};
constexpr std::string_view OptionVersion = "--version";

// Qt's own options (QGuiApplication, QApplication and the X11 platform), which Qt takes out of the
// arguments; it reads "--name" as "-name". Those of the first list take the next argument as value;
// -style, -stylesheet and -qmljsdebugger also take it after "=".
const std::string_view OptionsDeQtAvecValeur[] = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-geometry",
    "-qwindowtitle", "-title", "-qwindowicon", "-icon", "-session", "-display", "-name", "-visual",
    "-style", "-stylesheet"};
const std::string_view OptionsDeQtSeules[] = {"-reverse", "-nograb", "-dograb", "-widgetcount", "-testability"};
const std::string_view OptionsDeQtEgal[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

template <std::size_t N>
bool UneDe(const std::string_view (&liste)[N], std::string_view a)
{
    return std::find(std::begin(liste), std::end(liste), a) != std::end(liste);
}

// "--name" as Qt reads it: "-name".
std::string_view CommeQt(std::string_view a)
{
    return a.starts_with("--") ? a.substr(1) : a;
}

double facteurActuel = 1;
Redemarrage redemarrage;

} // namespace

std::string Citer(std::string_view valeur)
{
    std::string texte;
    for (const char c : valeur.substr(0, 40))
        texte.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c);
    if (valeur.size() > 40)
        texte += "…";
    return "« " + texte + " »";
}

namespace {
std::string Cite(std::string_view valeur)
{
    return Citer(valeur);
}

// A decimal number written by a person: digits, and at most one decimal point or comma.
std::optional<double> LireDecimal(std::string_view texte)
{
    if (texte.empty() || texte.size() > 12)
        return std::nullopt;
    std::string chiffres(texte);
    bool separateur = false;
    for (char &c : chiffres) {
        if (c == ',' || c == '.') {
            if (separateur || &c == &chiffres.front() || &c == &chiffres.back())
                return std::nullopt;
            separateur = true;
            c = '.';
        } else if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    double valeur = 0;
    const auto [fin, erreur] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), valeur);
    if (erreur != std::errc() || fin != chiffres.data() + chiffres.size())
        return std::nullopt;
    return valeur;
}

constexpr char Hex[] = "0123456789ABCDEF";

std::optional<std::string> LireHex(std::string_view texte)
{
    if (texte.size() % 2 != 0 || texte.size() > 2 * 48)
        return std::nullopt;
    auto chiffre = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string octets;
    for (std::size_t i = 0; i < texte.size(); i += 2) {
        const int fort = chiffre(texte[i]), faible = chiffre(texte[i + 1]);
        if (fort < 0 || faible < 0)
            return std::nullopt;
        octets.push_back(char(fort * 16 + faible));
    }
    return octets;
}

std::string EcrireHex(std::string_view octets)
{
    std::string texte;
    for (const char c : octets) {
        texte.push_back(Hex[static_cast<unsigned char>(c) >> 4]);
        texte.push_back(Hex[static_cast<unsigned char>(c) & 15]);
    }
    return texte;
}
} // namespace

double FacteurEcran(QSize ecran, double actuel)
{
    // The screen's logical size is its size in device pixels divided by the factor, rounded: half a
    // logical pixel more is the largest size it may stand for. (At the factor 1 this is exact: a
    // 1/32 of the design is a whole number of pixels.)
    const double largeur = (ecran.width() + 0.5) * actuel / LargeurConception;
    const double hauteur = (ecran.height() + 0.5) * actuel / HauteurConception;
    const double facteur = std::floor(std::min(largeur, hauteur) * Trente2) / Trente2;
    return std::max(1.0, facteur);
}

std::vector<double> Paliers(double ecran)
{
    std::vector<double> paliers;
    for (int k = 0; 1 + k * Pas <= ecran + Marge; ++k)
        paliers.push_back(1 + k * Pas);
    if (ecran > paliers.back() + Marge)
        paliers.push_back(ecran);
    return paliers;
}

Demande DemandeDeTouche(int touche, Qt::KeyboardModifiers modificateurs)
{
    // Shift is part of "+" on most keyboards, and the keypad's keys count as the others.
    const Qt::KeyboardModifiers autres = modificateurs & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (autres != Qt::ControlModifier)
        return Demande::Aucune;
    switch (touche) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return Demande::Plus;
    case Qt::Key_Minus:
        return Demande::Moins;
    case Qt::Key_0:
    case Qt::Key_Agrave: // the 0 key of a French keyboard, without Shift
        return Demande::Initial;
    default:
        return Demande::Aucune;
    }
}

std::optional<double> PalierDemande(Demande demande, double actuel, double ecran)
{
    const std::vector<double> paliers = Paliers(ecran);
    switch (demande) {
    case Demande::Plus:
        for (const double p : paliers)
            if (p > actuel + Marge)
                return p;
        return std::nullopt;
    case Demande::Moins:
        for (auto p = paliers.rbegin(); p != paliers.rend(); ++p)
            if (*p < actuel - Marge)
                return *p;
        return std::nullopt;
    case Demande::Initial:
        if (std::abs(actuel - 1) > Marge)
            return 1.0;
        return std::nullopt;
    case Demande::Aucune:
        break;
    }
    return std::nullopt;
}

Analyse AnalyserArguments(const std::vector<std::string> &arguments)
{
    Options options;
    for (const std::string &argument : arguments) {
        if (UneDe(OptionsAide, argument) || argument == OptionVersion) {
            options.question = argument == OptionVersion ? Options::Question::Version : Options::Question::Aide;
            return {options, {}};
        }
    }
    for (const std::string &argument : arguments) {
        const std::string_view a = argument;
        if (std::find(std::begin(OptionsVideoprojecteur), std::end(OptionsVideoprojecteur), a)
            != std::end(OptionsVideoprojecteur)) {
            options.mode = Options::Mode::Videoprojecteur;
        } else if (a == OptionFacteur || (a.starts_with(OptionFacteur) && a[OptionFacteur.size()] == '=')) {
            const std::string_view valeur = a.substr(std::min(a.size(), OptionFacteur.size() + 1));
            const std::optional<double> facteur = LireDecimal(valeur);
            if (!facteur || *facteur < 1 || *facteur > FacteurMaximal)
                return {std::nullopt, "agrandissement refusé " + Cite(valeur)
                                          + " : il faut un nombre de 1 à 8, par exemple --agrandissement=1,5"};
            options.mode = Options::Mode::Facteur;
            options.facteur = *facteur;
        } else if (a.starts_with(OptionArnm)) {
            const std::optional<std::string> arnm = LireHex(a.substr(OptionArnm.size()));
            if (!arnm)
                return {std::nullopt, "ARN messager transmis illisible " + Cite(a.substr(OptionArnm.size()))};
            options.arnmTransmis = *arnm;
        } else {
            options.autres.push_back(argument);
        }
    }
    return {options, {}};
}

std::string MessageArgumentInconnu(const std::string &argument)
{
    return "argument inconnu " + Cite(argument) + " ; les options : genolys --help";
}

std::optional<std::string> ArgumentInconnu(const std::vector<std::string> &autres)
{
    for (std::size_t i = 0; i < autres.size(); ++i) {
        const std::string_view a = CommeQt(autres[i]);
        if (UneDe(OptionsDeQtAvecValeur, a))
            ++i; // its value, whatever it is
        else if (!UneDe(OptionsDeQtSeules, a)
                 && std::none_of(std::begin(OptionsDeQtEgal), std::end(OptionsDeQtEgal),
                                 [a](std::string_view o) { return a.starts_with(o); }))
            return autres[i];
    }
    return std::nullopt;
}

std::optional<std::string> OptionDeQt(const std::vector<std::string> &autres, std::string_view nom)
{
    std::optional<std::string> valeur;
    for (std::size_t i = 0; i < autres.size(); ++i) {
        const std::string_view a = CommeQt(autres[i]);
        if (UneDe(OptionsDeQtAvecValeur, a) && i + 1 < autres.size()) {
            if (a.substr(1) == nom)
                valeur = autres[i + 1]; // the last one given counts, as for Qt
            ++i;
        }
    }
    return valeur;
}

std::string TexteAide()
{
    return "Utilisation : genolys [OPTION]…\n"
           "Genolys : biologie moléculaire pour le collège et le lycée (structure des acides nucléiques,\n"
           "complémentarité des bases, transcription, traduction), dans un menu en plein écran.\n"
           "\n"
           "Options :\n"
           "  --videoprojecteur      agrandit tout le programme autant que l'écran le permet,\n"
           "                         pour une classe qui regarde un vidéoprojecteur\n"
           "  --agrandissement=F     agrandit tout le programme du facteur F, de 1 à 8\n"
           "                         (par exemple 1,5 ou 1.5)\n"
           "  -display ÉCRAN         l'écran X à utiliser, au lieu de celui de la variable DISPLAY\n"
           "  --help                 affiche cette aide et quitte\n"
           "  --version              affiche la version et quitte\n"
           "\n"
           "Dans le menu principal : 1, 2, 3 et 4 ouvrent les modules, Q quitte ; Ctrl++, Ctrl+- et\n"
           "Ctrl+0 changent l'agrandissement. Tous les raccourcis : man genolys.\n"
           "\n"
           "Code de retour : 0 à la fermeture du menu principal, 1 sans écran, 2 pour un argument\n"
           "refusé.\n";
}

std::string TexteVersion()
{
    return "genolys " GENOLYS_VERSION "\n"
           "Logiciel libre sous la licence publique générale GNU (GPL), version 3 ou ultérieure :\n"
           "vous pouvez le copier, le modifier et le redistribuer. Il est fourni sans aucune garantie.\n";
}

std::string TexteFacteur(double facteur)
{
    char texte[32];
    const auto fin = std::to_chars(texte, texte + sizeof texte, facteur).ptr;
    return std::string(texte, fin);
}

std::vector<std::string> ArgumentsRedemarrage(double facteur, const std::string &arnmTransmis,
                                              const std::vector<std::string> &autres)
{
    std::vector<std::string> arguments{std::string(OptionFacteur) + "=" + TexteFacteur(facteur)};
    if (!arnmTransmis.empty())
        arguments.push_back(std::string(OptionArnm) + EcrireHex(arnmTransmis));
    arguments.insert(arguments.end(), autres.begin(), autres.end());
    return arguments;
}

double FacteurDeLEnvironnement()
{
    bool lu = false;
    const double facteur = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&lu);
    return lu && facteur > 0 ? facteur : 1;
}

double FacteurActuel()
{
    return facteurActuel;
}

void DefinirFacteurActuel(double facteur)
{
    facteurActuel = facteur;
}

void DefinirRedemarrage(Redemarrage nouveau)
{
    redemarrage = std::move(nouveau);
}

bool Touche(const QKeyEvent &touche, QSize ecran, const std::string &arnmTransmis)
{
    const Demande demande = DemandeDeTouche(touche.key(), touche.modifiers());
    if (demande == Demande::Aucune)
        return false;
    const std::optional<double> facteur = PalierDemande(demande, facteurActuel, FacteurEcran(ecran, facteurActuel));
    if (facteur && redemarrage)
        redemarrage(*facteur, arnmTransmis);
    return true;
}

std::string RemplacerLeProgramme(const std::string &nom, const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(nom.c_str()));
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    // Nothing this process holds open (the display connection above all) passes to the new one,
    // which would keep the old windows on screen; if the replacement fails, all stays usable.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    // The program's own file, by the kernel's link: no search path, no shell.
    execv("/proc/self/exe", argv.data());
    return std::strerror(errno);
}

} // namespace genolys::agrandissement
