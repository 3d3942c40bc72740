// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The amino-acid quiz of exercise mode: a small stay-on-top dialog that shows the next codon and
// takes the three-letter abbreviation of its amino acid.
#include "toolkit/controls.h"
#include "lesson/compterendu.h"
#include "toolkit/form.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TFormQuestion : public tk::Form {
    Q_OBJECT
public:
    TFormQuestion();

    tk::BevelBox *Bevel1;
    tk::Label *LabelCodon;
    tk::Label *Label2;
    tk::Label *Label3;
    tk::Edit *Edit1;
    tk::Label *Label4;
    tk::Label *Label5;
    tk::BitButton *OKBtn;
    tk::BitButton *CancelBtn;
    tk::BitButton *BitBtn1;
    // After a wrong answer: a red line in the dialog itself, with what the pupil typed.
    tk::Label *LabelErreur;

    void OKBtnClick();
    void BitBtn1Click();
    void MontrerErreur(const QString &reponse);
    void EffacerErreur();

    // Asks the pupil for the amino acid of `codon`, codon `numero` (from 1) of the mRNA: the dialog
    // opens, and after a wrong answer opens again with the error shown, until the answer is right
    // (`suite(true)`) or the pupil gives up with Esc, Annuler or the close button (`suite(false)`).
    // Each answer, right or wrong, is added to `journal` when one is given. Neither the journal nor
    // `suite` is touched once `contexte` is gone. While a question is being asked, another is not.
    void demander(const std::string &codon, int numero, std::vector<CompteRendu::Reponse> *journal,
                  const QObject *contexte, std::function<void(bool)> suite);
    bool questionEnCours() const { return m_question.has_value(); }

protected:
    void FormShow() override;
    void FormActivate() override;

private:
    void buildButtons();
    // One showing of the dialog for the question asked, and what follows its closing.
    void poser();
    void reponseDonnee(int resultat);

    struct Question {
        std::string codon;
        int numero = 0;
        QString attendue; // the abbreviation that answers it
        std::vector<CompteRendu::Reponse> *journal = nullptr;
        QPointer<const QObject> contexte;
        std::function<void(bool)> suite;
    };
    std::optional<Question> m_question;
};

extern TFormQuestion *FormQuestion;

namespace genolys {
// The pupil's answer as the quiz reads it: the first three characters of the typed text over "???",
// with the length of the text (at most 3), then normalised (ISO, TRY, STO, STP, answers starting with N).
struct ReponseQuiz {
    QString lettres; // always three characters
    int longueur = 0;
};
ReponseQuiz LireReponse(const QString &texte);
void NormaliserReponse(ReponseQuiz &reponse);
// The expected abbreviation for a codon: the first three characters of its amino acid, "NS" widened by a space.
QString ReponseAttendue(std::string_view codon);
// True when the three positions of the answer equal those of the expected abbreviation in capitals.
bool ReponseJuste(const QString &attendue, const ReponseQuiz &reponse);
} // namespace genolys
