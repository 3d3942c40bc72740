#include "pairing/ucompl.h"

#include "toolkit/colors.h"
#include "toolkit/text.h"

TFormCompl *FormCompl = nullptr;

TFormCompl::TFormCompl() : tk::Form(tk::fr("Complémentarité des bases"))
{
    setColor(tk::clBlack);
    setClientSize(640, 460);
    setCentred(true);
}
