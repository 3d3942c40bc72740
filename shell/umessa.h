#pragma once
#include "toolkit/form.h"

class TFormMessage : public tk::Form {
    Q_OBJECT
public:
    TFormMessage();

};

extern TFormMessage *FormMessage;
