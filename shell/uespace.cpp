#include "shell/uespace.h"

#include "toolkit/colors.h"
#include "toolkit/text.h"

TFormEspace *FormEspace = nullptr;

TFormEspace::TFormEspace() : tk::Form(tk::fr("FormEspace"))
{
    setColor(tk::clTeal);
    setClientSize(600, 43);
    move(134, 425);
}
