// Drawing costs, each beside a plain fill of the same area on the same canvas:
//   transcription  the transcription scene redrawn with 33 letters, strands apart, mRNA in place
//   ribosome       DrawRibo on codon 11 of a 33-letter mRNA, ribosome assembled
//   tick           one tick of the structure viewer's animation, the viewer on screen
//   backdrop       the main-menu backdrop on a 1920 x 1080 screen
//   pictures       (not a callgrind case) wall time of making each of the windows' pictures
//   heap           (not a callgrind case) heap in use before and after 1 000 animation ticks
// Usage: genolys_bench_draw CASE [CALLS]. Under callgrind (see scripts/bench.sh) the first call,
// the later calls and the fills are each counted on their own.
#include "pairing/bases.h"
#include "shell/Noir.h"
#include "shell/application.h"
#include "structure/pictures.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Utrad.h"
#include "translation/Utrad_images.h"
#include "translation/ucode_tableau.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <string>

extern "C" {
// Kept out of line so that callgrind can dump the count after each of them: a dump after
// bench_mark starts each interval, and the dumps after bench_first, bench_scene and bench_fill
// hold exactly what ran inside those.
__attribute__((noinline)) void bench_mark()
{
    asm volatile("");
}

__attribute__((noinline)) void bench_first(const std::function<void()> &draw)
{
    draw();
}

__attribute__((noinline)) void bench_scene(const std::function<void()> &draw, int calls)
{
    for (int i = 0; i < calls; ++i)
        draw();
}

__attribute__((noinline)) void bench_fill(const std::function<void()> &fill, int calls)
{
    for (int i = 0; i < calls; ++i)
        fill();
}
}

namespace {

constexpr const char *BrinTranscrit33 = "TACCGAAGTCCTAAGGGTTTTGCACTAGACGTG";
constexpr const char *BrinCodant33 = "ATGGCTTCAGGATTCCCAAAACGTGATCTGCAC";
constexpr const char *ARNm33 = "AUGGCUUCAGGAUUCCCAAAACGUGAUCUGCAC";

struct Case {
    std::function<void()> scene;
    std::function<void()> fill;
};

Case makeCase(const std::string &name)
{
    if (name == "transcription") {
        Utrans::BrinTranscrit = BrinTranscrit33;
        Utrans::BrinCodant = BrinCodant33;
        Utrans::ARNm = ARNm33;
        Utrans::BrinsSepares = true;
        Utrans::ARNmDetache = false;
        Utrans::YMilieu = (FormTrans->LabelComment->y() + FormTrans->LabelComment->height()
                           + FormTrans->PanelSaisie->y()) / 2;
        return {[] { FormTrans->Rafrachir1Click(); },
                [] {
                    // The area the redraw covers: from under the narration to the entry panel.
                    tk::Canvas &c = FormTrans->canvas();
                    const int B = FormTrans->LabelComment->y() + FormTrans->LabelComment->height();
                    c.setBrushColor(Qt::black);
                    c.FillRect(1, B + 1, FormTrans->width() - 2, FormTrans->PanelSaisie->y() - 2);
                }};
    }
    if (name == "ribosome") {
        utrad::ARNmTrad = ARNm33;
        utrad::NumCodon = 11;
        return {[] { FormTrad->DrawRibo(11, true); },
                [] {
                    tk::Canvas &c = FormTrad->canvas();
                    c.setBrushColor(Qt::black);
                    c.FillRect(0, FormTrad->bandTop(), FormTrad->clientSize().width(), FormTrad->bandBottom());
                }};
    }
    if (name == "tick") {
        // The viewer on screen, its frames made at its first showing, the timer left to the bench.
        FormStruct->Timer1->stop();
        FormStruct->Tab->setPageIndex(2);
        FormStruct->show();
        return {[] { FormStruct->Timer1Timer(); },
                [] {
                    tk::Canvas &c = FormStruct->Image5->canvas();
                    c.setBrushColor(Qt::white);
                    c.FillRect(0, 0, FormStruct->Image5->width(), FormStruct->Image5->height());
                }};
    }
    if (name == "backdrop") {
        return {[] { FormNoir->FormActivate(); },
                [] {
                    tk::Canvas &c = FormNoir->Image3->canvas();
                    c.setBrushColor(FormNoir->color());
                    c.FillRect(0, 0, FormNoir->Image3->width(), FormNoir->Image3->height());
                }};
    }
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s transcription|ribosome|tick|backdrop|heap [CALLS]\n", argv[0]);
        return 2;
    }
    const std::string name = argv[1];
    const int calls = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    QApplication app(argc, argv);
    if (name == "pictures") {
        // Each picture once, as the windows make them.
        auto time = [](const char *what, const std::function<void()> &make) {
            QElapsedTimer t;
            t.start();
            make();
            std::printf("%-40s %8.1f ms\n", what, double(t.nsecsElapsed()) / 1e6);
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
        time("all nine windows", [] { Fenetres f(QSize(1920, 1080)); });
        return 0;
    }
    const Fenetres fenetres(QSize(1920, 1080));

    if (name == "heap") {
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

    const Case c = makeCase(name);
    if (!c.scene) {
        std::fprintf(stderr, "unknown case %s\n", name.c_str());
        return 2;
    }
    // The very first call: pictures made on first use are paid here.
    bench_mark();
    bench_first(c.scene);
    // Warm-up, uncounted: a whole animation cycle, fonts and glyph caches.
    for (int i = 0; i < 12; ++i) {
        c.fill();
        c.scene();
    }
    bench_mark();
    bench_scene(c.scene, calls);
    bench_mark();
    bench_fill(c.fill, calls);
    return 0;
}
