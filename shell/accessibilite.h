// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a screen reader says of each window: French names (and descriptions where a pupil needs one)
// for the controls, pictures and hot spots of the nine windows, and the keyboard order of their
// controls. Applied once, after Fenetres has created every window.

void NommerLesFenetres();
