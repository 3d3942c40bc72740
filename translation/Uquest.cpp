#include "translation/Uquest.h"

#include "toolkit/colors.h"
#include "toolkit/text.h"

TFormQuestion *FormQuestion = nullptr;

TFormQuestion::TFormQuestion() : tk::Form(tk::fr("Veuillez répondre à cette question S.V.P."))
{
    setBorder(tk::Border::Single);
    setStayOnTop(true);
    setColor(tk::clTeal);
    setClientSize(553, 142);
    setCentred(true);
}
