// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The comparison of two alleles, opened from the translation window: the two mRNAs drawn codon by
// codon from their first AUG, the two polypeptides beneath, every difference marked, then the
// mutations named and their consequence for the protein.
#include "biology/alleles.h"
#include "biology/sequences.h"
#include "lesson/compterendu.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

#include <optional>

// An allele's entry box. A paste keeps every line, its line breaks and spaces dropped (a sequence
// copied from a database comes cut into lines), and a paste that would not fit is refused whole.
class EntreeAllele : public tk::Edit {
    Q_OBJECT
public:
    explicit EntreeAllele(QWidget *parent);
    void coller(const QString &texte);
    void pasteText(const QString &text) override { coller(text); }

signals:
    // What the pupil should be told about a paste (empty: nothing).
    void message(const QString &texte);
};

class TFormCompar : public tk::Form {
    Q_OBJECT
public:
    TFormCompar();
    ~TFormCompar() override;

    // Letters per allele, once spaces are dropped; the box also takes the spaces between codons.
    static constexpr int LettresMax = 48;

    tk::Panel *PanelInfo;   // refusals and remarks
    tk::Panel *PanelSaisie;
    tk::Label *LabelAllele1, *LabelAllele2, *LabelAide;
    EntreeAllele *EditAllele1, *EditAllele2;
    tk::BitButton *ButComparer, *ButFermer;
    tk::Label *LabelBilan;  // the differences named, then the consequence for the protein

    QMenu *Fichier1, *Exemples1;
    QAction *Comparer1, *Fermer1;
    QAction *CompteRendu1, *Imprimer1; // the comparison's record, saved as a PDF or printed

    // Before a showing: an empty first entry takes the translation window's current mRNA.
    void Preparer(const QString &arnmTraduction);
    // Fills both entries with ready-made pair i and compares them.
    void ChargerPaire(std::size_t i);
    // Checks both entries, then compares and draws; false (with the message) when refused.
    bool Comparer();
    const std::optional<genolys::Comparaison> &comparaison() const { return m_comparaison; }

    // The record of the comparison as it stands, and that record written as a PDF at `chemin`
    // (false, after a French message, when it cannot be).
    CompteRendu::Donnees compteRendu();
    bool enregistrerCompteRendu(const QString &chemin);

    // Where the drawing puts codon k (from the AUG, from 1) of allele 1 or 2, one of its letters
    // (0 to 2), and its amino acid.
    static QRect caseCodon(int allele, int k);
    static QRect caseNucleotide(int allele, int k, int lettre);
    static QRect caseAcide(int allele, int k);

    // Colours of the marks.
    static const QColor &CouleurDifference();
    static const QColor &CouleurDecalage();
    static const QColor &CouleurStop();

    // ---- A change of enlargement starts the program again (ucompar_reprise.cpp)
    // What this window holds: it is not carried across, so a restart would lose it.
    struct Contenu {
        QString allele1, allele2; // the entries, as typed
        bool compare = false;     // a comparison stands on screen
        bool refus = false;       // refused entries wait in the record
    };
    Contenu contenu() const;

protected:
    void FormActivate() override;

private:
    void creerSaisie();
    void creerBoutons();
    void nommerPourLecteurs();
    void buildMenu();
    bool lireAlleles(std::string arnm[2]);
    void retenirPaire(const std::string arnm[2]);
    // The sentences under the drawing.
    void afficherBilan();
    void refuser(EntreeAllele *edit, const QString &message, std::size_t lettre = genolys::NullePart);
    void effacer();
    void dessiner();
    // The differences named (the first ones only beyond differencesMax), then the consequence for the protein.
    QString bilan(std::size_t differencesMax = std::size_t(-1)) const;
    // The first letter of allele 1 or 2 drawn in column 1: each reading's AUG, or for allele 2 the
    // letter facing allele 1's AUG when its own reading starts further on in the same frame, or
    // when it has none.
    std::size_t premiereLettre(int allele) const;
    void dessinerLigneARNm(int allele, const genolys::LectureAllele &l, std::size_t depuis);
    void dessinerLigneProteine(int allele, const genolys::LectureAllele &l, std::size_t depuis);
    void dessinerNumeros(std::size_t depuis1, std::size_t depuis2);
    void dessinerLegende();
    void decrireDessin();

    std::optional<genolys::Comparaison> m_comparaison;
    int m_retraitMature = 0;
    QString m_paire;                 // the ready-made pair compared, if it is one
    // Refusals since the last comparison, and those that led to the pair compared (m_allelesCompares).
    std::vector<CompteRendu::Refus> m_refusEnCours, m_refusDeLaPaire;
    std::pair<std::string, std::string> m_allelesCompares;
    QWidget *m_aFocaliser = nullptr; // the entry the keyboard goes to when the window shows
};

extern TFormCompar *FormCompar;
