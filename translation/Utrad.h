#pragma once
#include "toolkit/form.h"
#include "toolkit/controls.h"
class TFormTrad : public tk::Form {
    Q_OBJECT
public:
    TFormTrad();
    tk::Edit *EditSeq;
};

extern TFormTrad *FormTrad;
