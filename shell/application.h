// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's nine windows, created once in a fixed order and released together at the end.
#include "shell/agrandissement.h"

#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TFormNoir;
class TFormTrad;
class TFormTrans;
class TFormQuestion;
class TFormStruct;
class TFormCompl;
class TFormMessage;
class TFormEspace;
class TFormCode;

class Fenetres {
public:
    // Creates the windows for a screen of this size and sets their global references.
    explicit Fenetres(QSize screen);
    ~Fenetres();
    Fenetres(const Fenetres &) = delete;
    Fenetres &operator=(const Fenetres &) = delete;

private:
    std::unique_ptr<TFormNoir> m_noir;
    std::unique_ptr<TFormTrad> m_trad;
    std::unique_ptr<TFormTrans> m_trans;
    std::unique_ptr<TFormQuestion> m_question;
    std::unique_ptr<TFormStruct> m_struct;
    std::unique_ptr<TFormCompl> m_compl;
    std::unique_ptr<TFormMessage> m_message;
    std::unique_ptr<TFormEspace> m_espace;
    std::unique_ptr<TFormCode> m_code;
};

// The size of the biggest window the program shows (the main menu's panel, each module's window,
// the dialogs, the pause bar), measured on the windows, with room for a window manager's title bar
// and borders: what every enlargement must keep on the screen.
QSize TailleConception();

// What the pupil and the teacher set in the windows, to carry across a restart, and put back.
// AppliquerReprise takes only what the windows accept (an entry no longer than its box).
genolys::agrandissement::Reprise ReleverReprise();
void AppliquerReprise(const genolys::agrandissement::Reprise &reprise);
// The line handed over to the program started again: what the windows hold, with the keys pressed
// meanwhile; `journalOmis` counts the record's lines too many to go across.
std::string TexteDeReprise(const std::vector<genolys::agrandissement::ToucheGardee> &touches,
                           std::size_t *journalOmis = nullptr);
// Puts back what such a line carries (each part it can read), the screen's measure included, and
// gives it; none when the line is not one.
std::optional<genolys::agrandissement::Reprise> Reprendre(std::string_view texteDeReprise);
// What a restart would lose, that cannot be carried (a translation's progress, the comparison of
// two alleles), in French, each part saying what it is; empty when nothing would be lost.
QString CeQuiSeraitPerdu();

// Watches the application's connection to the display while it is made: when the display asked for
// cannot be reached, the program says so in one French line naming it (`ecran`, as the line quotes
// it: « :1 » (option -display)) and ends with status 1, where Qt would print its own English
// messages and abort. Other messages pass through.
class ConnexionEcran {
public:
    explicit ConnexionEcran(std::string ecran);
    ~ConnexionEcran();
    ConnexionEcran(const ConnexionEcran &) = delete;
    ConnexionEcran &operator=(const ConnexionEcran &) = delete;
};
