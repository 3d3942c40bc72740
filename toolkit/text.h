// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Conversions between the windows' Unicode texts and the single-byte texts of the sequence rules.
#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

class QLineEdit;

namespace tk {
// One byte per character (Unicode code point): Latin-1 characters keep their code, every other
// character becomes '?'. The sequence rules then refuse it like any other foreign letter.
std::string toSingleByte(const QString &text);
QString fromSingleByte(std::string_view text);
// Upper case letter by letter, one character for one: a letter whose capital is not a single
// character (ß, ŉ) stays as it is, so the text keeps its length and the cursor its place.
QString upperCaseOneForOne(const QString &text);
// Where the text's first line break (\n, \r, or another line or paragraph separator) is; -1 if none.
qsizetype firstLineBreak(const QString &text);
// Text for a label or message: UTF-8 source text.
inline QString fr(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
// Selects character `index` (a code point, counted from 0, as toSingleByte counts) of the box's
// text, the cursor on it, so that the next letter typed replaces it.
void selectCharacter(QLineEdit *edit, std::size_t index);
} // namespace tk
