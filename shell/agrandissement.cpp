// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/agrandissement.h"

#include <QApplication>
#include <QKeyEvent>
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

std::string MessageFacteurBorne(double demande, double borne, QSize ecranNatif)
{
    auto virgule = [](double f) {
        std::string t = TexteFacteur(f);
        std::replace(t.begin(), t.end(), '.', ',');
        return t;
    };
    return "agrandissement " + virgule(demande) + " ramené à " + virgule(borne) + " : au-delà, les fenêtres ne tiennent pas sur l'écran ("
           + std::to_string(ecranNatif.width()) + " × " + std::to_string(ecranNatif.height()) + ")";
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

namespace {
constexpr std::string_view EnTeteReprise = "R1";
constexpr std::string_view FinReprise = "fin";
constexpr std::size_t OctetsSaisieMaximum = 4 * 64; // an entry box's characters, in UTF-8
constexpr std::size_t TouchesMaximum = 64;
// The modifiers are written without the low bits, which Qt keeps for the keys' codes: Shift to
// the group switch, six bits.
constexpr int BitsDesTouches = 25;
constexpr int ModificateursMaximum = int(unsigned(Qt::KeyboardModifierMask) >> BitsDesTouches) & 0x3F;

std::optional<int> LireEntier(std::string_view texte, int maximum)
{
    int valeur = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    if (texte.empty() || erreur != std::errc() || fin != texte.data() + texte.size() || valeur < 0 || valeur > maximum)
        return std::nullopt;
    return valeur;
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

// A text typed by a pupil: valid UTF-8 without control characters.
bool SaisieLisible(const std::string &texte)
{
    const QString q = QString::fromUtf8(texte);
    if (q.toUtf8() != QByteArray::fromStdString(texte))
        return false;
    return std::none_of(q.begin(), q.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}
} // namespace

std::string EcrireReprise(const Reprise &reprise)
{
    std::string texte(EnTeteReprise);
    texte += ";v=" + std::to_string(int(reprise.verrouille)) + ";e=" + std::to_string(int(reprise.exercice))
             + ";b=" + std::to_string(reprise.boutonsEnfonces) + ";t=" + EcrireHex(reprise.saisieTraduction)
             + ";s=" + EcrireHex(reprise.saisieTranscription) + ";k=";
    for (std::size_t i = 0; i < reprise.touches.size(); ++i) {
        const ToucheGardee &t = reprise.touches[i];
        texte += (i ? "," : "") + std::to_string(t.touche) + "." + std::to_string(unsigned(t.modificateurs) >> BitsDesTouches) + "."
                 + EcrireHex(t.texte);
    }
    return texte + ";" + std::string(FinReprise);
}

std::optional<Reprise> LireReprise(std::string_view texte)
{
    const std::vector<std::string_view> champs = Couper(texte, ';');
    constexpr std::string_view Cles[] = {"v=", "e=", "b=", "t=", "s=", "k="};
    // The last field closes the text: a text cut anywhere is refused.
    if (champs.size() != 2 + std::size(Cles) || champs[0] != EnTeteReprise || champs.back() != FinReprise)
        return std::nullopt;
    std::string_view valeurs[std::size(Cles)];
    for (std::size_t i = 0; i < std::size(Cles); ++i) {
        if (!champs[i + 1].starts_with(Cles[i]))
            return std::nullopt;
        valeurs[i] = champs[i + 1].substr(Cles[i].size());
    }
    Reprise reprise;
    const auto v = LireEntier(valeurs[0], 1), e = LireEntier(valeurs[1], 1), b = LireEntier(valeurs[2], 7);
    auto t = LireHex(valeurs[3], OctetsSaisieMaximum), s = LireHex(valeurs[4], OctetsSaisieMaximum);
    if (!v || !e || !b || !t || !s || !SaisieLisible(*t) || !SaisieLisible(*s))
        return std::nullopt;
    reprise.verrouille = *v;
    reprise.exercice = *e;
    reprise.boutonsEnfonces = *b;
    reprise.saisieTraduction = std::move(*t);
    reprise.saisieTranscription = std::move(*s);
    if (!valeurs[5].empty()) {
        const std::vector<std::string_view> touches = Couper(valeurs[5], ',');
        if (touches.size() > TouchesMaximum)
            return std::nullopt;
        for (const std::string_view touche : touches) {
            const std::vector<std::string_view> parties = Couper(touche, '.');
            if (parties.size() != 3)
                return std::nullopt;
            const auto code = LireEntier(parties[0], Qt::Key_unknown);
            const auto modificateurs = LireEntier(parties[1], ModificateursMaximum);
            auto texteTouche = LireHex(parties[2], 8);
            if (!code || !modificateurs || !texteTouche || !SaisieLisible(*texteTouche))
                return std::nullopt;
            reprise.touches.push_back({*code, *modificateurs << BitsDesTouches, std::move(*texteTouche)});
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
        const std::optional<double> palier = PalierDemande(demande, depart, FacteurEcran(ecran, facteurActuel, conception));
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
            if (m_touches.size() < TouchesMaximum)
                m_touches.push_back({touche->key(), int(touche->modifiers()), touche->text().left(2).toStdString()});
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
