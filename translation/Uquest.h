#pragma once
#include "toolkit/form.h"

class TFormQuestion : public tk::Form {
    Q_OBJECT
public:
    TFormQuestion();

};

extern TFormQuestion *FormQuestion;
