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

namespace ucompl {
// What the explanation of a wrong drop speaks of, and so what is marked on the two pictures: the
// two bases (no hydrogen bond between them, or a base with itself), their two facing oxygens, or
// their rings (two purines or two pyrimidines).
enum class Conflit { Bases, Oxygenes, Cycles };

// The exercise's steps, as the pupil meets them, and what leads from each to the next:
//
//   PieceAPrendre    press on the piece ------------------------------> PieceTenue
//   PieceTenue       release, left edge at 200 or less --------------> PieceAPrendre
//                    release on its slot, pieces 1 to 3 -------------> PieceAPrendre (the next piece)
//                    release on its slot, piece 4 -------------------> Felicitation
//                    any other release ------------------------------> ReperesSeuls
//   ReperesSeuls     PauseAvantExplication milliseconds --------------> Explication
//   Explication      message box closed -----------------------------> PieceAReprendre
//   PieceAReprendre  press on the piece ------------------------------> PieceTenue (the marks go)
//   Felicitation     message box closed -----------------------------> Fini
//   Fini             "Schéma de synthèse" ---------------------------> Schema
//                    "Recommencer" ----------------------------------> PieceAPrendre (piece 1)
//   Schema           viewer closed ----------------------------------> Fini
//
// Every opening starts at PieceAPrendre with piece 1; closing the window leaves any step.
enum class Etape {
    PieceAPrendre,   // the piece in play waits for the pupil
    PieceTenue,      // the pupil drags it
    ReperesSeuls,    // a wrong drop: its marks shown alone, before the explanation
    Explication,     // the explanation in the message box, the marks still shown
    PieceAReprendre, // back in the start box, the last wrong drop's marks still shown
    Felicitation,    // all four placed: the congratulation in the message box
    Fini,            // "Recommencer" and "Schéma de synthèse" available
    Schema,          // the structure viewer on its base-pairing page, this window hidden
};
} // namespace ucompl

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

    ucompl::Etape etape() const { return m_etape; }
    int baseCourante() const { return BaseCourante; }
    bool glissement() const { return Glissement; }
    int priseX() const { return PriseX; }
    int priseY() const { return PriseY; }
    bool bienPlace() const { return BienPlace; }
    // The clashing groups of the last wrong drop are marked: from just before its explanation
    // appears until the piece is taken again or the exercise starts again.
    bool conflitMarque() const;
    // A wrong drop is being judged: from the drop until its explanation is closed. Meanwhile the
    // piece stays where it was dropped and takes no input.
    bool jugementEnCours() const;
    // How long the marks of a wrong drop are shown alone before the explanation appears, in
    // milliseconds (700); read at each wrong drop.
    void setPauseAvantExplication(int ms) { PauseAvantExplication = ms; }

protected:
    void FormActivate() override;
    void FormShow() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void creerMenus();
    void creerImages();
    void creerPanneau();
    void creerSurcouches();

    void dessinerLiaisons(QPainter &p) const;
    void dessinerReperes(QPainter &p) const;
    void dessinerGroupe(QPainter &p, ucompl::Conflit conflit, bool cible, const std::vector<QString> &groupe) const;

    // The transitions of the steps above, one each.
    void prendre(int x, int y);
    void juger(int rangee);
    void expliquer();
    void explicationLue();
    void feliciter();
    void felicitationLue();
    void fenetreFermee();
    // The fixed pieces stepped aside for a judgement come back.
    void rappelerEcartees();
    // Where the piece and its target stand on the screen, kept in view beside the explanation.
    QRect zoneJugee() const;

    ucompl::Etape m_etape = ucompl::Etape::PieceAPrendre;
    // The piece in play, 1 to 4: thymine, adenine, cytosine, guanine.
    int BaseCourante = 1;
    // A drag of the piece is in progress.
    bool Glissement = false;
    // Where the mouse grabbed the piece, from its top-left corner.
    int PriseX = 0;
    int PriseY = 0;
    // Result of the last placement check.
    bool BienPlace = false;
    int PauseAvantExplication = 700;
    // The row of the last wrong drop, whose marks are drawn.
    int m_rangeeJugee = 0;
    // Counts the wrong drops: a pause that ends after its judgement was left does nothing.
    int m_jugement = 0;
    // Fixed pieces stepped aside while a wrong piece is judged over their place.
    std::vector<tk::Image *> m_ecartees;
};

extern TFormCompl *FormCompl;

namespace ucompl {
// The exercise's state, for the windows that look at it: read from FormCompl.
int baseCourante();
bool glissement();
int priseX();
int priseY();
bool bienPlace();

// The explanation for a piece (1 to 4) dropped on a row (any number; outside 1 to 4: the default).
QString Explication(int piece, int rangee);
// The row on which a piece whose top is at `top` was dropped, from the slots' places.
int Rangee(int top);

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
