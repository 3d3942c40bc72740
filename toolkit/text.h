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
// An invisible format character (Unicode category Cf): a direction mark or override, a zero-width
// space or joiner, the byte-order mark, a soft hyphen. A box for letters drops them: a pasted
// right-to-left override would show the letters backwards, and any of them would be refused as a
// letter the pupil cannot see.
bool isInvisibleFormat(char32_t c);
// The text without its invisible format characters and with its tabs as spaces; `cursor` (a UTF-16
// position in it) moves back by what went before it.
QString withoutInvisibleFormat(const QString &text, int &cursor);

// What a box for letters takes of a pasted text, read once from its start and only as far as
// needed: invisible format characters dropped, a tab as a space, at most `room` UTF-16 units kept
// (never half a surrogate pair).
struct PasteRules {
    qsizetype room = 0;
    bool everyLine = false;  // line breaks dropped and every line kept; else the first line alone
    bool dropSpaces = false; // spaces (and tabs) dropped too
};
struct Pasted {
    QString kept;
    bool tooLong = false;       // there was more than `room` to keep: `kept` is the paste cut there
    bool cutAtBreak = false;    // first line alone: something visible came after its line break
    bool breaksDropped = false; // every line: line breaks were dropped
};
Pasted cleanPaste(const QString &text, const PasteRules &rules);
// The box's remark on a paste it took only in part (empty when it took all of it): where the paste
// was cut, and why.
QString pasteRemark(const Pasted &pasted, int maxLength);
// Text for a label or message: UTF-8 source text.
inline QString fr(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
// Selects character `index` (a code point, counted from 0, as toSingleByte counts) of the box's
// text, the cursor on it, so that the next letter typed replaces it.
void selectCharacter(QLineEdit *edit, std::size_t index);
} // namespace tk
