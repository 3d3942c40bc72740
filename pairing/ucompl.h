#pragma once
// The base-pairing exercise: four bases handed one after the other (thymine, adenine, cytosine,
// guanine) are dragged opposite their partner in the column of targets; a wrong drop is explained.
#include "toolkit/controls.h"
#include "toolkit/form.h"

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

    tk::MenuItem *Quitter1;
    tk::MenuItem *Ranger1, *Depart1, *Fin1, *Suivant1, *Verifier1, *Figer1;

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
    // The eight base pictures, made once, at the first showing.
    void preparePictures();

protected:
    void FormActivate() override;
    void FormShow() override;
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

extern const char *const MauvaiseReponse;      // no hydrogen bond possible
extern const char *const MemeBase;             // a base with itself
extern const char *const EncombrementSpatial;  // two purines or two pyrimidines
extern const char *const DeuxOxygenes;         // two oxygens facing each other
extern const char *const Bravo;                // all four placed
} // namespace ucompl
