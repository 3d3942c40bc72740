// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The transcription window: the pupil types the template strand, the coding strand and the mRNA;
// each accepted entry moves the narrated scene on (strands, RNA polymerase, mRNA).
#include "biology/sequences.h"
#include "lesson/compterendu.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <vector>

class TFormTrans : public tk::Form {
    Q_OBJECT
public:
    TFormTrans();

    // The lesson, one step at a time; each step names what ends it and the step that follows.
    enum class Etape {
        SaisieBrinTranscrit,  // prompt "1) …": a confirmed template strand → SaisieComplementaire
        SaisieComplementaire, // prompt "2) …": a pairing strand, drawn beside it → BrinsAppaires
        BrinsAppaires,        // pause: the strands side by side; Space opens them → BrinsOuverts
        BrinsOuverts,         // pause: the polymerase between them, prompt "3) …" shown → SaisieARNm
        SaisieARNm,           // prompt "3) …": the mRNA; without AUG → RemarqueAUG, else → ARNmConstruit
        RemarqueAUG,          // the start-codon remark; once closed → ARNmConstruit
        ARNmConstruit,        // pause: the mRNA beside the template → ARNmParti
        ARNmParti,            // pause: the mRNA on the top row → BrinsReassocies
        BrinsReassocies,      // pause: the DNA closed again → Terminee
        Terminee,             // final caption, entry closed; only "Nouvelle séquence" goes on
    };
    Etape etape() const { return m_etape; }

    // State of the transcription under way, reset each time the window is opened.
    genolys::SeqNucleotides BrinTranscrit; // template strand
    genolys::SeqNucleotides BrinCodant;    // coding strand
    genolys::SeqNucleotides ARNm;          // accepted messenger RNA
    bool BrinsSepares = false;             // strands apart around the polymerase
    bool ARNmDetache = false;              // the mRNA has left the template strand
    int YMilieu = 0;                       // axis of the strands, in client coordinates

    tk::Panel *PanelInfo;
    tk::Label *LabelComment;
    tk::Panel *PanelAbout;
    tk::Image *Image1, *Image2;
    tk::Label *Label9, *Label10, *Label11;
    tk::SpeedButton *ButFermerAbout;
    tk::Panel *PanelSaisie;
    tk::Label *LabelTermine, *Label1;
    tk::Edit *EditSeq;
    tk::SpeedButton *SpeedButton2, *ButSaisieTerminee, *ButAbout, *SpeedButton1;
    tk::Edit *EditARN;
    tk::Edit *Edit1; // hand-over: read by the main menu when this window closes
    // What the main menu hands over to the translation when this window closes.
    QString arnTransmis() const;

    QMenu *Fichier1;
    QAction *Nouvelle1, *Saisietermine1, *N1, *Quitter1;
    QAction *CompteRendu1, *Imprimer1; // the lesson's record, saved as a PDF or printed
    QMenu *Exemples1; // real gene starts, given as the transcribed strand
    QMenu *Ecran1; // never shown
    QAction *Rafrachir1;
    QMenu *Aide1, *Ensavoirplussur1;
    QAction *Lacomplmentaritdesbases1, *N3, *Apropos1;
    QAction *N2, *Credits1;

    void Saisietermine1Click();
    void EditSeqKeyUp(int key);
    void Nouvelle1Click();
    // "Nouvelle séquence" as the pupil asks for it: when the lesson holds work that no saved or
    // printed record holds, a question comes first, and `Nouvelle1Click` runs only if the pupil says so.
    void NouvelleDemandee();
    // The lesson holds an accepted strand, and the record as it stands was neither saved nor printed.
    bool travailNonEnregistre();
    void Quitter1Click();
    void Apropos1Click();
    void ButFermerAboutClick();
    void Lacomplmentaritdesbases1Click();
    // Draws the scene in the band between the narration and the entry panel.
    void Rafrachir1Click();

    // What a mark of the scene under `p` (client coordinates) means, as its tool tip says it: the
    // strands' 5′ and 3′ ends, the yellow cell on a template letter; empty elsewhere.
    QString bulle(const QPoint &p) const;

    // The record of the lesson as it stands: accepted strands, refused entries, the scene (left out
    // when `avecScene` is false: drawing it finely takes time).
    CompteRendu::Donnees compteRendu(bool avecScene = true);
    // Writes the record as a PDF at `chemin` (the file dialog's choice), the information bar saying
    // where; a French message on failure.
    bool enregistrerCompteRendu(const QString &chemin);

    // ---- A change of enlargement starts the program again (Utrans_reprise.cpp)
    // What the pupil typed here, which the program started again puts back.
    struct Reprise {
        QString saisie; // the entry box, whatever it holds
    };
    Reprise reprise() const;
    // Puts back an entry that fits its box, its confirmation button following it; an empty one
    // leaves the box as it is.
    void reprendre(const Reprise &r);

protected:
    void FormActivate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void creerPanneauAPropos();
    void creerPanneauSaisie();
    void buildMenu();
    void creerMenuExemples();
    void setTermine(const QString &caption);
    // An entry refused by the checks every stage makes (length, letters): true when it was.
    bool refuseeAuControle(const std::string &entree);

    // The transitions of the lesson, in its order (see Etape).
    Etape m_etape = Etape::SaisieBrinTranscrit;
    void accepterBrinTranscrit(const std::string &entree);
    void accepterBrinComplementaire(const std::string &entree);
    void ouvrirLesBrins();
    void accepterARNm(const std::string &entree, const QString &texte);
    void construireARNm(const std::string &entree);
    void detacherARNm();
    void reassocierLesBrins();
    void terminer();
    // Holds the narration at step `etape` on the pause bar; the pupil's Space moves it on.
    void pause(Etape etape);
    void apresLaPause();

    // The scene, in the order it is drawn.
    void dessinerLettres(int n, int m, int Y, int T);
    void dessinerEtiquettes(int n, int m, int Y, int T);
    // After a complementarity refusal: the first wrong letter selected in the entry box, and the
    // template letter it should pair with highlighted until the next confirmation or redraw.
    void montrerFaute(std::size_t position);
    void marquerLettre(std::size_t position);
    // A refusal kept for the record: the entry as shown, its first wrong letter, the message.
    void noterRefus(std::string_view message, std::size_t position = genolys::NullePart);
    CompteRendu::Journal m_journal;
    // A record saved or printed: its work counts as kept, and the information bar says where it went.
    void noterEnregistrement(const CompteRendu::Donnees &d, const QString &ligne);
    // What "Nouvelle séquence" would wipe, as its question names it.
    QString ceQuiSeraitEfface() const;
    QPointer<QMessageBox> m_question;
    QString m_saisieAvantExemple; // the entry as it was when the examples' menu opened
    std::size_t m_faute = 0; // the marked letter's position
    void extremites(int n, int m, int Y, int T, bool apart, bool codant, bool arnEnPlace, bool arnDetache);
    bool m_lettreMarquee = false;
    // Where the scene's marks stand now, for their tool tips.
    std::vector<QRect> m_extremites;
    QRect m_case;
};

extern TFormTrans *FormTrans;
