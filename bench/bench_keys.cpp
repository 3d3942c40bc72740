// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a pupil waits for after a key press: Genolys started as main() starts it, then, once the main
// menu is painted, the steps of one case are played as a pupil would, and for each timed key the
// time from the key press to the first paint that follows it is printed:
//   NAME MILLISECONDS WIDTH HEIGHT      (the size of the window painted, for the baseline)
// Cases (genolys_bench_keys CASE):
//   viewer exercise transcription translation quiz chart pause message
//       the first showing of that window (key to the window painted)
//   transcription-steps  the transcription's three Enters and the four pauses that redraw its scene (key
//                        to the scene painted)
//   translation-steps    the translation's Enter, I, E and T, exercise mode off (key to the scene painted)
//   drop                 a right drop in the exercise, then a wrong one, released with Enter (key to the
//                        window painted: the piece in place, the marks of the mistake)
// The message box is timed at its first showing, the exercise's congratulation at the fourth right
// drop; an explanation comes only after the mistake's marks have been shown alone for a moment.
#include "bench/paint_exit.h"
#include "pairing/ucompl.h"
#include "shell/Noir.h"
#include "shell/application.h"
#include "lesson/uespace.h"
#include "lesson/umessa.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"
#include "assets/glyphs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

QWidget *onTop()
{
    if (QWidget *p = QApplication::activePopupWidget())
        return p;
    if (QWidget *m = QApplication::activeModalWidget())
        return m;
    return FormNoir;
}

void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(onTop()->windowHandle(), k, m);
}

// Typed into `box`, as a pupil types once the box has the keyboard.
void type(QWidget *box, const char *text)
{
    box->setFocus();
    for (const char *c = text; *c; ++c)
        QTest::keyClick(onTop()->windowHandle(), *c);
}

struct Step {
    std::function<void()> act;
    // Timed: the name printed, and the widget whose first paint after the key stops the clock (a
    // window: any paint inside it).
    const char *name = nullptr;
    std::function<QWidget *()> painted = {};
};

// Plays the steps one by one from the event loop, each a while after the previous one, so that a
// step that opens a modal window lets the next one run inside that window's loop.
class Player : public QObject {
public:
    explicit Player(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(60000, [] {
            std::fprintf(stderr, "bench: a step never painted\n");
            std::_Exit(1);
        });
    }

    void next()
    {
        if (m_i == m_steps.size()) {
            std::fflush(stdout);
            std::_Exit(0);
        }
        const Step &s = m_steps[m_i++];
        if (std::getenv("BENCH_TRACE")) {
            QWidget *f = QApplication::focusWidget();
            std::fprintf(stderr, "step %zu: on top %s, focus %s %s\n", m_i, qPrintable(onTop()->windowTitle()),
                         f ? f->metaObject()->className() : "none", f ? qPrintable(f->objectName()) : "");
        }
        // The next step is planned first: this one may not return before its modal window closes.
        if (!s.name)
            QTimer::singleShot(300, this, [this] { next(); });
        else {
            m_target = s.painted();
            m_name = s.name;
            m_clock.start();
        }
        s.act();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_target && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w == m_target || (m_target->isWindow() && w->window() == m_target)) {
                QWidget *window = m_target->window();
                m_target = nullptr;
                // Once the paint pass is over, as for the start-up's finishing line.
                QTimer::singleShot(0, this, [this, window] {
                    std::printf("%s %.2f %d %d\n", m_name, double(m_clock.nsecsElapsed()) / 1e6, window->width(),
                                window->height());
                    std::fflush(stdout);
                    QTimer::singleShot(300, this, [this] { next(); });
                });
            }
        }
        return false;
    }

private:
    std::vector<Step> m_steps;
    std::size_t m_i = 0;
    QWidget *m_target = nullptr;
    const char *m_name = "";
    QElapsedTimer m_clock;
};

QWidget *scene(tk::Form *form)
{
    return form->surface();
}

std::vector<Step> steps(const std::string &c)
{
    const auto trans = [] { return scene(FormTrans); };
    const auto trad = [] { return scene(FormTrad); };
    const std::vector<Step> openTranslation = {
        {[] {
             FormTrad->Exercice1Click(); // exercise mode off: the ribosome walks on each key
             key(Qt::Key_4, Qt::AltModifier);
         }},
        {[] { type(FormTrad->EditSeq, "AUGCGUAAC"); }},
    };
    if (c == "viewer")
        return {{[] { key(Qt::Key_1, Qt::AltModifier); }, "viewer", [] { return (QWidget *)FormStruct; }}};
    if (c == "exercise")
        return {{[] { key(Qt::Key_2, Qt::AltModifier); }, "exercise", [] { return (QWidget *)FormCompl; }}};
    if (c == "transcription")
        return {{[] { key(Qt::Key_3, Qt::AltModifier); }, "transcription", [] { return (QWidget *)FormTrans; }}};
    if (c == "translation")
        return {{[] { key(Qt::Key_4, Qt::AltModifier); }, "translation", [] { return (QWidget *)FormTrad; }}};
    if (c == "quiz")
        return {{[] { key(Qt::Key_4, Qt::AltModifier); }},
                {[] { type(FormTrad->EditSeq, "AUGCGUAAC"); }},
                {[] { key(Qt::Key_Return); }},
                {[] { key(Qt::Key_I); }, "quiz", [] { return (QWidget *)FormQuestion; }}};
    if (c == "chart") // from the quiz's button, pressed from the keyboard
        return {{[] { key(Qt::Key_4, Qt::AltModifier); }},
                {[] { type(FormTrad->EditSeq, "AUGCGUAAC"); }},
                {[] { key(Qt::Key_Return); }},
                {[] { key(Qt::Key_I); }},
                {[] { FormQuestion->BitBtn1->setFocus(); }},
                {[] { key(Qt::Key_Space); }, "chart", [] { return (QWidget *)FormCode; }}};
    if (c == "pause")
        return {{[] { key(Qt::Key_3, Qt::AltModifier); }},
                {[] { type(FormTrans->EditSeq, "TACGCATTG"); }},
                {[] { key(Qt::Key_Return); }},
                {[] { type(FormTrans->EditSeq, "ATGCGTAAC"); }},
                {[] { key(Qt::Key_Return); }, "pause", [] { return (QWidget *)FormEspace; }}};
    if (c == "message" || c == "drop") {
        // The piece carried from the keyboard to a place, then released with Enter.
        const auto carry = [](std::function<QPoint()> to) {
            return Step{[to] {
                TFormCompl *f = FormCompl;
                const QPoint at = to();
                f->IB->setFocus();
                f->IBMouseDown(Qt::LeftButton, 0, 0);
                f->IBMouseMove(Qt::LeftButton, at.x() - f->IB->x(), at.y() - f->IB->y());
            }};
        };
        const auto slot = [](int piece) { return [piece] { return FormCompl->Emplacement(piece)->pos(); }; };
        const auto release = [] { key(Qt::Key_Return); };
        const auto exercise = [] { return (QWidget *)FormCompl; };
        std::vector<Step> s = {{[] { key(Qt::Key_2, Qt::AltModifier); }}, carry(slot(1))};
        if (c == "drop") {
            s.push_back({release, "drop", exercise});
            // A wrong place: the marks of what the explanation names come at once, the explanation
            // itself a moment later, by design.
            s.push_back(carry([] { return QPoint(240, 100); }));
            s.push_back({release, "drop-wrong", exercise});
            return s;
        }
        // The message box's first showing: the congratulation, at the fourth right drop.
        for (int piece = 2; piece <= 4; ++piece) {
            s.push_back({release});
            s.push_back(carry(slot(piece)));
        }
        s.push_back({release, "message", [] { return (QWidget *)FormMessage; }});
        return s;
    }
    if (c == "transcription-steps")
        return {{[] { key(Qt::Key_3, Qt::AltModifier); }},
                {[] { type(FormTrans->EditSeq, "TACGCATTG"); }},
                {[] { key(Qt::Key_Return); }, "transcription-enter-1", trans},
                {[] { type(FormTrans->EditSeq, "ATGCGTAAC"); }},
                {[] { key(Qt::Key_Return); }, "transcription-enter-2", trans},
                {[] { key(Qt::Key_Space); }, "transcription-pause-1", trans},
                {[] { key(Qt::Key_Space); }}, // the bar goes, the scene stays as it is
                {[] { type(FormTrans->EditSeq, "AUGCGUAAC"); }},
                {[] { key(Qt::Key_Return); }, "transcription-enter-3", trans},
                {[] { key(Qt::Key_Space); }, "transcription-pause-2", trans},
                {[] { key(Qt::Key_Space); }, "transcription-pause-3", trans},
                {[] { key(Qt::Key_Space); }, "transcription-pause-4", trans}};
    if (c == "translation-steps") {
        std::vector<Step> s = openTranslation;
        s.push_back({[] { key(Qt::Key_Return); }, "translation-enter", trad});
        s.push_back({[] { key(Qt::Key_I); }, "translation-I", trad});
        s.push_back({[] { key(Qt::Key_E); }, "translation-E", trad});
        s.push_back({[] { key(Qt::Key_E); }, "translation-E-2", trad});
        s.push_back({[] { key(Qt::Key_T); }, "translation-T", trad});
        return s;
    }
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CASE\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Genolys"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(genolys::IconeGenolys())));
    const Fenetres fenetres(QGuiApplication::primaryScreen()->geometry().size());
    std::vector<Step> s = steps(argv[1]);
    if (s.empty()) {
        std::fprintf(stderr, "unknown case %s\n", argv[1]);
        return 2;
    }
    Player player(std::move(s));
    // The first step once the main menu has been painted covering the screen.
    const bench::OnPaint menu(FormNoir, [&] { QTimer::singleShot(300, &player, [&] { player.next(); }); });
    FormNoir->show();
    return app.exec();
}
