// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Two figures printed for information and one goal:
//   pictures   wall time of drawing each molecular picture (now done when the program is built,
//              by pictures/make_pictures.cpp) and of loading it as the windows do
//   heap       heap in use before and after 1 000 animation ticks, the viewer on screen (goal: no growth)
// Usage: genolys_bench_draw pictures|heap
#include "pictures/built_pictures.h"
#include "pictures/bases.h"
#include "shell/application.h"
#include "pictures/structure.h"
#include "structure/ustruct.h"
#include "pictures/translation.h"
#include "pictures/code_chart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <string>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s pictures|heap\n", argv[0]);
        return 2;
    }
    const std::string name = argv[1];
    QApplication app(argc, argv);
    if (name == "pictures") {
        // Each picture once, as the build tool draws them, then as the windows load them.
        auto time = [](const char *what, const std::function<void()> &make) {
            QElapsedTimer t;
            t.start();
            make();
            std::printf("%-44s %8.1f ms\n", what, double(t.nsecsElapsed()) / 1e6);
        };
        using namespace genolys::structure;
        time("structure: nucleotide", [] { nucleotidePicture(1); });
        time("structure: helix", [] { helixPicture(1); });
        time("structure: pairing", [] { pairingPicture(1); });
        time("structure: names table", [] { namesTable(1); });
        time("structure: 12 animation frames", [] { animationFrames(1); });
        time("translation: assembled ribosome", [] { utrad::ImageRiboAssemble(); });
        time("translation: dissociated ribosome", [] { utrad::ImageRiboDissociee(); });
        time("translation: legend ribosome", [] { utrad::ImageRiboLegende(); });
        time("translation: nucleotides", [] { utrad::ImageNucleotides(); });
        time("translation: genetic-code chart", [] { genolys::tableau::DessinerCodeGenetique(); });
        time("pairing: eight bases", [] {
            for (auto b : {genolys::Base::Adenine, genolys::Base::Thymine, genolys::Base::Guanine, genolys::Base::Cytosine})
                for (auto r : {genolys::RoleBase::Cible, genolys::RoleBase::Piece})
                    genolys::ImageBase(b, r);
        });
        using genolys::pictures::load;
        time("loaded: viewer's pages and 12 frames", [] {
            for (const char *n : {"nucleotide", "helix", "pairing", "names"})
                load(QLatin1String(n), 1);
            for (int k = 0; k < 12; ++k)
                load(QStringLiteral("frame%1").arg(k, 2, 10, QLatin1Char('0')), 1);
        });
        time("loaded: translation's four pictures", [] {
            for (const char *n : {"ribosome", "ribosome_apart", "ribosome_legend", "nucleotides"})
                load(QLatin1String(n), 1);
        });
        time("loaded: exercise's eight bases", [] {
            for (const char *n : {"target_a", "target_t", "target_g", "target_c", "piece_a", "piece_t", "piece_g", "piece_c"})
                load(QLatin1String(n), 1);
        });
        time("loaded: viewer's pages and frames at ratio 1.5", [] {
            for (const char *n : {"nucleotide", "helix", "pairing", "names"})
                load(QLatin1String(n), 1.5);
            for (int k = 0; k < 12; ++k)
                load(QStringLiteral("frame%1").arg(k, 2, 10, QLatin1Char('0')), 1.5);
        });
        time("all nine windows", [] { Fenetres f(QSize(1920, 1080)); });
        return 0;
    }
    if (name != "heap") {
        std::fprintf(stderr, "unknown case %s\n", name.c_str());
        return 2;
    }
    const Fenetres fenetres(QSize(1920, 1080));
    // The viewer on its animated page, ticking as the timer makes it, its repaints included.
    FormStruct->Timer1->stop();
    FormStruct->Tab->setPageIndex(2);
    FormStruct->show();
    auto tick = [] {
        FormStruct->Timer1Timer();
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 100; ++i)
        tick();
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 1000; ++i)
        tick();
    const size_t after = mallinfo2().uordblks;
    std::printf("heap in use before %zu bytes, after 1000 ticks %zu bytes, growth %lld bytes\n", before, after,
                static_cast<long long>(after) - static_cast<long long>(before));
    return 0;
}
