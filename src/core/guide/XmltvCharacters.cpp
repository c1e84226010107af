/*
 * Judges the bytes of a guide's body for the filter. plainRun() finds the next byte worth a look;
 * utf8Length(), isMarkupStart() and readReference() then say what it starts, and appendUtf8()
 * writes a character that takes the place of a reference. Nothing is remembered between calls:
 * when the bytes end in the middle of a character or reference, the answer is 0 or Reference::cut,
 * and the caller has to come back with the same bytes and more.
 */
#include "guide/XmltvCharacters.h"

#include <libxml/HTMLparser.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vesk::xmltv
{
namespace
{

// The longest entity reference recognised (&thetasym; and long numeric ones fit easily).
constexpr qsizetype longestReference = 32;

// The gaps between the ranges shut out surrogates (0xD800 to 0xDFFF), U+FFFE and U+FFFF.
bool isXmlCharacter(qint64 code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
        || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

bool isNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

// The first byte from `i` on that body() may have to change: what it passes as it is, this skips sixteen
// bytes at a time where SSE2 is there (as on every x86-64). Bytes that are plain in any case (tab, line
// feed, a '<' that starts a tag, a ']' outside CDATA) are skipped too, so that clean XML flows through.
qsizetype plainRun(const uchar *data, qsizetype i, qsizetype size, bool inCdata)
{
#ifdef __SSE2__
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i less = _mm_set1_epi8('<');
    const __m128i bracket = _mm_set1_epi8(']');
    const __m128i zero = _mm_setzero_si128();
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i beforeA = _mm_set1_epi8('a' - 1);
    const __m128i afterZ = _mm_set1_epi8('z' + 1);
    // Seventeen, not sixteen, since outside CDATA `next` is loaded from i + 1 and so reads one
    // byte past the block.
    while (i + 17 <= size) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        // Signed: bytes from 0x80 on are below 0x20 as well, and below zero.
        const __m128i blank = _mm_or_si128(
            _mm_cmpeq_epi8(v, tab), _mm_or_si128(_mm_cmpeq_epi8(v, lineFeed), _mm_cmpeq_epi8(v, carriageReturn)));
        __m128i special = _mm_andnot_si128(blank, _mm_cmplt_epi8(v, space));
        if (inCdata) {
            special = _mm_or_si128(special, _mm_cmpeq_epi8(v, bracket));
        } else {
            // A '<' matters unless a name, '/' or '?' follows it ('!' may begin CDATA).
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + 1));
            // Setting this bit maps 'A' to 'Z' onto 'a' to 'z', so one range test serves both
            // cases. The neighbours '@' and '[' land just outside the range.
            const __m128i folded = _mm_or_si128(next, caseBit);
            const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(folded, beforeA), _mm_cmplt_epi8(folded, afterZ));
            const __m128i markup = _mm_or_si128(_mm_or_si128(letter, _mm_cmplt_epi8(next, zero)),
                _mm_or_si128(
                    _mm_or_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8('/')), _mm_cmpeq_epi8(next, _mm_set1_epi8('?'))),
                    _mm_or_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8('_')), _mm_cmpeq_epi8(next, _mm_set1_epi8(':')))));
            special = _mm_or_si128(
                _mm_or_si128(special, _mm_cmpeq_epi8(v, ampersand)), _mm_andnot_si128(markup, _mm_cmpeq_epi8(v, less)));
        }
        // Bit n stands for byte i + n, so the number of trailing zero bits is the distance to the
        // first special byte: a mask of 0b1000 returns i + 3.
        const int mask = _mm_movemask_epi8(special);
        if (mask != 0)
            return i + __builtin_ctz(unsigned(mask));
        i += 16;
    }
#else
    Q_UNUSED(inCdata);
#endif
    // Takes the bytes left over, or all of them without SSE2. It also stops at bytes the blocks
    // above skip, such as a tab or line feed, so the caller must step over a plain byte itself or
    // it would get the same index again.
    while (i < size && plainBytes[data[i]] && data[i] >= 0x20)
        ++i;
    return i;
}

int utf8Length(const uchar *p, const uchar *end)
{
    const uchar c = p[0];
    int length;
    // The narrower bounds below refuse longer spellings of smaller codes (E0 80 80 would be
    // U+0000) and, after F4, codes above 0x10FFFF.
    uchar low = 0x80, high = 0xBF; // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        // A stray continuation byte, or a lead that no valid character has. ASCII ends here too,
        // so callers ask only about bytes from 0x80 on.
        return -1;
    }
    // A wrong byte is reported before a missing one: E2 28 at the end gives -1, while E2 82 gives
    // 0 because a third byte may still make it whole.
    for (int i = 1; i < length; ++i) {
        if (p + i >= end)
            return 0;
        const uchar next = p[i];
        if (i == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF))
            return -1;
    }
    if (c == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF))
        return -1;
    return length;
}

// Does not check the code, which must be a valid character. 0xE9 takes the second branch: 0xC0 | 3
// and 0x80 | 0x29 give C3 A9.
void appendUtf8(QByteArray &out, uint code)
{
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | (code >> 6)));
        out.append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(char(0xE0 | (code >> 12)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xF0 | (code >> 18)));
        out.append(char(0x80 | ((code >> 12) & 0x3F)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    }
}

// Bytes from 0x80 on count because a name may begin with a letter outside ASCII.
bool isMarkupStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c == '/' || c == '!' || c == '?'
        || uchar(c) >= 0x80;
}

ReferenceRead readReference(const char *p, qsizetype left, bool last)
{
    const qsizetype limit = qMin(left, longestReference);
    qsizetype semicolon = 1;
    while (semicolon < limit && p[semicolon] != ';') {
        const char c = p[semicolon];
        // Only letters and digits may come before the ';', and a '#' only right after the '&'. In
        // "a & b" the space settles it at once.
        if (!isNameByte(c) && !(semicolon == 1 && c == '#'))
            return { Reference::bareAmpersand };
        ++semicolon;
    }
    // No ';' was found. It can still come only if the piece ended before the limit did, so never
    // more than 32 bytes are reported as cut, and none when `last` is set.
    if (semicolon == limit)
        return { limit == left && !last ? Reference::cut : Reference::bareAmpersand };
    const QByteArrayView name(p + 1, semicolon - 1);
    const qsizetype length = semicolon + 1;
    if (name.isEmpty())
        return { Reference::bareAmpersand };
    if (name[0] == '#') {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const QByteArrayView digits = name.sliced(hex ? 2 : 1);
        if (digits.isEmpty())
            return { Reference::bareAmpersand };
        qint64 code = 0;
        for (const char c : digits) {
            int value;
            if (c >= '0' && c <= '9')
                value = c - '0';
            else if (hex && ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'))
                value = (c | 0x20) - 'a' + 10;
            else
                return { Reference::bareAmpersand };
            // Capped one above the highest character, so any number of digits cannot overflow; the
            // capped value then fails the check below and is dropped.
            code = qMin<qint64>(code * (hex ? 16 : 10) + value, 0x110000);
        }
        if (!isXmlCharacter(code))
            return { Reference::drop, length };
        // XML knows "&#x" only in lower case: "&#X41;" is written as its character.
        return { name[1] == 'X' ? Reference::named : Reference::keep, length, uint(code) };
    }
    // The five names every XML parser knows without a DTD.
    if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos")
        return { Reference::keep, length };
    // The lookup needs a zero-ended string, which a view into the piece is not.
    const QByteArray zeroEnded = name.toByteArray();
    if (const htmlEntityDesc *entity = htmlEntityLookup(reinterpret_cast<const xmlChar *>(zeroEnded.constData())))
        return { Reference::named, length, entity->value };
    // An unknown name, as in "&foo;", counts as text that happens to hold an '&'.
    return { Reference::bareAmpersand };
}

} // namespace vesk::xmltv
