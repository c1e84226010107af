#pragma once
// The character rules of the XMLTV byte filter (XmltvFilter): the bytes that pass as they are, the UTF-8
// that XML allows, and what an '&' starts.

#include <QByteArray>
#include <QByteArrayView>

#include <array>

namespace vesk::xmltv
{

// U+FFFD, for what is no character.
inline constexpr QByteArrayView replacement("\xEF\xBF\xBD", 3);

// Bytes that pass as they are in the body: printable ASCII but for the four that start something, and
// tab, line feed, carriage return.
inline constexpr std::array<bool, 256> plainBytes = [] {
    std::array<bool, 256> plain {};
    for (int c = 0x20; c < 0x80; ++c)
        plain[c] = c != '&' && c != '<' && c != ']';
    plain['\t'] = plain['\n'] = plain['\r'] = true;
    return plain;
}();

// The first byte from `i` on that the filter may have to change (see XmltvCharacters.cpp).
qsizetype plainRun(const uchar *data, qsizetype i, qsizetype size, bool inCdata);

// Length of the well-formed UTF-8 character at `p` that XML allows, 0 when it is cut by `end`, -1 when
// malformed or not allowed (U+FFFE, U+FFFF).
int utf8Length(const uchar *p, const uchar *end);
void appendUtf8(QByteArray &out, uint code);
// A byte after '<' that begins markup: a name, '/', '!' or '?'.
bool isMarkupStart(char c);

enum class Reference { keep, drop, bareAmpersand, named, cut };

struct ReferenceRead {
    Reference kind;
    qsizetype length = 0; // through the ';'
    uint code = 0; // of a named one
};

// What the '&' at `p` starts: a reference kept as it is, one to drop (to a character XML has no place
// for), a bare '&', an HTML 4 entity (`code` its character), or not known until more bytes come.
ReferenceRead readReference(const char *p, qsizetype left, bool last);

} // namespace vesk::xmltv
