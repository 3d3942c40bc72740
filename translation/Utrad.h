// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The translation window: the pupil confirms an mRNA, then watches (or, in exercise mode, carries
// out) initiation, elongation and termination, while the ribosome moves along the mRNA and the
// polypeptide grows as a chain of labelled beads.
#include "biology/sequences.h"
#include "lesson/compterendu.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "translation/ucompar.h"

#include <QAction>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QObject;

namespace utrad {

// The lesson's steps, in the order the pupil meets them (the transitions: see Utrad.cpp, "Workflow").
enum class Etape {
    Saisie,             // the pupil types an mRNA
    RemarqueAUG,        // the box about the start codon is up; the mRNA is accepted when it closes
    Initiation,         // an mRNA accepted: "Initiation" is next
    QuestionInitiation, // the quiz asks for the first amino acid
    Elongation,         // the chain grows: "Elongation" is next
    QuestionElongation, // the quiz asks for the next amino acid
    Terminaison,        // the chain is complete: "Terminaison" is next
    Terminee,           // the chain released (or cut short): "Relancer" is next
};

// The unit's state: where the lesson stands along the mRNA.
struct EtatTraduction {
    Etape etape = Etape::Saisie;
    genolys::SeqNucleotides ARNmTrad; // the accepted mRNA; empty while none is accepted
    int NumCodon = 0;                 // codon (from 1) on which the ribosome stands
    bool CodonStop = false;           // the chain is complete
    double AngleChaine = 0;           // bend of the last bead drawn, in radians
};

} // namespace utrad

class TFormTrad : public tk::Form {
    Q_OBJECT
public:
    TFormTrad();

    // Scene and information
    tk::Label *LabelComment;
    tk::Image *ImageAUCG;
    tk::Image *ImageR;
    tk::Image *ImageRiboDissoc;
    tk::Panel *PanelAbout;
    tk::Panel *PanelSaisie;
    tk::Panel *PanelInfo;
    tk::Panel *PanelLegende;

    // Entry panel
    tk::SpeedButton *ButInit, *Butelong, *ButTerm, *ButRelancer;
    tk::Label *Label1, *Label13;
    tk::SpeedButton *ButSaisieTerminee, *SpeedButton2, *ButModif;
    tk::Edit *EditSeq;
    // The mRNA handed over by the transcription, placed in the entry box only if the box is empty.
    void proposerARNm(const QString &arn);
    tk::SpeedButton *ButVer, *ButXX, *ButX, *ButAbout, *ButCode, *ButLegende, *SpeedButton1;

    // Legend panel
    tk::Label *Label8, *Label2, *Label5, *Label6, *Label4, *Label3, *Label7;
    tk::Image *Image1;
    tk::Shape *Shape3;
    tk::Shape *Shape11, *Shape10, *Shape9, *Shape8, *Shape4, *Shape5, *Shape6, *Shape7;
    tk::SpeedButton *ButFermerLegende;

    // About panel
    tk::Label *Label9, *Label10, *Label11;
    tk::SpeedButton *ButFermerAbout;

    // Main menu
    QMenu *Fichier1;
    QAction *Nouvelle1, *Modifier1, *Saisietermine1, *Quitter1;
    QMenu *Exemples1; // real gene starts, given as their mRNA
    QAction *Comparer1; // two alleles side by side, in a window of their own
    QAction *CompteRendu1, *Imprimer1; // the lesson's record, saved as a PDF or printed
    QMenu *Traduction1;
    QAction *Init1, *Elongation1, *Terminaison1, *Relancer1;
    QMenu *Mode1;
    QAction *Exercice1, *VERROUILLER1;
    QMenu *Ecran1;
    QAction *Rafrachir1;
    QMenu *Aide1, *Ensavoirplussur1;
    QAction *Lacomplmentaritdesbases1, *Obtenirdelaide1, *Codegntique1, *Apropos1;
    QAction *N1, *N2, *N3, *Credit1;

    // The checked state of "Exercice": exercise mode.
    bool exerciceChecked() const { return Exercice1->isChecked(); }
    // The record's refused entries and quiz answers, carried across a change of enlargement.
    CompteRendu::Journal &journal() { return m_journal; }

    // Workflow
    void Saisietermine1Click();
    void Init1Click();
    void Elongation1Click();
    void Terminaison1Click();
    void Relancer1Click();
    void Modifier1Click();
    void Nouvelle1Click();
    // "Nouvelle séquence" as the pupil asks for it: when the lesson holds work that no saved or
    // printed record holds, a question comes first, and `Nouvelle1Click` runs only if the pupil says so.
    void NouvelleDemandee();
    // The lesson holds an accepted mRNA or quiz answers, and the record as it stands was neither
    // saved nor printed.
    bool travailNonEnregistre();
    void EditSeqKeyUp(int key);
    void Exercice1Click();
    void VERROUILLER1Click();
    void Obtenirdelaide1Click();
    void ButFermerLegendeClick();
    void Apropos1Click();
    void ButFermerAboutClick();
    void Lacomplmentaritdesbases1Click();
    void Codegntique1Click();
    void Quitter1Click();
    void Comparer1Click();

    // Where the lesson stands.
    const utrad::EtatTraduction &etat() const { return m_etat; }

    // Drawing of the scene on the window's canvas
    void Rafrachir1Click();
    void DrawRibo(int n, bool assembled);
    void DrawFin();
    void Timer1Timer();

    // The drawing band: from under the comment line down to the entry panel.
    int bandTop() const;
    int bandBottom() const;
    // The scene's pictures, made once, at the first showing or the first drawing.
    void preparePictures();

    // What a mark of the scene under `p` (client coordinates) means, as its tool tip says it: the
    // frame on the codon being read, the mRNA's 5′ and 3′ ends; empty elsewhere.
    QString bulle(const QPoint &p) const;

    // The record of the lesson as it stands: the mRNA, its codons, the polypeptide, the mode, the
    // refused entries, the quiz answers and the scene.
    // (The scene is left out when `avecScene` is false: drawing it finely takes time.)
    CompteRendu::Donnees compteRendu(bool avecScene = true);
    // Writes the record as a PDF at `chemin` (the file dialog's choice), the information bar saying
    // where; a French message on failure.
    bool enregistrerCompteRendu(const QString &chemin);

    // ---- A change of enlargement starts the program again (Utrad_reprise.cpp)
    // What the pupil and the teacher set here, which the program started again puts back.
    struct Reprise {
        bool verrouille = false;  // the mode locked: it holds until the program ends
        bool exercice = false;    // exercise mode
        int boutonsEnfonces = 0;  // the mode buttons down: 1 lock, 2 automatic, 4 exercise
        QString saisie;           // the entry box, whatever it holds
        std::vector<CompteRendu::Refus> refus;      // the record's refused entries
        std::vector<CompteRendu::Reponse> reponses; // and its quiz answers
    };
    Reprise reprise() const;
    // Puts back what the window accepts of `r` (an entry no longer than its box); the record's lines
    // join those it holds.
    void reprendre(const Reprise &r);
    // How far the lesson has gone: what a restart cannot carry.
    struct Avancement {
        enum class Etape { AucunARNm, ARNmValide, EnCours, Terminee };
        Etape etape = Etape::AucunARNm;
        int codon = 0; // while under way, the codon (from 1) the ribosome stands on
    };
    Avancement avancement() const;

protected:
    void FormActivate() override;
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The lesson's transitions (see the table in Utrad.cpp).
    void allerA(utrad::Etape etape);
    bool attenteEnCours() const;
    void accepter(const std::string &arnm);
    void poserQuestion(int k);
    void questionRepondue(bool juste);
    void initier();
    void avancer();
    const char *recitElongation() const;

    // The scene's parts, in the order DrawRibo draws them.
    void dessinerRibosome(int n, bool assembled);
    void dessinerChaine(int n, bool assembled);
    void encadrerCodon(int n);
    void marquerExtremites();
    void dessinerBrin();
    // An amino acid's name as drawn on its bead, made into a text once.
    const QString &nomAcide(const std::string &aa);
    std::vector<std::pair<std::uint64_t, QString>> m_nomsAcides; // names of up to 8 letters
    QString m_nomLong;
    // The scene of the lesson's record: drawn again finely as it stands, then the state put back.
    QImage sceneDuCompteRendu();

    void buildScene();
    void buildEntryPanel();
    void buildModeButtons();
    void buildLegendPanel();
    void buildAboutPanel();
    void buildMenu();
    void setComment(const char *utf8);
    void closePanel(tk::Panel *panel);
    // Where the scene's marks stand now, for their tool tips; empty when not drawn.
    QRect m_cadre, m_cinq, m_trois;
    bool m_cadreStop = false;
    // A refusal kept for the record: the entry as shown, its first wrong letter, the message.
    void noterRefus(std::string_view message, std::size_t position = genolys::NullePart);
    CompteRendu::Journal m_journal;
    // A record saved or printed: its work counts as kept, and the information bar says where it went.
    void noterEnregistrement(const CompteRendu::Donnees &d, const QString &ligne);
    QPointer<QMessageBox> m_question; // "Nouvelle séquence"'s, while it is asked
    // The last ribosome drawn over the cleared band, to draw the scene again for the record.
    struct {
        bool dessine = false;
        int n = 0;
        bool assemble = false;
    } m_ribo;
    // The pictures' pixel ratio while the record draws the scene finer than the screen; 0: the screen's.
    qreal m_ratioImages = 0;
    std::unique_ptr<TFormCompar> m_compar; // made when first opened
    utrad::EtatTraduction m_etat;
};

extern TFormTrad *FormTrad;
