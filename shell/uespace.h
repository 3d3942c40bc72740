#pragma once
#include "toolkit/form.h"

class TFormEspace : public tk::Form {
    Q_OBJECT
public:
    TFormEspace();

};

extern TFormEspace *FormEspace;
