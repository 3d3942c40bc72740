// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Ctrl++ on the main menu to the new main menu painted, across the restart the change of
// enlargement makes, with the state handed over as main() does it. Prints two figures in ms: from
// the key press, and from the replacement of the process (the moment the old windows go away).
#include "bench/paint_exit.h"
#include "shell/Noir.h"
#include "shell/agrandissement.h"
#include "shell/application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {
constexpr char VariableTouche[] = "BENCH_ZOOM_TOUCHE";
constexpr char VariableRemplacement[] = "BENCH_ZOOM_REMPLACEMENT";

long long maintenant()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

double depuis(const char *variable)
{
    const char *valeur = std::getenv(variable);
    return valeur ? double(maintenant() - std::atoll(valeur)) / 1e6 : -1;
}
} // namespace

int main(int argc, char *argv[])
{
    namespace ag = genolys::agrandissement;
    const std::string nom = argv[0];
    const bool apres = std::getenv(VariableTouche) != nullptr;
    ag::DefinirFacteurActuel(ag::FacteurDeLEnvironnement());
    const char *transmis = std::getenv(ag::VariableReprise);
    const std::optional<ag::Reprise> reprise = transmis ? ag::LireReprise(transmis) : std::nullopt;
    unsetenv(ag::VariableReprise);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Genolys"));
    const Fenetres fenetres(QGuiApplication::primaryScreen()->geometry().size());
    if (reprise)
        AppliquerReprise(*reprise);
    ag::DefinirRedemarrage([&](double facteur, const std::vector<ag::ToucheGardee> &touches) {
        ag::Reprise etat = ReleverReprise();
        etat.touches = touches;
        setenv(ag::VariableReprise, ag::EcrireReprise(etat).c_str(), 1);
        setenv("QT_SCALE_FACTOR", ag::TexteFacteur(facteur).c_str(), 1);
        setenv(VariableRemplacement, std::to_string(maintenant()).c_str(), 1);
        std::fprintf(stderr, "bench: %s\n", ag::RemplacerLeProgramme(nom, {}).c_str());
        std::_Exit(1);
    });
    const bench::OnPaint fin(FormNoir, [apres] {
        if (apres) {
            std::printf("%.1f %.1f\n", depuis(VariableTouche), depuis(VariableRemplacement));
            std::fflush(stdout);
            std::_Exit(0);
        }
        setenv(VariableTouche, std::to_string(maintenant()).c_str(), 1);
        QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("+"));
        QCoreApplication::sendEvent(FormNoir, &plus);
    });
    FormNoir->show();
    return app.exec();
}
