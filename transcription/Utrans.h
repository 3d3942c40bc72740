#pragma once
#include "toolkit/form.h"
#include "toolkit/controls.h"
class TFormTrans : public tk::Form {
    Q_OBJECT
public:
    TFormTrans();
    tk::Edit *Edit1;
};

extern TFormTrans *FormTrans;
