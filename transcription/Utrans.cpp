#include "transcription/Utrans.h"

#include "toolkit/colors.h"
#include "toolkit/text.h"

TFormTrans *FormTrans = nullptr;

TFormTrans::TFormTrans() : tk::Form(tk::fr("Transcription de l'ADN en ARNm"))
{
    setColor(tk::clBlack);
    setClientSize(632, 406);
    setCentred(true);
    // The hand-over edit: never shown, read by the main menu when this window closes.
    Edit1 = new tk::Edit(client());
    Edit1->hide();
}
