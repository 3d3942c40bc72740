#include "toolkit/text.h"

#include <QLineEdit>

#include <QList>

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
