// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The amino-acid quiz of exercise mode: a small stay-on-top dialog that shows the next codon and
// takes the three-letter abbreviation of its amino acid.
#include "toolkit/controls.h"
#include "lesson/compterendu.h"
#include "toolkit/form.h"

#include <QString>
#include <string_view>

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

protected:
    void FormShow() override;
    void FormActivate() override;
};

extern TFormQuestion *FormQuestion;

// Asks the pupil for the amino acid of codon k of `arnm` until the answer is right (true) or the pupil gives up (false).
// Each answer, right or wrong, is added to `journal` when one is given.
bool DemanderAcideAmine(std::string_view arnm, int k, std::vector<CompteRendu::Reponse> *journal = nullptr);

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
