#pragma once
#include "toolkit/form.h"

class TFormCompl : public tk::Form {
    Q_OBJECT
public:
    TFormCompl();

};

extern TFormCompl *FormCompl;
