// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/Uquest.h"

#include "assets/glyphs.h"
#include "biology/genetic_code.h"
#include "toolkit/colors.h"
#include "toolkit/text.h"
#include "translation/ucode.h"


// Asks for the amino acid of one codon and repeats the showing until the answer is right, the
// pupil gives up or the asker is gone. demander stores the question in m_question, poser opens the
// dialog, and reponseDonnee runs when it closes, to judge, record and either call poser again or
// finish. The free functions in genolys do the judging: the typed text and the expected
// abbreviation are both brought to three characters, then compared position by position.
// m_question stays set from the first showing to the end, so it also marks the dialog as busy.
TFormQuestion *FormQuestion = nullptr;

namespace {
const QString LegendeQuestion = tk::fr("Veuillez répondre à cette question S.V.P.");
const QString LegendeErreur = tk::fr("Erreur, ce n'est pas la bonne réponse !");
// White on a dark red: 6.6 to 1, and a red that stands out on the teal face.
const QColor FondErreur{190, 0, 0};
} // namespace

TFormQuestion::TFormQuestion() : tk::Form(LegendeQuestion)
{
    setBorder(tk::Border::Single);
    setStayOnTop(true);
    setColor(tk::clTeal);
    setClientSize(553, 142);
    setCentred(true);
    setFont(tk::arial(13, true));

    QWidget *c = client();
    Bevel1 = new tk::BevelBox(c, tk::Bevel::Lowered, tk::BevelShape::Frame); // an etched groove
    Bevel1->setGeometry(8, 8, 537, 89);

    LabelCodon = new tk::Label(c, tk::fr("Prochain codon : XXX"));
    LabelCodon->setGeometry(16, 16, 139, 16);

    Label2 = new tk::Label(c, tk::fr("Quel sera le prochain acide aminé incorporé ?"));
    Label2->setTextColor(tk::clMaroon);
    Label2->setGeometry(16, 32, 297, 16);

    Label3 = new tk::Label(c, tk::fr("Acide aminé :"));
    Label3->setTextColor(tk::clNavy);
    Label3->setGeometry(16, 64, 88, 16);

    Edit1 = new tk::Edit(c);
    Edit1->setFont(tk::arial(19, true));
    Edit1->setMaxLength(3);
    Edit1->setUpperCase(true);
    Edit1->setGeometry(112, 56, 121, 30);

    Label4 = new tk::Label(c, tk::fr("(nom abrégé en 3 lettres, exemple : LYS)"));
    Label4->setGeometry(240, 56, 260, 16);

    Label5 = new tk::Label(c, tk::fr("(utiliser NS s'il s'agit d'un codon STOP)"));
    Label5->setGeometry(240, 72, 245, 16);

    // In the free corner of the frame, right of the question; hidden until an answer is wrong.
    LabelErreur = new tk::Label(c);
    LabelErreur->setBackground(FondErreur);
    LabelErreur->setTextColor(tk::clWhite);
    LabelErreur->setAlignment(Qt::AlignCenter);
    LabelErreur->setGeometry(322, 14, 216, 34);
    LabelErreur->hide();
    // Comes last because the tab order set there links Edit1, which must already exist.
    buildButtons();
}

// OK, Annuler and the chart, under the question.
void TFormQuestion::buildButtons()
{
    QWidget *c = client();
    OKBtn = new tk::BitButton(c, tk::BitKind::OK, tk::fr("OK"));
    OKBtn->setGlyph(genolys::ImageBoutonStandard(genolys::BoutonStandard::OK));
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    OKBtn->setGeometry(32, 108, 77, 27);

    CancelBtn = new tk::BitButton(c, tk::BitKind::Cancel, tk::fr("Annuler"));
    CancelBtn->setGlyph(genolys::ImageBoutonStandard(genolys::BoutonStandard::Annuler));
    CancelBtn->setGeometry(436, 108, 77, 27);

    BitBtn1 = new tk::BitButton(c, tk::BitKind::Help, tk::fr("Code génétique"));
    BitBtn1->setGlyph(genolys::ImageBoutonStandard(genolys::BoutonStandard::Aide));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    BitBtn1->setGeometry(207, 107, 139, 27);

    // Tab order: OK, Annuler, the answer box, then the chart.
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, Edit1);
    setTabOrder(Edit1, BitBtn1);

    setDefaultButton(OKBtn);
    setCancelButton(CancelBtn);
}

// The tab order starts at OK, so the answer box has to be given the keyboard explicitly.
void TFormQuestion::FormShow()
{
    Edit1->setFocus();
}

void TFormQuestion::FormActivate()
{
    Edit1->setFocus();
}

void TFormQuestion::OKBtnClick()
{
    // The OK button itself ends the showing (tk::BitKind::OK): the answer box keeps the focus.
    Edit1->setFocus();
}

void TFormQuestion::BitBtn1Click()
{
    if (!FormCode) {
        Edit1->setFocus();
        return;
    }
    // Opened over the quiz, which gets the keyboard back once the chart is closed: the answer box
    // takes it again.
    FormCode->open(this, [this](int) { Edit1->setFocus(); });
}

void TFormQuestion::MontrerErreur(const QString &reponse)
{
    LabelErreur->setCaption(reponse.isEmpty() ? tk::fr("Aucune réponse n'a été donnée.\nEssayez encore !")
                                              : tk::fr("« %1 » : mauvaise réponse.\nEssayez encore !").arg(reponse));
    LabelErreur->show();
}

void TFormQuestion::EffacerErreur()
{
    LabelErreur->hide();
    LabelErreur->setCaption(QString());
}

namespace genolys {

ReponseQuiz LireReponse(const QString &texte)
{
    ReponseQuiz r;
    r.lettres = QStringLiteral("???");
    r.longueur = int(std::min<qsizetype>(texte.size(), 3));
    for (int i = 0; i < r.longueur; ++i)
        r.lettres[i] = texte[i];
    return r;
}

// The order of the rules matters: "STO" first becomes "NS" with length 2, its third character
// still "O", and the last rule then turns it into "NS ", the form ReponseAttendue gives a stop
// codon. That last rule takes any answer starting with N, whatever its length.
void NormaliserReponse(ReponseQuiz &r)
{
    auto vaut = [&r](const char *fixe) { return r.longueur == 3 && r.lettres == QLatin1String(fixe); };
    // Overwrites only the first `longueur` characters, so `lettres` must already hold three.
    auto devient = [&r](const char *texte, int longueur) {
        for (int i = 0; i < longueur; ++i)
            r.lettres[i] = QLatin1Char(texte[i]);
        r.longueur = longueur;
    };
    if (vaut("ISO"))
        devient("ILE", 3);
    if (vaut("TRY"))
        devient("TRP", 3);
    if (vaut("STO"))
        devient("NS", 2);
    if (vaut("STP"))
        devient("NS", 2);
    if (r.longueur > 0 && (r.lettres[0] == QLatin1Char('N') || r.lettres[0] == QLatin1Char('n')))
        devient("NS ", 3);
}

QString ReponseAttendue(std::string_view codon)
{
    QString attendue = tk::fromSingleByte(AcideAmine(codon)).left(3);
    if (attendue == QLatin1String("NS"))
        attendue += QLatin1Char(' ');
    return attendue;
}

// Only the expected side is put in capitals, so "Phe" matches "PHE" but not "phe"; the answer box
// supplies capitals. An expected text shorter than three yields a null character, which differs
// from the "?" filler.
bool ReponseJuste(const QString &attendue, const ReponseQuiz &reponse)
{
    for (int i = 0; i < 3; ++i) {
        const QChar a = i < attendue.size() ? attendue[i].toUpper() : QChar();
        if (a != reponse.lettres[i])
            return false;
    }
    return true;
}

} // namespace genolys

void TFormQuestion::demander(const std::string &codon, int numero, std::vector<CompteRendu::Reponse> *journal,
                             const QObject *contexte, std::function<void(bool)> suite)
{
    // A refused request is dropped without a call to its `suite`.
    if (m_question)
        return;
    // With no `contexte`, the dialog stands in for it, so the question counts as alive as long as
    // the dialog exists.
    m_question = Question{codon, numero, genolys::ReponseAttendue(codon), journal, contexte ? contexte : this,
                          std::move(suite)};
    // reponseDonnee leaves the error title behind even after a right answer, so each new question
    // resets it.
    setWindowTitle(LegendeQuestion);
    EffacerErreur();
    poser();
}

// Empties the answer box, so whatever needs the previous answer must read it before this call.
void TFormQuestion::poser()
{
    LabelCodon->setCaption(tk::fr("Prochain codon : ") + tk::fromSingleByte(m_question->codon));
    Edit1->clear();
    open(this, [this](int resultat) { reponseDonnee(resultat); });
}

void TFormQuestion::reponseDonnee(int resultat)
{
    // From the first answer on, the caption says an answer was wrong, should the dialog come again.
    setWindowTitle(LegendeErreur);
    // Any result other than mrOk counts as giving up, even if the box holds the right answer.
    const bool confirme = resultat == tk::mrOk;
    genolys::ReponseQuiz reponse = genolys::LireReponse(Edit1->text());
    genolys::NormaliserReponse(reponse);
    const bool juste = genolys::ReponseJuste(m_question->attendue, reponse);
    const bool vivant = !m_question->contexte.isNull();
    // Giving up is recorded too, with the text as typed before normalisation, and is never marked
    // right.
    if (m_question->journal && vivant)
        m_question->journal->push_back(
            {m_question->numero, tk::fromSingleByte(m_question->codon), Edit1->text(), juste && confirme, !confirme});
    if (confirme && !juste && vivant) {
        // Asked again, the error shown in the dialog itself.
        MontrerErreur(Edit1->text());
        poser();
        return;
    }
    EffacerErreur();
    // The callback is moved out and the question cleared before the call, so that `suite` can
    // itself ask the next question; otherwise demander would still find one pending and return.
    const std::function<void(bool)> suite = std::move(m_question->suite);
    m_question.reset();
    if (suite && vivant)
        suite(confirme);
}
