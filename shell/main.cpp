// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Genolys: the program's entry. Creates every window once, in a fixed order, and runs the event loop
// until the main menu closes.
#include "assets/glyphs.h"
#include "shell/Noir.h"
#include "shell/agrandissement.h"
#include "shell/application.h"
#include "toolkit/translations.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace {
// Once the main menu has been painted, the program that started this one again leaves the screen:
// its connection to the display, kept open until then, is closed.
class FermerApresAffichage : public QObject {
public:
    FermerApresAffichage(QWidget *menu, int connexion) : QObject(menu), m_menu(menu), m_connexion(connexion)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_menu) {
            qApp->removeEventFilter(this);
            // After the whole paint pass, once it has reached the display.
            QTimer::singleShot(0, this, [this] { close(m_connexion); });
        }
        return false;
    }

private:
    QWidget *m_menu;
    int m_connexion;
};

namespace ag = genolys::agrandissement;

// What the program that started this one again handed over, read once and removed from the
// environment, with the connection to the display it kept open.
struct Heritage {
    bool redemarre = false;
    std::string reprise;
    int ancienneConnexion = -1;
};

Heritage recevoirLHeritage()
{
    Heritage h;
    const char *texte = std::getenv(ag::VariableReprise);
    h.redemarre = texte != nullptr;
    h.reprise = texte ? texte : "";
    unsetenv(ag::VariableReprise);
    h.ancienneConnexion = ag::AncienneConnexion();
    return h;
}

int refuser(const std::string &message)
{
    std::fprintf(stderr, "genolys : %s\n", message.c_str());
    return 2;
}

// Questions and bad arguments are answered before any screen is looked for (over SSH too): the
// status to end with, or none when the program goes on.
std::optional<int> repondreAvantLEcran(const ag::Options &options)
{
    if (options.question != ag::Options::Question::Aucune) {
        const std::string texte = options.question == ag::Options::Question::Aide ? ag::TexteAide() : ag::TexteVersion();
        std::fputs(texte.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (const auto inconnu = ag::ArgumentInconnu(options.autres))
        return refuser(ag::MessageArgumentInconnu(*inconnu));
    const std::optional<std::string> ecranOption = ag::OptionDeQt(options.autres, "display");
    const std::optional<std::string> plateformeOption = ag::OptionDeQt(options.autres, "platform");
    if (const auto refusee = ag::OptionDeQtRefusee(options.autres, plateformeOption ? ag::PlateformesInstallees()
                                                                                    : std::vector<std::string>{}))
        return refuser(*refusee);

    const char *platform = plateformeOption ? plateformeOption->c_str() : std::getenv("QT_QPA_PLATFORM");
    const bool headless = platform && (std::string_view(platform).starts_with("offscreen")
                                       || std::string_view(platform).starts_with("minimal"));
    if (!headless && !ecranOption && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "genolys : aucun écran trouvé (ni variable DISPLAY, ni option -display) ; sur une "
                             "machine sans écran, lancez : xvfb-run -s '-screen 0 1024x768x24' genolys\n");
        return 1;
    }
    return std::nullopt;
}

// The factor asked for, by the option, the projector mode or Qt's own variable.
struct FacteurDemande {
    double facteur = 1;
    bool parLaVariableDeQt = false;
};

// Qt reads its scale once, as the application starts. The first start runs unscaled, to measure
// the screen and the windows as they are; it then starts again at the factor asked for, within the
// one bound. A restarted program runs at the factor it was given.
FacteurDemande fixerLeFacteurDeQt(const ag::Options &options, bool redemarre)
{
    const FacteurDemande demande{
        options.mode == ag::Options::Mode::Facteur ? options.facteur : ag::FacteurDeLEnvironnement(),
        std::getenv("QT_SCALE_FACTOR") != nullptr};
    const bool facteurDonne = redemarre && options.mode == ag::Options::Mode::Facteur;
    if (facteurDonne)
        setenv("QT_SCALE_FACTOR", ag::TexteFacteur(options.facteur).c_str(), 1);
    else
        unsetenv("QT_SCALE_FACTOR");
    ag::DefinirFacteurActuel(facteurDonne ? options.facteur : 1);
    return demande;
}

// What Qt left of the arguments is the program's own, or unknown: the status to end with, if so.
std::optional<int> argumentInconnuApresQt(int argc, char *argv[])
{
    const auto restants = ag::AnalyserArguments({argv + std::min(argc, 1), argv + argc});
    if (restants.options && !restants.options->autres.empty())
        return refuser(ag::MessageArgumentInconnu(restants.options->autres.front()));
    return std::nullopt;
}

void presenterLApplication()
{
    // The application title; window captions stay exactly as each window sets them.
    QApplication::setApplicationName(QStringLiteral("Genolys"));
    tk::installQtFrench(); // Qt's own texts in French too
    QGuiApplication::setDesktopFileName(QStringLiteral("org.genolys.Genolys")); // its menu entry and icon
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(genolys::IconeGenolys())));
}

// Starts the program again at a factor, with what the windows hold and the keys pressed meanwhile;
// returns only if it could not.
ag::Redemarrage redemarrage(std::string nom, std::vector<std::string> autres)
{
    return [nom = std::move(nom), autres = std::move(autres)](double facteur,
                                                              const std::vector<ag::ToucheGardee> &touches) {
        setenv(ag::VariableReprise, TexteDeReprise(touches).c_str(), 1);
        // The old windows stay on screen until the new main menu covers them; keys pressed over
        // them meanwhile reach no one, so they show the busy cursor until then.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QGuiApplication::sync();
        const std::string erreur
            = ag::RemplacerLeProgramme(nom, ag::ArgumentsRedemarrage(facteur, FormNoir->ARNmTransmis.texte(), autres));
        QApplication::restoreOverrideCursor();
        unsetenv(ag::VariableReprise);
        std::fprintf(stderr, "genolys : impossible de changer l'agrandissement (%s)\n", erreur.c_str());
    };
}

// At the first start, every factor is bounded by the biggest window, measured now that the windows
// exist, on the screen as it is, unscaled: the projector's is that bound; one asked for is brought
// within it. The measure goes across every restart, for the keys.
void demarrerAuFacteurDemande(const QScreen *ecran, const ag::Options &options, const FacteurDemande &demande,
                              const ag::Redemarrage &redemarrer)
{
    const QSize disponible = ecran->availableGeometry().size();
    const double borne = ag::FacteurEcran(disponible, 1, TailleConception());
    ag::DefinirMesure({disponible, borne});
    const bool projecteur = options.mode == ag::Options::Mode::Videoprojecteur;
    const double cible = projecteur ? borne : std::clamp(demande.facteur, 1.0, borne);
    if (!projecteur && cible != demande.facteur)
        std::fprintf(stderr, "genolys : %s\n",
                     ag::MessageFacteurBorne(demande.facteur, cible, ecran->geometry().size(),
                                             options.mode != ag::Options::Mode::Facteur && demande.parLaVariableDeQt)
                         .c_str());
    if (cible != 1)
        redemarrer(cible, {});
}

std::string nomDeLEcran(const std::optional<std::string> &ecranOption)
{
    return ecranOption ? ag::Citer(*ecranOption) + " (option -display)"
                       : ag::Citer(qEnvironmentVariable("DISPLAY").toStdString()) + " (variable DISPLAY)";
}
} // namespace

int main(int argc, char *argv[])
{
    // The process is named after the program even when a change of enlargement has started it again
    // through /proc/self/exe, whose name ("exe") the kernel would give it: an administrator's
    // script finds it by name (pgrep -x genolys).
    prctl(PR_SET_NAME, "genolys", 0, 0, 0);
    // The arguments as given, before Qt takes its own out of argv: starting again passes them on.
    const std::string nom = argc > 0 ? argv[0] : "genolys";
    const ag::Analyse analyse = ag::AnalyserArguments({argv + std::min(argc, 1), argv + argc});
    if (!analyse.options)
        return refuser(analyse.erreur);
    const ag::Options &options = *analyse.options;
    const Heritage heritage = recevoirLHeritage();
    if (const auto fin = repondreAvantLEcran(options))
        return *fin;
    const FacteurDemande demande = fixerLeFacteurDeQt(options, heritage.redemarre);

    auto connexion = std::make_optional<ConnexionEcran>(nomDeLEcran(ag::OptionDeQt(options.autres, "display")));
    QApplication app(argc, argv);
    connexion.reset();
    if (const auto fin = argumentInconnuApresQt(argc, argv))
        return *fin;
    presenterLApplication();

    QScreen *ecran = QGuiApplication::primaryScreen();
    const Fenetres fenetres(ecran->geometry().size());
    FormNoir->ARNmTransmis = options.arnmTransmis; // handed over by the program that started this one again
    const std::optional<ag::Reprise> repris = heritage.redemarre ? Reprendre(heritage.reprise) : std::nullopt;
    const ag::Redemarrage redemarrer = redemarrage(nom, options.autres);
    if (!heritage.redemarre)
        demarrerAuFacteurDemande(ecran, options, demande, redemarrer);
    ag::DefinirRedemarrage(redemarrer);
    if (heritage.ancienneConnexion >= 0)
        new FermerApresAffichage(FormNoir, heritage.ancienneConnexion);
    FormNoir->show();
    if (repris)
        ag::RejouerTouches(FormNoir, repris->touches); // the keys pressed during the change
    return app.exec();
}
