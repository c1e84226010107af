#include "models/Text.h"

namespace vesk
{

bool isAscii(QByteArrayView bytes)
{
    uchar any = 0;
    for (const char c : bytes)
        any |= uchar(c);
    return any < 0x80;
}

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

// The character whose UTF-8 sequence of `length` bytes starts at `p`, or 0 when it is malformed.
char32_t decodeAt(const unsigned char *p, size_t length)
{
    if (length == 1)
        return p[0] < 0x80 ? p[0] : 0;
    const unsigned char lead = p[0];
    const size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (expected != length)
        return 0;
    char32_t c = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    return c;
}

size_t leadingLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
}

} // namespace

std::string_view trimmedUtf8(std::string_view utf8)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(utf8.data());
    size_t begin = 0;
    size_t end = utf8.size();
    while (begin < end) {
        const size_t length = leadingLength(bytes[begin]);
        if (length > end - begin || !isTrimmable(decodeAt(bytes + begin, length)))
            break;
        begin += length;
    }
    while (end > begin) {
        size_t start = end - 1;
        while (start > begin && end - start < 4 && (bytes[start] & 0xC0) == 0x80)
            --start;
        const char32_t c = decodeAt(bytes + start, end - start);
        if (c == 0 || !isTrimmable(c))
            break;
        end = start;
    }
    return utf8.substr(begin, end - begin);
}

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
