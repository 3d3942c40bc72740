// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The transcription window driven as a pupil drives it: keys in the entry box, Space on the pause
// bars, OK on the start-codon remark; then what the window says and what its scene shows.
#include "biology/exemples.h"
#include "biology/genetic_code.h"
#include "biology/sequences.h"
#include "common/menus.h"
#include "shell/Noir.h"
#include "shell/application.h"
#include "lesson/uespace.h"
#include "structure/ustruct.h"
#include "toolkit/colors.h"
#include "toolkit/text.h"
#include "transcription/Utrans.h"
#include "translation/Utrad.h"

#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolTip>
#include "common/message_box.h"

#include <QtTest>

namespace {

QString fr(const char *s)
{
    return tk::fr(s);
}

// ---- The pupil's side of the windows the transcription opens over itself

struct Evenement {
    QString quoi;        // "pause" or "remarque"
    QString commentaire; // narration shown meanwhile
    bool saisieVisible = false;
    bool separes = false, detache = false;
    QString texte; // the remark's text
};

// The pupil going on through the lesson: Space on each pause bar, OK on the start-codon remark, each
// noted with what the window showed meanwhile. While one lives, the helpers below that confirm an
// entry let it answer whatever came up.
class Eleve {
public:
    // Runs at each pause, before Space is pressed: a place to look at the scene.
    std::function<void(int index)> pendantLaPause;
    std::vector<Evenement> journal;

    Eleve() { s_courant = this; }
    ~Eleve() { s_courant = nullptr; }
    Eleve(const Eleve &) = delete;
    Eleve &operator=(const Eleve &) = delete;
    static Eleve *courant() { return s_courant; }

    int pauses() const
    {
        return int(std::count_if(journal.begin(), journal.end(), [](const Evenement &e) { return e.quoi == "pause"; }));
    }

    // Answers the pause bars and remarks that come up, one after the other, until none is left.
    void repondre()
    {
        for (;;) {
            Evenement e;
            e.commentaire = FormTrans->LabelComment->caption();
            e.saisieVisible = FormTrans->PanelSaisie->isVisible();
            e.separes = FormTrans->BrinsSepares;
            e.detache = FormTrans->ARNmDetache;
            if (FormEspace->isOpen()) {
                e.quoi = "pause";
                journal.push_back(e);
                if (pendantLaPause)
                    pendantLaPause(pauses() - 1);
                QTest::keyClick(FormEspace, Qt::Key_Space);
            } else if (QMessageBox *box = remarque()) {
                e.quoi = "remarque";
                e.texte = box->text();
                journal.push_back(e);
                box->buttons().first()->click();
            } else {
                return;
            }
        }
    }

    // The start-codon remark, when it is up.
    static QMessageBox *remarque()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        return box && box->isVisible() && box->windowTitle() == QLatin1String("Information") ? box : nullptr;
    }

private:
    static inline Eleve *s_courant = nullptr;
};

void repondre()
{
    if (Eleve *eleve = Eleve::courant())
        eleve->repondre();
}

// Opens the window as the main menu does, runs `body` in it, then closes it.
void dansLaFenetre(const std::function<void()> &body)
{
    FormTrans->open();
    QTRY_VERIFY(FormTrans->isVisible());
    body();
    if (FormTrans->isOpen())
        FormTrans->close();
}

// The offscreen platform does not hand the activation back as a desktop does once a modal child
// closes: give it back before typing.
void activer()
{
    if (QApplication::activeWindow() != FormTrans)
        QApplication::setActiveWindow(FormTrans);
    if (FormTrans->EditSeq->isEnabled() && FormTrans->EditSeq->isVisible() && !FormTrans->EditSeq->hasFocus())
        FormTrans->EditSeq->setFocus();
}

QWidget *clavier()
{
    activer();
    QWidget *f = QApplication::focusWidget();
    return f && f->window() == FormTrans ? f : FormTrans;
}

void taper(const QString &texte)
{
    activer();
    QTest::keyClicks(FormTrans->EditSeq, texte);
}

// Enter, then the pupil goes on through whatever the confirmation brought up.
void entree()
{
    QTest::keyClick(clavier(), Qt::Key_Return);
    repondre();
}

// Types a strand and confirms it with Enter.
void saisir(const QString &texte)
{
    taper(texte);
    entree();
}

// The question "Nouvelle séquence" asks before wiping work no saved record holds; null when none is up.
QMessageBox *question()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box && box->windowTitle() == tk::fr("Nouvelle séquence") ? box : nullptr;
}

// "Effacer", when the window asks.
void effacerSiDemande()
{
    if (QMessageBox *box = question())
        QVERIFY(testing::clickButton(box, tk::fr("Effacer")));
}

QChar etape()
{
    const QString c = FormTrans->LabelTermine->caption();
    return c.isEmpty() ? QChar() : c.front();
}

QImage scene()
{
    return FormTrans->surface()->image().copy();
}

// The three strands typed in turn, the pupil going on at each pause: the scene with the template
// alone, and the scene at each of the five pauses.
struct Lecon {
    QImage modele;
    std::vector<QImage> pauses;
};
Lecon lecon(const QString &transcrit, const QString &codant, const QString &arn)
{
    Eleve eleve;
    Lecon l;
    eleve.pendantLaPause = [&](int) { l.pauses.push_back(scene()); };
    dansLaFenetre([&] {
        saisir(transcrit);
        l.modele = scene();
        saisir(codant);
        saisir(arn);
    });
    return l;
}

// ---- Pixel checks: a text drawn at (x, y) matches, pixel for pixel, the same text drawn alone
// with the same font on an opaque black cell.

struct Police {
    int px;
    bool bold;
};
const Police Lettres{13, true}; // 10 points, bold
const Police Etiquettes{11, false}; // 8 points, regular

QString texteA(const QImage &image, int x, int y, const QString &text, Police police, const QColor &colour)
{
    QFont font = tk::arial(police.px, police.bold);
    QImage ref(200, 40, QImage::Format_RGB32);
    ref.fill(Qt::black);
    tk::Canvas c(&ref);
    c.setFont(font);
    c.setFontColor(colour);
    c.setBrushColor(tk::clBlack);
    c.TextOut(0, 0, text);
    const QFontMetrics fm(font, &ref);
    const int w = fm.horizontalAdvance(text), h = fm.height();
    int ink = 0;
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            const QRgb expected = ref.pixel(dx, dy), seen = image.pixel(x + dx, y + dy);
            if (expected != seen)
                return QStringLiteral("'%1' at (%2, %3): pixel (%4, %5) is %6, expected %7")
                    .arg(text).arg(x).arg(y).arg(x + dx).arg(y + dy)
                    .arg(QColor(seen).name(), QColor(expected).name());
            ink += expected != tk::clBlack.rgb();
        }
    return ink > 0 ? QString() : QStringLiteral("'%1': no ink in the reference").arg(text);
}

#define VERIFY_TEXT(image, x, y, text, police, colour)                                                     \
    do {                                                                                                   \
        const QString why = texteA(image, x, y, text, police, colour);                                     \
        QVERIFY2(why.isEmpty(), qPrintable(why));                                                          \
    } while (false)

// The box around the yellow pixels of `within`, clipped to it: the polymerase's rim, where no
// yellow label lies.
QRect rim(const QImage &image, const QRect &within)
{
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (QColor(image.pixel(x, y)) == tk::clYellow)
                box |= QRect(x, y, 1, 1);
    return box & within;
}

// Everything drawn stays inside the band (1, 74, 630, 302).
bool dansLaBande(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!(x >= 1 && x < 630 && y >= 74 && y < 302) && QColor(image.pixel(x, y)) != tk::clBlack)
                return false;
    return true;
}

QString complement(const QString &brin)
{
    QString out;
    for (QChar c : brin)
        out += QLatin1Char(genolys::Complementaire(char(c.toLatin1())));
    return out;
}

QString enARN(QString brin)
{
    return brin.replace(QLatin1Char('T'), QLatin1Char('U'));
}

const char *const Brin1 = "1) Saisir la séquence du brin transcrit de l'ADN :";
const char *const Brin2 = "2) Saisir la séquence complémentaire :";
const char *const Brin3 = "3) Saisir la séquence de l'ARN messager :";
const char *const Fini = "Séquence de l'ARN m : ";

// The worked example's strands apart: the polymerase Ellipse (42, 124, 180, 262), maroon with a
// yellow rim, between the two strands' wedge and their labels.
void verifierBrinsOuverts(const QImage &im, const QString &codant, const QString &transcrit)
{
    auto at = [&](int x, int y) { return QColor(im.pixel(x, y)); };
    QCOMPARE(rim(im, QRect(0, 183, 300, 24)), QRect(QPoint(42, 183), QPoint(179, 206)));
    QCOMPARE(rim(im, QRect(100, 100, 22, 190)), QRect(QPoint(100, 124), QPoint(121, 261)));
    QCOMPARE(at(150, 240), tk::clMaroon);
    QCOMPARE(at(121, 172), tk::clMaroon); // just left of the label's black cell
    // The wedge: d = 18 ... 10.
    for (int i = 1; i <= 9; ++i) {
        const int d = 9 - i + 10;
        VERIFY_TEXT(im, 10 * i + 16, 188 - d - 10, codant.mid(i - 1, 1), Lettres, tk::clWhite);
        VERIFY_TEXT(im, 10 * i + 16, 188 + d + 10, transcrit.mid(i - 1, 1), Lettres, tk::clWhite);
    }
    VERIFY_TEXT(im, 122, 168, fr("brin non transcrit (codant)"), Etiquettes, tk::clYellow);
    VERIFY_TEXT(im, 122, 208, fr("brin transcrit (non codant)"), Etiquettes, tk::clYellow);
    QVERIFY(dansLaBande(im));
}

// The narration, in order, each with its pause; the remark, when due, comes before the first pause
// of stage 3.
void verifierLeRecit(const std::vector<Evenement> &journal, bool remarque)
{
    QStringList vu;
    for (const Evenement &e : journal)
        vu << e.quoi;
    QStringList prevu{"pause", "pause", "pause", "pause", "pause"};
    if (remarque)
        prevu.insert(2, "remarque");
    QCOMPARE(vu, prevu);
    std::vector<Evenement> pauses;
    for (const Evenement &e : journal)
        if (e.quoi == "pause")
            pauses.push_back(e);
        else
            QCOMPARE(e.texte, fr(genolys::RemarqueCodonInitiateur.data()));
    const QStringList commentaires{
        QString(),
        fr("Les deux brins d'ADN sont séparés par un complexe enzymatique : \nl'ARN polymérase"),
        fr("L'ARN polymérase dispose les nucléotides de l'ARNm en face du brin transcrit.\n"
           "Les nucléotides sont ensuite liés pour former le brin d'ARN."),
        fr("L'ARNm se détache puis quitte le noyau pour aller dans le cytoplasme."),
        fr("Les 2 brins d'ADN se réassocient et l'ARN polymérase se détache."),
    };
    const bool separes[] = {false, true, true, true, false};
    const bool detache[] = {false, false, false, true, true};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(pauses[size_t(i)].commentaire, commentaires[i]);
        QCOMPARE(pauses[size_t(i)].saisieVisible, i < 2); // hidden during the last three
        QCOMPARE(pauses[size_t(i)].separes, separes[i]);
        QCOMPARE(pauses[size_t(i)].detache, detache[i]);
    }
}

} // namespace

class TestTranscription : public QObject {
    Q_OBJECT
    std::unique_ptr<Fenetres> fenetres;

private slots:
    void initTestCase() { fenetres = std::make_unique<Fenetres>(QSize(1024, 768)); }
    void cleanupTestCase() { fenetres.reset(); }
    // A test that failed half-way leaves nothing open for the next one.
    void cleanup()
    {
        for (int k = 0; k < 10 && (FormEspace->isOpen() || Eleve::remarque()); ++k)
            if (QMessageBox *box = Eleve::remarque())
                box->buttons().first()->click();
            else
                FormEspace->close();
        if (FormStruct->isOpen())
            FormStruct->close();
        if (FormTrans->isOpen())
            FormTrans->close();
    }

    void menuBarItems();
    void openingResetsAndPlacesThePauseBar();
    void confirmButtonFollowsTheTypedLength();
    void threeStages_data();
    void threeStages();
    void pauseHoldsTheLesson_data();
    void pauseHoldsTheLesson();
    void workedExampleScene();
    void longestEntryStaysInTheBand();
    void refusals_data();
    void refusals();
    void whateverIsTypedOrPasted_data();
    void whateverIsTypedOrPasted();
    void pasteSaysWhereItWasCut_data();
    void pasteSaysWhereItWasCut();
    void newSequenceKeepsTheHandOver();
    void aboutPanelSilencesTheShortcuts();
    void altFClosesTheAboutPanel();
    void escapeClosesTheAboutPanel();
    void newSequenceAsksBeforeWipingWork_data();
    void newSequenceAsksBeforeWipingWork();
    void f5RedrawsAndTheSceneSurvivesTheStructureViewer();
    void mainMenuHandsTheMessengerToTranslation();
    void examplesAreTyped_data();
    void examplesAreTyped();
    void refusalShowsTheWrongLetter_data();
    void refusalShowsTheWrongLetter();
    void strandEndsAreMarked();
    void exampleStartsTheLessonAgain_data();
    void exampleStartsTheLessonAgain();
    void marksExplainThemselves();
};

void TestTranscription::menuBarItems()
{
    QMenuBar *bar = FormTrans->menuBar();
    struct Item {
        QAction *item;
        QWidget *in;
        const char *caption; // none for a separator line
        QKeySequence shortcut;
        bool visible;
    };
    const Item items[] = {
        {FormTrans->Fichier1->menuAction(), bar, "&Fichier", {}, true},
        {FormTrans->Nouvelle1, FormTrans->Fichier1, "&Nouvelle séquence\tCtrl+N", QKeySequence(Qt::CTRL | Qt::Key_N), true},
        {FormTrans->Saisietermine1, FormTrans->Fichier1, "&Saisie terminée\tEntrée", QKeySequence(Qt::Key_Return), true},
        {FormTrans->N1, FormTrans->Fichier1, nullptr, {}, true},
        {FormTrans->Quitter1, FormTrans->Fichier1, "&Quitter", {}, true},
        {FormTrans->Rafrachir1, FormTrans->Ecran1, "&Rafraîchir\tF5", QKeySequence(Qt::Key_F5), true},
        {FormTrans->Aide1->menuAction(), bar, "&Aide", {}, true},
        {FormTrans->Ensavoirplussur1->menuAction(), FormTrans->Aide1, "En savoir plus sur", {}, true},
        {FormTrans->Lacomplmentaritdesbases1, FormTrans->Ensavoirplussur1, "La complémentarité des bases", {}, true},
        {FormTrans->N3, FormTrans->Aide1, nullptr, {}, true},
        {FormTrans->Apropos1, FormTrans->Aide1, "A &propos", {}, true},
        {FormTrans->N2, bar, " ", {}, true},
    };
    for (const Item &i : items) {
        if (i.caption)
            QCOMPARE(i.item->text(), fr(i.caption));
        else
            QVERIFY(i.item->isSeparator() && i.item->text().isEmpty()); // a bare line
        QVERIFY(i.in->actions().contains(i.item));
        QCOMPARE(tk::shortcutOf(i.item), i.shortcut);
        QCOMPARE(i.item->isVisible(), i.visible);
    }
    // Bar order, ending with the spacer and the credit.
    const QList<QAction *> shown = bar->actions();
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown[0], FormTrans->Fichier1->menuAction());
    QCOMPARE(shown[1], FormTrans->Aide1->menuAction());
    QCOMPARE(shown[2], FormTrans->N2);
    QCOMPARE(shown[3], FormTrans->Credits1);
    QVERIFY(!shown[3]->text().trimmed().isEmpty());
    QVERIFY(!shown.contains(FormTrans->Ecran1->menuAction())); // the screen menu is never shown
}

void TestTranscription::openingResetsAndPlacesThePauseBar()
{
    // Leftovers of an earlier visit: all must go when the window opens.
    FormTrans->BrinTranscrit = "TACGCATTG";
    FormTrans->BrinCodant = "ATGCGTAAC";
    FormTrans->ARNm = "AUGCGUAAC";
    FormTrans->BrinsSepares = FormTrans->ARNmDetache = true;
    FormTrans->Edit1->setText("AUGCGUAAC");
    FormTrans->EditSeq->setText("AUG");
    dansLaFenetre([] {
        QCOMPARE(FormTrans->LabelTermine->caption(), fr(Brin1));
        QCOMPARE(FormTrans->PanelInfo->caption(), fr("Veuillez saisir la séquence"));
        QVERIFY(FormTrans->BrinTranscrit.vide() && FormTrans->BrinCodant.vide() && FormTrans->ARNm.vide());
        QVERIFY(!FormTrans->BrinsSepares && !FormTrans->ARNmDetache);
        QCOMPARE(FormTrans->YMilieu, 188);
        QVERIFY(FormTrans->Edit1->text().isEmpty());
        QVERIFY(FormTrans->EditSeq->text().isEmpty());
        QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());
        QVERIFY(FormTrans->EditSeq->isEnabled());
        // The pause bar covers the entry panel exactly, in screen coordinates.
        const QPoint panel = FormTrans->PanelSaisie->mapToGlobal(QPoint(0, 0));
        QCOMPARE(FormEspace->geometry(), QRect(panel, QSize(632, 102)));
        QCOMPARE(FormEspace->x(), FormTrans->x());
        QCOMPARE(FormTrans->clientSize(), QSize(632, 406));
        // Only the band was blanked.
        QVERIFY(dansLaBande(scene()));
        QCOMPARE(FormTrans->canvas().pixel(300, 180), tk::clBlack);
    });
}

void TestTranscription::confirmButtonFollowsTheTypedLength()
{
    dansLaFenetre([] {
        taper("TACGCATT");
        QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());
        taper(" "); // nine characters, spaces counted
        QVERIFY(FormTrans->ButSaisieTerminee->isEnabled());
        QTest::keyClick(clavier(), Qt::Key_Backspace);
        QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());
        // A disabled button: Enter does nothing at all.
        const QImage before = scene();
        FormTrans->PanelInfo->setCaption(QString());
        entree();
        QCOMPARE(etape(), QLatin1Char('1'));
        QVERIFY(FormTrans->PanelInfo->caption().isEmpty());
        QCOMPARE(FormTrans->EditSeq->text(), QStringLiteral("TACGCATT"));
        QCOMPARE(scene(), before);
    });
}

void TestTranscription::threeStages_data()
{
    QTest::addColumn<QString>("transcrit");
    QTest::addColumn<QString>("codant");
    QTest::addColumn<QString>("arnm");
    QTest::addColumn<bool>("remarque");
    QTest::addColumn<bool>("bouton"); // confirm with the button instead of Enter
    QTest::newRow("worked example") << "TACGCATTG" << "ATGCGTAAC" << "AUGCGUAAC" << false << false;
    QTest::newRow("no start codon") << "AAATTTCCC" << "TTTAAAGGG" << "UUUAAAGGG" << true << false;
    QTest::newRow("spaces and lower case, button") << "tac gca ttg" << "ATG CGT AAC" << "aug cgu aac" << false << true;
}

void TestTranscription::threeStages()
{
    QFETCH(QString, transcrit);
    QFETCH(QString, codant);
    QFETCH(QString, arnm);
    QFETCH(bool, remarque);
    QFETCH(bool, bouton);
    const QString attendu = arnm.toUpper().remove(QLatin1Char(' '));
    Eleve eleve;
    auto confirmer = [bouton](const QString &texte) {
        taper(texte);
        if (bouton) {
            QTest::mouseClick(FormTrans->ButSaisieTerminee, Qt::LeftButton);
            repondre();
        } else {
            entree();
        }
    };
    dansLaFenetre([&] {
        confirmer(transcrit);
        QCOMPARE(etape(), QLatin1Char('2'));
        QCOMPARE(FormTrans->LabelTermine->caption(), fr(Brin2));
        QCOMPARE(QString::fromStdString(FormTrans->BrinTranscrit.texte()), transcrit.toUpper().remove(QLatin1Char(' ')));
        QVERIFY(FormTrans->EditSeq->text().isEmpty());
        QCOMPARE(eleve.pauses(), 0);

        confirmer(codant);
        QCOMPARE(eleve.pauses(), 2);
        QCOMPARE(FormTrans->LabelTermine->caption(), fr(Brin3));
        QCOMPARE(FormTrans->LabelComment->caption(),
                 fr("Les deux brins d'ADN sont séparés par un complexe enzymatique : \nl'ARN polymérase"));
        QVERIFY(FormTrans->BrinsSepares);
        QVERIFY(FormTrans->Edit1->text().isEmpty());

        confirmer(arnm);
        QCOMPARE(eleve.pauses(), 5);
        QCOMPARE(FormTrans->LabelTermine->caption(), fr(Fini));
        QCOMPARE(FormTrans->LabelComment->caption(),
                 fr("La transcription est terminée :\nquitter ce module et lancer la traduction."));
        QCOMPARE(FormTrans->EditSeq->text(), attendu);
        QCOMPARE(QString::fromStdString(FormTrans->ARNm.texte()), attendu);
        QCOMPARE(FormTrans->EditARN->text(), attendu);
        QCOMPARE(FormTrans->Edit1->text(), attendu);
        QVERIFY(!FormTrans->EditSeq->isEnabled());
        QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());
        QVERIFY(FormTrans->PanelSaisie->isVisible());
        QVERIFY(!FormTrans->BrinsSepares && FormTrans->ARNmDetache);

        // Finished: a confirmation changes nothing.
        const QImage before = scene();
        QTest::keyClick(FormTrans, Qt::Key_Return);
        QTest::mouseClick(FormTrans->ButSaisieTerminee, Qt::LeftButton);
        QVERIFY(!FormEspace->isOpen());
        QCOMPARE(eleve.pauses(), 5);
        QCOMPARE(FormTrans->LabelTermine->caption(), fr(Fini));
        QCOMPARE(scene(), before);
    });

    verifierLeRecit(eleve.journal, remarque);
}

void TestTranscription::pauseHoldsTheLesson_data()
{
    QTest::addColumn<int>("pause"); // in the lesson's order, from 0
    QTest::addColumn<QString>("ensuite"); // the narration once Space ends it
    QTest::addColumn<bool>("autrePause"); // another pause follows at once
    const QString separes = fr("Les deux brins d'ADN sont séparés par un complexe enzymatique : \nl'ARN polymérase");
    QTest::newRow("strands side by side") << 0 << separes << true;
    QTest::newRow("strands apart") << 1 << separes << false;
    QTest::newRow("mRNA built") << 2 << fr("L'ARNm se détache puis quitte le noyau pour aller dans le cytoplasme.")
                                << true;
    QTest::newRow("mRNA leaves") << 3 << fr("Les 2 brins d'ADN se réassocient et l'ARN polymérase se détache.")
                                 << true;
    QTest::newRow("strands re-join") << 4
                                     << fr("La transcription est terminée :\nquitter ce module et lancer la traduction.")
                                     << false;
}

void TestTranscription::pauseHoldsTheLesson()
{
    QFETCH(int, pause);
    QFETCH(QString, ensuite);
    QFETCH(bool, autrePause);
    dansLaFenetre([&] {
        saisir("TACGCATTG");
        saisir("ATGCGTAAC"); // no pupil answers: the first pause stays up
        QTRY_VERIFY(FormEspace->isVisible());
        for (int k = 0; k < pause; ++k) {
            QTest::keyClick(FormEspace, Qt::Key_Space);
            if (k == 1) // the strands apart: the mRNA's turn
                saisir("AUGCGUAAC");
            QTRY_VERIFY(FormEspace->isVisible());
        }
        const QString prompt = FormTrans->LabelTermine->caption(), recit = FormTrans->LabelComment->caption(),
                      info = FormTrans->PanelInfo->caption(), saisie = FormTrans->EditSeq->text();
        const QImage avant = scene();
        const bool separes = FormTrans->BrinsSepares, detache = FormTrans->ARNmDetache;
        const std::string codant = FormTrans->BrinCodant.texte(), arn = FormTrans->ARNm.texte();
        const auto refus = FormTrans->compteRendu(false).refus.size();

        // The command itself, then Enter as a key on the window and in its entry box.
        FormTrans->Saisietermine1->trigger();
        QTest::keyClick(FormTrans, Qt::Key_Return);
        QTest::keyClick(FormTrans->EditSeq, Qt::Key_Return);
        QVERIFY(FormEspace->isVisible());
        QCOMPARE(FormTrans->LabelTermine->caption(), prompt);
        QCOMPARE(FormTrans->LabelComment->caption(), recit);
        QCOMPARE(FormTrans->PanelInfo->caption(), info);
        QCOMPARE(FormTrans->EditSeq->text(), saisie);
        QCOMPARE(scene(), avant);
        QCOMPARE(FormTrans->BrinsSepares, separes);
        QCOMPARE(FormTrans->ARNmDetache, detache);
        QCOMPARE(FormTrans->BrinCodant.texte(), codant);
        QCOMPARE(FormTrans->ARNm.texte(), arn);
        QCOMPARE(FormTrans->compteRendu(false).refus.size(), refus);

        // Space goes on to the next step.
        QTest::keyClick(FormEspace, Qt::Key_Space);
        QCOMPARE(FormTrans->LabelComment->caption(), ensuite);
        QCOMPARE(FormEspace->isOpen(), autrePause);
        if (pause == 1) { // the window waits for the mRNA, and takes it
            QCOMPARE(FormTrans->etape(), TFormTrans::Etape::SaisieARNm);
            saisir("AUGCGUAAC");
            QTRY_VERIFY(FormEspace->isVisible());
        }
        if (pause == 4)
            QCOMPARE(FormTrans->LabelTermine->caption(), fr(Fini));
    });
}

void TestTranscription::workedExampleScene()
{
    Lecon l = lecon("TACGCATTG", "ATGCGTAAC", "AUGCGUAAC");
    std::vector<QImage> &images = l.pauses;
    const QImage &modele = l.modele; // template strand alone
    QCOMPARE(int(images.size()), 5);
    images.push_back(scene()); // finished
    const QString codant = "ATGCGTAAC", transcrit = "TACGCATTG", arn = "AUGCGUAAC";

    // Template strand alone, at y = Y + 10.
    for (int i = 1; i <= 9; ++i)
        VERIFY_TEXT(modele, 10 * i + 16, 198, transcrit.mid(i - 1, 1), Lettres, tk::clWhite);
    QCOMPARE(QColor(modele.pixel(26, 182)), tk::clBlack); // no coding strand above
    QVERIFY(dansLaBande(modele));

    // Strands closed (first pause) and re-associated (last pause, finished): letters and labels.
    for (int k : {0, 4, 5}) {
        const QImage &im = images[size_t(k)];
        for (int i = 1; i <= 9; ++i) {
            VERIFY_TEXT(im, 10 * i + 16, 178, codant.mid(i - 1, 1), Lettres, tk::clWhite);
            VERIFY_TEXT(im, 10 * i + 16, 198, transcrit.mid(i - 1, 1), Lettres, tk::clWhite);
        }
        VERIFY_TEXT(im, 122, 178, fr("brin non transcrit (codant)"), Etiquettes, tk::clYellow);
        VERIFY_TEXT(im, 122, 198, fr("brin transcrit (non codant)"), Etiquettes, tk::clYellow);
        QCOMPARE(QColor(im.pixel(111, 150)), tk::clBlack); // no polymerase
        QCOMPARE(QColor(im.pixel(150, 78)), tk::clBlack);  // no mRNA on the top row
        QVERIFY(dansLaBande(im));
    }

    // Separated: the polymerase between the strands.
    for (int k : {1, 2, 3})
        verifierBrinsOuverts(images[size_t(k)], codant, transcrit);
    QCOMPARE(QColor(images[1].pixel(111, 193)), tk::clMaroon); // the centre, before the mRNA comes
    QCOMPARE(QColor(images[1].pixel(111, 200)), tk::clMaroon);

    // mRNA placed: red letters at y = 200 ... 192, "ARN messager" at (122, 192).
    for (int i = 1; i <= 9; ++i)
        VERIFY_TEXT(images[2], 10 * i + 16, 200 - (i - 1), arn.mid(i - 1, 1), Lettres, tk::clRed);
    VERIFY_TEXT(images[2], 122, 192, fr("ARN messager"), Etiquettes, tk::clRed);
    QCOMPARE(QColor(images[2].pixel(150, 78)), tk::clBlack);

    // mRNA detached: top row y = 75, x = 146 ... 226, "ARN messager" at (60, 75).
    for (int i = 1; i <= 9; ++i)
        VERIFY_TEXT(images[3], 10 * i + 136, 75, arn.mid(i - 1, 1), Lettres, tk::clRed);
    VERIFY_TEXT(images[3], 60, 75, fr("ARN messager"), Etiquettes, tk::clRed);
    for (int y = 100; y < 302; ++y) // no red letters left beside the template strand
        for (int x = 1; x < 630; ++x)
            QVERIFY(QColor(images[3].pixel(x, y)) != tk::clRed);

    // Re-associated: no mRNA anywhere.
    for (int k : {4, 5})
        for (int y = 74; y < 302; ++y)
            for (int x = 1; x < 630; ++x)
                QVERIFY2(QColor(images[size_t(k)].pixel(x, y)) != tk::clRed, "mRNA still drawn");
}

void TestTranscription::longestEntryStaysInTheBand()
{
    const QString transcrit = "TACGGATCCTTAGCAATGCCGTATGCAACGATT";
    QCOMPARE(transcrit.size(), 33);
    const QString codant = complement(transcrit), arn = enARN(codant);
    const std::vector<QImage> images = lecon(transcrit, codant, arn).pauses;
    QCOMPARE(int(images.size()), 5);
    for (const QImage &im : images)
        QVERIFY(dansLaBande(im));
    // Closed: last letters at x = 346, labels at x = 362.
    VERIFY_TEXT(images[0], 346, 178, codant.right(1), Lettres, tk::clWhite);
    VERIFY_TEXT(images[0], 346, 198, transcrit.right(1), Lettres, tk::clWhite);
    VERIFY_TEXT(images[0], 362, 178, fr("brin non transcrit (codant)"), Etiquettes, tk::clYellow);
    // Separated: Ellipse (282, 124, 420, 262); first letters at y = 136 and 240.
    QCOMPARE(rim(images[1], QRect(200, 183, 300, 24)).left(), 282);
    QCOMPARE(rim(images[1], QRect(200, 183, 300, 24)).right(), 419);
    QCOMPARE(rim(images[1], QRect(340, 100, 20, 190)), QRect(QPoint(340, 124), QPoint(359, 261)));
    VERIFY_TEXT(images[1], 26, 136, codant.left(1), Lettres, tk::clWhite);
    VERIFY_TEXT(images[1], 26, 240, transcrit.left(1), Lettres, tk::clWhite);
    VERIFY_TEXT(images[1], 346, 168, codant.right(1), Lettres, tk::clWhite);
    VERIFY_TEXT(images[1], 362, 168, fr("brin non transcrit (codant)"), Etiquettes, tk::clYellow);
    VERIFY_TEXT(images[1], 362, 208, fr("brin transcrit (non codant)"), Etiquettes, tk::clYellow);
    // mRNA placed: first letter at y = 224; detached: last letter at x = 466.
    VERIFY_TEXT(images[2], 26, 224, arn.left(1), Lettres, tk::clRed);
    VERIFY_TEXT(images[2], 362, 192, fr("ARN messager"), Etiquettes, tk::clRed);
    VERIFY_TEXT(images[3], 466, 75, arn.right(1), Lettres, tk::clRed);
    VERIFY_TEXT(images[3], 146, 75, arn.left(1), Lettres, tk::clRed);
}

void TestTranscription::refusals_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("left"); // what the entry box holds afterwards
    QTest::addColumn<QString>("handedOver");
    const QString court = fr("Au moins 9 nucléotides !");
    const QString adn = fr("Seuls les nucléotides A, T, C et G sont acceptés");
    const QString arn = fr("Seuls les nucléotides A, U, C et G sont acceptés");
    QTest::newRow("1: eight letters and a space") << 1 << "TACGCATT " << court << "TACGCATT" << "";
    QTest::newRow("1: spaces inside, eight letters") << 1 << "TA CG CA TT" << court << "TACGCATT" << "";
    QTest::newRow("1: U in DNA") << 1 << "TACGCAUUG" << adn << "TACGCAUUG" << "";
    QTest::newRow("1: U after clean-up") << 1 << "TAC GCA UUG" << adn << "TACGCAUUG" << "";
    QTest::newRow("1: digits") << 1 << "123456789" << adn << "123456789" << "";
    QTest::newRow("1: short and wrong: length first") << 1 << "XXXX XXXX" << court << "XXXXXXXX" << "";
    QTest::newRow("2: one letter too many") << 2 << "ATGCGTAACA" << fr("Les 2 brins doivent avoir la même taille")
                                            << "ATGCGTAACA" << "";
    QTest::newRow("2: the template itself") << 2 << "TACGCATTG" << fr("Les 2 brins doivent être complémentaires")
                                            << "TACGCATTG" << "";
    QTest::newRow("2: last letter wrong") << 2 << "ATGCGTAAG" << fr("Les 2 brins doivent être complémentaires")
                                          << "ATGCGTAAG" << "";
    QTest::newRow("2: RNA letters") << 2 << "AUGCGUAAC" << adn << "AUGCGUAAC" << "";
    QTest::newRow("2: too short") << 2 << "ATGCGTAA " << court << "ATGCGTAA" << "";
    QTest::newRow("3: DNA letters") << 3 << "ATGCGTAAC" << arn << "ATGCGTAAC" << "";
    QTest::newRow("3: too long") << 3 << "AUGCGUAACA"
                                 << fr("Le brin d'ARN doit avoir la même taille que la séquence codante d'ADN")
                                 << "AUGCGUAACA" << "";
    QTest::newRow("3: template in RNA letters")
        << 3 << "UACGCAUUG" << fr("La séquence d'ARNm doit être complémentaire à celle du brin transcrit !")
        << "UACGCAUUG" << "UACGCAUUG";
    QTest::newRow("3: T kept where U is due")
        << 3 << "AUGCGTAAC" << arn << "AUGCGTAAC" << "";
    QTest::newRow("3: too short") << 3 << "AUG CGU AA" << court << "AUGCGUAA" << "";
}

void TestTranscription::refusals()
{
    QFETCH(int, stage);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, left);
    QFETCH(QString, handedOver);
    Eleve eleve;
    dansLaFenetre([&] {
        if (stage >= 2)
            saisir("TACGCATTG");
        if (stage >= 3)
            saisir("ATGCGTAAC");
        QCOMPARE(etape(), QChar('0' + stage));
        const int pauses = eleve.pauses();
        const QImage before = scene();
        const QString transcrit = QString::fromStdString(FormTrans->BrinTranscrit.texte());
        FormTrans->LabelComment->setCaption("narration");
        taper(typed);
        QVERIFY(FormTrans->ButSaisieTerminee->isEnabled());
        entree();
        QCOMPARE(FormTrans->PanelInfo->caption(), message);
        QCOMPARE(etape(), QChar('0' + stage));
        QCOMPARE(FormTrans->EditSeq->text(), left);
        QVERIFY(FormTrans->LabelComment->caption().isEmpty());
        QCOMPARE(eleve.pauses(), pauses);
        // Not redrawn; a strand that does not pair only highlights one template letter.
        const QImage after = scene();
        QRect changed;
        int yellow = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    changed |= QRect(x, y, 1, 1);
                    yellow += QColor(after.pixel(x, y)) == tk::clYellow;
                }
        if (message.contains(fr("complémentaire")))
            QVERIFY(changed.width() <= 10 && changed.height() <= 16 && yellow > 40);
        else
            QVERIFY(changed.isNull());
        QCOMPARE(QString::fromStdString(FormTrans->BrinTranscrit.texte()), transcrit);
        QCOMPARE(FormTrans->BrinCodant.vide(), stage < 3); // a refused coding strand is not kept
        QVERIFY(FormTrans->ARNm.vide());
        QCOMPARE(FormTrans->BrinsSepares, stage == 3);
        QCOMPARE(FormTrans->Edit1->text(), handedOver);
        // The message survives the Enter key's release, and goes at the next other key.
        QTest::keyClick(clavier(), Qt::Key_End);
        QVERIFY(FormTrans->PanelInfo->caption().isEmpty());
        // Corrected, the entry passes.
        FormTrans->EditSeq->clear();
        saisir(stage == 1 ? "TACGCATTG" : stage == 2 ? "ATGCGTAAC" : "AUGCGUAAC");
        QVERIFY(FormTrans->PanelInfo->caption().isEmpty());
        QCOMPARE(etape(), stage == 3 ? QChar('S') : QChar('1' + stage));
    });
    // Closing the window hands the last text of the hidden edit over.
    QCOMPARE(FormTrans->Edit1->text(), stage == 3 ? QString("AUGCGUAAC") : QString());
}

void TestTranscription::whateverIsTypedOrPasted_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("message"); // empty: accepted as the template strand
    QTest::addColumn<QString>("left");
    const QString adn = fr("Seuls les nucléotides A, T, C et G sont acceptés");
    const QString court = fr("Au moins 9 nucléotides !");
    QTest::newRow("cyrillic") << fr("ТАЦГЦАТТГ") << adn << fr("ТАЦГЦАТТГ");
    QTest::newRow("greek") << fr("ταcgcattg") << adn << fr("ΤΑCGCATTG");
    QTest::newRow("accented") << fr("tacgcattgé") << adn << fr("TACGCATTGÉ");
    // A tab counts as a space, and invisible format characters never get in: none is refused.
    QTest::newRow("tab") << "TACG\tCATTG" << QString() << QString();
    QTest::newRow("right-to-left override") << fr("\u202Etacgcattg") << QString() << QString();
    QTest::newRow("zero-width and byte-order mark") << fr("\uFEFFTAC\u200BGCA\u200DTTG\u200E") << QString()
                                                     << QString();
    QTest::newRow("control character") << QString("TACGC") + QChar(1) + "ATTG" << adn
                                       << QString("TACGC") + QChar(1) + "ATTG";
    QTest::newRow("emoji") << fr("TACG😀CATTG") << adn << fr("TACG😀CATTG");
    QTest::newRow("eight emoji") << fr("😀😀😀😀😀😀😀😀") << court << fr("😀😀😀😀😀😀😀😀");
    QTest::newRow("long paste, clipped") << QString(100000, QLatin1Char('g')) << QString()
                                         << QString(33, QLatin1Char('G'));
    QTest::newRow("long paste with spaces") << QString("TAC ").repeated(25000) << QString() << QString();
    QTest::newRow("only spaces") << QString(40, QLatin1Char(' ')) << court << QString();
    // A line copied with its line end: the box takes it up to the break.
    QTest::newRow("line end \\n") << QString("tacgcattg\n") << QString() << QString();
    QTest::newRow("line end \\r\\n") << QString("TACGCATTG\r\n") << QString() << QString();
    QTest::newRow("line end \\r") << QString("TACGCATTG\r") << QString() << QString();
    QTest::newRow("two lines") << QString("TACGCATTG\r\nxyz") << QString() << QString();
}

void TestTranscription::whateverIsTypedOrPasted()
{
    QFETCH(QString, pasted);
    QFETCH(QString, message);
    QFETCH(QString, left);
    dansLaFenetre([&] {
        activer();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(clavier(), Qt::Key_V, Qt::ControlModifier);
        const QString remarque = FormTrans->PanelInfo->caption(); // where the paste was cut, if it was
        QVERIFY(FormTrans->EditSeq->text().size() <= 33);
        if (FormTrans->EditSeq->text().size() < 9)
            return; // nothing to confirm: the button stays disabled
        entree();
        // Accepted, the strand leaves the paste's remark in place; refused, the refusal replaces it.
        QCOMPARE(FormTrans->PanelInfo->caption(), message.isEmpty() ? remarque : message);
        if (message.isEmpty()) {
            QCOMPARE(etape(), QLatin1Char('2'));
            if (tk::firstLineBreak(pasted) >= 0 || pasted.size() < 33) // the one strand, whole
                QCOMPARE(QString::fromStdString(FormTrans->BrinTranscrit.texte()), QStringLiteral("TACGCATTG"));
            QVERIFY(!FormTrans->BrinTranscrit.vide() && FormTrans->BrinTranscrit.longueur() <= 33);
        } else {
            QCOMPARE(etape(), QLatin1Char('1'));
            QVERIFY(FormTrans->BrinTranscrit.vide());
            QCOMPARE(FormTrans->EditSeq->text(), left);
        }
    });
    QVERIFY(!FormTrans->isVisible());
}

// A paste the box cannot take whole keeps the design's 33 characters and says, in the information
// bar, where it was cut; the remark stays while the paste's keys are let go, and goes at the next key.
void TestTranscription::pasteSaysWhereItWasCut_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("remark");
    const QString longueur = fr("Texte collé coupé après son %1 caractère\u00A0: 33 caractères au plus.");
    const QString ligne = fr("Texte collé coupé après son %1 caractère, au retour à la ligne.");
    QTest::newRow("33 letters") << "" << QString("TAC").repeated(11) << QString("TAC").repeated(11) << "";
    QTest::newRow("40 letters") << "" << QString("TACG").repeated(10) << QString("TACG").repeated(8) + "T"
                                << longueur.arg("33e");
    QTest::newRow("after typed letters") << "TAC" << QString("G").repeated(40) << "TAC" + QString(30, u'G')
                                         << longueur.arg("30e");
    QTest::newRow("two lines") << "" << "TACGCATTG\nTAC" << "TACGCATTG" << ligne.arg("9e");
    QTest::newRow("4 MB of short lines") << "" << QString("TACG\n").repeated(4 * 1024 * 1024 / 5) << "TACG"
                                         << ligne.arg("4e");
}

void TestTranscription::pasteSaysWhereItWasCut()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, remark);
    dansLaFenetre([&] {
        taper(typed);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(clavier(), Qt::Key_V, Qt::ControlModifier); // Ctrl and V pressed, then let go
        QCOMPARE(FormTrans->EditSeq->text(), shown);
        QCOMPARE(FormTrans->PanelInfo->caption(), remark);
        QCOMPARE(FormTrans->ButSaisieTerminee->isEnabled(), shown.size() >= 9);
        QTest::keyClick(clavier(), Qt::Key_Left);
        QCOMPARE(FormTrans->PanelInfo->caption(), QString());
    });
}

void TestTranscription::newSequenceKeepsTheHandOver()
{
    Eleve eleve;
    dansLaFenetre([&] {
        saisir("TACGCATTG");
        saisir("ATGCGTAAC");
        saisir("AUGCGUAAC");
        QCOMPARE(etape(), QLatin1Char('S'));
        // The record saved, nothing would be lost: no question.
        QTemporaryDir dossier;
        QVERIFY(FormTrans->enregistrerCompteRendu(dossier.filePath(QStringLiteral("cr.pdf"))));
        QVERIFY(!FormTrans->travailNonEnregistre());
        // Ctrl+N in the entry area: back to stage 1, the message shown until the keys come up.
        activer();
        QTest::keyPress(clavier(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(FormTrans->LabelTermine->caption(), fr(Brin1));
        QCOMPARE(FormTrans->PanelInfo->caption(), fr("Veuillez saisir la séquence"));
        QVERIFY(FormTrans->BrinTranscrit.vide() && FormTrans->BrinCodant.vide() && FormTrans->ARNm.vide() && !FormTrans->ARNmDetache && !FormTrans->BrinsSepares);
        QVERIFY(FormTrans->EditSeq->isEnabled() && FormTrans->EditSeq->text().isEmpty());
        QVERIFY(FormTrans->EditARN->text().isEmpty());
        QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());
        QVERIFY(FormTrans->LabelComment->caption().isEmpty());
        QCOMPARE(FormTrans->Edit1->text(), QStringLiteral("AUGCGUAAC"));
        QCOMPARE(FormTrans->canvas().pixel(30, 185), tk::clBlack); // band blank
        QTest::keyRelease(clavier(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(FormTrans->PanelInfo->caption().isEmpty());
        // The button leaves the message shown.
        QTest::mouseClick(FormTrans->SpeedButton2, Qt::LeftButton);
        QCOMPARE(FormTrans->PanelInfo->caption(), fr("Veuillez saisir la séquence"));
        QCOMPARE(eleve.pauses(), 5);
    });
    QCOMPARE(FormTrans->Edit1->text(), QStringLiteral("AUGCGUAAC"));
}

void TestTranscription::aboutPanelSilencesTheShortcuts()
{
    dansLaFenetre([] {
        taper("TACGCATTG");
        QVERIFY(FormTrans->ButSaisieTerminee->isEnabled());
        QTest::mouseClick(FormTrans->ButAbout, Qt::LeftButton);
        QVERIFY(FormTrans->PanelAbout->isVisible());
        QVERIFY(!FormTrans->PanelSaisie->isVisible());
        QVERIFY(!FormTrans->Fichier1->isEnabled() && !FormTrans->Ecran1->isEnabled());
        QVERIFY(FormTrans->Aide1->isEnabled());
        QCOMPARE(FormTrans->Label9->caption(), fr("Transcription de l'ADN en ARN"));
        QVERIFY(!FormTrans->Image1->picture().isNull());
        // A mark in the band, beside the panel (which keeps any drawing out of its area), shows
        // whether anything redraws it.
        tk::Canvas &c = FormTrans->canvas();
        c.setBrushColor(tk::clGreen);
        c.FillRect(580, 100, 590, 110);
        testing::choose(FormTrans->Apropos1); // again: nothing changes
        for (auto key : {QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::CTRL | Qt::Key_N),
                         QKeyCombination(Qt::Key_F5)}) {
            QTest::keyClick(clavier(), key.key(), key.keyboardModifiers());
            QCOMPARE(etape(), QLatin1Char('1'));
            QVERIFY(FormTrans->BrinTranscrit.vide());
            QCOMPARE(FormTrans->EditSeq->text(), QStringLiteral("TACGCATTG"));
            QCOMPARE(c.pixel(585, 105), tk::clGreen);
        }
        QVERIFY(FormTrans->PanelAbout->isVisible());
        QTest::mouseClick(FormTrans->ButFermerAbout, Qt::LeftButton);
        QVERIFY(!FormTrans->PanelAbout->isVisible());
        QVERIFY(FormTrans->PanelSaisie->isVisible());
        QVERIFY(FormTrans->Fichier1->isEnabled() && FormTrans->Ecran1->isEnabled());
        QCOMPARE(c.pixel(585, 105), tk::clBlack); // redrawn
        entree();
        QCOMPARE(etape(), QLatin1Char('2'));
    });
}

// "&Fichier" is disabled while the about panel shows: Alt+F is the panel's "&Fermer cette fenêtre".
void TestTranscription::altFClosesTheAboutPanel()
{
    dansLaFenetre([] {
        QTest::mouseClick(FormTrans->ButAbout, Qt::LeftButton);
        QVERIFY(FormTrans->PanelAbout->isVisible() && !FormTrans->Fichier1->isEnabled());
        QTest::keyClick(clavier(), Qt::Key_F, Qt::AltModifier);
        QVERIFY(!FormTrans->PanelAbout->isVisible());
        QVERIFY(FormTrans->PanelSaisie->isVisible() && FormTrans->Fichier1->isEnabled());
        QVERIFY(QApplication::activePopupWidget() == nullptr); // and no menu dropped down
    });
}

// Escape closes the about panel, as it closes the viewer, and gives the keyboard back to the entry.
void TestTranscription::escapeClosesTheAboutPanel()
{
    dansLaFenetre([] {
        taper("TAC");
        QTest::mouseClick(FormTrans->ButAbout, Qt::LeftButton);
        QVERIFY(FormTrans->PanelAbout->isVisible());
        QTest::keyClick(clavier(), Qt::Key_Escape);
        QVERIFY(!FormTrans->PanelAbout->isVisible());
        QVERIFY(FormTrans->PanelSaisie->isVisible() && FormTrans->Fichier1->isEnabled());
        QVERIFY(FormTrans->isOpen()); // the window itself stays open
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(FormTrans->EditSeq));
        QTest::keyClicks(QApplication::focusWidget(), "GCA");
        QCOMPARE(FormTrans->EditSeq->text(), QStringLiteral("TACGCA"));
    });
}

// "Nouvelle séquence", by its key, its button or an example, asks before wiping an accepted strand
// that no saved record holds; "Ne pas effacer" leaves the lesson and the entry as they were.
void TestTranscription::newSequenceAsksBeforeWipingWork_data()
{
    QTest::addColumn<QString>("commande");
    QTest::newRow("Ctrl+N") << "Ctrl+N";
    QTest::newRow("bouton") << "bouton";
    QTest::newRow("exemple") << "exemple";
}

void TestTranscription::newSequenceAsksBeforeWipingWork()
{
    QFETCH(QString, commande);
    const QString exemple = complement(QString::fromLatin1(genolys::ExemplesGenes[0].brinCodant.data(), 33));
    dansLaFenetre([&] {
        // Nothing accepted yet: no question.
        taper("TACG");
        QTest::mouseClick(FormTrans->SpeedButton2, Qt::LeftButton);
        QVERIFY(!question());
        QVERIFY(FormTrans->EditSeq->text().isEmpty());
        saisir("TACGCATTG");
        QCOMPARE(etape(), QLatin1Char('2'));
        taper("ATG");
        auto demander = [&] {
            if (commande == QLatin1String("Ctrl+N")) {
                QTest::keyClick(clavier(), Qt::Key_N, Qt::ControlModifier);
            } else if (commande == QLatin1String("bouton")) {
                QTest::mouseClick(FormTrans->SpeedButton2, Qt::LeftButton);
            } else {
                emit FormTrans->Exemples1->aboutToShow(); // the menu dropped down
                testing::choose(FormTrans->Exemples1->actions().value(0));
            }
        };
        demander();
        QMessageBox *box = question();
        QVERIFY(box);
        QVERIFY2(box->text().contains(fr("les séquences déjà acceptées")), qPrintable(box->text()));
        QVERIFY(testing::clickButton(box, fr("Ne pas effacer")));
        QTRY_VERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == FormTrans);
        QCOMPARE(etape(), QLatin1Char('2'));
        QCOMPARE(FormTrans->BrinTranscrit.texte(), std::string("TACGCATTG"));
        QCOMPARE(FormTrans->EditSeq->text(), QStringLiteral("ATG"));
        demander();
        box = question();
        QVERIFY(box);
        QVERIFY(testing::clickButton(box, fr("Effacer")));
        QCOMPARE(etape(), QLatin1Char('1'));
        QVERIFY(FormTrans->BrinTranscrit.vide());
        QCOMPARE(FormTrans->EditSeq->text(), commande == QLatin1String("exemple") ? exemple : QString());
        QVERIFY(FormTrans->compteRendu(false).refus.empty());
    });
}

void TestTranscription::f5RedrawsAndTheSceneSurvivesTheStructureViewer()
{
    Eleve eleve;
    dansLaFenetre([&] {
        saisir("TACGCATTG");
        saisir("ATGCGTAAC");
        saisir("UACGCAUUG"); // refused after the length check: handed over all the same
        QCOMPARE(FormTrans->Edit1->text(), QStringLiteral("UACGCAUUG"));
        QCOMPARE(FormTrans->PanelInfo->caption(),
                 fr("La séquence d'ARNm doit être complémentaire à celle du brin transcrit !"));
        QTest::keyClick(clavier(), Qt::Key_F5); // the refusal's highlight goes with a redraw
        const QImage separe = scene();

        // F5 redraws the same scene over anything else in the band.
        tk::Canvas &c = FormTrans->canvas();
        c.setBrushColor(tk::clGreen);
        c.FillRect(300, 100, 310, 110);
        QTest::keyClick(clavier(), Qt::Key_F5);
        QCOMPARE(scene(), separe);

        // The structure viewer on its third page; the window hides meanwhile and comes back as it
        // was, on top and active, when the viewer closes.
        testing::choose(FormTrans->Lacomplmentaritdesbases1);
        QTRY_VERIFY(FormStruct->isVisible());
        QCOMPARE(FormStruct->Tab->pageIndex(), 2);
        QVERIFY(!FormTrans->isVisible());
        QVERIFY(FormTrans->isOpen()); // lending its place, still open
        FormStruct->close();
        QTRY_VERIFY(FormTrans->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(FormTrans));
        QCOMPARE(etape(), QLatin1Char('3'));
        QVERIFY(FormTrans->BrinsSepares);
        QCOMPARE(FormTrans->Edit1->text(), QStringLiteral("UACGCAUUG"));
        QCOMPARE(FormTrans->EditSeq->text(), QStringLiteral("UACGCAUUG"));
        // Repainted, the window shows the scene again, not a black band.
        const QImage shown = FormTrans->client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        VERIFY_TEXT(shown, 26, 160, "A", Lettres, tk::clWhite);
        VERIFY_TEXT(shown, 122, 208, fr("brin transcrit (non codant)"), Etiquettes, tk::clYellow);
        QCOMPARE(QColor(shown.pixel(150, 240)), tk::clMaroon);
        QCOMPARE(scene(), separe);
    });
    QCOMPARE(eleve.pauses(), 2);
    QCOMPARE(int(eleve.journal.size()), 2);
}

void TestTranscription::mainMenuHandsTheMessengerToTranslation()
{
    Eleve eleve;
    // The pupil acts once the window is up, however long the main menu's button keeps hold.
    auto parLeMenu = [](std::function<void()> body) {
        bool fini = false;
        QTimer::singleShot(0, [&fini, body] {
            body();
            if (FormTrans->isOpen())
                FormTrans->close();
            fini = true;
        });
        FormNoir->Button2Click();
        QTRY_VERIFY(fini);
    };
    parLeMenu([] {
        saisir("TACGCATTG");
        saisir("ATGCGTAAC");
        saisir("AUGCGUAAC");
        QTest::mouseClick(FormTrans->SpeedButton1, Qt::LeftButton); // "Quitter"
    });
    QTRY_VERIFY(!FormTrans->isVisible());
    QCOMPARE(QString::fromStdString(FormNoir->ARNmTransmis.texte()), QStringLiteral("AUGCGUAAC"));

    FormTrad->EditSeq->clear();
    QString recu;
    QTimer::singleShot(0, [&] {
        recu = FormTrad->EditSeq->text();
        FormTrad->close();
    });
    FormNoir->Button3Click();
    QTRY_COMPARE(recu, QStringLiteral("AUGCGUAAC"));

    // Opened again and left before the mRNA stage: nothing is handed over.
    parLeMenu([] { saisir("TACGCATTG"); });
    QTRY_VERIFY(FormNoir->ARNmTransmis.vide());
}

QTEST_MAIN(TestTranscription)
#include "tst_utrans.moc"

// An example fills the entry box with its transcribed strand, as typing it would, and runs through
// the three stages to its mRNA.
void TestTranscription::examplesAreTyped_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(genolys::ExemplesGenes.size()); ++i)
        QTest::addRow("%s", genolys::ExemplesGenes[size_t(i)].nom.data()) << i;
}

void TestTranscription::examplesAreTyped()
{
    QFETCH(int, index);
    const genolys::ExempleGene &exemple = genolys::ExemplesGenes[size_t(index)];
    const QString codant = QString::fromLatin1(exemple.brinCodant.data(), qsizetype(exemple.brinCodant.size()));
    const QString transcrit = complement(codant);
    QAction *item = FormTrans->Exemples1->actions().value(index);
    QVERIFY(FormTrans->Fichier1->actions().contains(FormTrans->Exemples1->menuAction()));
    QCOMPARE(item->text(), QString::fromUtf8(exemple.nom.data(), qsizetype(exemple.nom.size())));
    Eleve eleve;
    dansLaFenetre([&] {
        QCOMPARE(FormTrans->PanelInfo->caption(), fr("Veuillez saisir la séquence"));
        QVERIFY(!FormTrans->ButSaisieTerminee->isEnabled());
        testing::choose(item);
        QCOMPARE(FormTrans->EditSeq->text(), transcrit);
        QVERIFY(FormTrans->ButSaisieTerminee->isEnabled());
        QVERIFY(FormTrans->PanelInfo->caption().isEmpty());
        QCOMPARE(etape(), QChar('1'));
        entree();
        QCOMPARE(FormTrans->BrinTranscrit.texte(), transcrit.toStdString());
        saisir(codant);
        saisir(enARN(codant));
        QCOMPARE(etape(), QChar('S'));
        QCOMPARE(FormTrans->ARNm.texte(), enARN(codant).toStdString());
        // Finished: the box is closed to typing, and so to the examples.
        QVERIFY(!FormTrans->Exemples1->isEnabled());
        testing::choose(item);
        QCOMPARE(FormTrans->EditSeq->text(), enARN(codant));
        QTest::keyClick(FormTrans, Qt::Key_N, Qt::ControlModifier);
        effacerSiDemande();
        QVERIFY(FormTrans->Exemples1->isEnabled());
    });
    QCOMPARE(FormTrans->Edit1->text(), enARN(codant)); // handed over
    QCOMPARE(eleve.pauses(), 5);
    QVERIFY(std::none_of(eleve.journal.begin(), eleve.journal.end(),
                         [](const Evenement &e) { return e.quoi == "remarque"; }));
}

// A refused entry shows where it goes wrong: the first wrong letter selected in the entry box and,
// for a strand that does not pair, the template letter it should pair with, highlighted in yellow
// until the next confirmation.
void TestTranscription::refusalShowsTheWrongLetter_data()
{
    QTest::addColumn<QStringList>("before"); // accepted entries
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("wrong");   // first wrong letter, from 0
    QTest::addColumn<QPoint>("mark"); // the highlighted template letter's cell; (0, 0): none
    QTest::newRow("stage 1, U in DNA") << QStringList{} << "TAC GCAUUG" << 6 << QPoint();
    QTest::newRow("stage 2, last letter") << QStringList{"TACGCATTG"} << "ATGCGTAAA" << 8 << QPoint(106, 198);
    QTest::newRow("stage 2, the template again") << QStringList{"TACGCATTG"} << "TACGCATTG" << 0 << QPoint(26, 198);
    QTest::newRow("stage 2, a digit") << QStringList{"TACGCATTG"} << "ATG4GTAAC" << 3 << QPoint();
    QTest::newRow("stage 3, last letter") << QStringList{"TACGCATTG", "ATGCGTAAC"} << "AUGCGUAAG" << 8
                                          << QPoint(106, 208);
    QTest::newRow("stage 3, template in RNA") << QStringList{"TACGCATTG", "ATGCGTAAC"} << "UACGCAUUG" << 0
                                              << QPoint(26, 216);
    QTest::newRow("stage 3, T in RNA") << QStringList{"TACGCATTG", "ATGCGTAAC"} << "AUGCGTAAC" << 5 << QPoint();
}

void TestTranscription::refusalShowsTheWrongLetter()
{
    QFETCH(QStringList, before);
    QFETCH(QString, typed);
    QFETCH(int, wrong);
    QFETCH(QPoint, mark);
    Eleve eleve;
    auto yellow = [](const QPoint &at) {
        const QImage im = scene();
        int n = 0;
        for (int y = at.y(); y < at.y() + 15; ++y)
            for (int x = at.x(); x < at.x() + 9; ++x)
                n += QColor(im.pixel(x, y)) == tk::clYellow;
        return n;
    };
    dansLaFenetre([&] {
        for (const QString &entry : before)
            saisir(entry);
        const QImage avant = scene();
        saisir(typed);
        QVERIFY(!FormTrans->PanelInfo->caption().isEmpty());
        const QString shown = FormTrans->EditSeq->text();
        QCOMPARE(FormTrans->EditSeq->selectionStart(), wrong);
        QCOMPARE(FormTrans->EditSeq->selectedText(), shown.mid(wrong, 1));
        QVERIFY(FormTrans->EditSeq->hasFocus());
        if (mark.isNull()) {
            QCOMPARE(scene(), avant);
            return;
        }
        QVERIFY(yellow(mark) > 40);
        // Nothing else changed: the scene outside the letter's cell is as it was.
        QImage ailleurs = scene();
        QPainter(&ailleurs).drawImage(QRect(mark, QSize(12, 16)), avant.copy(QRect(mark, QSize(12, 16))));
        QCOMPARE(ailleurs, avant);
        // The next confirmation takes the highlight away.
        FormTrans->EditSeq->setText("AT");
        entree();
        QCOMPARE(FormTrans->PanelInfo->caption(), fr("Au moins 9 nucléotides !"));
        QCOMPARE(yellow(mark), 0);
        QCOMPARE(scene(), avant);
    });
}

// Every strand drawn carries its ends: on the left of its first letter, and past its last letter
// (raised for the coding strand and the mRNA beside the template, lowered for the template).
void TestTranscription::strandEndsAreMarked()
{
    const Lecon l = lecon("TACGCATTG", "ATGCGTAAC", "AUGCGUAAC");
    const std::vector<QImage> &images = l.pauses;
    const QImage &modele = l.modele;
    QCOMPARE(int(images.size()), 5);
    const QString cinq = fr("5′"), trois = fr("3′");
    const QFontMetrics fm(tk::arial(11));
    auto gauche = [&](const QString &t) { return 24 - fm.horizontalAdvance(t); };
    // Ink of `colour` in the 9 x 9 box where a raised or lowered mark's figures stand.
    auto encre = [](const QImage &im, int x, int y, const QColor &colour) {
        int n = 0;
        for (int dy = 2; dy < 11; ++dy)
            for (int dx = 0; dx < 9; ++dx)
            {
                const QColor seen(im.pixel(x + dx, y + dy));
                n += std::abs(seen.red() - colour.red()) < 110 && std::abs(seen.green() - colour.green()) < 110 &&
                     std::abs(seen.blue() - colour.blue()) < 110;
            }
        return n;
    };
    // Template alone: read 3' to 5'.
    VERIFY_TEXT(modele, gauche(trois), 200, trois, Etiquettes, tk::clWhite);
    QVERIFY(encre(modele, 117, 210, tk::clWhite) > 8);
    // Closed strands (first pause, last pause): the coding strand runs 5' to 3'.
    for (int k : {0, 4}) {
        const QImage &im = images[size_t(k)];
        VERIFY_TEXT(im, gauche(cinq), 180, cinq, Etiquettes, tk::clWhite);
        VERIFY_TEXT(im, gauche(trois), 200, trois, Etiquettes, tk::clWhite);
        QVERIFY(encre(im, 117, 168, tk::clWhite) > 8);
        QVERIFY(encre(im, 117, 210, tk::clWhite) > 8);
    }
    // Apart: first letters at d = 18, last at d = 10; the mRNA beside the template, then on top.
    for (int k : {1, 2, 3}) {
        const QImage &im = images[size_t(k)];
        VERIFY_TEXT(im, gauche(cinq), 162, cinq, Etiquettes, tk::clWhite);
        VERIFY_TEXT(im, gauche(trois), 218, trois, Etiquettes, tk::clWhite);
        QVERIFY(encre(im, 117, 158, tk::clWhite) > 8);
        QVERIFY(encre(im, 117, 220, tk::clWhite) > 8);
    }
    VERIFY_TEXT(images[2], gauche(cinq), 202, cinq, Etiquettes, tk::clRed);
    QVERIFY(encre(images[2], 117, 182, tk::clRed) > 8);
    QCOMPARE(encre(images[1], 117, 182, tk::clRed), 0); // no mRNA yet
    const QFontMetrics lettres(tk::arial(13, true));
    VERIFY_TEXT(images[3], 144 - fm.horizontalAdvance(cinq), 77, cinq, Etiquettes, tk::clRed);
    VERIFY_TEXT(images[3], 238, 77, trois, Etiquettes, tk::clRed);
}

// An example chosen at any stage starts the lesson again with its template strand, exactly as
// "Nouvelle séquence" then typing it would.
void TestTranscription::exampleStartsTheLessonAgain_data()
{
    QTest::addColumn<QStringList>("before"); // accepted entries
    QTest::newRow("stage 1") << QStringList{};
    QTest::newRow("stage 2") << QStringList{"TACGCATTG"};
    QTest::newRow("stage 3") << QStringList{"TACGCATTG", "ATGCGTAAC"};
}

void TestTranscription::exampleStartsTheLessonAgain()
{
    QFETCH(QStringList, before);
    const QString transcrit = complement(QString::fromLatin1(genolys::ExemplesGenes[0].brinCodant.data(), 33));
    Eleve eleve;
    QImage attendue, vue;
    dansLaFenetre([&] {
        QTest::keyClick(FormTrans, Qt::Key_N, Qt::ControlModifier);
        saisir(transcrit);
        attendue = scene();
        QTest::keyClick(FormTrans, Qt::Key_N, Qt::ControlModifier);
        effacerSiDemande();
        for (const QString &entry : before)
            saisir(entry);
        QCOMPARE(etape(), QChar(char16_t(u'1' + before.size())));
        testing::choose(FormTrans->Exemples1->actions().value(0));
        QCOMPARE(question() != nullptr, !before.isEmpty()); // an accepted strand would be lost
        effacerSiDemande();
        QCOMPARE(etape(), QChar('1'));
        QCOMPARE(FormTrans->EditSeq->text(), transcrit);
        QVERIFY(FormTrans->PanelInfo->caption().isEmpty());
        QVERIFY(FormTrans->LabelComment->caption().isEmpty());
        QVERIFY(FormTrans->ButSaisieTerminee->isEnabled());
        QVERIFY(FormTrans->BrinTranscrit.vide() && FormTrans->BrinCodant.vide() && FormTrans->ARNm.vide() && !FormTrans->BrinsSepares);
        entree();
        QCOMPARE(FormTrans->PanelInfo->caption(), QString());
        QCOMPARE(FormTrans->BrinTranscrit.texte(), transcrit.toStdString());
        QCOMPARE(etape(), QChar('2'));
        vue = scene();
    });
    QCOMPARE(vue, attendue);
}

// The scene's marks say what they mean in tool tips: the strands' ends, the yellow cell.
void TestTranscription::marksExplainThemselves()
{
    const QString extremites = fr("Extrémités 5′ et 3′ des brins : les deux brins d'ADN sont antiparallèles ; "
                                  "l'ARNm est fabriqué de 5′ vers 3′, face au brin transcrit lu de 3′ vers 5′.");
    const QString caseJaune = fr("Case jaune : la base du brin transcrit en face de la première lettre fausse ; "
                                 "la bonne lettre lui est complémentaire.");
    Eleve eleve;
    QString montree;
    dansLaFenetre([&] {
        QCOMPARE(FormTrans->bulle(QPoint(20, 206)), QString()); // nothing drawn yet
        saisir("TACGCATTG");
        QCOMPARE(FormTrans->bulle(QPoint(20, 206)), extremites); // the template's 3' end
        QCOMPARE(FormTrans->bulle(QPoint(119, 214)), extremites); // its 5' end
        QCOMPARE(FormTrans->bulle(QPoint(60, 206)), QString()); // a letter
        QCOMPARE(FormTrans->bulle(QPoint(110, 205)), QString());
        saisir("ATGCGTAAA");
        QCOMPARE(FormTrans->bulle(QPoint(110, 205)), caseJaune); // the cell at (106, 198)
        // Shown where the pointer rests.
        QHelpEvent aide(QEvent::ToolTip, QPoint(110, 205), FormTrans->client()->mapToGlobal(QPoint(110, 205)));
        QApplication::sendEvent(FormTrans->client(), &aide);
        montree = QToolTip::text();
        FormTrans->EditSeq->setText("AT");
        entree();
        QCOMPARE(FormTrans->bulle(QPoint(110, 205)), QString()); // the cell is gone
    });
    QCOMPARE(montree, caseJaune);
}
