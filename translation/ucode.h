#pragma once
#include "toolkit/form.h"

class TFormCode : public tk::Form {
    Q_OBJECT
public:
    TFormCode();

};

extern TFormCode *FormCode;
