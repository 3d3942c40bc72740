#include "structure/ustruct.h"

#include "toolkit/colors.h"
#include "toolkit/text.h"

TFormStruct *FormStruct = nullptr;

TFormStruct::TFormStruct() : tk::Form(tk::fr("Structure des acides nucléiques"))
{
    setColor(tk::clWhite);
    setClientSize(625, 465);
    setCentred(true);
    Tab = new tk::Notebook(client());
    tk::place(Tab, 0, 0, 625, 465);
    Tab->addPage(tk::fr("Structure d'un nucléotide"));
    Tab->addPage(tk::fr("La double hélice d'ADN"));
    Tab->addPage(tk::fr("Complémentarité des bases"));
}
