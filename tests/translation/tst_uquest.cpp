// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The amino-acid quiz: the dialog driven as a pupil would, and the answers it accepts.
#include "biology/genetic_code.h"
#include "shell/application.h"
#include "translation/Utrad.h"
#include "translation/Uquest.h"
#include "translation/ucode.h"

#include <QScreen>
#include <QWindow>
#include <QtTest>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The quiz's outcomes: the right answer given, or the question given up.
const std::optional<bool> Juste(true), Abandon(false);

// The two captions tell the showings apart: the dialog opens a question with Question and comes
// back with Erreur after a wrong answer. The tests compare them with the titre of each recorded
// Vue.
const QString Question = QString::fromUtf8("Veuillez répondre à cette question S.V.P.");
const QString Erreur = QString::fromUtf8("Erreur, ce n'est pas la bonne réponse !");

// What the pupil sees when the dialog comes up.
struct Vue {
    // Read before the pupil's gesture runs, so texte is what the box holds on coming up, expected
    // empty even after a wrong answer, and codon is the whole label, such as "Prochain codon :
    // AUG".
    QString titre, codon, texte;
    bool focusSurReponse = false;
    QString erreur; // the dialog's error line, empty when it is not shown
    QImage image;   // the dialog's face
};

// Plays the pupil: one gesture per showing of the quiz dialog, in order. A showing beyond the
// script gives up with Esc, so that a wrong verdict fails the test instead of hanging it.
// The latest pupil made is the one who answers.
class Eleve : public QObject {
public:
    // m_avant takes the old s_actif in the initializer list, before the body overwrites it. Pupils
    // thus form a stack on the one shared dialog, and must be destroyed in the reverse order of
    // their making.
    explicit Eleve(std::vector<std::function<void()>> gestes) : m_gestes(std::move(gestes)), m_avant(s_actif)
    {
        s_actif = this;
        FormQuestion->installEventFilter(this);
    }
    // Hands the dialog back to the pupil who was active before, or to nobody when m_avant is null.
    ~Eleve() override
    {
        FormQuestion->removeEventFilter(this);
        s_actif = m_avant;
    }
    std::vector<Vue> vues;
    // Counts the showings that found the script used up. A test expecting a right answer wants 0
    // here; one that lets a wrong answer be asked again without a second gesture wants 1.
    int imprevues = 0;

protected:
    // Reacts to the Show event but answers from a zero timer, so the gesture runs from the event
    // loop once the dialog has finished coming up. With this as context, the timer dies with the
    // pupil. An older pupil sees the event too and ignores it, since s_actif is no longer itself.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == FormQuestion && e->type() == QEvent::Show && s_actif == this)
            QTimer::singleShot(0, this, [this] { repondre(); });
        // False lets the event go on to the dialog, which still has to process its own showing.
        return false;
    }

private:
    void repondre()
    {
        // The dialog may have closed between the Show event and the timer; there is then nothing
        // to record or answer.
        if (!FormQuestion->isOpen())
            return;
        // The offscreen platform does not activate a window shown again: do what a desktop does.
        QApplication::setActiveWindow(FormQuestion);
        // The values follow the order of Vue's fields. The error caption is read only while its
        // label is visible, so a text left in a hidden label does not count as shown. The grab has
        // to come before the gesture, which changes the box and may close the dialog.
        vues.push_back({FormQuestion->windowTitle(), FormQuestion->LabelCodon->caption(), FormQuestion->Edit1->text(),
                        QApplication::focusWidget() == FormQuestion->Edit1,
                        FormQuestion->LabelErreur->isVisible() ? FormQuestion->LabelErreur->caption() : QString(),
                        FormQuestion->client()->grab().toImage()});
        if (m_suivant < m_gestes.size()) {
            // The index moves on before the gesture is called, so if the gesture runs the event
            // loop and the dialog is shown again meanwhile, that showing gets the next gesture and
            // not the same one twice.
            m_gestes[m_suivant++]();
        } else {
            ++imprevues;
            QTest::keyClick(FormQuestion, Qt::Key_Escape);
        }
    }
    std::vector<std::function<void()>> m_gestes;
    std::size_t m_suivant = 0;
    // Null for the first pupil. It must outlive this one, as the destructor makes it active again.
    Eleve *m_avant;
    static inline Eleve *s_actif = nullptr;
};

// Asks about codon k of `arnm` through the quiz, and waits for its outcome while the pupil's
// gestures run at each showing: true for the right answer, false for a give-up, nothing if the
// quiz never ended.
std::optional<bool> demander(std::string_view arnm, int k, std::vector<CompteRendu::Reponse> *journal = nullptr)
{
    // The outcome is shared with the callback, which may outlive this function: if the wait times
    // out and the quiz ends later, the callback still writes to memory that exists.
    auto issue = std::make_shared<std::optional<bool>>();
    // Codons count from 1: with "AUGUUU", k = 1 asks about AUG and k = 2 about UUU. The call comes
    // back before the outcome is known, which arrives through the callback.
    FormQuestion->demander(genolys::Codon(arnm, k), k, journal, FormQuestion, [issue](bool juste) { *issue = juste; });
    // The wait runs the event loop, and this is what lets the pupil's zero timers fire. After 10
    // seconds the result is empty, which equals neither Juste nor Abandon, so the caller's
    // comparison fails.
    if (!QTest::qWaitFor([issue] { return issue->has_value(); }, 10000))
        return std::nullopt;
    return *issue;
}

QWidget *focus()
{
    // Key events need a target widget: when nothing has the focus they go to the dialog itself.
    return QApplication::focusWidget() ? QApplication::focusWidget() : FormQuestion;
}

// Types a text where the focus is, then confirms with Enter.
std::function<void()> repondre(const QString &texte)
{
    // The text is copied because the gesture runs long after this function has returned. The focus
    // is looked up at the time of each key, since the dialog is not yet up when the script is
    // written.
    return [texte] {
        QTest::keyClicks(focus(), texte);
        QTest::keyClick(focus(), Qt::Key_Return);
    };
}

// The gesture "esc" presses Escape, "annuler" clicks the cancel button, and another word closes
// the window. The text is typed first and not confirmed, so the tests can show that even a right
// answer left in the box counts as a give-up.
std::function<void()> abandonner(const QString &texte, const QString &geste)
{
    return [texte, geste] {
        QTest::keyClicks(focus(), texte);
        if (geste == "esc")
            QTest::keyClick(focus(), Qt::Key_Escape);
        else if (geste == "annuler")
            QTest::mouseClick(FormQuestion->CancelBtn, Qt::LeftButton);
        else
            FormQuestion->close();
    };
}

// True as soon as one pixel of r passes the test, false for an empty rectangle. Both bounds are
// inclusive, as QRect::right() is left + width - 1, and r must lie inside the image for pixelColor
// to have a pixel to read.
bool teinte(const QImage &i, const QRect &r, std::function<bool(QColor)> test)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (test(i.pixelColor(x, y)))
                return true;
    return false;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share one set of windows: a test
// that shows or moves the dialog leaves its mark on those after it, which is why placement comes
// first.
class TestQuestion : public QObject {
    Q_OBJECT
    std::unique_ptr<Fenetres> fenetres;

private slots:
    // Made once for the whole class and not before each test, so the dialog's position carries
    // over from one test to the next.
    void initTestCase() { fenetres = std::make_unique<Fenetres>(QSize(1024, 768)); }
    void cleanupTestCase() { fenetres.reset(); }

    // First, while the dialog has never been shown.
    void placement()
    {
        QPoint premiere, seconde;
        // LYS is wrong for AUG, so a single question brings the dialog up twice: the first gesture
        // reads the starting place and moves the window, the second reads where it comes back.
        Eleve eleve({[&] {
                         premiere = FormQuestion->pos();
                         FormQuestion->move(40, 50); // the pupil drags it by its caption bar
                         repondre("LYS")();
                     },
                     [&] {
                         seconde = FormQuestion->pos();
                         repondre("MET")();
                     }});
        QCOMPARE(demander("AUG", 1), Juste);
        const QRect ecran = QGuiApplication::primaryScreen()->geometry();
        // The dialog is expected in the middle of the screen. The halves are integer divisions, so
        // an odd remainder is rounded towards zero.
        QCOMPARE(premiere, QPoint(ecran.x() + (ecran.width() - FormQuestion->width()) / 2,
                                  ecran.y() + (ecran.height() - FormQuestion->height()) / 2));
        // Being asked again must not centre the dialog a second time.
        QCOMPARE(seconde, QPoint(40, 50));
    }

    // The rows fix the rule of acceptance. An amino acid needs its full three letters in either
    // case, with two spellings for isoleucine (ILE, ISO) and tryptophan (TRP, TRY). On a stop
    // codon a text starting with N passes, as do STO and STP, while ST, S and an empty box do not.
    void reponses_data()
    {
        QTest::addColumn<QString>("arnm");
        QTest::addColumn<QString>("tape");
        QTest::addColumn<bool>("acceptee");
        QTest::newRow("UUU phe typed in lower case") << "UUU" << "phe" << true;
        QTest::newRow("UUC PHE") << "UUC" << "PHE" << true;
        QTest::newRow("UUC Ph") << "UUC" << "Ph" << false;
        QTest::newRow("AUA ILE") << "AUA" << "ILE" << true;
        QTest::newRow("AUA ISO") << "AUA" << "ISO" << true;
        QTest::newRow("AUU iso") << "AUU" << "iso" << true;
        QTest::newRow("UGG TRP") << "UGG" << "TRP" << true;
        QTest::newRow("UGG TRY") << "UGG" << "TRY" << true;
        QTest::newRow("UAU TRY is tryptophan, not tyrosine") << "UAU" << "TRY" << false;
        QTest::newRow("UAU TYR") << "UAU" << "TYR" << true;
        QTest::newRow("AUG MET") << "AUG" << "MET" << true;
        QTest::newRow("AUG met") << "AUG" << "met" << true;
        QTest::newRow("AUG Me") << "AUG" << "Me" << false;
        QTest::newRow("AUG empty") << "AUG" << "" << false;
        QTest::newRow("AUG MEX") << "AUG" << "MEX" << false;
        QTest::newRow("AUG ISO") << "AUG" << "ISO" << false;
        QTest::newRow("CUG LE") << "CUG" << "LE" << false;
        QTest::newRow("CUG LEU") << "CUG" << "LEU" << true;
        QTest::newRow("UAA NS") << "UAA" << "NS" << true;
        QTest::newRow("UAA ns") << "UAA" << "ns" << true;
        QTest::newRow("UAG N") << "UAG" << "N" << true;
        QTest::newRow("UGA NON") << "UGA" << "NON" << true;
        QTest::newRow("UGA N..") << "UGA" << "N.." << true;
        QTest::newRow("UAA STO") << "UAA" << "STO" << true;
        QTest::newRow("UAG STP") << "UAG" << "STP" << true;
        QTest::newRow("UGA STOP leaves STO") << "UGA" << "STOP" << true;
        QTest::newRow("UAA ST") << "UAA" << "ST" << false;
        QTest::newRow("UAA empty") << "UAA" << "" << false;
        QTest::newRow("UAA S") << "UAA" << "S" << false;
        QTest::newRow("AAU ASN") << "AAU" << "ASN" << true;
        // The N that is enough on a stop codon must not leak to the others: asparagine is ASN, so
        // N, NS and NON are wrong here.
        QTest::newRow("AAU NS: no amino acid starts with N") << "AAU" << "NS" << false;
        QTest::newRow("AAU N") << "AAU" << "N" << false;
        QTest::newRow("AAU NON") << "AAU" << "NON" << false;
        QTest::newRow("AAU STO") << "AAU" << "STO" << false;
        QTest::newRow("GGC gly") << "GGC" << "gly" << true;
    }
    void reponses()
    {
        QFETCH(QString, arnm);
        QFETCH(QString, tape);
        QFETCH(bool, acceptee);
        QString tapeVu;
        // The box is read between the typing and Enter, because a wrong answer empties it for the
        // next showing.
        std::vector<std::function<void()>> gestes{[&] {
            QTest::keyClicks(focus(), tape);
            tapeVu = FormQuestion->Edit1->text();
            QTest::keyClick(focus(), Qt::Key_Return);
        }};
        Eleve eleve(gestes);
        const std::optional<bool> resultat = demander(arnm.toStdString(), 1);
        // The box keeps three letters in capitals: "phe" gives PHE, and "STOP" gives STO, which is
        // then the text judged.
        QCOMPARE(tapeVu, tape.left(3).toUpper());
        // A wrong answer is asked again; the script then gives up.
        QCOMPARE(resultat, std::optional<bool>(acceptee));
        // The script holds one gesture. A right answer ends the quiz after one showing; a wrong
        // one causes a second, which finds the script empty, counts as unexpected and gives up,
        // hence false as the outcome.
        QCOMPARE(eleve.vues.size(), std::size_t(acceptee ? 1 : 2));
        QCOMPARE(eleve.imprevues, acceptee ? 0 : 1);
        QCOMPARE(eleve.vues[0].titre, Question);
        if (!acceptee) {
            // Asked again: error caption, same codon, empty box, focus in it.
            QCOMPARE(eleve.vues[1].titre, Erreur);
            QCOMPARE(eleve.vues[1].codon, "Prochain codon : " + arnm);
            QCOMPARE(eleve.vues[1].texte, QString());
            QVERIFY(eleve.vues[1].focusSurReponse);
        }
    }

    void essaisJusquALaBonne()
    {
        {
            // Three kinds of wrong answer in a row, a wrong name, an empty box and a name cut
            // short, then the right one: four showings for one call to demander, whose callback
            // must wait for the last.
            Eleve eleve({repondre("LYS"), repondre(""), repondre("ME"), repondre("MET")});
            QCOMPARE(demander("AUGUUU", 1), Juste);
            QCOMPARE(eleve.vues.size(), std::size_t(4));
            QCOMPARE(eleve.imprevues, 0);
            for (std::size_t i = 0; i < eleve.vues.size(); ++i) {
                QCOMPARE(eleve.vues[i].titre, i == 0 ? Question : Erreur);
                QCOMPARE(eleve.vues[i].codon, QStringLiteral("Prochain codon : AUG"));
                QCOMPARE(eleve.vues[i].texte, QString());
                QVERIFY(eleve.vues[i].focusSurReponse);
            }
        }
        // The next question starts with the polite caption again.
        Eleve suite({repondre("PHE")});
        // Codon 2 is letters 4 to 6 of the mRNA, UUU, hence PHE.
        QCOMPARE(demander("AUGUUU", 2), Juste);
        QCOMPARE(suite.vues.size(), std::size_t(1));
        QCOMPARE(suite.vues[0].titre, Question);
        QCOMPARE(suite.vues[0].codon, QStringLiteral("Prochain codon : UUU"));
    }

    void codonCoupe_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("codon");
        QTest::addColumn<QString>("reponse");
        QTest::newRow("initiation") << 1 << "AUG" << "MET";
        QTest::newRow("second codon") << 2 << "UUU" << "PHE";
        QTest::newRow("third codon") << 3 << "GGC" << "GLY";
        QTest::newRow("stop codon") << 4 << "UAA" << "NS";
    }
    void codonCoupe()
    {
        QFETCH(int, k);
        QFETCH(QString, codon);
        QFETCH(QString, reponse);
        Eleve eleve({repondre(reponse)});
        // Codon k is letters 3k - 2 to 3k of these 13: k = 3 gives letters 7 to 9, GGC. The final
        // C belongs to no whole codon and must not disturb the cutting.
        QCOMPARE(demander("AUGUUUGGCUAAC", k), Juste);
        QCOMPARE(eleve.vues.size(), std::size_t(1));
        QCOMPARE(eleve.vues[0].codon, "Prochain codon : " + codon);
        // "Prochain codon : " has 17 characters and the codon 3: a longer label would mean that
        // more of the mRNA was shown than the codon asked about.
        QCOMPARE(eleve.vues[0].codon.size(), 20);
        QCOMPARE(FormQuestion->LabelCodon->geometry().topLeft(), QPoint(16, 16));
    }

    void abandon_data()
    {
        QTest::addColumn<QString>("geste");
        QTest::addColumn<QString>("tape");
        // Three gestures by three texts make nine rows, with the same outcome expected from them
        // all.
        for (const char *geste : {"esc", "annuler", "close"}) {
            QTest::addRow("%s, right answer typed", geste) << geste << "MET";
            QTest::addRow("%s, wrong answer typed", geste) << geste << "LYS";
            QTest::addRow("%s, nothing typed", geste) << geste << "";
        }
    }
    void abandon()
    {
        QFETCH(QString, geste);
        QFETCH(QString, tape);
        Eleve eleve({abandonner(tape, geste)});
        QCOMPARE(demander("AUG", 1), Abandon);
        QCOMPARE(eleve.vues.size(), std::size_t(1));
        QCOMPARE(eleve.imprevues, 0);
        // Checked without waiting: the dialog must already be hidden when the outcome has reached
        // the caller.
        QVERIFY(!FormQuestion->isVisible());
    }

    void abandonApresUneErreur()
    {
        // The give-up comes at the second showing with the right answer typed but not confirmed:
        // neither the earlier error nor the text in the box may change the outcome.
        Eleve eleve({repondre("LYS"), abandonner("MET", "annuler")});
        QCOMPARE(demander("AUG", 1), Abandon);
        QCOMPARE(eleve.vues.size(), std::size_t(2));
        QCOMPARE(eleve.vues[1].titre, Erreur);
    }

    void saisie_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("vu");
        QTest::newRow("lower case") << "lys" << "LYS";
        QTest::newRow("four letters") << "stop" << "STO";
        QTest::newRow("mixed") << "gLu" << "GLU";
    }
    void saisie()
    {
        QFETCH(QString, tape);
        QFETCH(QString, vu);
        QString texte;
        // Leaves with Escape after reading the box, so the test is about the typing alone and the
        // outcome is a give-up even for a well-formed text.
        Eleve eleve({[&] {
            QTest::keyClicks(focus(), tape);
            texte = FormQuestion->Edit1->text();
            QTest::keyClick(focus(), Qt::Key_Escape);
        }});
        QCOMPARE(demander("AUG", 1), Abandon);
        QCOMPARE(texte, vu);
        QCOMPARE(FormQuestion->Edit1->maxLength(), 3);
    }

    void codeGenetique()
    {
        bool codeVu = false, devant = false;
        QString texteApres;
        bool focusApres = false, toujoursLa = false;
        // What the gesture sees is kept in variables that start at failing values and is checked
        // after the quiz. A failed QTRY_VERIFY in here returns from the lambda only: the question
        // then stays unanswered and demander times out.
        Eleve eleve({[&] {
            // The answer is typed in two parts, "ph" before the chart and "e" after it: PHE is
            // right for UUU only if the box kept its text and cursor meanwhile.
            QTest::keyClicks(focus(), "ph");
            QTest::mouseClick(FormQuestion->BitBtn1, Qt::LeftButton);
            // The chart is up, over the quiz.
            QTRY_VERIFY(FormCode->isVisible() && QApplication::activeModalWidget() == FormCode);
            codeVu = true;
            QApplication::setActiveWindow(FormCode);
            // In front of the stay-on-top quiz: on top itself, or held above the quiz.
            const bool auDessus = FormCode->windowFlags() & Qt::WindowStaysOnTopHint;
            // windowHandle() can be null, so it is tested before its transient parent is read.
            const bool tenu = FormCode->windowHandle()
                              && FormCode->windowHandle()->transientParent() == FormQuestion->windowHandle();
            devant = auDessus || tenu;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : FormCode, Qt::Key_Escape);
            QTRY_VERIFY(!FormCode->isVisible());
            QApplication::setActiveWindow(FormQuestion);
            texteApres = FormQuestion->Edit1->text();
            focusApres = QApplication::focusWidget() == FormQuestion->Edit1;
            toujoursLa = FormQuestion->isOpen() && FormQuestion->isVisible();
            QTest::keyClicks(focus(), "e");
            QTest::keyClick(focus(), Qt::Key_Return);
        }});
        QCOMPARE(demander("UUU", 1), Juste);
        QVERIFY(codeVu);
        QVERIFY(devant);
        QVERIFY(!FormCode->isVisible());
        QCOMPARE(texteApres, QStringLiteral("PH"));
        QVERIFY(focusApres);
        QVERIFY(toujoursLa);
        // Still one showing: opening and closing the chart must not hide the quiz and show it
        // again, which would have used up another gesture.
        QCOMPARE(eleve.vues.size(), std::size_t(1));
        // Opened again from the dialog, the chart keeps the place the pupil left it at.
        QPoint avant, apres;
        // Made while the first pupil still exists, this one becomes the active one, so the first
        // does not answer the second question.
        Eleve encore({[&] {
            QTest::mouseClick(FormQuestion->BitBtn1, Qt::LeftButton);
            QTRY_VERIFY(FormCode->isVisible());
            avant = FormCode->pos();
            FormCode->move(20, 30);
            FormCode->close();
            QTRY_VERIFY(!FormCode->isVisible());
            QTest::mouseClick(FormQuestion->BitBtn1, Qt::LeftButton);
            QTRY_VERIFY(FormCode->isVisible());
            apres = FormCode->pos();
            FormCode->close();
            QTRY_VERIFY(!FormCode->isVisible());
            QApplication::setActiveWindow(FormQuestion);
            repondre("PHE")();
        }});
        QCOMPARE(demander("UUU", 1), Juste);
        QCOMPARE(apres, QPoint(20, 30));
        QVERIFY(!(FormCode->windowFlags() & Qt::WindowStaysOnTopHint)); // an ordinary window
    }

    void dialogue()
    {
        TFormQuestion *q = FormQuestion;
        QCOMPARE(q->clientSize(), QSize(553, 142));
        QVERIFY(q->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(q->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(q->color(), QColor(0, 128, 128));
        struct Place {
            QWidget *w;
            QRect r;
        };
        // Each rectangle is x, y, width, height in the coordinates of the control's parent, as
        // geometry() gives it.
        for (const Place &p : {Place{q->Bevel1, {8, 8, 537, 89}}, Place{q->Label2, {16, 32, 297, 16}},
                               Place{q->Label3, {16, 64, 88, 16}}, Place{q->Edit1, {112, 56, 121, 30}},
                               Place{q->Label4, {240, 56, 260, 16}}, Place{q->Label5, {240, 72, 245, 16}},
                               Place{q->OKBtn, {32, 108, 77, 27}}, Place{q->CancelBtn, {436, 108, 77, 27}},
                               Place{q->BitBtn1, {207, 107, 139, 27}}})
            QCOMPARE(p.w->geometry(), p.r);
        QCOMPARE(q->Label2->caption(), QString::fromUtf8("Quel sera le prochain acide aminé incorporé ?"));
        QCOMPARE(q->Label3->caption(), QString::fromUtf8("Acide aminé :"));
        QCOMPARE(q->Label4->caption(), QString::fromUtf8("(nom abrégé en 3 lettres, exemple : LYS)"));
        QCOMPARE(q->Label5->caption(), QString::fromUtf8("(utiliser NS s'il s'agit d'un codon STOP)"));
        QCOMPARE(q->OKBtn->text(), QStringLiteral("OK"));
        QCOMPARE(q->CancelBtn->text(), QStringLiteral("Annuler"));
        QCOMPARE(q->BitBtn1->text(), QString::fromUtf8("Code génétique"));
        QCOMPARE(q->Label2->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        QCOMPARE(q->Label3->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        for (QWidget *w : {static_cast<QWidget *>(q->LabelCodon), static_cast<QWidget *>(q->Label2),
                           static_cast<QWidget *>(q->Label4), static_cast<QWidget *>(q->OKBtn)}) {
            QCOMPARE(w->font().pixelSize(), 13);
            QVERIFY(w->font().bold());
        }
        QCOMPARE(q->Edit1->font().pixelSize(), 19);
        QVERIFY(q->Edit1->font().bold());
        // Tab order: OK, Annuler, the answer box, the chart button.
        QCOMPARE(q->OKBtn->nextInFocusChain(), static_cast<QWidget *>(q->CancelBtn));
        QCOMPARE(q->CancelBtn->nextInFocusChain(), static_cast<QWidget *>(q->Edit1));
        QCOMPARE(q->Edit1->nextInFocusChain(), static_cast<QWidget *>(q->BitBtn1));
    }

    void ligneErreur()
    {
        // The error is shown in the dialog itself, with what was typed, from the second showing on,
        // and is gone at the next question.
        {
            // The script makes a wrong name, an empty answer and a short name in turn, because the
            // line quotes what was typed but has a message of its own when nothing was.
            Eleve eleve({repondre("LYS"), repondre(""), repondre("ME"), repondre("MET")});
            QCOMPARE(demander("AUGUUU", 1), Juste);
            QCOMPARE(eleve.vues.size(), std::size_t(4));
            QCOMPARE(eleve.vues[0].erreur, QString());
            QCOMPARE(eleve.vues[1].erreur, QString::fromUtf8("« LYS » : mauvaise réponse.\nEssayez encore !"));
            QCOMPARE(eleve.vues[2].erreur, QString::fromUtf8("Aucune réponse n'a été donnée.\nEssayez encore !"));
            QCOMPARE(eleve.vues[3].erreur, QString::fromUtf8("« ME » : mauvaise réponse.\nEssayez encore !"));
            // The caption keeps its own text.
            QCOMPARE(eleve.vues[1].titre, Erreur);
            const QRect ligne = FormQuestion->LabelErreur->geometry();
            // The thresholds accept the ground's red and reject the teal face, whose red is 0, and
            // white ink, whose green and blue are high.
            auto rouge = [](QColor c) { return c.red() > 150 && c.green() < 40 && c.blue() < 40; };
            // The same place on the first showing must hold no red at all, which proves that the
            // red found later comes from the error line.
            QVERIFY(!teinte(eleve.vues[0].image, ligne, rouge));
            for (std::size_t i = 1; i < 4; ++i) {
                const QImage &face = eleve.vues[i].image;
                QVERIFY(teinte(face, ligne, rouge));
                // Every letter of the line is inside it: no pixel of ink touches its edges.
                const QImage l = face.copy(ligne);
                // The outermost rows and columns must be pure ground. A letter cut off by the
                // label's border would leave a pixel of another colour there.
                for (int x = 0; x < l.width(); ++x)
                    QVERIFY(rouge(l.pixelColor(x, 0)) && rouge(l.pixelColor(x, l.height() - 1)));
                for (int y = 0; y < l.height(); ++y)
                    QVERIFY(rouge(l.pixelColor(0, y)) && rouge(l.pixelColor(l.width() - 1, y)));
            }
        }
        Eleve suite({repondre("PHE")});
        QCOMPARE(demander("AUGUUU", 2), Juste);
        QCOMPARE(suite.vues.size(), std::size_t(1));
        QCOMPARE(suite.vues[0].erreur, QString());
        QVERIFY(!FormQuestion->LabelErreur->isVisible());
    }

    void ligneErreurPlace()
    {
        // The line stands where the dialog draws nothing else: inside the frame's lowered edge, clear
        // of every other control and of the texts of the labels beside it.
        TFormQuestion *q = FormQuestion;
        // The line is put up directly, without asking a question, so no pupil and no callback are
        // involved; the end of the test has to undo this by hand.
        q->MontrerErreur(QStringLiteral("LYS"));
        q->LabelCodon->setCaption(QStringLiteral("Prochain codon : UGG"));
        q->show();
        const QRect ligne = q->LabelErreur->geometry();
        // The frame is 8, 8, 537 x 89; taking 2 pixels off each side leaves 10, 10, 533 x 85,
        // inside the two lines of its groove.
        QVERIFY(q->Bevel1->geometry().adjusted(2, 2, -2, -2).contains(ligne));
        // Direct children only: widgets nested inside a control have positions relative to that
        // control, which could not be compared with the line's.
        for (QWidget *w : q->client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w == q->LabelErreur || w == q->Bevel1)
                continue;
            QRect occupe = w->geometry();
            if (auto *l = qobject_cast<QLabel *>(w)) // a label's text may be narrower than its box
                occupe = QRect(w->pos(), QFontMetrics(l->font()).boundingRect(l->text()).size());
            QVERIFY2(!occupe.intersects(ligne), qPrintable(w->objectName() + QLatin1Char(' ') + w->metaObject()->className()));
        }
        // Both lines of text fit.
        const QFontMetrics fm(q->LabelErreur->font());
        // WWW stands for the widest three letters a pupil is likely to type. The 4 pixels taken
        // from the width leave 2 on each side.
        for (const QString &t : {QString::fromUtf8("« WWW » : mauvaise réponse."), QString::fromUtf8("Aucune réponse n'a été donnée."),
                                 QString::fromUtf8("Essayez encore !")})
            QVERIFY2(fm.horizontalAdvance(t) <= ligne.width() - 4, qPrintable(t));
        QVERIFY(2 * fm.lineSpacing() <= ligne.height());

        // Readable: contrast of the text against its ground of at least 4.5 to 1, measured on the
        // pixels shown (the lightest and the most common colour of the line).
        const QImage l = q->LabelErreur->grab().toImage();
        std::map<QRgb, int> nombre;
        QColor clair(Qt::black);
        auto luminance = [](QColor c) {
            // The sRGB curve is undone before weighting the channels, as the WCAG definition of
            // relative luminance asks. Black gives 0 and white 1, so white on black has a contrast
            // of 1.05 / 0.05 = 21.
            auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
        };
        for (int y = 0; y < l.height(); ++y)
            for (int x = 0; x < l.width(); ++x) {
                const QColor c = l.pixelColor(x, y);
                ++nombre[c.rgb()];
                if (luminance(c) > luminance(clair))
                    clair = c;
            }
        // The ground covers more pixels than any single shade of the letters, whose smoothed edges
        // spread over many colours, so the most frequent colour is taken as the ground.
        const QColor fond = QColor::fromRgb(std::max_element(nombre.begin(), nombre.end(), [](auto &a, auto &b) {
                                                return a.second < b.second;
                                            })->first);
        const double contraste = (luminance(clair) + 0.05) / (luminance(fond) + 0.05);
        QVERIFY2(contraste >= 4.5, qPrintable(QString::number(contraste)));
        // A red ground, and the line stands out from the teal face.
        QVERIFY(fond.red() > 150 && fond.green() < 40 && fond.blue() < 40);
        // Hues are degrees on a circle: teal is at 180 and pure red at 0, so they are 180 apart,
        // the most possible.
        QVERIFY(qAbs(fond.hue() - QColor(0, 128, 128).hue()) > 120);
        // The dialog is shared with the tests that follow: the line is erased and the window
        // hidden, so that they do not start from a dialog already open with an error.
        q->EffacerErreur();
        q->hide();
    }

    void rainure()
    {
        // The frame round the question is an etched groove: a shadow line, then a light line one pixel
        // inside it, on all four sides (a lowered box would be light on the right and at the bottom only).
        FormQuestion->show();
        const QImage face = FormQuestion->client()->grab().toImage();
        FormQuestion->hide();
        const QColor gris(128, 128, 128), blanc(255, 255, 255);
        // With QRect's inclusive edges, right() is 8 + 537 - 1 = 544 and bottom() is 8 + 89 - 1 =
        // 96.
        const QRect b = FormQuestion->Bevel1->geometry(); // 8, 8, 537 x 89
        struct Sonde {
            QPoint p;
            QColor c;
        };
        // On the left the grey is at x = 8 and the white at 9; on the right the grey is at 543 and
        // the white at 544, so the shadow comes first on both sides. The last probe, at x = 10,
        // finds the dialog's teal again: the groove is two pixels wide and not filled.
        for (const Sonde &s : {Sonde{{b.left(), 50}, gris}, Sonde{{b.left() + 1, 50}, blanc},
                               Sonde{{100, b.top()}, gris}, Sonde{{100, b.top() + 1}, blanc},
                               Sonde{{b.right() - 1, 50}, gris}, Sonde{{b.right(), 50}, blanc},
                               Sonde{{100, b.bottom() - 1}, gris}, Sonde{{100, b.bottom()}, blanc},
                               Sonde{{b.left(), b.top()}, gris}, Sonde{{b.right(), b.bottom()}, blanc},
                               Sonde{{b.left() + 2, 50}, QColor(0, 128, 128)}})
            QVERIFY2(face.pixelColor(s.p) == s.c,
                     qPrintable(QString("(%1, %2): %3").arg(s.p.x()).arg(s.p.y()).arg(face.pixelColor(s.p).name())));
    }

    void glyphes()
    {
        // Tick, cross and question mark, 2 pixels from the left edge of each button.
        auto vert = [](QColor c) { return c.green() > 100 && c.red() < 80 && c.blue() < 80; };
        auto rouge = [](QColor c) { return c.red() > 100 && c.green() < 60 && c.blue() < 60; };
        auto sarcelle = [](QColor c) { return c.green() > 100 && c.blue() > 100 && c.red() < 60; };
        // Covers x 2 to 19 and y 4 to 22 of the button, where the glyph is looked for by its
        // colour, not its shape.
        const QRect zone(2, 4, 18, 19);
        QVERIFY(teinte(FormQuestion->OKBtn->grab().toImage(), zone, vert));
        QVERIFY(teinte(FormQuestion->CancelBtn->grab().toImage(), zone, rouge));
        QVERIFY(teinte(FormQuestion->BitBtn1->grab().toImage(), zone, sarcelle));
        // The counter-check: further right, under the text, there is no green, so the green found
        // on the left belongs to the tick and not to the button's face.
        QVERIFY(!teinte(FormQuestion->OKBtn->grab().toImage(), QRect(50, 4, 20, 19), vert));
    }

    // Through the translation window: a give-up leaves the step to be repeated, the next right
    // answer moves on; each answer goes to the lesson's record.
    void abandonDansLaTraduction()
    {
        FormTrad->EditSeq->setText("AUGUUUGGCUAA");
        FormTrad->Saisietermine1Click();
        // Exercice1Click switches the mode over, so it is called only when the exercise mode is
        // off; calling it regardless could turn the quiz off.
        if (!FormTrad->exerciceChecked())
            FormTrad->Exercice1Click();
        QVERIFY(FormTrad->exerciceChecked());
        QCOMPARE(FormTrad->etat().etape, utrad::Etape::Initiation);
        {
            Eleve eleve({abandonner("MET", "esc")});
            FormTrad->Init1Click();
            // The click returns with the question still open: the pupil answers from a timer,
            // which fires once the next line runs the event loop. The waiting state can therefore
            // be seen here for certain.
            QCOMPARE(FormTrad->etat().etape, utrad::Etape::QuestionInitiation);
            QTRY_COMPARE(FormTrad->etat().etape, utrad::Etape::Initiation);
            QCOMPARE(eleve.vues.size(), std::size_t(1));
        }
        QCOMPARE(FormTrad->LabelComment->caption(), QStringLiteral("Erreur, essayez encore !"));
        QVERIFY(FormTrad->Init1->isEnabled());
        QVERIFY(!FormTrad->Elongation1->isEnabled());
        // The first pupil is gone with its block, so this one meets the repeated question with a
        // fresh script: a wrong answer, asked again, then the right one.
        Eleve suite({repondre("LYS"), repondre("MET")});
        FormTrad->Init1Click();
        QTRY_COMPARE(FormTrad->etat().etape, utrad::Etape::Elongation);
        QCOMPARE(suite.vues.size(), std::size_t(2));
        QVERIFY(FormTrad->Elongation1->isEnabled());
        // Given up, wrong, right: in the order given, the give-up kept with what was typed.
        const std::vector<CompteRendu::Reponse> &reponses = FormTrad->journal().reponses;
        // One entry for the give-up of the first click and two for the answers of the second: the
        // record runs on across repeated attempts at the same step.
        QCOMPARE(reponses.size(), std::size_t(3));
        QCOMPARE(reponses[0].donnee, QStringLiteral("MET"));
        QVERIFY(reponses[0].abandon && !reponses[0].juste);
        QCOMPARE(reponses[1].donnee, QStringLiteral("LYS"));
        QVERIFY(!reponses[1].abandon && !reponses[1].juste);
        QVERIFY(!reponses[2].abandon && reponses[2].juste);
        for (const CompteRendu::Reponse &r : reponses) {
            // The number is that of the codon and not of the attempt: it stays 1 for the three
            // entries, since initiation never left the first codon.
            QCOMPARE(r.numero, 1);
            QCOMPARE(r.codon, QStringLiteral("AUG"));
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestQuestion)
#include "tst_uquest.moc"
