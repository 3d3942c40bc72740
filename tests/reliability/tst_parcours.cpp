// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole lesson, scripted, through the real windows and their keys and mouse: the transcription to
// its end, the hand-over, the translation in exercise mode with right and wrong answers and a
// give-up, the chart, the viewer on each page with its animation running, the exercise to its
// congratulation and once more, then quit. Every window's rules are checked after each step.
//
// Run under the sanitizers (LeakSanitizer included) it is the leak-free run; scripts/leaks.sh runs
// it under valgrind, and scripts/noreach.sh under strace (what the program reaches beyond the screen).
#include "reliability/invariants.h"
#include "shell/application.h"

#include <QTabBar>
#include <QThread>
#include <QtTest>
#include <functional>

using namespace fiabilite;

namespace {

// A number in Qt's user range, here 1000 + 82, so that Parcours can tell its own events from the
// built-in ones it passes on to QObject.
constexpr int EvenementPas = QEvent::User + 82;

// Popups come before modal windows, and those before the main menu, because that is the order in
// which they take the input. The result is null once the main menu is hidden with nothing above
// it, so touche() and taper() need a window on top when they are called.
QWidget *dessus()
{
    if (QWidget *p = QApplication::activePopupWidget())
        return p;
    if (QWidget *m = QApplication::activeModalWidget())
        return m;
    return FormNoir && FormNoir->isVisible() ? FormNoir : nullptr;
}

void touche(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    // Sent to the window, not to a control, so that Qt's own focus and shortcut handling picks the
    // receiver, as for a real key press.
    QTest::keyClick(dessus()->windowHandle(), k, m);
}

void confirmer()
{
    touche(Qt::Key_Return);
}

void espace()
{
    touche(Qt::Key_Space);
}

void taper(const QString &texte)
{
    // The top window is looked up again for each character, so typing follows the windows if a key
    // opens or closes one. A character outside Latin-1 would become 0 here, so scripted texts keep
    // to Latin-1.
    for (QChar c : texte)
        QTest::keyClick(dessus()->windowHandle(), c.toLatin1());
}

void cliquer(QWidget *controle, QPoint local = {})
{
    // The default point is (0, 0), which QPoint counts as null: it stands for the middle of the
    // control, and a click on its exact top-left corner cannot be asked for.
    if (local.isNull())
        local = controle->rect().center();
    const QPoint p = controle->mapTo(controle->window(), local);
    QTest::mouseClick(controle->window()->windowHandle(), Qt::LeftButton, {}, p);
}

// Drags the exercise's piece so that its top-left corner lands on `coin`.
void glisserPiece(QPoint coin)
{
    QWindow *w = FormCompl->windowHandle();
    // The piece is held 30 pixels inside its corner, and the same offset is added to the target.
    // For a corner wanted at (240, 100), the button is released at (270, 130) of the client area.
    const QPoint prise(30, 30);
    const QPoint depart = FormCompl->IB->mapTo(FormCompl, prise);
    // `coin` is relative to the client area while the mouse events go to the whole window, hence
    // the mapping through client().
    const QPoint arrivee = FormCompl->client()->mapTo(FormCompl, coin + prise);
    QTest::mousePress(w, Qt::LeftButton, {}, depart);
    // A move halfway first, so that the piece travels under the pressed button instead of jumping
    // to its end.
    QTest::mouseMove(w, (depart + arrivee) / 2);
    QTest::mouseMove(w, arrivee);
    QTest::mouseRelease(w, Qt::LeftButton, {}, arrivee);
}

// One step of the script. Parcours::pas() runs `faire` once `sur` is on top and `pret`, if there
// is one, returns true.
struct Etape {
    Fenetre sur;            // the window that must be on top
    const char *quoi;       // what the step does, for the report
    std::function<void()> faire;
    std::function<bool()> pret = {}; // waits for this before acting (the animation's frames)
};

// Runs the steps one by one from posted events, so that a step that opens a modal window lets the
// next ones run inside it.
class Parcours : public QObject {
public:
    explicit Parcours(std::vector<Etape> etapes) : m_etapes(std::move(etapes)) {}

    // Posts the first step, then blocks until pas() leaves the loop. An empty result means that
    // the script ran to its end.
    QString courir()
    {
        planifier();
        m_boucle.exec();
        return m_erreur;
    }
    // Counts the steps started, since m_i moves on before a step acts; it equals the length of the
    // script after a full run.
    int faites() const { return int(m_i); }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::Type(EvenementPas))
            return QObject::event(e);
        pas();
        return true;
    }

private:
    std::vector<Etape> m_etapes;
    size_t m_i = 0;
    // Fruitless polls for the step now awaited, set back to 0 when it starts: the time limit holds
    // for one step, not for the script.
    int m_attente = 0;
    // The event loop level at which each step still running was started, the innermost last. More
    // than one entry means steps running inside a modal window that an earlier step opened.
    std::vector<int> m_niveaux;
    // Kept from one step to the next, because the rules on modal windows are checked against it
    // after each of them.
    PileModale m_pile;
    QString m_erreur;
    QEventLoop m_boucle;

    // A posted event is delivered by whichever loop is running, including that of a modal window,
    // which is how the script goes on inside one. With a delay, the timer fires first and then
    // posts the same event.
    void planifier(int ms = 0)
    {
        if (ms == 0)
            QCoreApplication::postEvent(this, new QEvent(QEvent::Type(EvenementPas)));
        else
            QTimer::singleShot(ms, this, [this] { planifier(); });
    }

    void pas()
    {
        // A step is still running and no deeper loop has started: it is merely letting events
        // through, as a simulated key or click may do. The next step waits. When a step started at
        // level 1 opens a modal window, the level becomes 2 and the script goes on inside it.
        if (!m_niveaux.empty() && QThread::currentThread()->loopLevel() <= m_niveaux.back()) {
            planifier();
            return;
        }
        if (m_i == m_etapes.size() || !m_erreur.isEmpty()) {
            m_boucle.exit();
            return;
        }
        const Etape &e = m_etapes[m_i];
        const Fenetre haut = genre(dessus());
        // The expected window may need a few events to appear or to close, so a mismatch is first
        // a reason to wait 5 ms and look again. It becomes an error after 1000 such waits in a
        // row.
        if (haut != e.sur || (e.pret && !e.pret())) {
            if (++m_attente > 1000) { // five seconds
                m_erreur = QStringLiteral("step %1 (%2): %3 on top, %4 expected")
                               .arg(m_i)
                               .arg(QString::fromUtf8(e.quoi), nom(haut), nom(e.sur));
                m_boucle.exit();
                return;
            }
            planifier(5);
            return;
        }
        m_attente = 0;
        // Copied because nested calls of pas() may move m_i on before faire() returns.
        const auto faire = e.faire;
        const char *quoi = e.quoi;
        // The index moves on and the next step is posted before this one acts: faire() may not
        // return until a modal window closes, and it is the following steps that close it.
        ++m_i;
        planifier();
        m_niveaux.push_back(QThread::currentThread()->loopLevel());
        faire();
        m_niveaux.pop_back();
        // For a step that opened a modal window, this check comes after that window has closed,
        // hence after the checks of the steps run inside it. The first error is kept.
        if (const QString regle = toutes(m_pile); !regle.isEmpty() && m_erreur.isEmpty())
            m_erreur = QStringLiteral("after step %1 (%2): %3").arg(m_i - 1).arg(QString::fromUtf8(quoi), regle);
    }
};

} // namespace

class TestParcours : public QObject {
    Q_OBJECT

    std::unique_ptr<Fenetres> fenetres;
    QStringList constats; // what the steps found wrong

    // Records a failed check and lets the script go on, so that one run reports all of them at its
    // end. A QVERIFY inside a step would leave that step's lambda and not the test.
    void constater(bool ok, const char *quoi)
    {
        if (!ok)
            constats << QString::fromUtf8(quoi);
    }

private slots:
    void initTestCase() { fenetres = std::make_unique<Fenetres>(QSize(1024, 768)); }
    void cleanupTestCase() { fenetres.reset(); }

    void aWholeLesson()
    {
        using F = Fenetre;
        // Shared by two steps: the one that opens the pairing page sets it, the next one compares
        // the animation with it.
        int imageDepart = 0;
        std::vector<Etape> etapes = {
            // Transcription, three stages, three narrated pauses, then back to the main menu.
            {F::Noir, "open the transcription", [] { touche(Qt::Key_3, Qt::AltModifier); }},
            {F::Trans, "template strand", [&] { taper(QStringLiteral("tacgcattg")); confirmer(); }},
            {F::Trans, "complementary strand", [&] { taper(QStringLiteral("ATG CGT AAC")); confirmer(); }},
            {F::Espace, "first pause", espace},
            {F::Espace, "second pause", espace},
            {F::Trans, "a wrong mRNA", [&] {
                 // This is the template strand TACGCATTG with U for T, a likely mistake. The right
                 // answer is its complement, AUGCGUAAC.
                 taper(QStringLiteral("UACGCAUUG"));
                 confirmer();
                 constater(FormTrans->LabelTermine->caption().startsWith(QLatin1Char('3')), "wrong mRNA refused");
             }},
            {F::Trans, "the mRNA", [&] {
                 // Selects what the refused entry left in the box, so that the first letter typed
                 // replaces it.
                 QTest::keyClick(FormTrans->EditSeq, Qt::Key_A, Qt::ControlModifier);
                 taper(QStringLiteral("AUGCGUAAC"));
                 confirmer();
             }},
            {F::Espace, "mRNA built", espace},
            {F::Espace, "mRNA leaves", espace},
            {F::Espace, "strands re-join", espace},
            {F::Trans, "finished, refresh and quit", [&] {
                 constater(FormTrans->ARNm == "AUGCGUAAC" && FormTrans->ARNmDetache, "transcription finished");
                 touche(Qt::Key_F5);
                 cliquer(FormTrans->SpeedButton1);
             }},
            // Translation of the handed-over mRNA in exercise mode.
            {F::Noir, "open the translation", [&] {
                 constater(FormNoir->ARNmTransmis == "AUGCGUAAC", "mRNA handed over");
                 touche(Qt::Key_4, Qt::AltModifier);
             }},
            {F::Trad, "accept the mRNA", [&] {
                 // AUG CGU AAC codes for Met, Arg and Asn, the three answers that the quiz steps
                 // below give.
                 constater(FormTrad->EditSeq->text() == QLatin1String("AUGCGUAAC"), "mRNA offered");
                 confirmer();
             }},
            {F::Trad, "initiation", [] { touche(Qt::Key_I); }},
            {F::Question, "Met", [] { taper(QStringLiteral("met")); confirmer(); }},
            {F::Trad, "elongation", [] { touche(Qt::Key_E); }},
            {F::Question, "a wrong answer", [] { taper(QStringLiteral("LYS")); confirmer(); }},
            {F::Question, "Arg", [] { taper(QStringLiteral("ARG")); confirmer(); }},
            {F::Trad, "elongation", [] { touche(Qt::Key_E); }},
            {F::Question, "give up", [] { touche(Qt::Key_Escape); }},
            {F::Trad, "elongation again", [&] {
                 constater(FormTrad->LabelComment->caption() == QLatin1String("Erreur, essayez encore !"),
                           "give-up narrated");
                 touche(Qt::Key_E);
             }},
            {F::Question, "the chart from the quiz", [] { cliquer(FormQuestion->BitBtn1); }},
            {F::Code, "close the chart", [] { touche(Qt::Key_Escape); }},
            {F::Question, "Asn", [] { taper(QStringLiteral("ASN")); confirmer(); }},
            {F::Trad, "termination", [&] {
                 // Nine letters make three codons: after the third there is nothing left to
                 // elongate, and termination must be offered.
                 constater(FormTrad->etat().NumCodon == 3 && FormTrad->ButTerm->isEnabled(), "chain complete");
                 touche(Qt::Key_T);
             }},
            {F::Trad, "the chart", [] { cliquer(FormTrad->ButCode); }},
            {F::Code, "close it", [] { cliquer(FormCode->Button1); }},
            {F::Trad, "legend", [] { touche(Qt::Key_F1); }},
            {F::Trad, "close the legend", [] { cliquer(FormTrad->ButFermerLegende); }},
            {F::Trad, "a new sequence", [] { touche(Qt::Key_N, Qt::ControlModifier); }},
            {F::Remarque, "the answers are in no record: wipe them all the same", [] {
                 // The box goes once answered: the button is found first, then clicked.
                 QAbstractButton *effacer = nullptr;
                 // The cast relies on the step's expected window, F::Remarque, having been
                 // recognised on top just before.
                 for (QAbstractButton *b : static_cast<QMessageBox *>(dessus())->buttons())
                     if (b->text() == tk::fr("Effacer"))
                         effacer = b;
                 QVERIFY(effacer);
                 cliquer(effacer);
             }},
            {F::Trad, "a new mRNA without AUG", [] {
                 // AUG is there but as the second codon: the sequence does not begin with it,
                 // which is what brings up the remark expected next.
                 taper(QStringLiteral("GCCAUGUUU"));
                 confirmer();
             }},
            {F::Remarque, "the start-codon remark", [] { touche(Qt::Key_Return); }},
            {F::Trad, "quit", [] { cliquer(FormTrad->SpeedButton1); }},
            // The viewer, page by page, its animation turning.
            {F::Noir, "open the viewer", [] { touche(Qt::Key_1, Qt::AltModifier); }},
            {F::Struct, "to the helix", [] { cliquer(FormStruct->Shape2); }},
            {F::Struct, "back to the nucleotide", [&] {
                 constater(FormStruct->Tab->pageIndex() == 1, "helix page");
                 cliquer(FormStruct->Shape1);
             }},
            {F::Struct, "the pairing page", [&] {
                 constater(FormStruct->Tab->pageIndex() == 0, "nucleotide page");
                 QTabBar *tabs = FormStruct->Tab->tabBar();
                 cliquer(tabs, tabs->tabRect(2).center());
                 // The pictures are numbered modulo 12, so the next step adds 12 before it
                 // subtracts. From picture 10 to picture 1, (1 + 12 - 10) % 12 gives 3, enough to
                 // count as turning.
                 imageDepart = ustruct::numImage();
             }},
            {F::Struct, "the animation turns; close", [] { touche(Qt::Key_Escape); },
             [&] { return (ustruct::numImage() + 12 - imageDepart) % 12 >= 3; }},
            // The exercise: a wrong drop, the four right ones, the summary diagram, once more.
            {F::Noir, "open the exercise", [] { touche(Qt::Key_2, Qt::AltModifier); }},
            {F::Compl, "thymine on adenine's partner row", [] { glisserPiece(QPoint(240, 100)); }},
            {F::Message, "the explanation", [] { touche(Qt::Key_Return); }},
            {F::Compl, "thymine", [] { glisserPiece(FormCompl->IB1->pos()); }},
            {F::Compl, "adenine", [] { glisserPiece(FormCompl->IB2->pos()); }},
            {F::Compl, "cytosine", [] { glisserPiece(FormCompl->IB3->pos()); }},
            {F::Compl, "guanine", [] { glisserPiece(FormCompl->IB4->pos()); }},
            {F::Message, "the congratulation", [] { cliquer(FormMessage->BitBtn1); }},
            {F::Compl, "the summary diagram", [] { cliquer(FormCompl->ButSchema); }},
            {F::Struct, "close it", [] { touche(Qt::Key_Escape); }},
            {F::Compl, "start again", [&] {
                 constater(FormCompl->IB->isHidden(), "exercise finished");
                 cliquer(FormCompl->ButRetry);
             }},
            {F::Compl, "quit", [&] {
                 constater(ucompl::baseCourante() == 1 && FormCompl->IB1->isHidden(), "exercise restarted");
                 touche(Qt::Key_Escape);
             }},
            {F::Noir, "quit the program", [] { touche(Qt::Key_Q, Qt::AltModifier); }},
        };
        // The first step expects the main menu on top, and dessus() finds it only when it is
        // visible.
        FormNoir->show();
        // Taken before the steps are moved into Parcours, which leaves this vector without them.
        const int n = int(etapes.size());
        Parcours parcours(std::move(etapes));
        const QString erreur = parcours.courir();
        // The script's own error comes first, since it tells where the run stopped; the count and
        // the findings mean something only after a complete run.
        QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
        QCOMPARE(parcours.faites(), n);
        QVERIFY2(constats.isEmpty(), qPrintable(constats.join(QStringLiteral(", "))));
        QVERIFY(!FormNoir->isVisible());
    }
};

QTEST_MAIN(TestParcours)
#include "tst_parcours.moc"
