// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/text.h"

#include <QLineEdit>

namespace tk {
std::string toSingleByte(const QString &text)
{
    std::string out;
    out.reserve(size_t(text.size()));
    for (const uint c : text.toUcs4())
        out.push_back(c <= 0xFF ? char(c) : '?');
    return out;
}

QString fromSingleByte(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString upperCaseOneForOne(const QString &text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size();) {
        const bool pair = out.at(i).isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(out.at(i), out.at(i + 1)) : out.at(i).unicode();
        // QChar's mapping is the simple one: one code point for one, never "SS" for ß.
        const char32_t upper = QChar::toUpper(c);
        if (upper != c && QChar::requiresSurrogates(upper) == pair) {
            if (pair) {
                out[i] = QChar(QChar::highSurrogate(upper));
                out[i + 1] = QChar(QChar::lowSurrogate(upper));
            } else {
                out[i] = QChar(upper);
            }
        }
        i += pair ? 2 : 1;
    }
    return out;
}

qsizetype firstLineBreak(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (text.at(i).unicode()) {
        case u'\n': case u'\r': case u'\v': case u'\f': case 0x85: case 0x2028: case 0x2029:
            return i;
        default:
            break;
        }
    }
    return -1;
}

void selectCharacter(QLineEdit *edit, std::size_t index)
{
    const QString text = edit->text();
    qsizetype at = 0;
    for (std::size_t k = 0; k < index && at < text.size(); ++k)
        at += text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    if (at >= text.size())
        return;
    const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    edit->setFocus();
    edit->setSelection(at, length);
}
} // namespace tk
