// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transcription/Utrans.h"

#include "assets/glyphs.h"
#include "biology/exemples.h"
#include "biology/genetic_code.h"
#include "lesson/uespace.h"
#include "structure/ustruct.h"
#include "toolkit/colors.h"
#include "toolkit/messagedlg.h"
#include "toolkit/text.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <array>

TFormTrans *FormTrans = nullptr;

namespace {

const char *const PromptBrinTranscrit = "1) Saisir la séquence du brin transcrit de l'ADN :";
const char *const PromptComplementaire = "2) Saisir la séquence complémentaire :";
const char *const PromptARNm = "3) Saisir la séquence de l'ARN messager :";
const char *const PromptTermine = "Séquence de l'ARN m : ";
const char *const SaisieTermineeCaption = "&Saisie terminée";

tk::Label *label(QWidget *parent, int l, int t, int w, int h, const QFont &font, const QColor &color,
                 const char *caption = "")
{
    auto *lb = new tk::Label(parent, tk::fr(caption));
    lb->setGeometry(l, t, w, h);
    lb->setFont(font);
    lb->setTextColor(color);
    return lb;
}

tk::SpeedButton *speedButton(QWidget *parent, int l, int t, int w, int h, const char *caption, const char *hint,
                             genolys::Glyphe glyph)
{
    auto *b = new tk::SpeedButton(parent, tk::fr(caption));
    b->setGeometry(l, t, w, h);
    b->setToolTip(tk::fr(hint));
    b->setCursor(Qt::UpArrowCursor);
    b->setGlyph(genolys::ImageGlyphe(glyph));
    return b;
}

tk::Panel *panel(QWidget *parent, int l, int t, int w, int h, const QFont &font)
{
    auto *p = new tk::Panel(parent);
    p->setGeometry(l, t, w, h);
    p->setFont(font);
    p->setBevelOuter(tk::Bevel::Raised);
    return p;
}

// One text per Latin-1 letter, made once; the first is empty.
const std::array<QString, 256> Lettres = [] {
    std::array<QString, 256> t;
    for (int k = 1; k < 256; ++k)
        t[std::size_t(k)] = QString(QLatin1Char(char(k)));
    return t;
}();

// Letter i (from 1) of a strand, as a text to draw; empty past its end.
const QString &lettre(const genolys::SeqNucleotides &brin, int i)
{
    return Lettres[static_cast<unsigned char>(brin.lettre(std::size_t(i)))];
}

} // namespace

TFormTrans::TFormTrans() : tk::Form(tk::fr("Transcription de l'ADN en ARNm"))
{
    FormCreate();
}

void TFormTrans::FormCreate()
{
    setColor(tk::clBlack);
    setFont(tk::arial(13, true));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, tk::clWhite);
    setPalette(pal);
    setClientSize(632, 406);
    // The scene's picture lies behind every control and takes the window's font.
    canvas();

    LabelComment = label(client(), 0, 24, 633, 49, tk::arial(16, true), tk::clYellow);
    LabelComment->setBackground(tk::clBlack);
    LabelComment->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LabelComment->setWordWrap(true);

    PanelInfo = panel(client(), 0, 0, 632, 25, tk::arial(16, true));
    PanelInfo->setCaptionColor(tk::clMaroon);

    creerPanneauAPropos();
    creerPanneauSaisie();

    EditARN = new tk::Edit(client());
    EditARN->setGeometry(16, 152, 121, 24);
    EditARN->hide();
    Edit1 = new tk::Edit(client());
    Edit1->setGeometry(16, 184, 121, 24);
    Edit1->hide();

    buildMenu();
    // The marks of the scene explain themselves in tool tips.
    client()->installEventFilter(this);
    EditSeq->setFocus();
    // Centred on the screen, the menu bar included, when first shown.
    setCentred(true);
}

// The about panel, hidden until asked for.
void TFormTrans::creerPanneauAPropos()
{
    PanelAbout = panel(client(), 144, 48, 385, 217, tk::arial(13));
    const QImage icone = genolys::IconeGenolys();
    Image1 = new tk::Image(PanelAbout);
    Image2 = new tk::Image(PanelAbout);
    for (auto *image : {Image1, Image2}) {
        image->setAutoSize(true);
        image->setPicture(icone);
    }
    Image1->move(8, 8);
    Image2->move(344, 8);
    Label9 = label(PanelAbout, 24, 16, 329, 25, tk::arial(21), tk::clMaroon, "Transcription de l'ADN en ARN");
    Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label9->setWordWrap(true);
    Label10 = label(PanelAbout, 24, 56, 329, 16, tk::arial(13, false, true), tk::clBlack,
                    "Conception et programmation : l'équipe Genolys");
    Label11 = label(PanelAbout, 24, 80, 329, 16, tk::arial(13, false, true), tk::clBlack,
                    "Pour la classe de sciences de la vie et de la Terre");
    ButFermerAbout = speedButton(PanelAbout, 128, 184, 153, 25, "&Fermer cette fenêtre", "Fermer cette fenêtre",
                                 genolys::Glyphe::Porte);
    connect(ButFermerAbout, &QToolButton::clicked, this, [this] { ButFermerAboutClick(); });
    PanelAbout->hide();
}

// The entry panel: the stage's prompt, the entry box and the commands.
void TFormTrans::creerPanneauSaisie()
{
    PanelSaisie = panel(client(), 0, 304, 632, 102, tk::arial(13));
    LabelTermine = label(PanelSaisie, 16, 8, 337, 18, tk::arial(15, true), tk::clMaroon);
    setTermine(tk::fr(PromptBrinTranscrit));
    Label1 = label(PanelSaisie, 16, 26, 279, 15, tk::arial(12), tk::clMaroon,
                   "(appuyer sur Entrée lorsque la saisie est terminée)");
    Label1->adjustSize();
    EditSeq = new tk::Edit(PanelSaisie);
    EditSeq->setGeometry(16, 44, 609, 26);
    EditSeq->setFont(tk::arial(15, true));
    EditSeq->setMaxLength(33);
    EditSeq->setUpperCase(true);
    connect(EditSeq, &tk::Edit::keyReleased, this, [this](int key) { EditSeqKeyUp(key); });
    // A paste the box could not take whole says where it was cut.
    connect(EditSeq, &tk::Edit::pasted, PanelInfo, &tk::Panel::setCaption);
    SpeedButton2 = speedButton(PanelSaisie, 16, 72, 137, 25, "&Nouvelle séquence",
                               "Effacer la séquence et en saisir une nouvelle", genolys::Glyphe::NouvelleFeuille);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { NouvelleDemandee(); });
    ButSaisieTerminee = speedButton(PanelSaisie, 168, 72, 137, 25, SaisieTermineeCaption,
                                    "Cliquer ici lorsque vous avez terminé votre saisie, ou appuyez sur Entrée",
                                    genolys::Glyphe::Coche);
    connect(ButSaisieTerminee, &QToolButton::clicked, this, [this] { Saisietermine1Click(); });
    ButAbout = speedButton(PanelSaisie, 448, 72, 80, 25, "A propos", "Informations sur ce logiciel",
                           genolys::Glyphe::MainPlume);
    connect(ButAbout, &QToolButton::clicked, this, [this] { Apropos1Click(); });
    SpeedButton1 = speedButton(PanelSaisie, 544, 72, 81, 25, "&Quitter", "Quitter ce logiciel", genolys::Glyphe::Porte);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Quitter1Click(); });
}

void TFormTrans::buildMenu()
{
    QMenuBar *bar = menuBar();
    Fichier1 = bar->addMenu(tk::fr("&Fichier"));
    Nouvelle1 = Fichier1->addAction(tk::fr("&Nouvelle séquence"));
    connect(Nouvelle1, &QAction::triggered, this, &TFormTrans::NouvelleDemandee);
    tk::setShortcut(Nouvelle1, QKeySequence(Qt::CTRL | Qt::Key_N));
    Saisietermine1 = Fichier1->addAction(tk::fr(SaisieTermineeCaption));
    connect(Saisietermine1, &QAction::triggered, this, &TFormTrans::Saisietermine1Click);
    tk::setShortcut(Saisietermine1, QKeySequence(Qt::Key_Return));
    creerMenuExemples();
    // The lesson's record, saved as a PDF or printed; the information bar says where it went.
    const auto commandes = CompteRendu::ajouterCommandes(
        Fichier1, this, tk::fr("Transcription"), [this] { return compteRendu(); },
        [this](const CompteRendu::Donnees &d, const QString &ligne) { noterEnregistrement(d, ligne); });
    CompteRendu1 = commandes.enregistrer;
    Imprimer1 = commandes.imprimer;
    N1 = Fichier1->addSeparator();
    Quitter1 = Fichier1->addAction(tk::fr("&Quitter"));
    connect(Quitter1, &QAction::triggered, this, &TFormTrans::Quitter1Click);

    // A menu never shown, only there to carry F5 (and to be disabled with the file menu).
    Ecran1 = new QMenu(tk::fr("E&cran"), this);
    Rafrachir1 = Ecran1->addAction(tk::fr("&Rafraîchir"));
    connect(Rafrachir1, &QAction::triggered, this, &TFormTrans::Rafrachir1Click);
    tk::setShortcut(Rafrachir1, QKeySequence(Qt::Key_F5));

    Aide1 = bar->addMenu(tk::fr("&Aide"));
    Ensavoirplussur1 = Aide1->addMenu(tk::fr("En savoir plus sur"));
    Lacomplmentaritdesbases1 = Ensavoirplussur1->addAction(tk::fr("La complémentarité des bases"));
    connect(Lacomplmentaritdesbases1, &QAction::triggered, this, &TFormTrans::Lacomplmentaritdesbases1Click);
    N3 = Aide1->addSeparator();
    Apropos1 = Aide1->addAction(tk::fr("A &propos"));
    connect(Apropos1, &QAction::triggered, this, &TFormTrans::Apropos1Click);

    // Inert items of the bar.
    N2 = bar->addAction(QStringLiteral(" "));
    Credits1 = bar->addAction(tk::fr("© l'équipe Genolys"));
}

void TFormTrans::creerMenuExemples()
{
    std::vector<std::pair<QString, QString>> exemples;
    for (const genolys::ExempleGene &exemple : genolys::ExemplesGenes)
        exemples.emplace_back(tk::fr(exemple.nom), tk::fromSingleByte(genolys::BrinTranscritDe(exemple.brinCodant)));
    // An example is a template strand: it starts the lesson again, as "Nouvelle séquence" then
    // typing it would, whatever stage the pupil had reached, and asks first as that command does.
    Exemples1 = tk::addFillMenu(Fichier1, tk::fr("&Exemples"), EditSeq, exemples, [this] {
        const QString brin = EditSeq->text();
        auto recommencer = [this, brin] {
            Nouvelle1Click();
            EditSeq->setText(brin);
            EditSeqKeyUp(0);
        };
        if (!travailNonEnregistre()) {
            recommencer();
            return;
        }
        EditSeq->setText(m_saisieAvantExemple); // until the pupil says so
        CompteRendu::demanderAvantDEffacer(this, ceQuiSeraitEfface(), recommencer);
    });
    connect(Exemples1, &QMenu::aboutToShow, this, [this] { m_saisieAvantExemple = EditSeq->text(); });
}

// The prompt tells the pupil the stage by its first character ("1", "2", "3"); it follows the step
// (m_etape), which alone decides what a confirmation does.
void TFormTrans::setTermine(const QString &caption)
{
    LabelTermine->setCaption(caption);
    LabelTermine->adjustSize();
}

// ---- Confirmation and the lesson's steps

void TFormTrans::Saisietermine1Click()
{
    // Only an entry step takes a confirmation: during a pause or the remark the lesson waits for
    // the pupil there, and a confirmation must not run a stage a second time.
    if (m_etape != Etape::SaisieBrinTranscrit && m_etape != Etape::SaisieComplementaire
        && m_etape != Etape::SaisieARNm)
        return;
    if (!ButSaisieTerminee->isEnabled())
        return;
    // The mark of the last refusal goes at the next confirmation.
    if (m_lettreMarquee)
        Rafrachir1Click();
    // Spaces go; every other character stays, to be judged by the letter check.
    QString texte = EditSeq->text();
    texte.remove(QLatin1Char(' '));
    const std::string entree = genolys::NettoyerSequence(tk::toSingleByte(EditSeq->text()));
    EditSeq->setText(texte);
    LabelComment->setCaption(QString());
    if (refuseeAuControle(entree))
        return;
    // One confirmation runs one stage: the stage's prompt ("1) …", "2) …", "3) …") follows the step.
    switch (m_etape) {
    case Etape::SaisieBrinTranscrit:
        accepterBrinTranscrit(entree);
        break;
    case Etape::SaisieComplementaire:
        accepterBrinComplementaire(entree);
        break;
    case Etape::SaisieARNm:
        accepterARNm(entree, texte);
        break;
    default:
        break;
    }
}

bool TFormTrans::refuseeAuControle(const std::string &entree)
{
    const std::string_view lettres = BrinsSepares ? genolys::LettresARN : genolys::LettresADN;
    switch (genolys::VerifierSequence(entree, lettres)) {
    case genolys::Verdict::TropCourt:
        PanelInfo->setCaption(tk::fr(genolys::MessageLongueur));
        noterRefus(genolys::MessageLongueur);
        return true;
    case genolys::Verdict::LettresRefusees: {
        const std::string_view message = BrinsSepares ? genolys::MessageLettresARN : genolys::MessageLettresADN;
        PanelInfo->setCaption(tk::fr(message));
        tk::selectCharacter(EditSeq, genolys::PremiereLettreRefusee(entree, lettres));
        noterRefus(message, genolys::PremiereLettreRefusee(entree, lettres));
        return true;
    }
    case genolys::Verdict::Accepte:
        break;
    }
    return false;
}

void TFormTrans::pause(Etape etape)
{
    m_etape = etape;
    // A lesson started again meanwhile ("Nouvelle séquence", a new opening) has left this step.
    FormEspace->open(this, [this, etape](int) {
        if (m_etape == etape)
            apresLaPause();
    });
}

// What each pause ends in.
void TFormTrans::apresLaPause()
{
    switch (m_etape) {
    case Etape::BrinsAppaires:
        ouvrirLesBrins();
        break;
    case Etape::BrinsOuverts:
        m_etape = Etape::SaisieARNm; // the prompt and the entry box are ready since the last step
        break;
    case Etape::ARNmConstruit:
        detacherARNm();
        break;
    case Etape::ARNmParti:
        reassocierLesBrins();
        break;
    case Etape::BrinsReassocies:
        terminer();
        break;
    default:
        break;
    }
}

void TFormTrans::accepterBrinTranscrit(const std::string &entree)
{
    BrinTranscrit = entree;
    EditSeq->setFocus();
    EditSeq->clear();
    Rafrachir1Click();
    m_etape = Etape::SaisieComplementaire;
    setTermine(tk::fr(PromptComplementaire));
}

void TFormTrans::accepterBrinComplementaire(const std::string &entree)
{
    if (entree.size() != BrinTranscrit.longueur()) {
        PanelInfo->setCaption(tk::fr("Les 2 brins doivent avoir la même taille"));
        noterRefus("Les 2 brins doivent avoir la même taille");
        return;
    }
    BrinCodant = entree;
    const std::size_t faute = genolys::PremiereNonComplementaire(BrinTranscrit.texte(), BrinCodant.texte());
    if (faute != genolys::NullePart) {
        PanelInfo->setCaption(tk::fr("Les 2 brins doivent être complémentaires"));
        noterRefus("Les 2 brins doivent être complémentaires", faute);
        BrinCodant = genolys::SeqNucleotides();
        montrerFaute(faute);
        return;
    }
    Rafrachir1Click();
    pause(Etape::BrinsAppaires);
}

void TFormTrans::ouvrirLesBrins()
{
    BrinsSepares = true;
    Rafrachir1Click();
    LabelComment->setCaption(
        tk::fr("Les deux brins d'ADN sont séparés par un complexe enzymatique : \nl'ARN polymérase"));
    setTermine(tk::fr(PromptARNm));
    ButSaisieTerminee->setEnabled(true);
    Saisietermine1->setEnabled(true);
    EditSeq->setEnabled(true);
    EditSeq->clear();
    EditSeq->setFocus();
    pause(Etape::BrinsOuverts);
}

void TFormTrans::accepterARNm(const std::string &entree, const QString &texte)
{
    if (entree.size() != BrinTranscrit.longueur()) {
        PanelInfo->setCaption(tk::fr("Le brin d'ARN doit avoir la même taille que la séquence codante d'ADN"));
        noterRefus("Le brin d'ARN doit avoir la même taille que la séquence codante d'ADN");
        return;
    }
    // Handed over even if the comparison below refuses it.
    Edit1->setText(texte);
    const std::size_t faute = genolys::PremiereDifferenceARNm(BrinCodant.texte(), entree);
    if (faute != genolys::NullePart) {
        PanelInfo->setCaption(tk::fr("La séquence d'ARNm doit être complémentaire à celle du brin transcrit !"));
        noterRefus("La séquence d'ARNm doit être complémentaire à celle du brin transcrit !", faute);
        montrerFaute(faute);
        return;
    }
    if (genolys::CommenceParAUG(entree)) {
        construireARNm(entree);
        return;
    }
    m_etape = Etape::RemarqueAUG;
    tk::MessageDlgInformation(this, tk::fr(genolys::RemarqueCodonInitiateur), [this, entree] {
        if (m_etape == Etape::RemarqueAUG)
            construireARNm(entree);
    });
}

void TFormTrans::construireARNm(const std::string &entree)
{
    LabelComment->setCaption(tk::fr("L'ARN polymérase dispose les nucléotides de l'ARNm en face du brin transcrit.\n"
                                    "Les nucléotides sont ensuite liés pour former le brin d'ARN."));
    ARNm = entree;
    EditARN->setText(tk::fromSingleByte(ARNm.texte()));
    Rafrachir1Click();
    PanelSaisie->hide(); // until the lesson is over
    pause(Etape::ARNmConstruit);
}

void TFormTrans::detacherARNm()
{
    ARNmDetache = true;
    LabelComment->setCaption(tk::fr("L'ARNm se détache puis quitte le noyau pour aller dans le cytoplasme."));
    Rafrachir1Click();
    pause(Etape::ARNmParti);
}

void TFormTrans::reassocierLesBrins()
{
    BrinsSepares = false;
    LabelComment->setCaption(tk::fr("Les 2 brins d'ADN se réassocient et l'ARN polymérase se détache."));
    Rafrachir1Click();
    pause(Etape::BrinsReassocies);
}

void TFormTrans::terminer()
{
    LabelComment->setCaption(tk::fr("La transcription est terminée :\nquitter ce module et lancer la traduction."));
    Rafrachir1Click();
    m_etape = Etape::Terminee;
    setTermine(tk::fr(PromptTermine));
    EditSeq->setEnabled(false);
    ButSaisieTerminee->setEnabled(false);
    PanelSaisie->show();
}

// ---- Other handlers

void TFormTrans::FormActivate()
{
    // The pause bar lies exactly over the entry panel, below the menu bar.
    const int menuHeight = height() - clientSize().height();
    FormEspace->setBounds(x(), PanelSaisie->y() + y() + menuHeight, width(), PanelSaisie->height());
    Edit1->clear();
    BrinsSepares = false;
    YMilieu = (LabelComment->y() + LabelComment->height() + PanelSaisie->y()) / 2;
    Nouvelle1Click();
}

void TFormTrans::EditSeqKeyUp(int key)
{
    // Letting go of Ctrl+V leaves the paste's remark in place.
    if (key != Qt::Key_Return && key != Qt::Key_Enter && !EditSeq->releasingPasteKeys())
        PanelInfo->setCaption(QString());
    ButSaisieTerminee->setEnabled(EditSeq->text().size() >= 9);
}

bool TFormTrans::travailNonEnregistre()
{
    return !BrinTranscrit.vide() && CompteRendu::empreinte(compteRendu(false)) != m_journal.enregistre;
}

QString TFormTrans::ceQuiSeraitEfface() const
{
    QString perdu = tk::fr(ARNm.vide() ? "les séquences déjà acceptées"
                                       : "la transcription terminée (les trois séquences acceptées)");
    if (!m_journal.refus.empty())
        perdu += tk::fr(" et les essais refusés");
    return perdu;
}

void TFormTrans::NouvelleDemandee()
{
    if (!travailNonEnregistre()) {
        Nouvelle1Click();
        return;
    }
    if (m_question && m_question->isVisible())
        return; // already asked
    m_question = CompteRendu::demanderAvantDEffacer(this, ceQuiSeraitEfface(), [this] { Nouvelle1Click(); });
}

void TFormTrans::Nouvelle1Click()
{
    // A new sequence starts a new record.
    m_journal.vider();
    BrinsSepares = false;
    ARNmDetache = false;
    BrinCodant = genolys::SeqNucleotides();
    BrinTranscrit = genolys::SeqNucleotides();
    ARNm = genolys::SeqNucleotides();
    EditARN->clear();
    EditSeq->clear();
    LabelComment->setCaption(QString());
    m_etape = Etape::SaisieBrinTranscrit;
    setTermine(tk::fr(PromptBrinTranscrit));
    ButSaisieTerminee->setEnabled(false);
    Saisietermine1->setEnabled(true);
    EditSeq->setEnabled(true);
    EditSeq->setFocus();
    Rafrachir1Click();
    PanelInfo->setCaption(tk::fr("Veuillez saisir la séquence"));
}

// The strands' 5' and 3' ends, small, in each strand's colour, drawn before the letters and labels
// so that these stand whole over them: on the left of each first letter, and past each last letter,
// raised for the strands whose label follows on their line (lowered for the template strand, below).
// The template is read 3' to 5', the coding strand and the mRNA run 5' to 3'.
void TFormTrans::extremites(int n, int m, int Y, int T, bool apart, bool codant, bool arnEnPlace, bool arnDetache)
{
    static const QString Cinq = tk::fr("5′"), Trois = tk::fr("3′");
    tk::Canvas &c = canvas();
    c.setFontSizePoints(8);
    c.setFontBold(false);
    const int premier = apart ? m - 1 + 10 : 0, dernier = apart ? m - n + 10 : 0;
    const int gauche = 10 + 16 - 2, droite = 10 * n + 27;
    auto ecrire = [&](const QColor &couleur, int xFin, int yDebut, const QString &debut, int xSuite, int ySuite,
                      const QString &fin) {
        c.setFontColor(couleur);
        c.TextOut(xFin - c.TextWidth(debut), yDebut, debut);
        c.TextOut(xSuite, ySuite, fin);
        m_extremites.emplace_back(xFin - c.TextWidth(debut), yDebut, c.TextWidth(debut), c.TextHeight(debut));
        m_extremites.emplace_back(xSuite, ySuite, c.TextWidth(fin), c.TextHeight(fin));
    };
    ecrire(tk::clWhite, gauche, Y + premier + 12, Trois, droite, Y + dernier + 22, Cinq);
    if (codant)
        ecrire(tk::clWhite, gauche, Y - premier - 8, Cinq, droite, Y - dernier - 20, Trois);
    if (arnEnPlace)
        ecrire(tk::clRed, gauche, Y + premier - 4, Cinq, droite, Y + dernier - 16, Trois);
    if (arnDetache)
        ecrire(tk::clRed, 10 + 136 - 2, T + 2, Cinq, 10 * n + 148, T + 2, Trois);
}

void TFormTrans::montrerFaute(std::size_t position)
{
    tk::selectCharacter(EditSeq, position);
    marquerLettre(position);
}

void TFormTrans::marquerLettre(std::size_t position)
{
    // The template letter the wrong one should pair with, highlighted over the scene as it stands.
    const int i = int(position) + 1;
    const int d = BrinsSepares ? int(BrinCodant.longueur()) - i + 10 : 0;
    tk::Canvas &c = canvas();
    const tk::Canvas::Session session(c);
    c.setBrushColor(tk::clYellow);
    c.setFontSizePoints(10);
    c.setFontBold(true);
    c.setFontColor(tk::clBlack);
    const QString marquee = lettre(BrinTranscrit, i);
    c.TextOut(10 * i + 16, YMilieu + d + 10, marquee);
    m_case = QRect(10 * i + 16, YMilieu + d + 10, c.TextWidth(marquee), c.TextHeight(marquee));
    m_lettreMarquee = true;
    m_faute = position;
}

void TFormTrans::Quitter1Click()
{
    close();
}

void TFormTrans::Apropos1Click()
{
    // Escape closes it, as it closes the viewer and the chart.
    setCancelButton(ButFermerAbout);
    PanelSaisie->hide();
    PanelAbout->show();
    Fichier1->setEnabled(false);
    Ecran1->setEnabled(false);
}

void TFormTrans::ButFermerAboutClick()
{
    PanelAbout->hide();
    PanelSaisie->show();
    Fichier1->setEnabled(true);
    Ecran1->setEnabled(true);
    Rafrachir1Click();
    if (EditSeq->isEnabled())
        EditSeq->setFocus();
}

void TFormTrans::Lacomplmentaritdesbases1Click()
{
    FormStruct->openInPlaceOf(this, 2);
}

// ---- The scene

void TFormTrans::Rafrachir1Click()
{
    tk::Canvas &c = canvas();
    const tk::Canvas::Session session(c);
    m_lettreMarquee = false;
    m_extremites.clear();
    m_case = QRect();
    const int B = LabelComment->y() + LabelComment->height();
    const int P = PanelSaisie->y();
    const int W = width();
    const int Y = YMilieu;
    const int T = B + 2;

    c.setBrushColor(tk::clBlack);
    c.FillRect(1, B + 1, W - 2, P - 2);
    if (BrinTranscrit.vide())
        return;

    const int n = int(BrinTranscrit.longueur());
    const int m = int(BrinCodant.longueur());
    c.setPenColor(tk::clYellow);
    c.setBrushColor(tk::clMaroon);
    if (BrinsSepares)
        c.Ellipse(10 * n - 48, Y - 64, 10 * n + 90, Y + 74); // the RNA polymerase

    // Every text from here on stands on a black cell, over the polymerase too.
    c.setBrushColor(tk::clBlack);
    dessinerLettres(n, m, Y, T);
    dessinerEtiquettes(n, m, Y, T);
}

// The strands' ends, then their letters; the mRNA's beside the template or on the top row.
void TFormTrans::dessinerLettres(int n, int m, int Y, int T)
{
    tk::Canvas &c = canvas();
    // What the loop reads, read once.
    const bool apart = BrinsSepares, codant = !BrinCodant.vide(), arnEnPlace = !ARNm.vide() && !ARNmDetache,
               arnDetache = !ARNm.vide() && ARNmDetache && BrinsSepares;
    extremites(n, m, Y, T, apart, codant, arnEnPlace, arnDetache);
    c.setFontSizePoints(10);
    c.setFontBold(true);
    const genolys::SeqNucleotides &brinCodant = BrinCodant, &brinTranscrit = BrinTranscrit, &arn = ARNm;
    const QColor blanc = tk::clWhite, rouge = tk::clRed;
    for (int i = 1; i <= n; ++i) {
        const int x = 10 * i + 16;
        c.setFontColor(blanc);
        // Apart, the strands form a wedge that narrows by one pixel a letter towards the polymerase.
        const int d = apart ? m - i + 10 : 0;
        if (codant)
            c.TextOut(x, Y - d - 10, lettre(brinCodant, i));
        c.TextOut(x, Y + d + 10, lettre(brinTranscrit, i));
        c.setFontColor(rouge);
        if (arnEnPlace)
            c.TextOut(x, Y + d - 6, lettre(arn, i));
        if (arnDetache)
            c.TextOut(x + 120, T, lettre(arn, i));
    }
}

// The captions, at the strands' last letters (where the wedge is narrowest).
void TFormTrans::dessinerEtiquettes(int n, int m, int Y, int T)
{
    // The captions are made once: a redraw allocates no text.
    static const QString Codant = tk::fr("brin non transcrit (codant)");
    static const QString Transcrit = tk::fr("brin transcrit (non codant)");
    static const QString Messager = tk::fr("ARN messager");

    tk::Canvas &c = canvas();
    const int d = BrinsSepares ? m - n + 10 : 0;
    c.setFontSizePoints(8);
    c.setFontColor(tk::clYellow);
    c.setFontBold(false);
    if (!BrinCodant.vide()) {
        c.TextOut(10 * m + 32, Y - d - 10, Codant);
        c.TextOut(10 * m + 32, Y + d + 10, Transcrit);
    }
    c.setFontColor(tk::clRed);
    if (!ARNm.vide() && !ARNmDetache)
        c.TextOut(10 * m + 32, Y + d - 6, Messager);
    if (!ARNm.vide() && ARNmDetache && BrinsSepares)
        c.TextOut(60, T, Messager);
}

// ---- Tool tips on the scene's marks

QString TFormTrans::bulle(const QPoint &p) const
{
    if (m_case.contains(p))
        return tk::fr("Case jaune : la base du brin transcrit en face de la première lettre fausse ; "
                      "la bonne lettre lui est complémentaire.");
    for (const QRect &r : m_extremites)
        if (r.contains(p))
            return tk::fr("Extrémités 5′ et 3′ des brins : les deux brins d'ADN sont antiparallèles ; "
                          "l'ARNm est fabriqué de 5′ vers 3′, face au brin transcrit lu de 3′ vers 5′.");
    return QString();
}

bool TFormTrans::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == client() && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        tk::showTipAt(help, client(), bulle(help->pos()));
        return true;
    }
    return tk::Form::eventFilter(watched, event);
}

// ---- The lesson's record

void TFormTrans::noterRefus(std::string_view message, std::size_t position)
{
    // The stage by its number, as its prompt starts.
    static const QString Etapes[] = {tk::fr("Étape 1 (brin transcrit)"), tk::fr("Étape 2 (brin complémentaire)"),
                                     tk::fr("Étape 3 (ARN messager)")};
    const QString etape = m_etape == Etape::SaisieBrinTranscrit    ? Etapes[0]
                          : m_etape == Etape::SaisieComplementaire ? Etapes[1]
                          : m_etape == Etape::SaisieARNm           ? Etapes[2]
                                                                   : LabelTermine->caption();
    m_journal.refus.push_back({etape, EditSeq->text(), position, tk::fr(message)});
}

CompteRendu::Donnees TFormTrans::compteRendu(bool avecScene)
{
    CompteRendu::Donnees d;
    d.lecon = windowTitle();
    d.nomCourt = tk::fr("Transcription");
    d.moment = QDateTime::currentDateTime();
    auto ligne = [&d](const char *titre, const genolys::SeqNucleotides &brin) {
        if (!brin.vide())
            d.sequences.push_back({tk::fr(titre), tk::fromSingleByte(brin.texte())});
    };
    ligne("Brin transcrit de l'ADN\u00a0:", BrinTranscrit);
    ligne("Brin complémentaire\u00a0:", BrinCodant);
    ligne("ARN messager\u00a0:", ARNm);
    d.refus = m_journal.refus;
    d.recit = LabelComment->caption();
    if (!avecScene)
        return d;
    const int haut = LabelComment->y() + LabelComment->height();
    const QRect bande(0, haut, clientSize().width(), PanelSaisie->y() - haut);
    // The scene drawn again as it stands, the marked letter included; the marks' places are kept
    // for the tool tips of the scene on screen.
    const bool marquee = m_lettreMarquee;
    const std::size_t faute = m_faute;
    const auto extremites = m_extremites;
    const QRect caseMarquee = m_case;
    d.scene = CompteRendu::sceneFine(*this, bande, [&] {
        Rafrachir1Click();
        if (marquee)
            marquerLettre(faute);
    });
    m_lettreMarquee = marquee;
    m_faute = faute;
    m_extremites = extremites;
    m_case = caseMarquee;
    return d;
}

bool TFormTrans::enregistrerCompteRendu(const QString &chemin)
{
    const CompteRendu::Donnees d = compteRendu();
    if (!CompteRendu::enregistrer(this, d, chemin))
        return false;
    noterEnregistrement(d, CompteRendu::ligneEnregistre(chemin));
    return true;
}

void TFormTrans::noterEnregistrement(const CompteRendu::Donnees &d, const QString &ligne)
{
    m_journal.enregistre = CompteRendu::empreinte(d);
    PanelInfo->setCaption(CompteRendu::ligneTenantDans(ligne, PanelInfo));
}

QString TFormTrans::arnTransmis() const
{
    return Edit1->text();
}
