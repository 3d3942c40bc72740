// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The base-pairing exercise: four bases handed one after the other (thymine, adenine, cytosine,
// guanine) are dragged opposite their partner in the column of targets; a wrong drop is explained.
#include "toolkit/controls.h"
#include "toolkit/form.h"

#include <QString>
#include <utility>
#include <vector>

class QPainter;
class QTimer;

class TFormCompl : public tk::Form {
    Q_OBJECT
public:
    TFormCompl();

    tk::BevelBox *Bevel1;
    // Targets, rows 1 to 4: adenine, thymine, guanine, cytosine.
    tk::Image *Image1, *Image2, *Image3, *Image4;
    // Slots of the pieces 1 to 4 (thymine, adenine, cytosine, guanine), shown once fixed.
    tk::Image *IB2, *IB1, *IB4, *IB3;
    // The piece in play, which the pupil drags.
    tk::Image *IB;
    tk::Panel *Panel1;
    tk::Label *Label1;
    tk::SpeedButton *ButSchema, *ButRetry, *ButQuit;
    // Drawn over the pictures: the hydrogen bonds of the fixed pairs (under the dragged piece), and
    // while an explanation is shown, the groups of the two bases that it speaks of (over the piece).
    QWidget *Liaisons, *Reperes;

    QAction *Quitter1;
    QMenu *Ranger1; // never shown
    QAction *Depart1, *Fin1, *Suivant1, *Verifier1, *Figer1;

    void ButRetryClick();
    void ButSchemaClick();
    void Quitter1Click();
    void ButQuitClick();
    void IBMouseDown(Qt::MouseButton button, int x, int y);
    void IBMouseMove(Qt::MouseButtons buttons, int x, int y);
    void IBMouseUp(Qt::MouseButton button, int x, int y);
    void Depart1Click();
    void Verifier1Click();
    void Figer1Click();
    void Suivant1Click();

    // The slot of a piece (1 to 4).
    tk::Image *Emplacement(int piece) const;
    // The target of a row (1 to 4).
    tk::Image *Cible(int rangee) const;
    // The eight base pictures, made once, at the first showing.
    void preparePictures();
    // The clashing groups of the last wrong drop are marked: from just before its explanation
    // appears until the piece is taken again or the exercise starts again.
    bool conflitMarque() const { return m_marque; }
    // A wrong drop is being judged: from the drop until its explanation is closed. Meanwhile the
    // piece stays where it was dropped and takes no input.
    bool jugementEnCours() const { return m_jugement; }

protected:
    void FormActivate() override;
    void FormShow() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dessinerLiaisons(QPainter &p) const;
    void dessinerReperes(QPainter &p) const;
    void effacerReperes();
    // The end of the pause after a wrong drop: the explanation, then the piece back to the start.
    void expliquer();
    void finirJugement();
    // Where the piece and its target stand on the screen, kept in view beside the explanation.
    QRect zoneJugee() const;
    int m_rangeeMarquee = 0;
    bool m_marque = false;
    bool m_jugement = false;
    QTimer *m_pause = nullptr;
    // Fixed pieces stepped aside while a wrong piece is judged over their place.
    std::vector<tk::Image *> m_ecartees;
};

extern TFormCompl *FormCompl;

namespace ucompl {
// The exercise's state, for the windows that look at it.
int baseCourante();
bool glissement();
int priseX();
int priseY();
bool bienPlace();

// The explanation for a piece (1 to 4) dropped on a row (any number; outside 1 to 4: the default).
QString Explication(int piece, int rangee);
// The row on which a piece whose top is at `top` was dropped, from the slots' places.
int Rangee(int top);

// What the explanation of a wrong drop speaks of, and so what is marked on the two pictures: the
// two bases (no hydrogen bond between them, or a base with itself), their two facing oxygens, or
// their rings (two purines or two pyrimidines).
enum class Conflit { Bases, Oxygenes, Cycles };
// How long the marks are shown alone before the explanation appears, in milliseconds; read at
// each wrong drop.
extern int PauseAvantExplication;
Conflit ConflitDe(int piece, int rangee);

// The pairs' hydrogen bonds, donor and acceptor, as atom names: the atom of the piece (1 to 4),
// then that of its partner in the column of targets.
std::vector<std::pair<QString, QString>> LiaisonsHydrogene(int piece);
// The atoms marked on each picture for a conflict: the piece's, then the row's target's. For
// `Cycles`, the rings' atoms, one ring after the other, each ring in order round it.
std::vector<std::vector<QString>> GroupesMarques(Conflit conflit, int piece, bool cible, int rangee);

extern const char *const MauvaiseReponse;      // no hydrogen bond possible
extern const char *const MemeBase;             // a base with itself
extern const char *const EncombrementSpatial;  // two purines or two pyrimidines
extern const char *const DeuxOxygenes;         // two oxygens facing each other
extern const char *const Bravo;                // all four placed
} // namespace ucompl
