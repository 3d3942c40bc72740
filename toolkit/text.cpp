// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/text.h"

#include <QLineEdit>

#include <algorithm>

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

namespace {
bool isLineBreak(char32_t c)
{
    switch (c) {
    case u'\n': case u'\r': case u'\v': case u'\f': case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

// The code point at `i` and how many UTF-16 units it takes (a lone surrogate stands for itself).
char32_t codePointAt(const QString &text, qsizetype i, qsizetype &units)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    units = 1;
    return c.unicode();
}

// Whether anything a pupil would see lies in `text` from `from` on: a letter, a digit, a sign.
bool showsSomethingFrom(const QString &text, qsizetype from)
{
    qsizetype units = 1;
    for (qsizetype i = from; i < text.size(); i += units) {
        const char32_t c = codePointAt(text, i, units);
        if (!isLineBreak(c) && !isInvisibleFormat(c) && c != u' ' && c != u'\t')
            return true;
    }
    return false;
}

// "1er", "2e", "23e": the ordinal as French writes it in a sentence.
QString ordinal(qsizetype n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral("er") : QStringLiteral("e"));
}
} // namespace

qsizetype firstLineBreak(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isLineBreak(text.at(i).unicode()))
            return i;
    return -1;
}

bool isInvisibleFormat(char32_t c)
{
    return QChar::category(c) == QChar::Other_Format;
}

QString withoutInvisibleFormat(const QString &text, int &cursor)
{
    QString out;
    out.reserve(text.size());
    const int before = cursor;
    qsizetype units = 1;
    for (qsizetype i = 0; i < text.size(); i += units) {
        const char32_t c = codePointAt(text, i, units);
        if (isInvisibleFormat(c)) {
            if (i < before)
                cursor -= int(units);
            continue;
        }
        if (c == u'\t')
            out.append(QLatin1Char(' '));
        else
            out.append(text.constData() + i, units);
    }
    return out;
}

Pasted cleanPaste(const QString &text, const PasteRules &rules)
{
    Pasted out;
    const qsizetype room = std::max<qsizetype>(0, rules.room);
    out.kept.reserve(std::min(room, text.size()));
    qsizetype units = 1;
    for (qsizetype i = 0; i < text.size(); i += units) {
        char32_t c = codePointAt(text, i, units);
        if (isLineBreak(c)) {
            if (rules.everyLine) {
                out.breaksDropped = true;
                continue;
            }
            // A line end with nothing after it, as a copied line has, cuts nothing.
            out.cutAtBreak = showsSomethingFrom(text, i + units);
            break;
        }
        if (isInvisibleFormat(c))
            continue;
        if (c == u'\t')
            c = u' ';
        if (c == u' ' && rules.dropSpaces)
            continue;
        // The paste is known to be too long at the first character that does not fit: the rest is
        // read no further than its first visible character (blanks left out cut nothing).
        if (out.kept.size() + units > room) {
            out.tooLong = showsSomethingFrom(text, i);
            break;
        }
        if (c == u' ')
            out.kept.append(QLatin1Char(' '));
        else
            out.kept.append(text.constData() + i, units);
    }
    return out;
}

QString pasteRemark(const Pasted &pasted, int maxLength)
{
    const qsizetype kept = pasted.kept.toUcs4().size(); // characters, as the pupil counts them
    if (pasted.tooLong)
        return kept == 0 ? fr("Rien n'a été collé\u00A0: la saisie tient %1 caractères au plus.").arg(maxLength)
                         : fr("Texte collé coupé après son %1 caractère\u00A0: %2 caractères au plus.")
                               .arg(ordinal(kept))
                               .arg(maxLength);
    if (pasted.cutAtBreak)
        return kept == 0 ? fr("Rien n'a été collé\u00A0: le texte commence par un retour à la ligne.")
                         : fr("Texte collé coupé après son %1 caractère, au retour à la ligne.").arg(ordinal(kept));
    return {};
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
