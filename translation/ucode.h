// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The genetic-code chart: a small window that shows the codon table for the pupil to consult.
#include "toolkit/controls.h"
#include "toolkit/form.h"

class TFormCode : public tk::Form {
    Q_OBJECT
public:
    TFormCode();

    tk::Image *Image1;
    QPushButton *Button1;
    QAction *Quitter1;

    void Quitter1Click();

protected:
    void FormShow() override;
    // The full name of the amino acid under the pointer, as the chart's tool tip.
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TFormCode *FormCode;
