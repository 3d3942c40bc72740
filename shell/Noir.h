// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main menu: a borderless full-screen window with its drawn backdrop and one button per module.
#include "biology/sequences.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

class TFormNoir : public tk::Form {
    Q_OBJECT
public:
    explicit TFormNoir(QSize screen);

    // What the backdrop depends on.
    struct Backdrop {
        QSize size;
        QSize window;
        int panelTop = 0, panelHeight = 0;
        QColor ground;
    };

    tk::Image *Image3;
    tk::Panel *Panel1;
    tk::Label *Label1, *Label2, *Label3;
    tk::Image *Image1, *Image2;
    QPushButton *Button1, *Button4, *Button2, *Button3, *ButtonQ;

    // The last text of the transcription window's hand-over edit, offered to the translation window.
    genolys::SeqNucleotides ARNmTransmis;

    void Button1Click();
    void Button4Click();
    void Button2Click();
    void Button3Click();
    void ButtonQClick();
    // Lays the window out over a screen of this size.
    void FormCreate(QSize screen);
    // Gives Image3 the backdrop, drawn for the window's present layout.
    void FormActivate() override;

protected:
    void FormShow() override { FormActivate(); }
    void FormResize() override;
    void closeEvent(QCloseEvent *event) override;
    // Ctrl++, Ctrl+− and Ctrl+0 change the enlargement (shell/agrandissement.h); when a restart
    // would lose a module's work under way, the pupil is asked first.
    void keyPressEvent(QKeyEvent *event) override;

public:
    // The question asked before such a change, while it is shown.
    QMessageBox *questionAgrandissement() const { return m_question; }

private:
    Backdrop backdropLayout() const;
    QPointer<QMessageBox> m_question;
};

extern TFormNoir *FormNoir;
