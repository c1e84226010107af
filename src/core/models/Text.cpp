#include "models/Text.h"

namespace vesk
{

bool isTrimmable(char32_t c)
{
    switch (c) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

namespace
{

// Every character in the set lies in the Basic Multilingual Plane, so UTF-16 units suffice.
QStringView trimmedView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmable(text[begin].unicode()))
        ++begin;
    while (end > begin && isTrimmable(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

QString trimmed(QStringView text)
{
    return trimmedView(text).toString();
}

QString trimmed(const QString &text)
{
    const QStringView kept = trimmedView(text);
    return kept.size() == text.size() ? text : kept.toString();
}

} // namespace vesk
