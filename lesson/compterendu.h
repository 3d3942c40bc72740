// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The record of a lesson ("compte rendu"): one A4 page in French that the pupil saves as a PDF or
// prints and sticks in the exercise book. Each lesson window fills a `Donnees`; the page is laid out
// once for both the PDF and the printer.
#include "biology/sequences.h"

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QFileDialog;
class QMenu;
class QMessageBox;
class QPrintDialog;
class QPrinter;
class QPagedPaintDevice;
class QWidget;

namespace tk {
class Form;
}

namespace CompteRendu {

// A sequence as the lesson accepted it: "ARN messager" and its letters.
struct Ligne {
    QString titre;
    QString texte;
    bool sequence = true; // letters to align, in a fixed-width font
};

// An entry the lesson refused: at which stage, what was typed, the first wrong letter (index in
// `saisie`, or genolys::NullePart when the fault is not one letter's) and the message shown.
struct Refus {
    QString etape;
    QString saisie;
    std::size_t position = genolys::NullePart;
    QString message;
};

// One answer given to the amino-acid quiz.
struct Reponse {
    int numero = 0; // codon number, from 1
    QString codon;
    QString donnee;   // as typed
    bool juste = false;
    bool abandon = false; // the pupil closed the quiz without answering
};

struct Donnees {
    QString lecon;     // the lesson's name, as its window's title
    QString nomCourt;  // for the file name: "Transcription"
    QDateTime moment;
    std::vector<Ligne> sequences;
    Ligne bilan;                // sentences under their own heading after the sequences (none when empty)
    std::vector<Refus> refus;
    std::vector<Reponse> reponses;
    bool questionnaire = false; // exercise mode: the quiz answers have their section
    QString recit;              // the narration shown over the scene
    QImage scene;               // the scene, finer than the screen (see `sceneFine`)
};

// The journal a lesson window keeps as the pupil works, reset with each new sequence.
struct Journal {
    std::vector<Refus> refus;
    std::vector<Reponse> reponses;
    QString enregistre; // `empreinte` of the last record saved or printed; empty before any
    void vider()
    {
        refus.clear();
        reponses.clear();
        enregistre.clear();
    }
};

// What a record says, leaving out its date and its scene: two records with the same fingerprint
// hold the same work.
QString empreinte(const Donnees &d);

// Lays the record out on one page of `device` (a QPdfWriter or a QPrinter).
// False, with the reason in `erreur`, when the device cannot be painted on.
bool dessiner(QPagedPaintDevice &device, const Donnees &d, QString *erreur = nullptr);

// Writes the record as a PDF at `chemin`: into a temporary file of the same folder, renamed at the
// end, so that a failure never leaves half a file. A file name holding a control character is
// refused (the system would cut it at a NUL). False, with a French reason, on failure.
bool ecrirePdf(const Donnees &d, const QString &chemin, QString *erreur);

// `ecrirePdf`, with a French message box over `parent` when it fails.
bool enregistrer(QWidget *parent, const Donnees &d, const QString &chemin);

// "Transcription 2026-12-16 14h05.pdf": no character that a file system refuses.
QString nomDeFichier(const QString &nomCourt, const QDateTime &moment);

// Where the file dialog opens: the Documents folder, else the home folder; without a home folder
// (HOME unset, or the root folder), the folder Genolys was started from.
QString dossierPropose();

// Asks where to save, in Qt's file dialog (window-modal over `parent`, deleted once closed) opened
// on `dossierPropose()` with `nomDeFichier`'s proposal. `choisi` gets the path once the pupil has
// confirmed it, ".pdf" added: an existing file is replaced only after the question "Le remplacer ?",
// asked of the name with its ".pdf", and a name holding control characters (a pasted NUL) is
// refused with a message, the dialog staying open.
QFileDialog *demanderChemin(QWidget *parent, const QString &nomCourt,
                            const std::function<void(const QString &)> &choisi);

// Qt's print dialog for `printer`, titled for the record (in the desktop's font, as Qt's dialogs are:
// see tk::desktopFont).
QPrintDialog *dialogueImpression(QPrinter *printer, QWidget *parent);

// Whether the computer knows a printer.
bool imprimanteInstallee();

// What the information bar says once the record is saved: "Compte rendu enregistré : " and where,
// the home folder left out ("Documents/Traduction 2026-12-16 14h05.pdf").
QString ligneEnregistre(const QString &chemin);
// That line shortened in its middle, if need be, to fit the information bar `barre`.
QString ligneTenantDans(const QString &ligne, const QWidget *barre);

// After a save or a print: the record as it went out, and the line for the window's information bar.
using Fait = std::function<void(const Donnees &, const QString &ligne)>;

// Asks where to save, then writes the record given by `donnees` at that time; `fait` once written.
void enregistrerSous(QWidget *parent, const QString &nomCourt, const std::function<Donnees()> &donnees,
                     const Fait &fait = {});

// Qt's print dialog, then the record printed; a French message box when the printer fails. The
// document is named as `nomDeFichier` names the PDF (printing to a file proposes that name). On a
// computer that knows no printer, says so and offers to save the PDF instead. Both windows are
// window-modal over `parent`.
void imprimer(QWidget *parent, const QString &nomCourt, const std::function<Donnees()> &donnees,
              const Fait &fait = {});

// The lesson's two commands, added to its "Fichier" menu: "Enregistrer le compte rendu (PDF)…"
// (Ctrl+S), which asks where and then writes, and "Imprimer le compte rendu…" (Ctrl+P). `donnees`
// gives the record as the lesson stands when the command is chosen; `fait` hears of each record
// saved or printed.
struct Commandes {
    QAction *enregistrer;
    QAction *imprimer;
};
Commandes ajouterCommandes(QMenu *fichier, QWidget *fenetre, const QString &nomCourt,
                           const std::function<Donnees()> &donnees, const Fait &fait = {});

// Before a command wipes a lesson whose work no saved or printed record holds: asks, in a message
// box window-modal over `fenetre` (deleted once closed), whether to go on; `perdu` names what goes
// ("les brins acceptés"). `effacer` runs only if the pupil says so. Returns the box.
QMessageBox *demanderAvantDEffacer(QWidget *fenetre, const QString &perdu, const std::function<void()> &effacer);

// The window's scene drawn again by `dessiner` through the window's own canvas onto a picture
// `facteur` times finer than the screen's, of which the part `bande` (client coordinates) is kept.
// The canvas gets its own picture back afterwards: the screen is not touched.
QImage sceneFine(tk::Form &form, const QRect &bande, const std::function<void()> &dessiner, int facteur = 4);

} // namespace CompteRendu
