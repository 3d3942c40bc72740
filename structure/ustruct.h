#pragma once
#include "toolkit/form.h"
#include "toolkit/controls.h"
class TFormStruct : public tk::Form {
    Q_OBJECT
public:
    TFormStruct();
    tk::Notebook *Tab;
};

extern TFormStruct *FormStruct;
