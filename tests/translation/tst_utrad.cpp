// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The translation window driven as a pupil drives it: entry checks, the five workflow states, the
// panels, the modes and the lock, and the scene's pixels in the worked example.
#include "common/menus.h"
#include "common/message_box.h"
#include "biology/exemples.h"
#include "biology/genetic_code.h"
#include "shell/Noir.h"
#include "shell/application.h"
#include "structure/ustruct.h"
#include "toolkit/colors.h"
#include "toolkit/text.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"

#include <QClipboard>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <map>
#include <memory>

namespace {

// The information box up over the window (the remark on the start codon); null when none is.
QMessageBox *informationBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box && box->windowTitle() == QLatin1String("Information") ? box : nullptr;
}

// The pupil reads the information box and closes it with OK: its text, empty when none was up.
QString readInformation()
{
    QMessageBox *box = informationBox();
    if (!box)
        return {};
    const QString text = box->text();
    testing::clickButton(box, QStringLiteral("OK"));
    return text;
}

const QString RemarkAUG = QString::fromUtf8("Remarque : dans les conditions naturelles,\nle premier codon est toujours AUG.");

// The quiz up over the window is answered with `text` and OK.
void answerQuiz(const QString &text)
{
    QTRY_VERIFY(FormQuestion->isVisible());
    FormQuestion->Edit1->setText(text);
    FormQuestion->OKBtn->click();
}

bool same(const QColor &a, const QColor &b)
{
    return a.rgb() == b.rgb();
}

QColor px(int x, int y)
{
    return FormTrad->canvas().pixel(x, y);
}

QImage band()
{
    return FormTrad->surface()->image().copy(0, 74, 644, 322 - 74);
}

bool bandBlack()
{
    const QImage b = band();
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if ((b.pixel(x, y) & 0xFFFFFF) != 0)
                return false;
    return true;
}

// The workflow state, read from the paired buttons and menu items (which must agree).
QString state()
{
    auto on = [](tk::SpeedButton *b, QAction *m) { return b->isEnabled() == m->isEnabled() ? int(b->isEnabled()) : 9; };
    const int s = on(FormTrad->ButSaisieTerminee, FormTrad->Saisietermine1);
    const int i = on(FormTrad->ButInit, FormTrad->Init1);
    const int e = on(FormTrad->Butelong, FormTrad->Elongation1);
    const int t = on(FormTrad->ButTerm, FormTrad->Terminaison1);
    const int r = on(FormTrad->ButRelancer, FormTrad->Relancer1);
    const bool edit = FormTrad->EditSeq->isEnabled();
    const QString code = QString("%1%2%3%4%5%6").arg(edit).arg(s).arg(i).arg(e).arg(t).arg(r);
    if (code == "110000")
        return "Entry";
    if (code == "001000")
        return "Accepted";
    if (code == "000100")
        return "Elongating";
    if (code == "000010")
        return "Complete";
    if (code == "000001")
        return "Terminated";
    return "Inconsistent " + code;
}

void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(FormTrad, Qt::Key(k), m);
}

// Types (or pastes) a text into the entry box and confirms it with Enter.
void confirm(const QString &text)
{
    FormTrad->EditSeq->clear();
    FormTrad->EditSeq->insert(text);
    key(Qt::Key_Return);
}

// The question "Nouvelle séquence" asks before wiping work no saved record holds; null when none is up.
QMessageBox *question()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box && box->windowTitle() == tk::fr("Nouvelle séquence") ? box : nullptr;
}

// Ctrl+N, answering "Effacer" when the window asks first.
void newSequence()
{
    key(Qt::Key_N, Qt::ControlModifier);
    if (QMessageBox *box = question())
        QVERIFY(testing::clickButton(box, tk::fr("Effacer")));
}

// The keyboard as the pupil's keys reach it: the focused control of the window, or the window.
QWidget *keyboard()
{
    QWidget *f = QApplication::focusWidget();
    return f && f->window() == FormTrad ? f : FormTrad;
}

void automatic()
{
    if (FormTrad->exerciceChecked())
        QTest::mouseClick(FormTrad->ButXX, Qt::LeftButton);
    QVERIFY(!FormTrad->exerciceChecked());
}

// The mRNA strip: each letter's green capital from the nucleotide picture, at x = 80 + 16(i - 1).
void checkStrip(const QString &arnm)
{
    const QImage pic = FormTrad->ImageAUCG->picture();
    for (int i = 1; i <= arnm.size(); ++i) {
        const int g = QString("AUCG").indexOf(arnm.at(i - 1));
        const int xi = 80 + 16 * (i - 1);
        int greens = 0;
        for (int sy = 24; sy < 30; ++sy)
            for (int sx = 0; sx < 15; ++sx)
                if (pic.pixel(16 * g + sx, sy) == qRgb(0, 255, 0)) {
                    QVERIFY2(same(px(xi + sx, 242 + sy), tk::clLime), qPrintable(QString("letter %1").arg(i)));
                    ++greens;
                }
        QVERIFY(greens > 10);
    }
    QVERIFY(!same(px(80 + 16 * int(arnm.size()) + 3, 242 + 26), tk::clLime)); // nothing after the last letter
}

// A bead: navy inside (below its label), red rim on the ellipse (l, t, l + 30, t + 30).
void checkBead(int l, int t)
{
    const QString where = QString("bead (%1, %2)").arg(l).arg(t);
    QVERIFY2(same(px(l, t + 15), tk::clRed), qPrintable(where + " left rim"));
    QVERIFY2(same(px(l + 29, t + 15), tk::clRed), qPrintable(where + " right rim"));
    QVERIFY2(same(px(l + 15, t), tk::clRed), qPrintable(where + " top rim"));
    QVERIFY2(same(px(l + 15, t + 29), tk::clRed), qPrintable(where + " bottom rim"));
    QVERIFY2(same(px(l + 15, t + 25), tk::clNavy), qPrintable(where + " inside"));
}

// White letters on a navy cell at the label's position.
void checkLabel(int x, int y)
{
    int white = 0, navy = 0;
    for (int dy = 0; dy < 12; ++dy)
        for (int dx = 0; dx < 18; ++dx) {
            const QColor c = px(x + dx, y + dy);
            white += same(c, tk::clWhite);
            navy += same(c, tk::clNavy);
        }
    QVERIFY2(white > 8 && navy > 60, qPrintable(QString("label at (%1, %2)").arg(x).arg(y)));
}

// The picture copied onto `dest`, stretched from its (width - 1) x (height - 1) source: probes a
// few lit points of the picture.
void checkPicture(const QImage &pic, const QRect &dest, const std::vector<QPoint> &points)
{
    for (const QPoint &d : points) {
        const int sx = int((d.x() + 0.5) * (pic.width() - 1) / dest.width());
        const int sy = int((d.y() + 0.5) * (pic.height() - 1) / dest.height());
        const QColor want = pic.pixelColor(sx, sy);
        QVERIFY(qGray(want.rgb()) > 20);
        QVERIFY2(std::abs(qGray(px(dest.x() + d.x(), dest.y() + d.y()).rgb()) - qGray(want.rgb())) <= 1,
                 qPrintable(QString("picture point %1,%2").arg(d.x()).arg(d.y())));
    }
}

} // namespace

class TstUtrad : public QObject {
    Q_OBJECT
    std::unique_ptr<Fenetres> fenetres;

private slots:
    void init()
    {
        fenetres = std::make_unique<Fenetres>(QSize(1024, 768));
        FormTrad->show();
        QApplication::setActiveWindow(FormTrad);
        FormTrad->EditSeq->setFocus();
    }
    void cleanup()
    {
        fenetres.reset();
    }

    void startsInEntryState()
    {
        QCOMPARE(state(), QString("Entry"));
        QVERIFY(FormTrad->etat().ARNmTrad.vide());
        QCOMPARE(FormTrad->etat().NumCodon, 0);
        QVERIFY(FormTrad->exerciceChecked());
        QCOMPARE(FormTrad->EditSeq->maxLength(), 33);
        QVERIFY(FormTrad->Ecran1->actions().isEmpty()); // the screen menu drops down empty: F5 alone
        QVERIFY(FormTrad->PanelSaisie->isVisible());
        QVERIFY(!FormTrad->PanelLegende->isVisible() && !FormTrad->PanelAbout->isVisible());
    }

    void entry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");   // the entry box afterwards
        QTest::addColumn<QString>("message"); // PanelInfo, empty when accepted
        QTest::addColumn<bool>("remark");
        const QString shortMsg = tk::fr("Au moins 9 nucléotides !");
        const QString letters = tk::fr("Seuls les nucléotides A, U, C et G sont acceptés");
        const QString nonsense = tk::fr("Le premier codon ne doit pas être un non-sens !");
        QTest::newRow("stop at codon 4") << "AUGUUUGGCUAA" << "AUGUUUGGCUAA" << "" << false;
        QTest::newRow("spaces cleaned") << "AUG GCC UUU" << "AUGGCCUUU" << "" << false;
        QTest::newRow("lower case") << "auggccuuu" << "AUGGCCUUU" << "" << false;
        QTest::newRow("not AUG: remark") << "GCCAUGUUU" << "GCCAUGUUU" << "" << true;
        QTest::newRow("8 letters") << "AUGGCCUU" << "AUGGCCUU" << shortMsg << false;
        QTest::newRow("short with spaces") << "AU GGC CU" << "AUGGCCU" << shortMsg << false;
        QTest::newRow("empty") << "" << "" << shortMsg << false;
        QTest::newRow("DNA letters") << "ATGGCCTTT" << "ATGGCCTTT" << letters << false;
        QTest::newRow("short DNA: length first") << "ATG" << "ATG" << shortMsg << false;
        QTest::newRow("stop first") << "UAAGCCUUU" << "UAAGCCUUU" << nonsense << false;
        QTest::newRow("UGA first") << "UGAAUGGCC" << "UGAAUGGCC" << nonsense << false;
        QTest::newRow("digits") << "123456789" << "123456789" << letters << false;
        QTest::newRow("accents") << tk::fr("AUGGCCUUÉ") << tk::fr("AUGGCCUUÉ") << letters << false;
        QTest::newRow("greek") << tk::fr("ΑΥΓΓΓΓΓΓΓ") << tk::fr("ΑΥΓΓΓΓΓΓΓ") << letters << false;
        QTest::newRow("emoji") << tk::fr("😀😀😀😀😀😀😀😀😀") << tk::fr("😀😀😀😀😀😀😀😀😀") << letters << false;
        // A tab counts as a space, and invisible format characters never get in.
        QTest::newRow("tab") << "AUG\tGCCUUU" << "AUGGCCUUU" << "" << false;
        QTest::newRow("direction marks") << tk::fr("\u202EAUG\u200BGCC\u2069UUU\uFEFF") << "AUGGCCUUU" << ""
                                         << false;
        QTest::newRow("long paste clipped") << QString("AUG").repeated(33334) << QString("AUG").repeated(11) << ""
                                            << false;
    }

    void entry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(bool, remark);
        const QImage before = band();
        confirm(typed);
        QCOMPARE(FormTrad->EditSeq->text(), shown);
        QCOMPARE(FormTrad->PanelInfo->caption(), message);
        // The remark comes before the mRNA is accepted.
        if (remark)
            QCOMPARE(state(), QString("Entry"));
        QCOMPARE(readInformation(), remark ? RemarkAUG : QString());
        if (message.isEmpty()) {
            QCOMPARE(state(), QString("Accepted"));
            QCOMPARE(QString::fromStdString(FormTrad->etat().ARNmTrad.texte()), shown);
            QCOMPARE(FormTrad->etat().NumCodon, 1);
            checkStrip(shown);
        } else {
            // Refused: nothing else changes.
            QCOMPARE(state(), QString("Entry"));
            QVERIFY(FormTrad->etat().ARNmTrad.vide());
            QCOMPARE(FormTrad->etat().NumCodon, 0);
            QCOMPARE(band(), before);
        }
    }

    // A paste the box cannot take whole keeps 33 characters and says where it was cut, until the
    // next key.
    void pasteSaysWhereItWasCut_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("remark");
        QTest::newRow("11 codons") << QString("AUG").repeated(11) << QString("AUG").repeated(11) << "";
        QTest::newRow("12 codons") << QString("AUG").repeated(12) << QString("AUG").repeated(11)
                                   << tk::fr("Texte collé coupé après son 33e caractère\u00A0: 33 caractères au plus.");
        QTest::newRow("two lines") << "AUGGCCUUU\r\nUAA" << "AUGGCCUUU"
                                   << tk::fr("Texte collé coupé après son 9e caractère, au retour à la ligne.");
    }
    void pasteSaysWhereItWasCut()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, remark);
        FormTrad->PanelInfo->setCaption(tk::fr("Au moins 9 nucléotides !")); // an earlier refusal
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(FormTrad->EditSeq, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(FormTrad->EditSeq->text(), shown);
        QCOMPARE(FormTrad->PanelInfo->caption(), remark);
        QTest::keyClick(FormTrad->EditSeq, Qt::Key_Home);
        QCOMPARE(FormTrad->PanelInfo->caption(), QString());
    }

    // A refused letter is selected in the entry box, the cursor on it, for the pupil to correct.
    void refusedLetterSelected_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("start"); // in the box's text, spaces removed
        QTest::addColumn<QString>("selected");
        QTest::newRow("T") << "AUG GCC TTT" << 6 << "T";
        QTest::newRow("hyphen") << "AUG-CCUUU" << 3 << "-";
        QTest::newRow("accent last") << tk::fr("AUGGCCUUÉ") << 8 << tk::fr("É");
        QTest::newRow("emoji after one") << tk::fr("A😀UGGCCUUU") << 1 << tk::fr("😀");
    }

    void refusedLetterSelected()
    {
        QFETCH(QString, typed);
        QFETCH(int, start);
        QFETCH(QString, selected);
        confirm(typed);
        QCOMPARE(FormTrad->PanelInfo->caption(), tk::fr("Seuls les nucléotides A, U, C et G sont acceptés"));
        QCOMPARE(FormTrad->EditSeq->selectionStart(), start);
        QCOMPARE(FormTrad->EditSeq->selectedText(), selected);
        QVERIFY(FormTrad->EditSeq->hasFocus());
        QCOMPARE(state(), QString("Entry"));
    }

    // AUGUUUGGCUAA, automatic mode: I, E, E (codon 3), E (codon 4, a stop), T.
    void workedExample()
    {
        automatic();
        confirm("AUGUUUGGCUAA");
        // Accepted: the dissociated ribosome at (-42, 132), only its right part showing.
        checkPicture(FormTrad->ImageRiboDissoc->picture(), QRect(-42, 132, 117, 226), {{60, 20}, {70, 180}});
        key(Qt::Key_I);
        QCOMPARE(state(), QString("Elongating"));
        QCOMPARE(FormTrad->LabelComment->caption(),
                 tk::fr("La petite sous-unité du ribosome se fixe sur l'ARNm et s'associe avec la grande sous-unité. "
                        "Le premier acide aminé est incorporé."));
        key(Qt::Key_E);
        key(Qt::Key_E);
        QCOMPARE(FormTrad->etat().NumCodon, 3);
        QCOMPARE(state(), QString("Elongating"));
        QCOMPARE(FormTrad->LabelComment->caption(),
                 tk::fr("Le ribosome se déplace d'un codon et l'acide aminé suivant est incorporé.\n"
                        "Cette étape consomme de l'énergie."));
        checkPicture(FormTrad->ImageR->picture(), QRect(102, 158, 120, 124), {{60, 10}, {52, 60}, {100, 40}});
        QVERIFY(same(px(101, 200), tk::clBlack) && same(px(222, 140), tk::clBlack));
        checkBead(101, 151); // Gly
        checkLabel(105, 156);
        checkBead(71, 151); // Phe
        checkLabel(75, 156);
        checkBead(42, 157); // Met
        checkLabel(46, 162);
        QVERIFY(std::abs(FormTrad->etat().AngleChaine - 0.6732) < 1e-4);
        QVERIFY(same(px(30, 172), tk::clBlack)); // no bead further left
        checkStrip("AUGUUUGGCUAA");

        key(Qt::Key_E);
        QCOMPARE(FormTrad->etat().NumCodon, 4);
        QVERIFY(FormTrad->etat().CodonStop);
        QCOMPARE(state(), QString("Complete"));
        checkPicture(FormTrad->ImageR->picture(), QRect(150, 158, 120, 124), {{60, 10}, {52, 60}, {100, 40}});
        checkBead(149, 151);
        checkBead(120, 157);
        checkBead(92, 167);
        QVERIFY(!same(px(212, 176), tk::clNavy)); // the stop codon has no bead
        checkStrip("AUGUUUGGCUAA");

        key(Qt::Key_T);
        QCOMPARE(state(), QString("Terminated"));
        QCOMPARE(FormTrad->etat().NumCodon, 4);
        QCOMPARE(FormTrad->LabelComment->caption(),
                 tk::fr("Les 2 sous-unités du ribosome se séparent et se détachent de l'ARNm.\n"
                        "Le polypeptide synthétisé est libéré."));
        checkPicture(FormTrad->ImageRiboDissoc->picture(), QRect(198, 132, 117, 226), {{60, 20}, {30, 30}, {70, 180}});
        QCOMPARE(qGray(px(198 + 50, 132 + 86).rgb()), 73); // the large subunit's contact face
        checkBead(137, 151);
        checkLabel(141, 156);
        checkBead(109, 161);
        checkBead(81, 173);
        checkStrip("AUGUUUGGCUAA");
    }

    void chainEnds_data()
    {
        QTest::addColumn<QString>("arnm");
        QTest::addColumn<int>("elongations");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<int>("beads");
        QTest::newRow("stop at codon 2") << "AUGUAAGCCUUU" << 1 << true << 1;
        QTest::newRow("by length, 10 letters") << "AUGGCCAAAC" << 2 << false << 3;
        QTest::newRow("33 letters") << "AUG" + QString("GCC").repeated(10) << 10 << false << 11;
    }

    void chainEnds()
    {
        QFETCH(QString, arnm);
        QFETCH(int, elongations);
        QFETCH(bool, stop);
        QFETCH(int, beads);
        automatic();
        confirm(arnm);
        key(Qt::Key_I);
        for (int i = 0; i < elongations; ++i) {
            QCOMPARE(state(), QString("Elongating"));
            key(Qt::Key_E);
        }
        QCOMPARE(state(), QString("Complete"));
        QCOMPARE(FormTrad->etat().NumCodon, elongations + 1);
        key(Qt::Key_E); // dead now
        QCOMPARE(FormTrad->etat().NumCodon, elongations + 1);
        const int n = FormTrad->etat().NumCodon;
        // The assembled ribosome on codon n: x = 48n - 42 to 48n + 77.
        checkPicture(FormTrad->ImageR->picture(), QRect(48 * n - 42, 158, 120, 124), {{60, 10}, {30, 30}});
        key(Qt::Key_T);
        QCOMPARE(state(), QString("Terminated"));
        // Only a stop codon releases the chain; an mRNA that ends without one was cut short.
        const QString released = tk::fr("Les 2 sous-unités du ribosome se séparent et se détachent de l'ARNm.\n"
                                        "Le polypeptide synthétisé est libéré.");
        const QString cut = tk::fr("La séquence s'arrête ici sans codon stop : elle a été coupée.\n"
                                   "Dans la cellule, la traduction continue jusqu'à un codon stop.");
        QCOMPARE(FormTrad->LabelComment->caption(), stop ? released : cut);
        const QFontMetrics fm(FormTrad->LabelComment->font());
        for (const QString &line : cut.split('\n'))
            QVERIFY2(fm.horizontalAdvance(line) <= FormTrad->LabelComment->width(), qPrintable(line));
        int x = 0, count0 = 0;
        if (stop) {
            // Released chain: the first bead drawn 60 pixels left of the chain's start (48(n + 1) - 28,
            // 166); codons n + 1 and n spend counts 0 and 1.
            x = 48 * (n + 1) - 28 - 60;
            count0 = 2;
        } else {
            // Cut short, nothing releases the chain: the ribosome stays assembled on codon n, where
            // it was, and the chain stays attached at its reading site (48n - 28, 166).
            checkPicture(FormTrad->ImageR->picture(), QRect(48 * n - 42, 158, 120, 124), {{60, 10}, {30, 30}});
            x = 48 * n - 28;
        }
        int y = 166;
        for (int b = 0; b < beads; ++b) {
            if (x - 15 >= 0)
                checkBead(x - 15, y - 15);
            const double angle = std::sin((count0 + b) / 2.0) * 0.8;
            x -= int(std::nearbyint(std::cos(angle / 2) * 30));
            y += int(std::nearbyint(std::sin(angle / 2) * 30));
        }
        if (x > 0)
            QVERIFY(!same(px(x, y + 10), tk::clNavy)); // no bead beyond the chain
        checkStrip(arnm);
    }

    // The narration of each elongation: a stop codon reached incorporates no amino acid.
    void elongationNarration_data()
    {
        QTest::addColumn<QString>("arnm");
        QTest::addColumn<QString>("said"); // one letter per elongation: a amino acid, s stop
        QTest::newRow("stop at codon 4") << "AUGUUUGGCUAA" << "aas";
        QTest::newRow("stop at codon 2") << "AUGUAAGCCUUU" << "s";
        QTest::newRow("UAG, UGA codons") << "AUGUAGUGA" << "s";
        QTest::newRow("complete by length") << "AUGGCCAAAC" << "aa";
    }

    void elongationNarration()
    {
        QFETCH(QString, arnm);
        QFETCH(QString, said);
        const QString incorporated = tk::fr("Le ribosome se déplace d'un codon et l'acide aminé suivant est incorporé.\n"
                                            "Cette étape consomme de l'énergie.");
        const QString stop = tk::fr("Le ribosome se déplace d'un codon et atteint un codon stop (non-sens) :\n"
                                    "aucun acide aminé n'est incorporé. Cette étape consomme de l'énergie.");
        automatic();
        confirm(arnm);
        key(Qt::Key_I);
        for (const QChar step : said) {
            key(Qt::Key_E);
            QCOMPARE(FormTrad->LabelComment->caption(), step == 's' ? stop : incorporated);
        }
        QCOMPARE(state(), QString("Complete"));
        // Both texts hold in the comment line's two lines.
        const QFontMetrics fm(FormTrad->LabelComment->font());
        for (const QString &text : {incorporated, stop})
            for (const QString &line : text.split('\n'))
                QVERIFY2(fm.horizontalAdvance(line) <= FormTrad->LabelComment->width(), qPrintable(line));
    }

    // In exercise mode the narration shown with the question is the same whatever the next codon
    // means; the step's own words come once the answer is right.
    void quizKeepsNextCodonHidden_data()
    {
        QTest::addColumn<QString>("arnm");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("after");
        QTest::newRow("stop codon next") << "AUGUAAGCCUUU" << "NS"
                                         << tk::fr("Le ribosome se déplace d'un codon et atteint un codon stop (non-sens) :\n"
                                                   "aucun acide aminé n'est incorporé. Cette étape consomme de l'énergie.");
        QTest::newRow("amino acid next") << "AUGGCCAAAC" << "ALA"
                                         << tk::fr("Le ribosome se déplace d'un codon et l'acide aminé suivant est incorporé.\n"
                                                   "Cette étape consomme de l'énergie.");
    }

    void quizKeepsNextCodonHidden()
    {
        QFETCH(QString, arnm);
        QFETCH(QString, answer);
        QFETCH(QString, after);
        QVERIFY(FormTrad->exerciceChecked());
        confirm(arnm);
        // Nor may the frame on the codon being read turn red before the answer.
        bool redFrame = false;
        // Reads the narration under the quiz, then answers.
        QString seen;
        auto answering = [&redFrame, &seen](const QString &text) {
            QTRY_VERIFY(FormQuestion->isVisible());
            seen = FormTrad->LabelComment->caption();
            for (int x = 60; x < 400; x += 4)
                redFrame = redFrame || FormTrad->bulle(QPoint(x, 245)).startsWith(tk::fr("Cadre rouge"));
            answerQuiz(text);
        };
        key(Qt::Key_I);
        answering("MET");
        QCOMPARE(state(), QString("Elongating"));
        // Initiation likewise: the first amino acid is not said to be in place while it is asked for.
        QCOMPARE(seen, tk::fr("La petite sous-unité du ribosome se fixe sur l'ARNm et s'associe avec la grande "
                              "sous-unité. Le ribosome lit le premier codon."));
        QCOMPARE(FormTrad->LabelComment->caption(),
                 tk::fr("La petite sous-unité du ribosome se fixe sur l'ARNm et s'associe avec la grande sous-unité. "
                        "Le premier acide aminé est incorporé."));
        key(Qt::Key_E);
        answering(answer);
        QCOMPARE(seen, tk::fr("Le ribosome se déplace d'un codon et lit le codon suivant.\n"
                              "Cette étape consomme de l'énergie."));
        QCOMPARE(FormTrad->LabelComment->caption(), after);
        QCOMPARE(FormTrad->etat().NumCodon, 2);
        QVERIFY(!redFrame);
        // Once answered, a stop codon's frame is red where the scan above looked.
        bool redAfter = false;
        for (int x = 60; x < 400; x += 4)
            redAfter = redAfter || FormTrad->bulle(QPoint(x, 245)).startsWith(tk::fr("Cadre rouge"));
        QCOMPARE(redAfter, answer == "NS");
    }

    // The scene's marks say what they mean in tool tips: the frame on the codon being read, yellow
    // or red at a stop codon, and the mRNA's 5' and 3' ends.
    void marksExplainThemselves()
    {
        const QString jaune = tk::fr("Cadre jaune : le codon que lit le ribosome, trois bases de l'ARNm qui "
                                     "désignent un acide aminé.");
        const QString rouge = tk::fr("Cadre rouge : le codon que lit le ribosome est un codon stop (non-sens) ; "
                                     "aucun acide aminé ne lui correspond.");
        const QString bouts =
            tk::fr("Extrémités 5′ et 3′ de l'ARNm : le ribosome le lit de l'extrémité 5′ vers l'extrémité 3′.");
        const QPoint cinq(70, 268), trois(280, 268), codon1(100, 245), codon4(240, 245);
        automatic();
        confirm("AUGUUUGGCUAA");
        QCOMPARE(FormTrad->bulle(cinq), bouts);
        QCOMPARE(FormTrad->bulle(trois), bouts);
        QCOMPARE(FormTrad->bulle(QPoint(300, 268)), QString());
        QCOMPARE(FormTrad->bulle(codon1), QString()); // the subunits are apart: no frame
        key(Qt::Key_I);
        QCOMPARE(FormTrad->bulle(codon1), jaune);
        QCOMPARE(FormTrad->bulle(codon4), QString());
        key(Qt::Key_E);
        key(Qt::Key_E);
        key(Qt::Key_E);
        QCOMPARE(FormTrad->bulle(codon4), rouge);
        QCOMPARE(FormTrad->bulle(codon1), QString());
        // Shown where the pointer rests.
        QHelpEvent aide(QEvent::ToolTip, codon4, FormTrad->client()->mapToGlobal(codon4));
        QApplication::sendEvent(FormTrad->client(), &aide);
        QCOMPARE(QToolTip::text(), rouge);
        key(Qt::Key_T);
        QCOMPARE(FormTrad->bulle(codon4), QString());
        QCOMPARE(FormTrad->bulle(cinq), bouts);
        key(Qt::Key_F5); // the band blacked out: no mark left
        QCOMPARE(FormTrad->bulle(cinq), QString());
    }

    // An example fills the entry box with its mRNA, as typing it would; accepted, it is translated
    // codon by codon to the end of its 11 codons.
    void examplesAreTyped_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(genolys::ExemplesGenes.size()); ++i)
            QTest::addRow("%s", genolys::ExemplesGenes[size_t(i)].nom.data()) << i;
    }

    void examplesAreTyped()
    {
        QFETCH(int, index);
        const genolys::ExempleGene &exemple = genolys::ExemplesGenes[size_t(index)];
        const std::string arnm = genolys::ARNmDe(exemple.brinCodant);
        QAction *item = FormTrad->Exemples1->actions().value(index);
        QVERIFY(FormTrad->Fichier1->actions().contains(FormTrad->Exemples1->menuAction()));
        QCOMPARE(item->text(), QString::fromUtf8(exemple.nom.data(), qsizetype(exemple.nom.size())));
        automatic();
        key(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(FormTrad->PanelInfo->caption(), tk::fr("Veuillez saisir la séquence"));
        FormTrad->EditSeq->setText("AUG");
        testing::choose(item);
        QCOMPARE(FormTrad->EditSeq->text().toStdString(), arnm);
        QVERIFY(FormTrad->PanelInfo->caption().isEmpty());
        QCOMPARE(state(), QString("Entry"));
        key(Qt::Key_Return);
        QVERIFY(!informationBox()); // starts with AUG: no remark
        QCOMPARE(state(), QString("Accepted"));
        QCOMPARE(FormTrad->etat().ARNmTrad.texte(), arnm);
        checkStrip(QString::fromStdString(arnm));
        // Accepted: the box is closed to typing, and so to the examples.
        QVERIFY(!FormTrad->Exemples1->isEnabled());
        testing::choose(item);
        QCOMPARE(FormTrad->EditSeq->text().toStdString(), arnm);
        key(Qt::Key_I);
        for (int k = 2; k <= 11; ++k) {
            QCOMPARE(state(), QString("Elongating"));
            key(Qt::Key_E);
        }
        QCOMPARE(FormTrad->etat().NumCodon, 11);
        QCOMPARE(state(), QString("Complete"));
        QVERIFY(FormTrad->LabelComment->caption().contains(tk::fr("l'acide aminé suivant est incorporé")));
        // A piece cut before any stop codon: its chain is not said to be released.
        key(Qt::Key_T);
        QCOMPARE(FormTrad->LabelComment->caption(),
                 tk::fr("La séquence s'arrête ici sans codon stop : elle a été coupée.\n"
                        "Dans la cellule, la traduction continue jusqu'à un codon stop."));
        key(Qt::Key_M, Qt::ControlModifier);
        QVERIFY(FormTrad->Exemples1->isEnabled());
    }

    // The codon under the ribosome's reading site is framed on the strip: yellow, red at a stop
    // codon; no frame while the subunits are apart.
    void readCodonFramed()
    {
        automatic();
        confirm("AUGUUUGGCUAA");
        auto frame = [](int n) {
            const int l = 48 * n + 30, r = 48 * n + 80;
            const QColor c = px(l + 25, 240);
            if (c != tk::clYellow && c != tk::clRed)
                return QColor();
            // Two pixels wide, above and below the strip, around the three nucleotides.
            for (const QPoint &p : {QPoint(l + 25, 241), QPoint(l + 25, 272), QPoint(l + 25, 273), QPoint(l, 240),
                                    QPoint(l + 1, 241), QPoint(r, 273), QPoint(r - 1, 272)})
                if (px(p.x(), p.y()) != c)
                    return QColor();
            return c;
        };
        QCOMPARE(frame(1), QColor()); // accepted: the subunits are apart
        key(Qt::Key_I);
        QCOMPARE(frame(1), tk::clYellow);
        QVERIFY(frame(2) != tk::clYellow);
        key(Qt::Key_E);
        key(Qt::Key_E);
        QCOMPARE(frame(3), tk::clYellow);
        QVERIFY(frame(2) != tk::clYellow);
        key(Qt::Key_E);
        QCOMPARE(frame(4), tk::clRed); // UAA
        checkStrip("AUGUUUGGCUAA");
        key(Qt::Key_T);
        QCOMPARE(frame(4), QColor());
        QCOMPARE(frame(5), QColor());
    }

    // The strip's ends: 5' left of the first nucleotide, 3' right of the last, in its letters' green;
    // the beads keep their white labels.
    void stripEndsMarked()
    {
        automatic();
        auto lime = [](int l, int r) {
            int n = 0;
            for (int y = 262; y < 275; ++y)
                for (int x = l; x < r; ++x)
                {
                    const QColor c = px(x, y);
                    n += c.green() > 150 && c.red() < 100 && c.blue() < 100;
                }
            return n;
        };
        QCOMPARE(lime(60, 80), 0);
        confirm("AUGGCCAAAC");
        QVERIFY(lime(60, 80) > 10);
        QVERIFY(lime(244, 260) > 10); // after letter 10, at x = 16 * 10 + 84
        QCOMPARE(lime(260, 300), 0);
        key(Qt::Key_I);
        key(Qt::Key_E);
        QVERIFY(lime(60, 80) > 10 && lime(244, 260) > 10);
        checkLabel(53, 156); // Ala, white on navy
        checkStrip("AUGGCCAAAC");
    }

    void relaunchAndModify()
    {
        automatic();
        confirm("GCCAUGUUU");
        QCOMPARE(readInformation(), RemarkAUG);
        FormTrad->PanelInfo->setCaption(tk::fr("Veuillez saisir la séquence"));
        key(Qt::Key_I);
        key(Qt::Key_E);
        key(Qt::Key_E);
        key(Qt::Key_T);
        QCOMPARE(state(), QString("Terminated"));
        key(Qt::Key_R);
        QCOMPARE(readInformation(), RemarkAUG); // the remark again
        QCOMPARE(state(), QString("Accepted"));
        QCOMPARE(FormTrad->etat().NumCodon, 1);
        QCOMPARE(FormTrad->PanelInfo->caption(), tk::fr("Veuillez saisir la séquence"));
        key(Qt::Key_I);
        key(Qt::Key_E);
        key(Qt::Key_E);
        key(Qt::Key_T);

        key(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(state(), QString("Entry"));
        QVERIFY(FormTrad->etat().ARNmTrad.vide());
        QCOMPARE(FormTrad->EditSeq->text(), QString("GCCAUGUUU"));
        QCOMPARE(FormTrad->focusWidget(), static_cast<QWidget *>(FormTrad->EditSeq));
        QVERIFY(bandBlack());
        QVERIFY(FormTrad->LabelComment->caption().isEmpty());
        QTest::keyClick(FormTrad->EditSeq, Qt::Key_Return);
        QCOMPARE(readInformation(), RemarkAUG);
        QCOMPARE(state(), QString("Accepted"));

        newSequence();
        QCOMPARE(state(), QString("Entry"));
        QVERIFY(FormTrad->EditSeq->text().isEmpty());
        QCOMPARE(FormTrad->PanelInfo->caption(), tk::fr("Veuillez saisir la séquence"));
        QCOMPARE(FormTrad->etat().NumCodon, 1);
        QVERIFY(bandBlack());
        // Enter leaves the message, any other key clears it.
        QTest::keyClick(FormTrad->EditSeq, Qt::Key_Return);
        QCOMPARE(FormTrad->PanelInfo->caption(), tk::fr("Au moins 9 nucléotides !"));
        QTest::keyClick(FormTrad->EditSeq, Qt::Key_A);
        QVERIFY(FormTrad->PanelInfo->caption().isEmpty());
        QCOMPARE(FormTrad->EditSeq->text(), QString("A"));
    }

    void panelsDisableCommands_data()
    {
        QTest::addColumn<bool>("legend");
        QTest::newRow("legend") << true;
        QTest::newRow("about") << false;
    }

    void panelsDisableCommands()
    {
        QFETCH(bool, legend);
        automatic();
        confirm("AUGUUUGGCUAA");
        key(Qt::Key_I);
        const QImage scene = band();
        if (legend)
            key(Qt::Key_F1);
        else
            QTest::mouseClick(FormTrad->ButAbout, Qt::LeftButton);
        tk::Panel *panel = legend ? FormTrad->PanelLegende : FormTrad->PanelAbout;
        QVERIFY(panel->isVisible());
        QVERIFY(!FormTrad->PanelSaisie->isVisible());
        for (auto *menu : {FormTrad->Fichier1, FormTrad->Traduction1, FormTrad->Ecran1})
            QVERIFY(!menu->isEnabled());
        QVERIFY(!tk::isLive(FormTrad->Rafrachir1)); // F5 goes with its menu
        const QString text = FormTrad->EditSeq->text();
        for (auto [k, m] : std::vector<std::pair<int, Qt::KeyboardModifiers>>{
                 {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_N, Qt::ControlModifier}, {Qt::Key_M, Qt::ControlModifier},
                 {Qt::Key_I, Qt::NoModifier}, {Qt::Key_E, Qt::NoModifier}, {Qt::Key_T, Qt::NoModifier},
                 {Qt::Key_R, Qt::NoModifier}, {Qt::Key_F5, Qt::NoModifier}})
            key(k, m);
        QCOMPARE(state(), QString("Elongating"));
        QCOMPARE(FormTrad->etat().NumCodon, 1);
        QCOMPARE(FormTrad->EditSeq->text(), text);
        QCOMPARE(band(), scene);
        // Mode and help stay usable: the other panel opens too.
        testing::choose(FormTrad->Exercice1);
        QVERIFY(FormTrad->exerciceChecked());
        testing::choose(FormTrad->Exercice1);
        QVERIFY(!FormTrad->exerciceChecked());
        if (legend)
            testing::choose(FormTrad->Apropos1);
        else
            key(Qt::Key_F1);
        QVERIFY(FormTrad->PanelLegende->isVisible() && FormTrad->PanelAbout->isVisible());

        // Closing either panel brings back the entry panel, the menus and the scene.
        QTest::mouseClick(legend ? FormTrad->ButFermerLegende : FormTrad->ButFermerAbout, Qt::LeftButton);
        QVERIFY(FormTrad->PanelSaisie->isVisible());
        for (auto *menu : {FormTrad->Fichier1, FormTrad->Traduction1, FormTrad->Ecran1})
            QVERIFY(menu->isEnabled());
        // The other panel is still open, in front of the scene: the drawing does not reach under it.
        tk::Panel *other = legend ? FormTrad->PanelAbout : FormTrad->PanelLegende;
        QVERIFY(other->isVisible());
        auto besideOther = [&](QImage image) {
            QPainter(&image).fillRect(other->geometry().translated(0, -74), Qt::black);
            return image;
        };
        QCOMPARE(besideOther(band()), besideOther(scene));
        QCOMPARE(besideOther(band()), band()); // black under the other panel
        QTest::mouseClick(legend ? FormTrad->ButFermerAbout : FormTrad->ButFermerLegende, Qt::LeftButton);
        QCOMPARE(band(), scene);
        key(Qt::Key_E);
        QCOMPARE(FormTrad->etat().NumCodon, 2);
    }

    // Escape closes the legend and the about panel, as it closes the chart and the viewer, and F1,
    // which opened the legend, closes it again; the keyboard is back in the entry box.
    void escapeAndF1CloseThePanels_data()
    {
        QTest::addColumn<bool>("legend");
        QTest::addColumn<int>("closing");
        QTest::newRow("legend, Escape") << true << int(Qt::Key_Escape);
        QTest::newRow("legend, F1") << true << int(Qt::Key_F1);
        QTest::newRow("about, Escape") << false << int(Qt::Key_Escape);
    }
    void escapeAndF1CloseThePanels()
    {
        QFETCH(bool, legend);
        QFETCH(int, closing);
        FormTrad->EditSeq->setText("AUG");
        if (legend)
            QTest::keyClick(keyboard(), Qt::Key_F1);
        else
            QTest::mouseClick(FormTrad->ButAbout, Qt::LeftButton);
        tk::Panel *panel = legend ? FormTrad->PanelLegende : FormTrad->PanelAbout;
        QVERIFY(panel->isVisible());
        QTest::keyClick(keyboard(), Qt::Key(closing));
        QVERIFY(!panel->isVisible());
        QVERIFY(FormTrad->PanelSaisie->isVisible() && FormTrad->Fichier1->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(FormTrad->EditSeq));
        QCOMPARE(FormTrad->EditSeq->text(), QString("AUG"));
        // Both open, Escape closes the one opened last, then the other.
        QTest::mouseClick(FormTrad->ButAbout, Qt::LeftButton);
        QTest::keyClick(keyboard(), Qt::Key_F1);
        QVERIFY(FormTrad->PanelAbout->isVisible() && FormTrad->PanelLegende->isVisible());
        QTest::keyClick(keyboard(), Qt::Key_Escape);
        QVERIFY(FormTrad->PanelAbout->isVisible() && !FormTrad->PanelLegende->isVisible());
        QTest::keyClick(keyboard(), Qt::Key_Escape);
        QVERIFY(!FormTrad->PanelAbout->isVisible());
        // With no panel open, Escape changes nothing.
        QTest::keyClick(keyboard(), Qt::Key_Escape);
        QVERIFY(FormTrad->isVisible() && FormTrad->PanelSaisie->isVisible());
        QCOMPARE(FormTrad->EditSeq->text(), QString("AUG"));
    }

    // "Nouvelle séquence" wipes the lesson and its record at once only when nothing would be lost:
    // an accepted mRNA or quiz answers that no saved record holds make it ask first, and "Ne pas
    // effacer" leaves everything as it was.
    void newSequenceAsksBeforeWipingWork_data()
    {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("lost"); // named in the question; empty: no question
        QTest::newRow("nothing typed") << "" << "";
        QTest::newRow("refused only") << "refused" << "";
        QTest::newRow("mRNA accepted") << "accepted" << tk::fr("l'ARNm accepté et sa traduction");
        QTest::newRow("quiz answered, then modified")
            << "answered" << tk::fr("les réponses au questionnaire");
        QTest::newRow("saved") << "saved" << "";
        QTest::newRow("saved, then translated further") << "saved then initiation"
                                                        << tk::fr("l'ARNm accepté et sa traduction");
    }
    void newSequenceAsksBeforeWipingWork()
    {
        QFETCH(QString, lesson);
        QFETCH(QString, lost);
        QTemporaryDir folder;
        if (lesson != "answered")
            automatic();
        if (lesson == "refused")
            confirm("AUGXUUGGC");
        if (lesson.startsWith("saved") || lesson == "accepted" || lesson == "answered")
            confirm("AUGUUUGGCUAA");
        if (lesson == "answered") {
            key(Qt::Key_I);
            answerQuiz("MET");
            QCOMPARE(state(), QString("Elongating"));
            key(Qt::Key_M, Qt::ControlModifier);
        }
        if (lesson.startsWith("saved"))
            QVERIFY(FormTrad->enregistrerCompteRendu(folder.filePath("cr.pdf")));
        if (lesson == "saved then initiation")
            key(Qt::Key_I);
        QCOMPARE(FormTrad->travailNonEnregistre(), !lost.isEmpty());
        const QString before = state();
        const CompteRendu::Donnees record = FormTrad->compteRendu(false);

        QTest::mouseClick(FormTrad->SpeedButton2, Qt::LeftButton);
        if (!lost.isEmpty()) {
            QMessageBox *box = question();
            QVERIFY(box);
            QVERIFY2(box->text().contains(lost), qPrintable(box->text()));
            key(Qt::Key_N, Qt::ControlModifier); // asked once
            QCOMPARE(question(), box);
            QVERIFY(testing::clickButton(box, tk::fr("Ne pas effacer")));
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QCOMPARE(state(), before);
            QCOMPARE(CompteRendu::empreinte(FormTrad->compteRendu(false)), CompteRendu::empreinte(record));
            key(Qt::Key_N, Qt::ControlModifier);
            box = question();
            QVERIFY(box);
            QVERIFY(testing::clickButton(box, tk::fr("Effacer")));
        }
        QVERIFY(!question());
        QCOMPARE(state(), QString("Entry"));
        QVERIFY(FormTrad->EditSeq->text().isEmpty());
        QCOMPARE(FormTrad->PanelInfo->caption(), tk::fr("Veuillez saisir la séquence"));
        const CompteRendu::Donnees wiped = FormTrad->compteRendu(false);
        QVERIFY(wiped.refus.empty() && wiped.reponses.empty());
        QVERIFY(!FormTrad->travailNonEnregistre());
    }

    // "&Fichier" is disabled while a panel shows: Alt+F is the panel's "&Fermer cette fenêtre".
    void altFClosesTheOpenPanel_data()
    {
        QTest::addColumn<bool>("legend");
        QTest::newRow("legend") << true;
        QTest::newRow("about") << false;
    }
    void altFClosesTheOpenPanel()
    {
        QFETCH(bool, legend);
        confirm("AUGUUUGGCUAA");
        if (legend)
            key(Qt::Key_F1);
        else
            QTest::mouseClick(FormTrad->ButAbout, Qt::LeftButton);
        tk::Panel *panel = legend ? FormTrad->PanelLegende : FormTrad->PanelAbout;
        QVERIFY(panel->isVisible() && !FormTrad->Fichier1->isEnabled());
        key(Qt::Key_F, Qt::AltModifier);
        QVERIFY(!panel->isVisible());
        QVERIFY(FormTrad->PanelSaisie->isVisible() && FormTrad->Fichier1->isEnabled());
        QVERIFY(QApplication::activePopupWidget() == nullptr); // and no menu dropped down
    }

    void closingPanelRestoresScene_data()
    {
        QTest::addColumn<bool>("legend");
        QTest::addColumn<QString>("arnm"); // empty: nothing accepted
        QTest::addColumn<QString>("steps"); // in automatic mode
        QTest::newRow("legend, entry") << true << "" << "";
        QTest::newRow("legend, accepted") << true << "AUGUUUGGCUAA" << "";
        QTest::newRow("about, entry") << false << "" << "";
        QTest::newRow("about, accepted") << false << "AUGUUUGGCUAA" << "";
        QTest::newRow("legend, released at a stop") << true << "AUGUUUGGCUAA" << "IEEET";
        QTest::newRow("about, cut short") << false << "AUGGCCAAAC" << "IEET";
    }

    void closingPanelRestoresScene()
    {
        QFETCH(bool, legend);
        QFETCH(QString, arnm);
        QFETCH(QString, steps);
        const bool accepted = !arnm.isEmpty();
        if (!steps.isEmpty())
            automatic();
        if (accepted)
            confirm(arnm);
        for (const QChar step : steps)
            key(Qt::Key_A + (step.unicode() - 'A'));
        const QImage scene = band();
        FormTrad->Rafrachir1Click(); // as if the window had been uncovered blank
        if (legend) {
            FormTrad->Obtenirdelaide1Click();
            FormTrad->ButFermerLegendeClick();
        } else {
            FormTrad->Apropos1Click();
            FormTrad->ButFermerAboutClick();
        }
        QCOMPARE(band(), scene);
        QCOMPARE(bandBlack(), !accepted);
    }

    // The separated subunits reach 36 rows below the band, behind the entry panel: none of it may
    // show when a panel takes the entry panel's place, even after a new sequence.
    void nothingHiddenShowsUnderTheEntryPanel_data()
    {
        QTest::addColumn<bool>("legend");
        QTest::newRow("legend") << true;
        QTest::newRow("about") << false;
    }

    void nothingHiddenShowsUnderTheEntryPanel()
    {
        QFETCH(bool, legend);
        automatic();
        confirm("AUGUUUGGCUAA");
        for (int k : {Qt::Key_I, Qt::Key_E, Qt::Key_E, Qt::Key_E, Qt::Key_T})
            key(k);
        QCOMPARE(state(), QString("Terminated"));
        newSequence();
        confirm("AUGGCCAAAC");
        QCOMPARE(state(), QString("Accepted"));
        const QRect below(0, 322, 644, 36);
        QImage black(below.size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        QCOMPARE(FormTrad->surface()->image().copy(below).convertToFormat(QImage::Format_RGB32), black);
        if (legend)
            key(Qt::Key_F1);
        else
            QTest::mouseClick(FormTrad->ButAbout, Qt::LeftButton);
        QVERIFY(!FormTrad->PanelSaisie->isVisible());
        QCOMPARE(FormTrad->client()->grab(below).toImage().convertToFormat(QImage::Format_RGB32), black);
        // The accepted scene itself is still there above.
        checkPicture(FormTrad->ImageRiboDissoc->picture(), QRect(-42, 132, 117, 226), {{60, 20}});
    }

    void refreshBlacksBand()
    {
        automatic();
        confirm("AUGUUUGGCUAA");
        key(Qt::Key_I);
        QVERIFY(!bandBlack());
        key(Qt::Key_F5);
        QVERIFY(bandBlack());
        QCOMPARE(state(), QString("Elongating"));
        // Timer1Timer redraws only the states with a ribosome on the mRNA.
        FormTrad->Timer1Timer();
        QVERIFY(!bandBlack());
        newSequence();
        FormTrad->Timer1Timer();
        QVERIFY(bandBlack());
    }

    void modeButtons()
    {
        auto *x = FormTrad->ButX, *xx = FormTrad->ButXX, *ver = FormTrad->ButVer;
        QVERIFY(FormTrad->exerciceChecked());
        QTest::mouseClick(xx, Qt::LeftButton);
        QVERIFY(!FormTrad->exerciceChecked());
        QVERIFY(xx->isChecked() && !x->isChecked());
        QTest::mouseClick(xx, Qt::LeftButton); // down already: exercise mode again
        QVERIFY(FormTrad->exerciceChecked());
        QVERIFY(x->isChecked() && !xx->isChecked());
        QTest::mouseClick(x, Qt::LeftButton);
        QVERIFY(!FormTrad->exerciceChecked());
        QVERIFY(xx->isChecked() && !x->isChecked());
        testing::choose(FormTrad->Exercice1);
        QVERIFY(FormTrad->exerciceChecked());
        QVERIFY(x->isChecked() && !xx->isChecked());

        QCOMPARE(ver->toolTip(), tk::fr("Verrouiller le mode (pour déverrouiller, relancer le logiciel)"));
        // The lock: set with its button, it stays down alone and everything is greyed.
        QTest::mouseClick(ver, Qt::LeftButton);
        QVERIFY(ver->isChecked() && !x->isChecked() && !xx->isChecked());
        QVERIFY(!ver->isEnabled() && !x->isEnabled() && !xx->isEnabled());
        QVERIFY(!FormTrad->Mode1->isEnabled());
        testing::choose(FormTrad->Exercice1);
        QTest::mouseClick(xx, Qt::LeftButton);
        QVERIFY(FormTrad->exerciceChecked());
        // The mode still applies: the quiz is asked (and given up here).
        confirm("AUGUUUGGCUAA");
        key(Qt::Key_I);
        QTRY_VERIFY(FormQuestion->isVisible());
        FormQuestion->close();
        QTRY_COMPARE(FormTrad->LabelComment->caption(), QString("Erreur, essayez encore !"));
        QCOMPARE(state(), QString("Accepted"));
        // Reopening the window does not unlock it.
        FormTrad->hide();
        FormTrad->open();
        QTRY_VERIFY(FormTrad->isVisible());
        QVERIFY(!ver->isEnabled() && !FormTrad->Mode1->isEnabled());
        FormTrad->Quitter1Click();
        QTRY_VERIFY(!FormTrad->isVisible());
    }

    // The accepted mRNA stays readable in its greyed box, at a projector too: its letters stand out
    // from their ground at 4.5:1 at least, measured on the pixels shown (the darkest against the most
    // common); the ground stays the style's disabled one.
    void acceptedEntryReadable()
    {
        automatic();
        confirm("AUGUUUGGCUAA");
        QVERIFY(!FormTrad->EditSeq->isEnabled());
        const QImage shown = FormTrad->EditSeq->grab().toImage();
        auto luminance = [](QColor c) {
            auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
        };
        std::map<QRgb, int> count;
        // Inside the frame, where the letters are.
        QColor darkest(Qt::white);
        const QRect inside = QRect(QPoint(0, 0), shown.size()).adjusted(3, 3, -3, -3);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                ++count[c.rgb()];
                if (luminance(c) < luminance(darkest))
                    darkest = c;
            }
        const QColor ground = QColor::fromRgb(
            std::max_element(count.begin(), count.end(), [](auto &a, auto &b) { return a.second < b.second; })->first);
        const double ratio = (luminance(ground) + 0.05) / (luminance(darkest) + 0.05);
        QVERIFY2(ratio >= 4.5, qPrintable(QString("%1 on %2: %3").arg(darkest.name(), ground.name()).arg(ratio)));
        QCOMPARE(ground.rgb(), FormTrad->EditSeq->palette().color(QPalette::Disabled, QPalette::Base).rgb());
    }

    void lockFromMenuKeepsButtons()
    {
        QTest::mouseClick(FormTrad->ButXX, Qt::LeftButton);
        testing::choose(FormTrad->VERROUILLER1);
        QVERIFY(FormTrad->ButXX->isChecked() && !FormTrad->ButVer->isChecked());
        QVERIFY(!FormTrad->ButXX->isEnabled() && !FormTrad->Mode1->isEnabled());
        confirm("AUGUUUGGCUAA");
        key(Qt::Key_I);
        QVERIFY(!QApplication::activeModalWidget()); // automatic mode, no question
        QCOMPARE(state(), QString("Elongating"));
    }

    void exerciseQuiz()
    {
        QVERIFY(FormTrad->exerciceChecked());
        confirm("AUGUUUGGCUAA");
        const QImage accepted = band();
        // Given up: the accepted scene stays, with the error text.
        key(Qt::Key_I);
        QTRY_VERIFY(FormQuestion->isVisible());
        FormQuestion->close();
        QTRY_COMPARE(FormTrad->LabelComment->caption(), QString("Erreur, essayez encore !"));
        QCOMPARE(state(), QString("Accepted"));
        QCOMPARE(band(), accepted);
        // Answered: initiation goes on.
        key(Qt::Key_I);
        answerQuiz("MET");
        QTRY_COMPARE(state(), QString("Elongating"));
        checkBead(5, 151); // Met, at the start of the chain on codon 1
    }

    // At elongation likewise: a give-up leaves the ribosome where it stands, a wrong answer is asked
    // again, and only the right one moves the ribosome on.
    void exerciseQuizAtElongation()
    {
        QVERIFY(FormTrad->exerciceChecked());
        confirm("AUGUUUGGCUAA");
        key(Qt::Key_I);
        answerQuiz("MET");
        QTRY_COMPARE(state(), QString("Elongating"));
        const QImage onCodon1 = band();
        key(Qt::Key_E);
        QTRY_VERIFY(FormQuestion->isVisible());
        QCOMPARE(FormQuestion->LabelCodon->caption(), tk::fr("Prochain codon : UUU"));
        FormQuestion->close();
        QTRY_COMPARE(FormTrad->LabelComment->caption(), QString("Erreur, essayez encore !"));
        QCOMPARE(state(), QString("Elongating"));
        QCOMPARE(FormTrad->etat().NumCodon, 1);
        QCOMPARE(band(), onCodon1);
        key(Qt::Key_E);
        answerQuiz("LYS");
        QTRY_VERIFY(FormQuestion->isVisible()); // asked again
        QCOMPARE(FormTrad->etat().NumCodon, 1);
        answerQuiz("PHE");
        QTRY_COMPARE(FormTrad->etat().NumCodon, 2);
        QVERIFY(!FormQuestion->isVisible());
        QCOMPARE(state(), QString("Elongating"));
        QCOMPARE(FormTrad->journal().reponses.size(), std::size_t(4)); // MET, given up, LYS, PHE
    }

    // The mRNA handed over by the transcription fills an empty entry box only; each opening clears
    // the comment and shows the mode.
    void handOverAndActivation()
    {
        FormTrad->hide();
        FormTrad->LabelComment->setCaption("x");
        FormTrad->proposerARNm("AUGGCCUUUAAA");
        FormTrad->open();
        QTRY_VERIFY(FormTrad->isVisible());
        QCOMPARE(FormTrad->EditSeq->text(), QString("AUGGCCUUUAAA"));
        QVERIFY(FormTrad->LabelComment->caption().isEmpty());
        QVERIFY(FormTrad->ButX->isChecked());
        FormTrad->Quitter1Click();
        QTRY_VERIFY(!FormTrad->isVisible());
        // A sequence already in the box is kept.
        FormTrad->EditSeq->setText("AUGAAAUUU");
        FormTrad->proposerARNm("AUGGCCUUUAAA");
        FormTrad->open();
        QTRY_VERIFY(FormTrad->isVisible());
        QCOMPARE(FormTrad->EditSeq->text(), QString("AUGAAAUUU"));
        FormTrad->Quitter1Click();
        QTRY_VERIFY(!FormTrad->isVisible());
    }

    // The viewer on its third page takes the window's place while it is open; the chart comes over
    // it. Each gives the window back its keyboard once closed.
    void helpWindows()
    {
        FormTrad->hide();
        FormTrad->open();
        QTRY_VERIFY(FormTrad->isActiveWindow());
        testing::choose(FormTrad->Lacomplmentaritdesbases1);
        QTRY_VERIFY(FormStruct->isVisible());
        QVERIFY(!FormTrad->isVisible());
        QCOMPARE(FormStruct->Tab->pageIndex(), 2);
        FormStruct->close();
        QTRY_VERIFY(FormTrad->isVisible());
        QVERIFY(!FormStruct->isVisible());
        QTRY_VERIFY(FormTrad->isActiveWindow());

        QTest::mouseClick(FormTrad->ButCode, Qt::LeftButton);
        QTRY_VERIFY(FormCode->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(FormCode));
        FormCode->close();
        QTRY_VERIFY(!FormCode->isVisible());
        QTRY_VERIFY(FormTrad->isActiveWindow());
        FormTrad->Quitter1Click();
    }
};

QTEST_MAIN(TstUtrad)
#include "tst_utrad.moc"
