#include "translation/ucode.h"

#include "toolkit/colors.h"
#include "toolkit/text.h"

TFormCode *FormCode = nullptr;

TFormCode::TFormCode() : tk::Form(tk::fr("Code génétique : correspondance codon <-> acide aminé"))
{
    setBorder(tk::Border::Dialog);
    setColor(tk::clWhite);
    setClientSize(400, 349);
    setCentred(true);
}
