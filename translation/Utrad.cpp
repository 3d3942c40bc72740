#include "translation/Utrad.h"

#include "toolkit/colors.h"
#include "toolkit/text.h"

TFormTrad *FormTrad = nullptr;

TFormTrad::TFormTrad() : tk::Form(tk::fr("Traduction de l'ARNm"))
{
    setColor(tk::clBlack);
    setClientSize(644, 440);
    setCentred(true);
    EditSeq = new tk::Edit(client());
    EditSeq->setMaxLength(33);
    EditSeq->setUpperCase(true);
}
