/*
 * Converts one UTF-16 argument to UTF-8. The text is cut to maxArgumentUnits first, then walked
 * unit by unit: a surrogate pair is joined into one code point, any other character passes
 * directly to appendUtf8, and a lone surrogate discards everything converted so far.
 */
#include "host/desktop/CommandLine.h"

namespace vesk::host
{

namespace
{

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string utf8FromUtf16Argument(std::u16string_view units)
{
    if (units.size() > maxArgumentUnits) {
        const bool cutsPair = isHighSurrogate(units[maxArgumentUnits - 1]) && isLowSurrogate(units[maxArgumentUnits]);
        units = units.substr(0, cutsPair ? maxArgumentUnits - 1 : maxArgumentUnits);
    }
    std::string out;
    // A single unit needs at most three bytes and a pair four, so the text never outgrows this.
    out.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (isHighSurrogate(unit)) {
            if (i + 1 == units.size() || !isLowSurrogate(units[i + 1]))
                return {};
            const char16_t low = units[++i];
            // For example 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600, written as
            // the four bytes F0 9F 98 80.
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
        } else if (isLowSurrogate(unit)) {
            return {};
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace vesk::host
