#include "toolkit/text.h"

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
} // namespace tk
