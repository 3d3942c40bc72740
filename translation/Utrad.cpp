// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/Utrad.h"

#include "pictures/built_pictures.h"
#include "assets/glyphs.h"
#include "biology/exemples.h"
#include "biology/genetic_code.h"
#include "structure/ustruct.h"
#include "toolkit/colors.h"
#include "toolkit/messagedlg.h"
#include "toolkit/text.h"
#include "translation/Uquest.h"
#include "translation/ucode.h"

#include <QEvent>
#include <QHelpEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

TFormTrad *FormTrad = nullptr;

using utrad::Etape;

namespace {

constexpr int R = 15; // bead radius

tk::SpeedButton *speedButton(QWidget *parent, int l, int t, int w, int h, const char *caption, const char *hint,
                             std::function<void()> click)
{
    auto *b = new tk::SpeedButton(parent, tk::fr(caption));
    b->setGeometry(l, t, w, h);
    if (hint)
        b->setToolTip(tk::fr(hint));
    b->setCursor(Qt::UpArrowCursor);
    QObject::connect(b, &QToolButton::clicked, b, std::move(click));
    return b;
}

tk::Label *label(QWidget *parent, int l, int t, const char *caption, const QFont &font, const QColor &color,
                 int w = -1, int h = -1)
{
    auto *lab = new tk::Label(parent, tk::fr(caption));
    lab->setFont(font);
    lab->setTextColor(color);
    if (w < 0) {
        lab->adjustSize();
        lab->move(l, t);
    } else {
        lab->setGeometry(l, t, w, h);
    }
    return lab;
}

void setBoth(tk::SpeedButton *button, QAction *item, bool enabled)
{
    button->setEnabled(enabled);
    item->setEnabled(enabled);
}

// An item of `menu` calling `click`, and triggered by `key` too when it has one.
QAction *addItem(QMenu *menu, std::string_view caption, TFormTrad *form, void (TFormTrad::*click)(),
                 const QKeySequence &key = {})
{
    QAction *item = menu->addAction(tk::fr(caption));
    QObject::connect(item, &QAction::triggered, form, click);
    if (!key.isEmpty())
        tk::setShortcut(item, key);
    return item;
}

} // namespace

TFormTrad::TFormTrad() : tk::Form(tk::fr("Traduction de l'ARNm"))
{
    setColor(tk::clBlack);
    // The window font is also the drawing font of the scene.
    setFont(tk::arial(13, true));
    setClientSize(644, 440);
    setCentred(true);
    buildScene();
    buildEntryPanel();
    buildLegendPanel();
    buildAboutPanel();
    buildMenu();

    // The scene's canvas draws with the window font, in white.
    canvas().setFont(font());
    canvas().setFontColor(tk::clWhite);

    // The marks of the scene explain themselves in tool tips.
    client()->installEventFilter(this);

    // Centred on the screen.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
}

// The comment line, the scene's pictures and the panels over the scene.
void TFormTrad::buildScene()
{
    LabelComment = new tk::Label(client());
    LabelComment->setGeometry(0, 24, 633, 49);
    LabelComment->setFont(tk::arial(16, true));
    LabelComment->setTextColor(tk::clYellow);
    LabelComment->setBackground(tk::clBlack);
    LabelComment->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LabelComment->setWordWrap(true);

    // Their pictures are made at the window's first showing (preparePictures).
    auto invisibleImage = [this](int l, int t, int w, int h) {
        auto *image = new tk::Image(client());
        image->setGeometry(l, t, w, h);
        image->hide();
        return image;
    };
    ImageAUCG = invisibleImage(552, 176, 64, 30);
    ImageR = invisibleImage(16, 64, 120, 124);
    ImageRiboDissoc = invisibleImage(520, 64, 117, 226);

    PanelAbout = new tk::Panel(client());
    PanelAbout->setGeometry(144, 48, 385, 217);
    PanelAbout->setFont(tk::arial(13));
    PanelAbout->hide();

    PanelSaisie = new tk::Panel(client());
    PanelSaisie->setGeometry(0, 322, 644, 118);
    PanelSaisie->setFont(tk::arial(13));

    PanelInfo = new tk::Panel(client());
    PanelInfo->setGeometry(0, 0, 644, 25);
    PanelInfo->setFont(tk::arial(16, true));
    PanelInfo->setCaptionColor(tk::clMaroon);

    PanelLegende = new tk::Panel(client());
    PanelLegende->setGeometry(152, 48, 377, 185);
    PanelLegende->setFont(tk::arial(13));
    PanelLegende->hide();
}

void TFormTrad::buildEntryPanel()
{
    QWidget *p = PanelSaisie;
    ButInit = speedButton(p, 16, 4, 150, 20, "I - &INITIATION", "Commencer la traduction", [this] { Init1Click(); });
    Butelong = speedButton(p, 168, 4, 150, 20, "II - &ELONGATION", "Poursuivre la traduction",
                           [this] { Elongation1Click(); });
    ButTerm = speedButton(p, 320, 4, 150, 20, "III - &TERMINAISON", "Terminer la traduction",
                          [this] { Terminaison1Click(); });
    for (auto *b : {ButInit, Butelong, ButTerm}) {
        b->setFont(tk::arial(13, true));
        b->setEnabled(false);
    }
    ButRelancer = speedButton(p, 480, 4, 153, 20, "(&RELANCER)", "Recommencer du début", [this] { Relancer1Click(); });
    ButRelancer->setGlyph(genolys::ImageGlyphe(genolys::Glyphe::Relancer));
    ButRelancer->setEnabled(false);

    Label1 = label(p, 16, 24, "Saisir la séquence de l'ARNm :", tk::arial(13, true), tk::clMaroon, 195, 16);

    ButSaisieTerminee = speedButton(p, 272, 28, 121, 20, "&Saisie terminée",
                                    "Cliquer ici lorsque vous avez terminé votre saisie, ou appuyez sur Entrée",
                                    [this] { Saisietermine1Click(); });
    ButSaisieTerminee->setGlyph(genolys::ImageGlyphe(genolys::Glyphe::Coche));
    SpeedButton2 = speedButton(p, 400, 28, 137, 20, "&Nouvelle séquence", "Effacer la séquence et en saisir une nouvelle",
                               [this] { NouvelleDemandee(); });
    SpeedButton2->setGlyph(genolys::ImageGlyphe(genolys::Glyphe::NouvelleFeuille));
    ButModif = speedButton(p, 544, 28, 89, 20, "&Modifier", "Modifier la séquence", [this] { Modifier1Click(); });
    ButModif->setGlyph(genolys::ImageGlyphe(genolys::Glyphe::MainEcrivant));

    Label13 = label(p, 16, 40, "(appuyer sur Entrée lorsque la saisie est terminée)", tk::arial(11), tk::clMaroon, 244,
                    14);
    // Our Arial runs a few pixels wider than the designed box: never clip the closing parenthesis.
    Label13->widenToCaption();

    EditSeq = new tk::Edit(p);
    EditSeq->setGeometry(16, 58, 617, 27);
    EditSeq->setFont(tk::arial(16, true));
    EditSeq->setMaxLength(33);
    EditSeq->setUpperCase(true);
    connect(EditSeq, &tk::Edit::keyReleased, this,
            [this](int key) { EditSeqKeyUp(key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key); });
    // A paste the box could not take whole says where it was cut.
    connect(EditSeq, &tk::Edit::pasted, PanelInfo, &tk::Panel::setCaption);
    buildModeButtons();
}

// The bottom row: the mode (locked, automatic, exercise), then help and leaving.
void TFormTrad::buildModeButtons()
{
    QWidget *p = PanelSaisie;
    ButVer = speedButton(p, 16, 88, 25, 25, "", "Verrouiller le mode (pour déverrouiller, relancer le logiciel)",
                         [this] { VERROUILLER1Click(); });
    ButVer->setGlyph(genolys::ImageGlyphe(genolys::Glyphe::Cadenas));
    ButXX = speedButton(p, 40, 88, 113, 25, "Automatique", "Activer / désactiver le mode exercice",
                        [this] { Exercice1Click(); });
    ButXX->setGlyph(genolys::ImageGlyphe(genolys::Glyphe::Rouages));
    // The exercise-mode button carries the same hint but shows no tool tip.
    ButX = speedButton(p, 152, 88, 121, 25, "Mode exercice", nullptr, [this] { Exercice1Click(); });
    ButX->setGlyph(genolys::ImageGlyphe(genolys::Glyphe::Crayon));
    auto *modes = new tk::AllUpButtonGroup(p);
    for (auto *b : {ButVer, ButXX, ButX}) {
        b->setCheckable(true);
        modes->addButton(b);
    }

    ButAbout = speedButton(p, 295, 88, 80, 25, "A propos", "Informations sur ce logiciel", [this] { Apropos1Click(); });
    ButAbout->setGlyph(genolys::ImageGlyphe(genolys::Glyphe::MainPlume));
    ButCode = speedButton(p, 375, 88, 81, 25, "Code", "Code génétique", [this] { Codegntique1Click(); });
    ButCode->setGlyph(genolys::ImageGlyphe(genolys::Glyphe::Tableau));
    ButLegende = speedButton(p, 455, 88, 81, 25, "Légende", "Voir la légende", [this] { Obtenirdelaide1Click(); });
    ButLegende->setGlyph(genolys::ImageGlyphe(genolys::Glyphe::PointInterrogation));
    SpeedButton1 = speedButton(p, 544, 88, 89, 25, "&Quitter", "Quitter ce logiciel", [this] { Quitter1Click(); });
    SpeedButton1->setGlyph(genolys::ImageGlyphe(genolys::Glyphe::Porte));
}

void TFormTrad::buildLegendPanel()
{
    QWidget *p = PanelLegende;
    Label8 = label(p, 1, 1, "LEGENDE", tk::arial(16, true, true), tk::clNavy, 375, 18);
    Label8->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const QFont regular = tk::arial(13);
    Label2 = label(p, 8, 48, "RIBOSOME", regular, tk::clBlack);

    Image1 = new tk::Image(p);
    Image1->setGeometry(32, 72, 65, 73);
    Image1->setStretch(true);
    Image1->setTransparent(true);

    Label5 = label(p, 104, 80, "Grande sous-unité", regular, tk::clBlack);
    Label6 = label(p, 104, 120, "Petite sous-unité", regular, tk::clBlack);
    Label4 = label(p, 256, 32, "ACIDE AMINE", regular, tk::clBlack);

    Shape3 = new tk::Shape(p, tk::clBlue, tk::clRed, 2);
    Shape3->setGeometry(280, 48, 41, 41);
    Label3 = label(p, 288, 56, "Phe", tk::arial(13, true), tk::clYellow);
    Label7 = label(p, 264, 104, "POLYPEPTIDE", regular, tk::clBlack);

    tk::Shape *row[8];
    for (int i = 0; i < 8; ++i) {
        row[i] = new tk::Shape(p, tk::clBlue, tk::clRed, 2);
        row[i]->setGeometry(240 + 16 * i, 120, 17, 17);
    }
    Shape11 = row[0], Shape10 = row[1], Shape9 = row[2], Shape8 = row[3];
    Shape4 = row[4], Shape5 = row[5], Shape6 = row[6], Shape7 = row[7];

    ButFermerLegende = speedButton(p, 120, 152, 153, 25, "&Fermer cette fenêtre", nullptr,
                                   [this] { ButFermerLegendeClick(); });
    ButFermerLegende->setGlyph(genolys::ImageGlyphe(genolys::Glyphe::Porte));
    ButFermerLegende->unsetCursor();
}

void TFormTrad::buildAboutPanel()
{
    QWidget *p = PanelAbout;
    Label9 = label(p, 24, 16, "Traduction de l'ARNm", tk::arial(21), tk::clMaroon, 329, 25);
    Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label10 = label(p, 24, 56, "Genolys, par l'équipe Genolys", tk::arial(13, false, true), tk::clBlack, 329, 16);
    Label11 = label(p, 24, 80, "Logiciel libre pour l'enseignement des sciences de la vie", tk::arial(13, false, true),
                    tk::clBlack, 329, 16);
    ButFermerAbout = speedButton(p, 128, 184, 153, 25, "&Fermer cette fenêtre", nullptr,
                                 [this] { ButFermerAboutClick(); });
    ButFermerAbout->setGlyph(genolys::ImageGlyphe(genolys::Glyphe::Porte));
}

void TFormTrad::buildMenu()
{
    QMenuBar *bar = menuBar();
    Fichier1 = bar->addMenu(tk::fr("&Fichier"));
    Nouvelle1 = addItem(Fichier1, "&Nouvelle séquence", this, &TFormTrad::NouvelleDemandee,
                        QKeySequence(Qt::CTRL | Qt::Key_N));
    Modifier1 = addItem(Fichier1, "&Modifier la séquence", this, &TFormTrad::Modifier1Click, QKeySequence(Qt::CTRL | Qt::Key_M));
    Saisietermine1 = addItem(Fichier1, "&Saisie terminée", this, &TFormTrad::Saisietermine1Click, QKeySequence(Qt::Key_Return));
    std::vector<std::pair<QString, QString>> exemples;
    for (const genolys::ExempleGene &exemple : genolys::ExemplesGenes)
        exemples.emplace_back(tk::fr(exemple.nom), tk::fromSingleByte(genolys::ARNmDe(exemple.brinCodant)));
    // What typing its last letter does.
    Exemples1 = tk::addFillMenu(Fichier1, tk::fr("&Exemples"), EditSeq, exemples, [this] { EditSeqKeyUp(0); });
    Comparer1 = addItem(Fichier1, "&Comparer deux allèles…", this, &TFormTrad::Comparer1Click,
                        QKeySequence(Qt::CTRL | Qt::Key_K));
    // The lesson's record, saved as a PDF or printed; the information bar says where it went.
    const auto commandes = CompteRendu::ajouterCommandes(
        Fichier1, this, tk::fr("Traduction"), [this] { return compteRendu(); },
        [this](const CompteRendu::Donnees &d, const QString &ligne) { noterEnregistrement(d, ligne); });
    CompteRendu1 = commandes.enregistrer;
    Imprimer1 = commandes.imprimer;
    N1 = Fichier1->addSeparator();
    Quitter1 = addItem(Fichier1, "&Quitter", this, &TFormTrad::Quitter1Click);

    Traduction1 = bar->addMenu(tk::fr("Tra&duction"));
    Init1 = addItem(Traduction1, "&Initiation", this, &TFormTrad::Init1Click, QKeySequence(Qt::Key_I));
    Elongation1 = addItem(Traduction1, "&Elongation", this, &TFormTrad::Elongation1Click, QKeySequence(Qt::Key_E));
    Terminaison1 = addItem(Traduction1, "&Terminaison", this, &TFormTrad::Terminaison1Click, QKeySequence(Qt::Key_T));
    Relancer1 = addItem(Traduction1, "&Relancer", this, &TFormTrad::Relancer1Click, QKeySequence(Qt::Key_R));
    for (QAction *item : {Init1, Elongation1, Terminaison1, Relancer1})
        item->setEnabled(false);

    Mode1 = bar->addMenu(tk::fr("M&ode"));
    Exercice1 = addItem(Mode1, "E&xercice", this, &TFormTrad::Exercice1Click);
    tk::setChecked(Exercice1, true); // exercise mode from the start
    VERROUILLER1 = addItem(Mode1, "&VERROUILLER", this, &TFormTrad::VERROUILLER1Click);

    // A menu that drops down empty: its one item, never shown, is the window's (Qt disables a
    // hidden action), and is enabled with the menu.
    Ecran1 = bar->addMenu(tk::fr("E&cran"));
    Rafrachir1 = new QAction(tk::fr("&Rafraîchir"), this);
    addAction(Rafrachir1);
    connect(Rafrachir1, &QAction::triggered, this, &TFormTrad::Rafrachir1Click);
    tk::setShortcut(Rafrachir1, QKeySequence(Qt::Key_F5));
    connect(Ecran1->menuAction(), &QAction::enabledChanged, Rafrachir1, &QAction::setEnabled);

    Aide1 = bar->addMenu(tk::fr("&Aide"));
    Ensavoirplussur1 = Aide1->addMenu(tk::fr("En savoir plus sur"));
    Lacomplmentaritdesbases1 = addItem(Ensavoirplussur1, "La complémentarité des bases", this,
                                       &TFormTrad::Lacomplmentaritdesbases1Click);
    Obtenirdelaide1 = addItem(Aide1, "&Légende", this, &TFormTrad::Obtenirdelaide1Click, QKeySequence(Qt::Key_F1));
    Codegntique1 = addItem(Aide1, "Code &génétique", this, &TFormTrad::Codegntique1Click);
    N3 = Aide1->addSeparator();
    Apropos1 = addItem(Aide1, "A &propos", this, &TFormTrad::Apropos1Click);

    // Inert items of the bar.
    N2 = bar->addAction(QStringLiteral(" "));
    Credit1 = bar->addAction(tk::fr("Genolys, par l'équipe Genolys"));
}

void TFormTrad::setComment(const char *utf8)
{
    LabelComment->setCaption(tk::fr(utf8));
}

int TFormTrad::bandTop() const
{
    return LabelComment->y() + LabelComment->height() + 1;
}

int TFormTrad::bandBottom() const
{
    return PanelSaisie->y();
}

// ---- Workflow
//
// The lesson, step by step (m_etat.etape), and what leaves each step:
//   Saisie              Saisietermine1Click: a refused mRNA stays here; one that does not start
//                       with AUG goes to RemarqueAUG; any other is accepted (accepter): Initiation
//   RemarqueAUG         the box closed: accepter, Initiation
//   Initiation          Init1Click: in exercise mode QuestionInitiation, else initier: Elongation
//   QuestionInitiation  questionRepondue: right, initier: Elongation; given up: Initiation again
//   Elongation          Elongation1Click: in exercise mode QuestionElongation, else avancer:
//                       Elongation again, or Terminaison once the chain is complete
//   QuestionElongation  questionRepondue: right, avancer; given up: Elongation again
//   Terminaison         Terminaison1Click: Terminee
//   Terminee            Relancer1Click: the same mRNA checked again, as by Saisietermine1Click
// Modifier1Click and Nouvelle1Click go back to Saisie from any step.

namespace {

const char *const RecitInitiation = "La petite sous-unité du ribosome se fixe sur l'ARNm et s'associe avec la grande "
                                    "sous-unité. Le premier acide aminé est incorporé.";
// While the quiz asks for an amino acid, the narration must not tell it: for the first one it must
// not say it is already in place, for the next ones it says the same words whatever the codon.
const char *const RecitQuestionInitiation = "La petite sous-unité du ribosome se fixe sur l'ARNm et s'associe avec "
                                            "la grande sous-unité. Le ribosome lit le premier codon.";
const char *const RecitQuestionElongation = "Le ribosome se déplace d'un codon et lit le codon suivant.\n"
                                            "Cette étape consomme de l'énergie.";
const char *const RecitErreur = "Erreur, essayez encore !";

} // namespace

void TFormTrad::allerA(Etape etape)
{
    m_etat.etape = etape;
    // The commands of each step at rest: one pair of button and menu item (the entry box while
    // typing). A box or a question leaves them as they stand beneath it.
    struct Commandes {
        bool saisie, init, elongation, terminaison, relancer;
    } c{};
    switch (etape) {
    case Etape::Saisie: c.saisie = true; break;
    case Etape::Initiation: c.init = true; break;
    case Etape::Elongation: c.elongation = true; break;
    case Etape::Terminaison: c.terminaison = true; break;
    case Etape::Terminee: c.relancer = true; break;
    case Etape::RemarqueAUG:
    case Etape::QuestionInitiation:
    case Etape::QuestionElongation: return;
    }
    setBoth(ButSaisieTerminee, Saisietermine1, c.saisie);
    setBoth(ButInit, Init1, c.init);
    setBoth(Butelong, Elongation1, c.elongation);
    setBoth(ButTerm, Terminaison1, c.terminaison);
    setBoth(ButRelancer, Relancer1, c.relancer);
    EditSeq->setEnabled(c.saisie);
}

// A box or a question is up: the lesson waits for its answer.
bool TFormTrad::attenteEnCours() const
{
    return m_etat.etape == Etape::RemarqueAUG || m_etat.etape == Etape::QuestionInitiation
           || m_etat.etape == Etape::QuestionElongation;
}

void TFormTrad::Saisietermine1Click()
{
    if (attenteEnCours())
        return;
    LabelComment->setCaption(QString());
    // Spaces are removed from the pupil's text itself, so that any other character is shown back as typed.
    QString cleaned = EditSeq->text();
    cleaned.remove(QLatin1Char(' '));
    EditSeq->setText(cleaned);
    const std::string text = genolys::NettoyerSequence(tk::toSingleByte(cleaned));

    if (!genolys::LongueurSuffisante(text)) {
        PanelInfo->setCaption(tk::fr(genolys::MessageLongueur));
        noterRefus(genolys::MessageLongueur);
        return;
    }
    if (!genolys::LettresAcceptees(text, genolys::LettresARN)) {
        PanelInfo->setCaption(tk::fr(genolys::MessageLettresARN));
        tk::selectCharacter(EditSeq, genolys::PremiereLettreRefusee(text, genolys::LettresARN));
        noterRefus(genolys::MessageLettresARN, genolys::PremiereLettreRefusee(text, genolys::LettresARN));
        return;
    }
    if (genolys::AcideAmine(text) == genolys::NonSens) {
        PanelInfo->setCaption(tk::fr("Le premier codon ne doit pas être un non-sens !"));
        noterRefus("Le premier codon ne doit pas être un non-sens !");
        return;
    }
    if (genolys::CommenceParAUG(text)) {
        accepter(text);
        return;
    }
    // Accepted all the same, once the pupil has read why a real mRNA would start with AUG.
    allerA(Etape::RemarqueAUG);
    tk::MessageDlgInformation(this, tk::fr(genolys::RemarqueCodonInitiateur), [this, text] {
        if (m_etat.etape == Etape::RemarqueAUG)
            accepter(text);
    });
}

void TFormTrad::accepter(const std::string &arnm)
{
    m_etat.ARNmTrad = arnm;
    Rafrachir1Click();
    m_etat.NumCodon = 1;
    DrawRibo(0, false);
    allerA(Etape::Initiation);
}

void TFormTrad::Init1Click()
{
    if (attenteEnCours())
        return;
    m_etat.NumCodon = 1;
    if (!Exercice1->isChecked()) {
        initier();
        return;
    }
    setComment(RecitQuestionInitiation);
    allerA(Etape::QuestionInitiation);
    poserQuestion(1);
}

void TFormTrad::initier()
{
    setComment(RecitInitiation);
    Rafrachir1Click();
    DrawRibo(1, true);
    allerA(Etape::Elongation);
}

// No amino acid answers a stop codon: there the narration says so.
const char *TFormTrad::recitElongation() const
{
    return genolys::AcideAmine(genolys::Codon(m_etat.ARNmTrad.texte(), m_etat.NumCodon + 1)) == genolys::NonSens
               ? "Le ribosome se déplace d'un codon et atteint un codon stop (non-sens) :\n"
                 "aucun acide aminé n'est incorporé. Cette étape consomme de l'énergie."
               : "Le ribosome se déplace d'un codon et l'acide aminé suivant est incorporé.\n"
                 "Cette étape consomme de l'énergie.";
}

void TFormTrad::Elongation1Click()
{
    if (attenteEnCours())
        return;
    if (!Exercice1->isChecked()) {
        avancer();
        return;
    }
    setComment(RecitQuestionElongation);
    allerA(Etape::QuestionElongation);
    poserQuestion(m_etat.NumCodon + 1);
}

void TFormTrad::avancer()
{
    setComment(recitElongation());
    ++m_etat.NumCodon;
    Rafrachir1Click();
    DrawRibo(m_etat.NumCodon, true);
    // The chain is also complete on the last whole codon: trailing letters never form a codon.
    if (m_etat.NumCodon >= int(m_etat.ARNmTrad.longueur()) / 3)
        m_etat.CodonStop = true;
    allerA(m_etat.CodonStop ? Etape::Terminaison : Etape::Elongation);
}

// In exercise mode, the pupil names the amino acid of codon k before it is incorporated.
void TFormTrad::poserQuestion(int k)
{
    FormQuestion->demander(genolys::Codon(m_etat.ARNmTrad.texte(), k), k, &m_journal.reponses, this,
                           [this](bool juste) { questionRepondue(juste); });
}

void TFormTrad::questionRepondue(bool juste)
{
    const bool initiation = m_etat.etape == Etape::QuestionInitiation;
    if (!initiation && m_etat.etape != Etape::QuestionElongation)
        return; // the lesson went elsewhere meanwhile
    const int k = initiation ? 1 : m_etat.NumCodon + 1;
    // The scene as it stood before the question.
    Rafrachir1Click();
    DrawRibo(k - 1, k > 1);
    if (!juste) {
        setComment(RecitErreur);
        allerA(initiation ? Etape::Initiation : Etape::Elongation);
    } else if (initiation) {
        initier();
    } else {
        avancer();
    }
}

void TFormTrad::Terminaison1Click()
{
    if (attenteEnCours())
        return;
    // Only a stop codon releases the chain; a sequence that ends before one was cut short.
    const bool stop =
        genolys::AcideAmine(genolys::Codon(m_etat.ARNmTrad.texte(), m_etat.NumCodon)) == genolys::NonSens;
    Rafrachir1Click();
    DrawFin();
    allerA(Etape::Terminee);
    if (stop)
        setComment("Les 2 sous-unités du ribosome se séparent et se détachent de l'ARNm.\n"
                   "Le polypeptide synthétisé est libéré.");
    else
        setComment("La séquence s'arrête ici sans codon stop : elle a été coupée.\n"
                   "Dans la cellule, la traduction continue jusqu'à un codon stop.");
}

void TFormTrad::Relancer1Click()
{
    Saisietermine1Click();
}

void TFormTrad::Modifier1Click()
{
    LabelComment->setCaption(QString());
    m_etat.ARNmTrad = std::string_view();
    Rafrachir1Click();
    allerA(Etape::Saisie);
    if (isVisible())
        EditSeq->setFocus();
}

bool TFormTrad::travailNonEnregistre()
{
    return (!m_etat.ARNmTrad.vide() || !m_journal.reponses.empty())
           && CompteRendu::empreinte(compteRendu(false)) != m_journal.enregistre;
}

void TFormTrad::NouvelleDemandee()
{
    if (!travailNonEnregistre()) {
        Nouvelle1Click();
        return;
    }
    if (m_question && m_question->isVisible())
        return; // already asked
    QStringList perdu;
    if (!m_etat.ARNmTrad.vide())
        perdu << tk::fr("l'ARNm accepté et sa traduction");
    if (!m_journal.reponses.empty())
        perdu << tk::fr("les réponses au questionnaire");
    m_question = CompteRendu::demanderAvantDEffacer(this, perdu.join(tk::fr(" et ")), [this] { Nouvelle1Click(); });
}

void TFormTrad::Nouvelle1Click()
{
    // A new sequence starts a new record.
    m_journal.vider();
    m_etat.NumCodon = 1;
    Rafrachir1Click();
    m_etat.ARNmTrad = std::string_view();
    EditSeq->clear();
    PanelInfo->setCaption(tk::fr("Veuillez saisir la séquence"));
    Modifier1Click();
}

void TFormTrad::EditSeqKeyUp(int key)
{
    // Letting go of Ctrl+V leaves the paste's remark in place.
    if (key != 13 && !EditSeq->releasingPasteKeys())
        PanelInfo->setCaption(QString());
}

void TFormTrad::FormActivate()
{
    ButX->setChecked(Exercice1->isChecked());
    LabelComment->setCaption(QString());
}

void TFormTrad::Exercice1Click()
{
    // The item is checkable only while checked (see tk::setChecked), and chosen from the menu Qt
    // has already unchecked it: its checkable flag still tells the mode it was in.
    tk::setChecked(Exercice1, !Exercice1->isCheckable());
    ButX->setChecked(Exercice1->isChecked());
    ButXX->setChecked(!Exercice1->isChecked());
}

void TFormTrad::VERROUILLER1Click()
{
    // Nothing unlocks the mode again: it holds until the program ends.
    Mode1->setEnabled(false);
    ButXX->setEnabled(false);
    ButX->setEnabled(false);
    ButVer->setEnabled(false);
}

void TFormTrad::Obtenirdelaide1Click()
{
    // F1 opened the legend and closes it again.
    if (PanelLegende->isVisible()) {
        ButFermerLegendeClick();
        return;
    }
    // Escape closes it, as it closes the chart and the viewer.
    setCancelButton(ButFermerLegende);
    PanelSaisie->hide();
    PanelLegende->show();
    Fichier1->setEnabled(false);
    Traduction1->setEnabled(false);
    Ecran1->setEnabled(false);
}

void TFormTrad::Apropos1Click()
{
    setCancelButton(ButFermerAbout); // Escape closes it
    PanelSaisie->hide();
    PanelAbout->show();
    Fichier1->setEnabled(false);
    Traduction1->setEnabled(false);
    Ecran1->setEnabled(false);
}

// Closing the legend or the about panel brings back the scene of the current state.
void TFormTrad::closePanel(tk::Panel *panel)
{
    panel->hide();
    // The other panel, still open, is the one Escape closes next.
    if (PanelLegende->isVisible())
        setCancelButton(ButFermerLegende);
    else if (PanelAbout->isVisible())
        setCancelButton(ButFermerAbout);
    PanelSaisie->show();
    Fichier1->setEnabled(true);
    Traduction1->setEnabled(true);
    Ecran1->setEnabled(true);
    Rafrachir1Click();
    Timer1Timer();
    if (ButInit->isEnabled())
        DrawRibo(0, false);
    if (EditSeq->isEnabled())
        EditSeq->setFocus();
}

void TFormTrad::ButFermerLegendeClick()
{
    closePanel(PanelLegende);
}

void TFormTrad::ButFermerAboutClick()
{
    closePanel(PanelAbout);
}

void TFormTrad::Lacomplmentaritdesbases1Click()
{
    FormStruct->openInPlaceOf(this, 2);
}

void TFormTrad::Codegntique1Click()
{
    FormCode->open();
}

void TFormTrad::Quitter1Click()
{
    close();
}

void TFormTrad::Comparer1Click()
{
    if (!m_compar)
        m_compar = std::make_unique<TFormCompar>();
    // The mRNA being translated, or else the one being typed.
    if (m_compar->isOpen())
        return;
    m_compar->Preparer(m_etat.ARNmTrad.vide() ? EditSeq->text() : tk::fromSingleByte(m_etat.ARNmTrad.texte()));
    m_compar->open();
}

// ---- Drawing

void TFormTrad::Rafrachir1Click()
{
    m_cadre = m_cinq = m_trois = QRect();
    m_ribo.dessine = false;
    tk::Canvas &c = canvas();
    c.setBrushColor(tk::clBlack);
    c.FillRect(0, bandTop(), clientSize().width(), bandBottom());
}

void TFormTrad::preparePictures()
{
    // The pictures are made at the screen's pixel ratio, and made again if the window moves to a
    // screen of another ratio.
    const qreal ratio = m_ratioImages > 0 ? m_ratioImages : devicePixelRatioF();
    if (!ImageR->picture().isNull() && ImageR->picture().devicePixelRatio() == ratio)
        return;
    using genolys::pictures::load;
    ImageAUCG->setPicture(load(QStringLiteral("nucleotides"), ratio));
    ImageR->setPicture(load(QStringLiteral("ribosome"), ratio));
    ImageRiboDissoc->setPicture(load(QStringLiteral("ribosome_apart"), ratio));
    Image1->setPicture(load(QStringLiteral("ribosome_legend"), ratio));
}

void TFormTrad::FormShow()
{
    preparePictures();
}

// The scene around codon n: the ribosome (assembled on it, or its subunits apart), the chain, the
// codon read framed, the strip's ends, then the mRNA strip over them all.
void TFormTrad::DrawRibo(int n, bool assembled)
{
    preparePictures();
    const tk::Canvas::Session session(canvas());
    m_etat.CodonStop = false;
    m_cadre = m_cinq = m_trois = QRect();
    m_ribo = {true, n, assembled};
    dessinerRibosome(n, assembled);
    if (assembled || m_etat.NumCodon > 1)
        dessinerChaine(n, assembled);
    if (assembled)
        encadrerCodon(n);
    if (!m_etat.ARNmTrad.vide()) {
        marquerExtremites();
        dessinerBrin();
    }
}

// The ribosome: its picture copied whole, stretched by one pixel each way (sizes in logical pixels:
// the pictures hold the screen's pixel ratio).
void TFormTrad::dessinerRibosome(int n, bool assembled)
{
    tk::Canvas &c = canvas();
    const int T = bandBottom();
    const int x0 = 48 * n - 42;
    const QImage &pic = assembled ? ImageR->picture() : ImageRiboDissoc->picture();
    const QSize size = pic.deviceIndependentSize().toSize();
    const QRect dest = assembled ? tk::Canvas::edges(x0, T - 164, x0 + size.width(), T - 40)
                                 : tk::Canvas::edges(x0, T - 190, x0 + size.width(), T + 36);
    c.CopyRect(dest, pic, tk::Canvas::edges(0, 0, size.width() - 1, size.height() - 1));
}

const QString &TFormTrad::nomAcide(const std::string &aa)
{
    if (aa.size() > 8)
        return m_nomLong = tk::fromSingleByte(aa);
    std::uint64_t code = 0;
    std::memcpy(&code, aa.data(), aa.size());
    for (const auto &[c, texte] : m_nomsAcides)
        if (c == code)
            return texte;
    if (m_nomsAcides.size() >= 64)
        m_nomsAcides.clear();
    m_nomsAcides.emplace_back(code, tk::fromSingleByte(aa));
    return m_nomsAcides.back().second;
}

// The polypeptide: newest bead at the ribosome, the older ones further left along a wave.
void TFormTrad::dessinerChaine(int n, bool assembled)
{
    tk::Canvas &c = canvas();
    const int T = bandBottom();
    const std::string_view arnm = m_etat.ARNmTrad.texte();
    int count = 0;
    int x = 48 * n - 28;
    int y = T - 156;
    if (genolys::AcideAmine(genolys::Codon(arnm, n)) == genolys::NonSens)
        m_etat.CodonStop = true;
    const int shift = assembled ? 0 : 4 * R;
    for (int k = n; k >= 1; --k) {
        c.setPenColor(tk::clRed);
        c.setBrushColor(tk::clNavy);
        c.setFontSizePoints(8);
        const std::string aa = genolys::AcideAmine(genolys::Codon(arnm, k));
        if (aa != genolys::Illisible && aa != genolys::NonSens && (assembled || k != n)) {
            c.Ellipse(x - R - shift, y - R, x + R - shift, y + R);
            c.TextOut(x - R + 4 - shift, y - 10, nomAcide(aa));
            m_etat.AngleChaine = std::sin(count / 2.0) * 0.8;
            x -= int(std::nearbyint(std::cos(m_etat.AngleChaine / 2) * 2 * R));
            y += int(std::nearbyint(std::sin(m_etat.AngleChaine / 2) * 2 * R));
        }
        ++count;
    }
}

// The codon under the reading site of the assembled ribosome, framed on the strip (red for a stop
// codon). Drawn before the strip, the frame passes behind the nucleotides' atoms.
void TFormTrad::encadrerCodon(int n)
{
    const std::string codon = genolys::Codon(m_etat.ARNmTrad.texte(), n);
    if (codon.size() != 3)
        return;
    tk::Canvas &c = canvas();
    const int T = bandBottom();
    m_cadreStop = genolys::AcideAmine(codon) == genolys::NonSens;
    c.setBrushColor(m_cadreStop ? tk::clRed : tk::clYellow);
    const int l = 48 * n + 30, r = 48 * n + 81, t = T - 82, b = T - 48;
    m_cadre = QRect(QPoint(l, t), QPoint(r - 1, b - 1));
    c.FillRect(l, t, r, t + 2);
    c.FillRect(l, b - 2, r, b);
    c.FillRect(l, t, l + 2, b);
    c.FillRect(r - 2, t, r, b);
}

// The strip's ends, 5' at the left and 3' at the right, in its letters' green, on black cells beside
// the first and the last nucleotide.
void TFormTrad::marquerExtremites()
{
    static const QString Cinq = tk::fr("5′"), Trois = tk::fr("3′");
    tk::Canvas &c = canvas();
    const int T = bandBottom();
    const QColor encre = c.fontColor(); // the beads' labels keep theirs
    c.setBrushColor(tk::clBlack);
    c.setFontColor(tk::clLime);
    m_cinq = QRect(80 - 5 - c.TextWidth(Cinq), T - 60, c.TextWidth(Cinq), c.TextHeight(Cinq));
    m_trois = QRect(16 * int(m_etat.ARNmTrad.longueur()) + 84, T - 60, c.TextWidth(Trois), c.TextHeight(Trois));
    c.TextOut(m_cinq.x(), m_cinq.y(), Cinq);
    c.TextOut(m_trois.x(), m_trois.y(), Trois);
    c.setFontColor(encre);
}

// The mRNA strip, last, over the ribosome; black is left transparent.
void TFormTrad::dessinerBrin()
{
    tk::Canvas &c = canvas();
    const QImage &pic = ImageAUCG->picture();
    const QSize size = pic.deviceIndependentSize().toSize();
    const int w = size.width(), h = size.height();
    const int yT = bandBottom() - 80;
    const std::string_view lettres = "AUCG";
    for (std::size_t i = 1; i <= m_etat.ARNmTrad.longueur(); ++i) {
        const std::size_t pos = lettres.find(m_etat.ARNmTrad.lettre(i));
        if (pos == std::string_view::npos)
            continue;
        const int g = int(pos);
        const int xi = 16 * int(i) + 64;
        c.setBrushStyle(tk::BrushStyle::Clear);
        c.BrushCopy(tk::Canvas::edges(xi, yT, xi + w / 4 - 1, yT + h), pic,
                    tk::Canvas::edges(w * g / 4, 0, w * (g + 1) / 4 - 1, h), tk::clBlack);
    }
}

void TFormTrad::Timer1Timer()
{
    if (!Elongation1->isEnabled() && !Terminaison1->isEnabled() && !Relancer1->isEnabled())
        return;
    tk::Canvas &c = canvas();
    c.setBrushColor(tk::clBlack);
    c.FillRect(0, bandTop(), clientSize().width(), bandBottom() - 100);
    if (Relancer1->isEnabled())
        DrawFin();
    else
        DrawRibo(m_etat.NumCodon, true);
}

// The scene once translation has ended: a stop codon releases the chain and the subunits separate;
// without one nothing releases it, so the ribosome stays on the last codon read, the chain attached,
// as the narration says.
void TFormTrad::DrawFin()
{
    const int n = m_etat.NumCodon;
    if (genolys::AcideAmine(genolys::Codon(m_etat.ARNmTrad.texte(), n)) == genolys::NonSens)
        DrawRibo(n + 1, false);
    else
        DrawRibo(n, true);
}

// ---- Tool tips on the scene's marks

QString TFormTrad::bulle(const QPoint &p) const
{
    if (m_cadre.contains(p))
        return tk::fr(m_cadreStop ? "Cadre rouge : le codon que lit le ribosome est un codon stop (non-sens) ; "
                                    "aucun acide aminé ne lui correspond."
                                  : "Cadre jaune : le codon que lit le ribosome, trois bases de l'ARNm qui "
                                    "désignent un acide aminé.");
    if (m_cinq.contains(p) || m_trois.contains(p))
        return tk::fr("Extrémités 5′ et 3′ de l'ARNm : le ribosome le lit de l'extrémité 5′ vers l'extrémité 3′.");
    return QString();
}

bool TFormTrad::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == client() && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        tk::showTipAt(help, client(), bulle(help->pos()));
        return true;
    }
    return tk::Form::eventFilter(watched, event);
}

// ---- The lesson's record

void TFormTrad::noterRefus(std::string_view message, std::size_t position)
{
    m_journal.refus.push_back({tk::fr("ARN messager"), EditSeq->text(), position, tk::fr(message)});
}

CompteRendu::Donnees TFormTrad::compteRendu(bool avecScene)
{
    CompteRendu::Donnees d;
    d.lecon = windowTitle();
    d.nomCourt = tk::fr("Traduction");
    d.moment = QDateTime::currentDateTime();
    d.questionnaire = Exercice1->isChecked();
    d.sequences.push_back({tk::fr("Mode\u00a0:"), tk::fr(d.questionnaire ? "exercice" : "automatique"), false});
    const std::string_view arnm = m_etat.ARNmTrad.texte();
    if (!arnm.empty()) {
        d.sequences.push_back({tk::fr("ARN messager\u00a0:"), tk::fromSingleByte(arnm)});
        QStringList codons;
        for (int k = 1; !genolys::Codon(arnm, k).empty(); ++k)
            codons << tk::fromSingleByte(genolys::Codon(arnm, k));
        d.sequences.push_back({tk::fr("Codons\u00a0:"), codons.join(QLatin1Char(' '))});
        // The chain on screen: from initiation on, one amino acid per codon read, none for a stop.
        const bool commencee = Elongation1->isEnabled() || Terminaison1->isEnabled() || Relancer1->isEnabled();
        QStringList chaine;
        bool stop = false;
        for (int k = 1; commencee && k <= m_etat.NumCodon && !stop; ++k) {
            const std::string aa = genolys::AcideAmine(genolys::Codon(arnm, k));
            stop = aa == genolys::NonSens;
            if (!stop && aa != genolys::Illisible)
                chaine << tk::fromSingleByte(aa);
        }
        QString polypeptide = chaine.isEmpty() ? tk::fr("(pas encore d'acide aminé incorporé)")
                                               : chaine.join(QLatin1Char('-'));
        if (Relancer1->isEnabled())
            polypeptide += tk::fr(stop ? " (libéré au codon stop)" : " (séquence coupée avant un codon stop)");
        else if (!chaine.isEmpty())
            polypeptide += tk::fr(" (en cours de synthèse)");
        d.sequences.push_back({tk::fr("Polypeptide\u00a0:"), polypeptide});
    }
    d.refus = m_journal.refus;
    d.reponses = m_journal.reponses;
    d.recit = LabelComment->caption();
    if (avecScene)
        d.scene = sceneDuCompteRendu();
    return d;
}

QImage TFormTrad::sceneDuCompteRendu()
{
    const QRect bande(0, bandTop(), clientSize().width(), bandBottom() - bandTop());
    // The drawing changes the marks and the unit's drawn state: they are put back after.
    const auto ribo = m_ribo;
    const utrad::EtatTraduction etat = m_etat;
    const bool cadreStop = m_cadreStop;
    const QRect cadre = m_cadre, cinq = m_cinq, trois = m_trois;
    constexpr int Facteur = 4;
    m_ratioImages = Facteur; // the pictures as fine as the page, not the screen's enlarged
    QImage scene = CompteRendu::sceneFine(
        *this, bande,
        [&] {
            Rafrachir1Click();
            if (ribo.dessine)
                DrawRibo(ribo.n, ribo.assemble);
        },
        Facteur);
    m_ratioImages = 0;
    preparePictures();
    m_ribo = ribo;
    m_etat = etat;
    m_cadreStop = cadreStop;
    m_cadre = cadre;
    m_cinq = cinq;
    m_trois = trois;
    return scene;
}

bool TFormTrad::enregistrerCompteRendu(const QString &chemin)
{
    const CompteRendu::Donnees d = compteRendu();
    if (!CompteRendu::enregistrer(this, d, chemin))
        return false;
    noterEnregistrement(d, CompteRendu::ligneEnregistre(chemin));
    return true;
}

void TFormTrad::noterEnregistrement(const CompteRendu::Donnees &d, const QString &ligne)
{
    m_journal.enregistre = CompteRendu::empreinte(d);
    PanelInfo->setCaption(CompteRendu::ligneTenantDans(ligne, PanelInfo));
}

void TFormTrad::proposerARNm(const QString &arn)
{
    if (EditSeq->text().isEmpty())
        EditSeq->setText(arn);
}
