#include "shell/umessa.h"

#include "toolkit/colors.h"
#include "toolkit/text.h"

TFormMessage *FormMessage = nullptr;

TFormMessage::TFormMessage() : tk::Form(tk::fr(""))
{
    setColor(tk::clTeal);
    setClientSize(469, 180);
    setCentred(true);
}
