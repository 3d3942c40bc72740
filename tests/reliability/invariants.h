// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The rules every window keeps whatever the pupil does, checked from outside through the windows'
// controls and their units' state. Each check returns an empty text when the rule holds, or says
// what is wrong.
#include "biology/genetic_code.h"
#include "pairing/ucompl.h"
#include "shell/Noir.h"
#include "lesson/uespace.h"
#include "lesson/umessa.h"
#include "structure/ustruct.h"
#include "toolkit/text.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace fiabilite {

// The kinds of window that can stand in the stack of modal windows.
enum class Fenetre { Aucune, Noir, Trans, Trad, Question, Code, Struct, Compl, Message, Espace, Remarque, Fichier, Autre };

inline Fenetre genre(const QWidget *w)
{
    if (!w)
        return Fenetre::Aucune;
    if (w == FormNoir)
        return Fenetre::Noir;
    if (w == FormTrans)
        return Fenetre::Trans;
    if (w == FormTrad)
        return Fenetre::Trad;
    if (w == FormQuestion)
        return Fenetre::Question;
    if (w == FormCode)
        return Fenetre::Code;
    if (w == FormStruct)
        return Fenetre::Struct;
    if (w == FormCompl)
        return Fenetre::Compl;
    if (w == FormMessage)
        return Fenetre::Message;
    if (w == FormEspace)
        return Fenetre::Espace;
    if (qobject_cast<const QMessageBox *>(w))
        return Fenetre::Remarque;
    // Qt's own file and print dialogs, for the lesson's record.
    if (qobject_cast<const QFileDialog *>(w) || qobject_cast<const QAbstractPrintDialog *>(w))
        return Fenetre::Fichier;
    return Fenetre::Autre;
}

inline const char *nom(Fenetre f)
{
    static const char *const noms[] = {"none",    "Noir",   "Trans", "Trad",    "Question", "Code",
                                       "Struct",  "Compl",  "Message", "Espace", "Remark",  "file or print dialog",
                                       "other"};
    return noms[int(f)];
}

// Which window may be opened modally over which: the main menu opens the four modules; the
// transcription its pause bar, the start-codon remark and the viewer; the translation the remark,
// the quiz, the chart and the viewer; the quiz the chart; the exercise its message box and the viewer;
// both lessons the file and print dialogs of their record, the save dialog its questions.
inline bool peutOuvrir(Fenetre dessous, Fenetre dessus)
{
    using F = Fenetre;
    switch (dessous) {
    case F::Noir: return dessus == F::Trans || dessus == F::Trad || dessus == F::Struct || dessus == F::Compl;
    case F::Trans: return dessus == F::Espace || dessus == F::Remarque || dessus == F::Struct || dessus == F::Fichier;
    case F::Trad:
        return dessus == F::Remarque || dessus == F::Question || dessus == F::Code || dessus == F::Struct
               || dessus == F::Fichier;
    case F::Question: return dessus == F::Code;
    case F::Fichier: return dessus == F::Remarque; // the save dialog's questions: a file to replace, a name refused
    case F::Compl: return dessus == F::Message || dessus == F::Struct;
    default: return false;
    }
}

// Follows the modal windows as they are shown and hidden, in order, to check that exactly one is on
// top and that each was opened by the one below it.
class PileModale : public QObject {
public:
    PileModale() { qApp->installEventFilter(this); }
    ~PileModale() override { qApp->removeEventFilter(this); }
    const std::vector<QWidget *> &pile() const { return m_pile; }
    void oublier()
    {
        m_pile.clear();
        m_vues.clear();
    }
    // Whether the window has been opened since the windows were made (its unit is then started).
    bool vue(const QWidget *w) const { return std::find(m_vues.begin(), m_vues.end(), w) != m_vues.end(); }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show && e->type() != QEvent::Hide)
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || !w->isWindow() || w->windowModality() == Qt::NonModal)
            return false;
        m_pile.erase(std::remove(m_pile.begin(), m_pile.end(), w), m_pile.end());
        if (e->type() == QEvent::Show) {
            m_pile.push_back(w);
            if (!vue(w))
                m_vues.push_back(w);
        }
        return false;
    }

    QString verifier() const
    {
        QWidget *haut = QApplication::activeModalWidget();
        if (m_pile.empty())
            return haut ? QStringLiteral("a modal window (%1) is on top outside the stack").arg(nom(genre(haut)))
                        : QString();
        if (haut != m_pile.back())
            return QStringLiteral("the window on top (%1) is not the last one opened (%2)")
                .arg(nom(genre(haut)), nom(genre(m_pile.back())));
        Fenetre dessous = Fenetre::Noir;
        for (QWidget *w : m_pile) {
            if (!w->isVisible())
                return QStringLiteral("the modal window %1 is hidden").arg(nom(genre(w)));
            const Fenetre f = genre(w);
            if (!peutOuvrir(dessous, f))
                return QStringLiteral("%1 is open over %2").arg(nom(f), nom(dessous));
            dessous = f;
        }
        // Every window that counts itself as shown modally is in the stack, or hides while the viewer
        // it opened is up.
        for (tk::Form *f : std::initializer_list<tk::Form *>{FormTrans, FormTrad, FormQuestion, FormCode, FormStruct,
                                                              FormCompl, FormMessage, FormEspace}) {
            const bool empile = std::find(m_pile.begin(), m_pile.end(), f) != m_pile.end();
            const bool cachePourLaVisionneuse = (f == FormTrans || f == FormTrad || f == FormCompl)
                                                && FormStruct->isOpen() && f->isHidden();
            if (f->isOpen() && !empile && !cachePourLaVisionneuse)
                return QStringLiteral("%1 runs its modal display but is not on screen").arg(nom(genre(f)));
            if (!f->isOpen() && empile)
                return QStringLiteral("%1 is shown as modal after its display ended").arg(nom(genre(f)));
        }
        return {};
    }

private:
    std::vector<QWidget *> m_pile;
    std::vector<const QWidget *> m_vues;
};

inline QString transcription()
{
    const TFormTrans &t = *FormTrans;
    const auto n = t.BrinTranscrit.longueur();
    if (!t.BrinCodant.vide() && t.BrinCodant.longueur() != n)
        return QStringLiteral("BrinCodant (%1) is not as long as BrinTranscrit (%2)").arg(t.BrinCodant.longueur()).arg(n);
    if (!t.ARNm.vide() && t.ARNm.longueur() != n)
        return QStringLiteral("ARNm (%1) is not as long as BrinTranscrit (%2)").arg(t.ARNm.longueur()).arg(n);
    if (t.BrinsSepares && t.BrinCodant.vide())
        return QStringLiteral("BrinsSepares with BrinCodant empty");
    if (t.ARNmDetache && t.ARNm.vide())
        return QStringLiteral("ARNmDetache with ARNm empty");
    static const QStringList legendes = {
        tk::fr("1) Saisir la séquence du brin transcrit de l'ADN :"), tk::fr("2) Saisir la séquence complémentaire :"),
        tk::fr("3) Saisir la séquence de l'ARN messager :"), tk::fr("Séquence de l'ARN m : ")};
    if (!legendes.contains(FormTrans->LabelTermine->caption()))
        return QStringLiteral("stage caption \"%1\"").arg(FormTrans->LabelTermine->caption());
    // The about panel takes the place of the entry panel and silences the file and screen menus.
    const bool about = !FormTrans->PanelAbout->isHidden();
    if (about && (!FormTrans->PanelSaisie->isHidden() || FormTrans->Fichier1->isEnabled()
                  || FormTrans->Ecran1->isEnabled()))
        return QStringLiteral("transcription about panel beside a live entry panel or menu");
    if (!about && (!FormTrans->Fichier1->isEnabled() || !FormTrans->Ecran1->isEnabled()))
        return QStringLiteral("transcription menus disabled without the about panel");
    return {};
}

// The translation window's five workflow states, by which commands are enabled.
inline QString traduction()
{
    TFormTrad *t = FormTrad;
    const genolys::SeqNucleotides &ARNmTrad = t->etat().ARNmTrad;
    const int NumCodon = t->etat().NumCodon;
    const std::pair<tk::SpeedButton *, QAction *> paires[] = {
        {t->ButSaisieTerminee, t->Saisietermine1}, {t->ButInit, t->Init1},         {t->Butelong, t->Elongation1},
        {t->ButTerm, t->Terminaison1},             {t->ButRelancer, t->Relancer1},
    };
    int actifs = 0;
    for (int i = 0; i < 5; ++i) {
        if (paires[i].first->isEnabled() != paires[i].second->isEnabled())
            return QStringLiteral("translation button and menu item %1 disagree").arg(i);
        if (paires[i].first->isEnabled())
            actifs |= 1 << i;
    }
    const bool saisie = t->EditSeq->isEnabled();
    const int etat = actifs == 1 ? 0 : actifs == 2 ? 1 : actifs == 4 ? 2 : actifs == 8 ? 3 : actifs == 16 ? 4 : -1;
    if (etat < 0 || saisie != (etat == 0))
        return QStringLiteral("translation commands match no state (buttons %1, entry %2)").arg(actifs).arg(saisie);
    const int longueur = int(ARNmTrad.longueur());
    if ((etat == 0) != ARNmTrad.vide())
        return QStringLiteral("ARNmTrad \"%1\" in state %2").arg(tk::fromSingleByte(ARNmTrad.texte())).arg(etat);
    if (etat > 0 && (longueur < 9 || !genolys::LettresAcceptees(ARNmTrad.texte(), genolys::LettresARN)))
        return QStringLiteral("accepted mRNA \"%1\"").arg(tk::fromSingleByte(ARNmTrad.texte()));
    const int codons = longueur / 3;
    const bool ok = etat == 0 || (etat == 1 && NumCodon == 1) || (etat == 2 && NumCodon >= 1 && NumCodon < codons)
                    || (etat >= 3 && NumCodon >= 2 && NumCodon <= codons);
    if (!ok)
        return QStringLiteral("NumCodon %1 in state %2 with %3 codons").arg(NumCodon).arg(etat).arg(codons);
    if (etat == 2 && genolys::AcideAmine(genolys::Codon(ARNmTrad.texte(), NumCodon)) == genolys::NonSens)
        return QStringLiteral("elongating on a stop codon");
    // The entry panel and the file, translation and screen menus come and go together; a side panel
    // hides them (closing either of two open panels brings them back, the other staying open).
    const bool saisieVisible = !t->PanelSaisie->isHidden();
    if (!saisieVisible && t->PanelLegende->isHidden() && t->PanelAbout->isHidden())
        return QStringLiteral("translation entry panel hidden with no side panel");
    for (QMenu *m : {t->Fichier1, t->Traduction1, t->Ecran1})
        if (m->isEnabled() != saisieVisible)
            return QStringLiteral("translation menu \"%1\" enabled %2 with the entry panel shown %3")
                .arg(m->title())
                .arg(m->isEnabled())
                .arg(saisieVisible);
    return {};
}

inline QString exercice()
{
    TFormCompl *c = FormCompl;
    const int k = ucompl::baseCourante();
    if (k < 1 || k > 4)
        return QStringLiteral("BaseCourante %1").arg(k);
    int montres = 0;
    for (int i = 1; i <= 4; ++i)
        if (!c->Emplacement(i)->isHidden())
            montres |= 1 << (i - 1);
    const bool fini = c->IB->isHidden();
    const int attendu = fini ? 15 : (1 << (k - 1)) - 1;
    if (fini && k != 4)
        return QStringLiteral("the piece is hidden with piece %1 in play").arg(k);
    // While a wrong piece is judged, fixed pieces over which it lies step aside.
    if (c->jugementEnCours() ? (montres & ~attendu) != 0 : montres != attendu)
        return QStringLiteral("slots shown %1 with piece %2 in play (finished: %3)").arg(montres).arg(k).arg(fini);
    if ((c->ButRetry->isEnabled() || c->ButSchema->isEnabled()) && !fini)
        return QStringLiteral("exercise buttons enabled before the end");
    if (FormMessage->isOpen() && ucompl::glissement())
        return QStringLiteral("a drag is in progress under the message box");
    return {};
}

inline QString saisies()
{
    const std::pair<const QLineEdit *, int> boites[] = {
        {FormTrans->EditSeq, 33}, {FormTrans->Edit1, 33},    {FormTrans->EditARN, 33},
        {FormTrad->EditSeq, 33},  {FormQuestion->Edit1, 3},
    };
    for (const auto &[boite, max] : boites)
        if (boite->text().size() > max)
            return QStringLiteral("an entry box holds %1 characters").arg(boite->text().size());
    for (const genolys::SeqNucleotides *s : std::initializer_list<const genolys::SeqNucleotides *>{
             &FormTrans->BrinTranscrit, &FormTrans->BrinCodant, &FormTrans->ARNm, &FormTrad->etat().ARNmTrad, &FormNoir->ARNmTransmis})
        if (s->longueur() > genolys::SeqNucleotides::Capacite)
            return QStringLiteral("a stored sequence of %1 letters").arg(s->longueur());
    return {};
}

// All the rules; the first one broken. The exercise's unit starts when its window first opens (in a
// test process, the windows of an earlier test may have left it elsewhere).
inline QString toutes(const PileModale &pile)
{
    for (QString (*regle)() : {transcription, traduction, saisies})
        if (QString e = regle(); !e.isEmpty())
            return e;
    if (pile.vue(FormCompl))
        if (QString e = exercice(); !e.isEmpty())
            return e;
    return pile.verifier();
}

} // namespace fiabilite
