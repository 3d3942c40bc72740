// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/agrandissement.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPluginLoader>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <linux/close_range.h>
#include <string_view>
#include <type_traits>
#include <sys/socket.h>
#include <sys/un.h>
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

std::optional<std::string> LireHex(std::string_view texte, std::size_t longueurMaximale = 48)
{
    if (texte.size() % 2 != 0 || texte.size() > 2 * longueurMaximale)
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

double FacteurEcran(QSize ecran, double actuel, QSize conception)
{
    if (conception.isEmpty())
        return 1;
    // The screen's logical size is its size in device pixels divided by the factor, rounded: half a
    // logical pixel more is the largest size it may stand for.
    const double largeur = (ecran.width() + 0.5) * actuel / conception.width();
    const double hauteur = (ecran.height() + 0.5) * actuel / conception.height();
    const double facteur = std::floor(std::min(largeur, hauteur) * Trente2) / Trente2;
    return std::max(1.0, facteur);
}

std::string MessageFacteurBorne(double demande, double borne, QSize ecranNatif, bool variableDeQt)
{
    auto virgule = [](double f) {
        std::string t = TexteFacteur(f);
        std::replace(t.begin(), t.end(), '.', ',');
        return t;
    };
    const std::string ecran = std::to_string(ecranNatif.width()) + " × " + std::to_string(ecranNatif.height());
    const std::string demandee
        = variableDeQt ? "QT_SCALE_FACTOR=" + virgule(demande) : "agrandissement " + virgule(demande);
    if (demande < borne)
        return demandee + " ramené à " + virgule(borne)
               + " : en dessous de 1, les textes et les images du programme seraient trop petits et ses fenêtres "
                 "coupées (écran " + ecran + ")";
    return demandee + " ramené à " + virgule(borne) + " : au-delà, les fenêtres ne tiennent pas sur l'écran (" + ecran
           + ")";
}

namespace {
Mesure laMesure;
} // namespace

void DefinirMesure(Mesure mesure)
{
    laMesure = mesure;
}

Mesure LaMesure()
{
    return laMesure;
}

double Borne(QSize ecranVu, double actuel, QSize conception)
{
    // Qt gives a screen of N pixels at the factor f as round(N × (1 / f)) logical pixels.
    const auto vu = [actuel](int natif) { return qRound(natif * (1 / actuel)); };
    if (laMesure.borne >= 1 && vu(laMesure.ecran.width()) == ecranVu.width()
        && vu(laMesure.ecran.height()) == ecranVu.height())
        return laMesure.borne;
    return FacteurEcran(ecranVu, actuel, conception);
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
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        const std::string_view a = argument;
        if (std::find(std::begin(OptionsVideoprojecteur), std::end(OptionsVideoprojecteur), a)
            != std::end(OptionsVideoprojecteur)) {
            options.mode = Options::Mode::Videoprojecteur;
        } else if (a == OptionFacteur || (a.starts_with(OptionFacteur) && a[OptionFacteur.size()] == '=')) {
            const std::string_view valeur = a.substr(std::min(a.size(), OptionFacteur.size() + 1));
            if (valeur.empty()) {
                // Often written with a space, as other programs' options are: the value that follows
                // is shown where it belongs.
                const bool suivie = i + 1 < arguments.size() && LireDecimal(arguments[i + 1]);
                return {std::nullopt, "il manque la valeur de --agrandissement : écrivez-la après un signe égal, sans "
                                      "espace, par exemple --agrandissement="
                                          + (suivie ? arguments[i + 1] : std::string("1,5"))};
            }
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

std::optional<std::string> OptionDeQtRefusee(const std::vector<std::string> &autres,
                                             const std::vector<std::string> &plateformes)
{
    // Options that take their value after "=" too; "-stylesheet=x" is Qt's.
    static constexpr std::string_view Refusees[] = {"-stylesheet", "-platformpluginpath", "-plugin", "-testability",
                                                    "-qmljsdebugger"};
    for (std::size_t i = 0; i < autres.size(); ++i) {
        const std::string_view a = CommeQt(autres[i]);
        const std::string_view nom = a.substr(0, a.find('='));
        if (std::find(std::begin(Refusees), std::end(Refusees), nom) != std::end(Refusees))
            return "option " + Citer(autres[i]) + " refusée : Genolys n'en a pas besoin ; les options : genolys --help";
        if (a == "-platform" && i + 1 < autres.size()) {
            // "offscreen:configfile=…": the plugin's name, then its own options.
            const std::string_view valeur = autres[i + 1];
            const std::string_view plateforme = valeur.substr(0, valeur.find(':'));
            const QString nom = QString::fromUtf8(plateforme.data(), qsizetype(plateforme.size()));
            const bool installee = std::any_of(plateformes.begin(), plateformes.end(), [&nom](const std::string &p) {
                return QString::fromStdString(p).compare(nom, Qt::CaseInsensitive) == 0;
            });
            if (!installee) {
                std::string liste;
                for (const std::string &p : plateformes)
                    liste += (liste.empty() ? "" : ", ") + p;
                return "plateforme " + Citer(valeur) + " refusée (option -platform) : elle n'est pas installée"
                       + (liste.empty() ? std::string() : " ; celles qui le sont : " + liste);
            }
        }
        if (UneDe(OptionsDeQtAvecValeur, a))
            ++i;
    }
    return std::nullopt;
}

std::vector<std::string> PlateformesInstallees()
{
    // Where Qt looks: its own plugin folders, and the folder the variable names.
    QStringList dossiers;
    for (const QString &d : QCoreApplication::libraryPaths())
        dossiers << d + QStringLiteral("/platforms");
    if (const QString d = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !d.isEmpty())
        dossiers << d;
    std::vector<std::string> noms;
    for (const QString &d : dossiers) {
        for (const QFileInfo &f : QDir(d).entryInfoList({QStringLiteral("*.so")}, QDir::Files)) {
            const QJsonArray cles = QPluginLoader(f.absoluteFilePath()).metaData().value(QStringLiteral("MetaData"))
                                        .toObject().value(QStringLiteral("Keys")).toArray();
            for (const QJsonValue &cle : cles) {
                const std::string nom = cle.toString().toStdString();
                if (!nom.empty() && std::find(noms.begin(), noms.end(), nom) == noms.end())
                    noms.push_back(nom);
            }
        }
    }
    std::sort(noms.begin(), noms.end());
    return noms;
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

namespace {
constexpr std::string_view EnTeteReprise = "R2";
constexpr std::string_view FinReprise = "fin";
// An entry box's text, in UTF-8: far more than any box holds, so that every text goes across.
constexpr std::size_t OctetsSaisieMaximum = 4096;
constexpr std::size_t OctetsJournalMaximum = 4096; // one text of the record
constexpr std::size_t TouchesMaximum = 64;
// The modifiers are written without the low bits, which Qt keeps for the keys' codes: Shift to
// the group switch, six bits.
constexpr int BitsDesTouches = 25;
constexpr int ModificateursMaximum = int(unsigned(Qt::KeyboardModifierMask) >> BitsDesTouches) & 0x3F;

template <class Entier> std::optional<Entier> LireEntier(std::string_view texte, Entier maximum)
{
    Entier valeur = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    if (texte.empty() || erreur != std::errc() || fin != texte.data() + texte.size() || valeur > maximum)
        return std::nullopt;
    if constexpr (std::is_signed_v<Entier>)
        if (valeur < 0)
            return std::nullopt;
    return valeur;
}

std::optional<bool> LireBooleen(std::string_view texte)
{
    const auto v = LireEntier(texte, 1);
    return v ? std::optional<bool>(*v == 1) : std::nullopt;
}

std::vector<std::string_view> Couper(std::string_view texte, char separateur)
{
    std::vector<std::string_view> parties;
    for (;;) {
        const std::size_t p = texte.find(separateur);
        parties.push_back(texte.substr(0, p));
        if (p == std::string_view::npos)
            return parties;
        texte.remove_prefix(p + 1);
    }
}

std::string EcrireListe(const std::vector<std::string> &elements)
{
    std::string texte;
    for (std::size_t i = 0; i < elements.size(); ++i)
        texte += (i ? "," : "") + elements[i];
    return texte;
}

std::string EcrireTouche(const ToucheGardee &t)
{
    return std::to_string(t.touche) + "." + std::to_string(unsigned(t.modificateurs) >> BitsDesTouches) + "."
           + EcrireHex(t.texte);
}

std::optional<ToucheGardee> LireTouche(std::string_view texte)
{
    const std::vector<std::string_view> parties = Couper(texte, '.');
    if (parties.size() != 3)
        return std::nullopt;
    const auto code = LireEntier(parties[0], int(Qt::Key_unknown));
    const auto modificateurs = LireEntier(parties[1], ModificateursMaximum);
    auto lettres = LireHex(parties[2], 8);
    if (!code || !modificateurs || !lettres || !ToucheImprimable(*lettres))
        return std::nullopt;
    return ToucheGardee{*code, *modificateurs << BitsDesTouches, std::move(*lettres)};
}

constexpr std::string_view AucunePosition = "-";

std::string EcrireRefus(const RefusGarde &r)
{
    return EcrireHex(r.etape) + "." + EcrireHex(r.saisie) + "."
           + (r.position == std::size_t(-1) ? std::string(AucunePosition) : std::to_string(r.position)) + "."
           + EcrireHex(r.message);
}

std::optional<RefusGarde> LireRefus(std::string_view texte)
{
    const std::vector<std::string_view> parties = Couper(texte, '.');
    if (parties.size() != 4)
        return std::nullopt;
    auto etape = LireHex(parties[0], OctetsJournalMaximum), saisie = LireHex(parties[1], OctetsJournalMaximum),
         message = LireHex(parties[3], OctetsJournalMaximum);
    const auto position = parties[2] == AucunePosition ? std::optional<std::size_t>(std::size_t(-1))
                                                       : LireEntier(parties[2], std::size_t(OctetsJournalMaximum));
    if (!etape || !saisie || !message || !position)
        return std::nullopt;
    return RefusGarde{std::move(*etape), std::move(*saisie), *position, std::move(*message)};
}

std::string EcrireReponse(const ReponseGardee &r)
{
    return std::to_string(r.numero) + "." + EcrireHex(r.codon) + "." + EcrireHex(r.donnee) + "."
           + std::to_string(int(r.juste)) + "." + std::to_string(int(r.abandon));
}

std::optional<ReponseGardee> LireReponse(std::string_view texte)
{
    const std::vector<std::string_view> parties = Couper(texte, '.');
    if (parties.size() != 5)
        return std::nullopt;
    const auto numero = LireEntier(parties[0], 1 << 20);
    auto codon = LireHex(parties[1], OctetsJournalMaximum), donnee = LireHex(parties[2], OctetsJournalMaximum);
    const auto juste = LireBooleen(parties[3]), abandon = LireBooleen(parties[4]);
    if (!numero || !codon || !donnee || !juste || !abandon)
        return std::nullopt;
    return ReponseGardee{*numero, std::move(*codon), std::move(*donnee), *juste, *abandon};
}

// Each element read alone: a damaged one is left out, the others kept.
template <class T, class Lire> std::vector<T> LireListe(std::string_view texte, std::size_t maximum, Lire lire)
{
    std::vector<T> elements;
    if (texte.empty())
        return elements;
    for (const std::string_view partie : Couper(texte, ',')) {
        if (elements.size() == maximum)
            break;
        if (auto e = lire(partie))
            elements.push_back(std::move(*e));
    }
    return elements;
}

std::optional<Mesure> LireMesure(std::string_view texte)
{
    const std::vector<std::string_view> parties = Couper(texte, '.');
    // "1366.768.1.46875": the factor's own point is the third one.
    if (parties.size() < 3)
        return std::nullopt;
    const auto largeur = LireEntier(parties[0], 1 << 16), hauteur = LireEntier(parties[1], 1 << 16);
    const std::optional<double> borne = LireDecimal(texte.substr(parties[0].size() + parties[1].size() + 2));
    if (!largeur || !hauteur || !borne || *borne < 1 || *borne > FacteurMaximal)
        return std::nullopt;
    return Mesure{QSize(*largeur, *hauteur), *borne};
}
} // namespace

bool ToucheImprimable(std::string_view texte)
{
    const QString q = QString::fromUtf8(texte.data(), qsizetype(texte.size()));
    if (q.isEmpty() || q.toUtf8() != QByteArray(texte.data(), qsizetype(texte.size())))
        return false;
    const QList<uint> points = q.toUcs4();
    return std::all_of(points.begin(), points.end(), [](uint c) { return QChar::isPrint(char32_t(c)); });
}

std::string EcrireReprise(const Reprise &reprise, std::size_t *journalOmis)
{
    // The lock first: whatever may follow, it is read.
    std::string texte(EnTeteReprise);
    texte += ";v=" + std::to_string(int(reprise.verrouille)) + ";e=" + std::to_string(int(reprise.exercice))
             + ";b=" + std::to_string(reprise.boutonsEnfonces);
    if (reprise.mesure.borne >= 1)
        texte += ";m=" + std::to_string(reprise.mesure.ecran.width()) + "."
                 + std::to_string(reprise.mesure.ecran.height()) + "." + TexteFacteur(reprise.mesure.borne);
    texte += ";t=" + EcrireHex(reprise.saisieTraduction) + ";s=" + EcrireHex(reprise.saisieTranscription);
    std::vector<std::string> elements;
    for (std::size_t i = 0; i < reprise.touches.size() && i < TouchesMaximum; ++i)
        if (ToucheImprimable(reprise.touches[i].texte))
            elements.push_back(EcrireTouche(reprise.touches[i]));
    texte += ";k=" + EcrireListe(elements);
    // The record last, as much of it as the line's size allows.
    std::size_t omis = 0;
    const auto liste = [&](std::string_view cle, const auto &journal, const auto &ecrire) {
        texte += ";" + std::string(cle) + "=";
        const std::size_t reserve = 2 * (1 + FinReprise.size()) + 8;
        for (std::size_t i = 0; i < journal.size(); ++i) {
            const std::string element = (i ? "," : "") + ecrire(journal[i]);
            if (texte.size() + element.size() + reserve > TailleMaximaleReprise) {
                omis += journal.size() - i;
                return;
            }
            texte += element;
        }
    };
    liste("q", reprise.reponsesTraduction, EcrireReponse);
    liste("r", reprise.refusTraduction, EcrireRefus);
    if (journalOmis)
        *journalOmis = omis;
    return texte + ";" + std::string(FinReprise);
}

std::optional<Reprise> LireReprise(std::string_view texte)
{
    std::vector<std::string_view> champs = Couper(texte, ';');
    if (champs.front() != EnTeteReprise)
        return std::nullopt;
    // A line cut short: the field it ends with may be cut too, and is left out; those before are whole.
    if (champs.back() != FinReprise)
        champs.pop_back();
    Reprise reprise;
    std::string vus;
    for (std::size_t i = 1; i < champs.size(); ++i) {
        const std::string_view champ = champs[i];
        if (champ.size() < 2 || champ[1] != '=' || vus.find(champ[0]) != std::string::npos)
            continue; // not a field, or one read already
        vus += champ[0];
        const std::string_view valeur = champ.substr(2);
        switch (champ[0]) {
        case 'v':
            reprise.verrouille = LireBooleen(valeur).value_or(false);
            break;
        case 'e':
            reprise.exercice = LireBooleen(valeur).value_or(false);
            break;
        case 'b':
            reprise.boutonsEnfonces = LireEntier(valeur, 7).value_or(0);
            break;
        case 'm':
            reprise.mesure = LireMesure(valeur).value_or(Mesure{});
            break;
        case 't':
            reprise.saisieTraduction = LireHex(valeur, OctetsSaisieMaximum).value_or(std::string());
            break;
        case 's':
            reprise.saisieTranscription = LireHex(valeur, OctetsSaisieMaximum).value_or(std::string());
            break;
        case 'k':
            reprise.touches = LireListe<ToucheGardee>(valeur, TouchesMaximum, LireTouche);
            break;
        case 'q':
            reprise.reponsesTraduction = LireListe<ReponseGardee>(valeur, std::size_t(-1), LireReponse);
            break;
        case 'r':
            reprise.refusTraduction = LireListe<RefusGarde>(valeur, std::size_t(-1), LireRefus);
            break;
        default:
            break;
        }
    }
    return reprise;
}

namespace {
// A change of enlargement waiting for its restart: it gathers the keys pressed meanwhile.
class Changement : public QObject {
public:
    Changement()
    {
        m_delai.setSingleShot(true);
        m_delai.setInterval(DelaiRegroupement);
        connect(&m_delai, &QTimer::timeout, this, [this] { terminer(); });
    }

    bool enCours() const { return m_facteur.has_value(); }
    double facteur() const { return m_facteur.value_or(facteurActuel); }

    void demander(Demande demande, QSize ecran, QSize conception)
    {
        const double depart = facteur();
        // The screen as seen at the factor the program runs at: the bound does not move while waiting.
        const std::optional<double> palier = PalierDemande(demande, depart, Borne(ecran, facteurActuel, conception));
        if (!enCours()) {
            if (!palier)
                return;
            qApp->installEventFilter(this);
        }
        if (palier)
            m_facteur = *palier;
        m_delai.start();
    }

    void terminer()
    {
        m_delai.stop();
        qApp->removeEventFilter(this);
        const std::optional<double> facteur = std::exchange(m_facteur, std::nullopt);
        std::vector<ToucheGardee> touches = std::exchange(m_touches, {});
        if (facteur && std::abs(*facteur - facteurActuel) > Marge && redemarrage)
            redemarrage(*facteur, touches);
        else
            m_rejouer = std::move(touches); // no restart after all: the keys go where they were meant
        if (!m_rejouer.empty()) {
            QWidget *fenetre = m_fenetre;
            RejouerTouches(fenetre, std::exchange(m_rejouer, {}));
        }
    }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken as a key press below, not as a shortcut.
            event->accept();
            return true;
        case QEvent::KeyRelease:
            return true;
        case QEvent::KeyPress: {
            const auto *touche = static_cast<const QKeyEvent *>(event);
            const Demande demande = DemandeDeTouche(touche->key(), touche->modifiers());
            if (demande != Demande::Aucune) {
                demander(demande, m_ecran, m_conception);
                return true;
            }
            switch (touche->key()) {
            case Qt::Key_Shift:
            case Qt::Key_Control:
            case Qt::Key_Alt:
            case Qt::Key_AltGr:
            case Qt::Key_Meta:
                return true;
            default:
                break;
            }
            if (m_touches.empty() && QApplication::focusWidget())
                m_fenetre = QApplication::focusWidget()->window();
            // Only a key that types something goes across: Escape, Backspace, Tab or Enter would act
            // on the new menu unseen by the pupil.
            const std::string texte = touche->text().left(2).toStdString();
            if (m_touches.size() < TouchesMaximum && ToucheImprimable(texte))
                m_touches.push_back({touche->key(), int(touche->modifiers()), texte});
            // Another key: the change is made now, and the key delivered after it.
            QTimer::singleShot(0, this, [this] { if (enCours()) terminer(); });
            return true;
        }
        default:
            return QObject::eventFilter(objet, event);
        }
    }

public:
    QSize m_ecran, m_conception;

private:
    std::optional<double> m_facteur;
    std::vector<ToucheGardee> m_touches, m_rejouer;
    QTimer m_delai;
    QPointer<QWidget> m_fenetre;
};

Changement &LeChangement()
{
    static Changement *changement = new Changement; // lives as long as the program
    return *changement;
}
} // namespace

bool Touche(const QKeyEvent &touche, QSize ecran, QSize conception)
{
    const Demande demande = DemandeDeTouche(touche.key(), touche.modifiers());
    if (demande == Demande::Aucune)
        return false;
    Changement &changement = LeChangement();
    changement.m_ecran = ecran;
    changement.m_conception = conception;
    changement.demander(demande, ecran, conception);
    return true;
}

bool ChangementEnCours()
{
    return LeChangement().enCours();
}

double FacteurDemande()
{
    return LeChangement().facteur();
}

void RejouerTouches(QWidget *fenetre, const std::vector<ToucheGardee> &touches)
{
    if (!fenetre)
        return;
    for (const ToucheGardee &t : touches) {
        QWidget *cible = fenetre->focusWidget() ? fenetre->focusWidget() : fenetre;
        const auto modificateurs = Qt::KeyboardModifiers(t.modificateurs);
        const QString texte = QString::fromStdString(t.texte);
        QCoreApplication::postEvent(cible, new QKeyEvent(QEvent::KeyPress, t.touche, modificateurs, texte));
        QCoreApplication::postEvent(cible, new QKeyEvent(QEvent::KeyRelease, t.touche, modificateurs, texte));
    }
}

std::string RemplacerLeProgramme(const std::string &nom, const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(nom.c_str()));
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    // Nothing this process holds open passes to the new one, but its local connection to the X
    // display: the old windows stay on the screen until the new process has painted its main menu
    // and closes it (FermerAncienneConnexion), so that the desktop never shows empty in between.
    // If the replacement fails, all stays usable.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    int connexion = -1;
    for (int fd = 3; fd < 1024 && connexion < 0; ++fd) {
        if (ConnexionX(fd)) {
            connexion = fd;
            fcntl(fd, F_SETFD, 0);
            setenv(VariableAncienneConnexion, std::to_string(fd).c_str(), 1);
        }
    }
    // The program's own file, by the kernel's link: no search path, no shell.
    execv("/proc/self/exe", argv.data());
    const int erreur = errno;
    unsetenv(VariableAncienneConnexion);
    if (connexion >= 0)
        fcntl(connexion, F_SETFD, FD_CLOEXEC);
    return std::strerror(erreur);
}

bool ConnexionX(int fd)
{
    sockaddr_un adresse{};
    socklen_t longueur = sizeof adresse;
    if (getpeername(fd, reinterpret_cast<sockaddr *>(&adresse), &longueur) != 0 || adresse.sun_family != AF_UNIX
        || longueur <= offsetof(sockaddr_un, sun_path))
        return false;
    // A local X server listens on /tmp/.X11-unix/X<n>, often also in the abstract namespace
    // (a leading NUL).
    const std::string_view chemin(adresse.sun_path, longueur - offsetof(sockaddr_un, sun_path));
    return chemin.find("/tmp/.X11-unix/X") != std::string_view::npos;
}

int AncienneConnexion()
{
    const char *valeur = std::getenv(VariableAncienneConnexion);
    unsetenv(VariableAncienneConnexion);
    if (!valeur)
        return -1;
    int fd = -1;
    const std::string_view texte = valeur;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), fd);
    // Only a descriptor that is truly a connection to an X display is ever closed.
    if (erreur != std::errc() || fin != texte.data() + texte.size() || fd < 3 || !ConnexionX(fd))
        return -1;
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

} // namespace genolys::agrandissement
