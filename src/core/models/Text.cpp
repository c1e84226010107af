/*
 * Trims text at both ends, in UTF-16 and in UTF-8, with one shared character test, isTrimmable.
 * The UTF-8 form decodes one code point at a time and returns a view of the caller's bytes, so
 * that memory must outlive the result; the UTF-16 forms return a QString.
 */
#include "models/Text.h"

#include <utility>

namespace vesk
{

bool isAscii(QByteArrayView bytes)
{
    // Gathers the high bits of all bytes for one test at the end; empty input counts as ASCII.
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

// The code point of a well-formed UTF-8 sequence at `p` and its length; 0 length when malformed.
std::pair<char32_t, int> codePointAt(const unsigned char *p, size_t available)
{
    const unsigned char lead = p[0];
    int length = lead < 0x80    ? 1
        : (lead & 0xE0) == 0xC0 ? 2
        : (lead & 0xF0) == 0xE0 ? 3
        : (lead & 0xF8) == 0xF0 ? 4
                                : 0;
    if (length == 0 || size_t(length) > available)
        return { 0, 0 };
    // The mask strips the length bits: for C2 A0, 0xC2 & 0x1F is 2, and (2 << 6) | 0x20 gives
    // U+00A0.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return { 0, 0 };
        c = (c << 6) | (p[i] & 0x3F);
    }
    // Smallest value each length may encode: C0 A0 would give 0x20, below 0x80, and is refused as
    // overlong.
    static constexpr char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return { 0, 0 };
    return { c, length };
}

} // namespace

std::string_view trimmedUtf8(std::string_view utf8)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(utf8.data());
    size_t begin = 0;
    size_t end = utf8.size();
    while (begin < end) {
        const auto [c, length] = codePointAt(bytes + begin, end - begin);
        if (length == 0 || !isTrimmable(c))
            break;
        begin += size_t(length);
    }
    while (end > begin) {
        size_t start = end - 1;
        // Steps back over at most three continuation bytes to a possible lead byte.
        while (start > begin && end - start < 4 && (bytes[start] & 0xC0) == 0x80)
            --start;
        const auto [c, length] = codePointAt(bytes + start, end - start);
        // The sequence must fill the whole stretch: a space followed by a stray 0x80 decodes with
        // length 1 of 2, so both bytes stay.
        if (size_t(length) != end - start || !isTrimmable(c))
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
