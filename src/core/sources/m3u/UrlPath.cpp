/*
 * Finds the path inside a stream address by scanning it in place, and escapes and lower-cases it
 * only where a result needs that. uriPath() steps over the scheme and the authority and cuts at
 * the query or fragment. _pathOf() builds the whole normalised string from that view, while
 * AddressPath keeps the view and folds case during a comparison or for the extension alone. An
 * address refused as a URI is used whole in lower case, its query included.
 */
#include "sources/m3u/UrlPath.h"

namespace vesk
{

namespace
{

bool isAsciiAlpha(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isValidScheme(QStringView scheme)
{
    // An empty scheme is refused, so an address that begins with ':' is no URI.
    if (scheme.isEmpty() || !isAsciiAlpha(scheme[0].unicode()))
        return false;
    for (QChar ch : scheme) {
        const char16_t c = ch.unicode();
        if (!isAsciiAlpha(c) && !isAsciiDigit(c) && c != u'+' && c != u'-' && c != u'.')
            return false;
    }
    return true;
}

// Asks for digits only and sets no upper limit. An empty port passes, so "host:" is accepted, as
// the URI grammar allows.
bool isPort(QStringView port)
{
    for (QChar ch : port) {
        if (!isAsciiDigit(ch.unicode()))
            return false;
    }
    return true;
}

// The host and port of an authority (what follows its last '@'): a host in brackets or one without any,
// then a port of digits after a ':' if there is one.
bool isValidHostPort(QStringView hostPort)
{
    // In "[::1]:8080" the colons inside the brackets are skipped, and only ":8080" is checked as a
    // port.
    if (hostPort.startsWith(u'[')) {
        const qsizetype close = hostPort.indexOf(u']');
        if (close < 0)
            return false;
        const QStringView after = hostPort.sliced(close + 1);
        return after.isEmpty() || (after.startsWith(u':') && isPort(after.sliced(1)));
    }
    bool inPort = false;
    for (QChar ch : hostPort) {
        const char16_t c = ch.unicode();
        // After the first ':' only digits may follow, so a second colon refuses the host: an IPv6
        // address has to stand in brackets.
        if (inPort) {
            if (!isAsciiDigit(c))
                return false;
        } else if (c == u':') {
            inPort = true;
        } else if (c == u'[' || c == u']') {
            return false;
        }
    }
    return true;
}

// Sets of ASCII characters below '@' as bit masks, so that scanning an address (every address of a
// playlist is scanned) takes one test per character.
constexpr quint64 charactersOf(const char *characters)
{
    // A character's code is its bit number, so codes must stay below 64. '?' is 63 and takes the
    // top bit.
    quint64 bits = 0;
    for (; *characters; ++characters)
        bits |= quint64(1) << *characters;
    return bits;
}

constexpr bool isIn(quint64 set, char16_t c)
{
    // The range test has to come first: shifting a 64-bit value by 64 or more is undefined.
    return c < 64 && ((set >> c) & 1) != 0;
}

constexpr quint64 authorityEnds = charactersOf("/?#");
constexpr quint64 pathEnds = charactersOf("?#");

// Characters a URI path holds as they are; '%' stays too, so escapes (even malformed ones) pass unchanged.
bool isPathCharacter(char16_t c)
{
    if (isAsciiAlpha(c) || isAsciiDigit(c))
        return true;
    switch (c) {
    case u'-':
    case u'.':
    case u'_':
    case u'~':
    case u'!':
    case u'$':
    case u'&':
    case u'\'':
    case u'(':
    case u')':
    case u'*':
    case u'+':
    case u',':
    case u';':
    case u'=':
    case u':':
    case u'@':
    case u'/':
    case u'%':
        return true;
    default:
        return false;
    }
}

char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// Byte 0xC3 becomes "%c3". The hex digits are lower case so that the escapes match the rest of the
// lowered text.
void appendEscapedLower(QString &out, quint8 byte)
{
    static constexpr char16_t hex[] = u"0123456789abcdef";
    out.append(QChar(u'%'));
    out.append(QChar(hex[byte >> 4]));
    out.append(QChar(hex[byte & 0xF]));
}

// Writes the UTF-8 bytes of one character as escapes: U+00E9 gives "%c3%a9". The caller has
// already joined surrogate pairs and replaced lone surrogates.
void appendEscapedLower(QString &out, char32_t c)
{
    if (c < 0x80) {
        appendEscapedLower(out, quint8(c));
    } else if (c < 0x800) {
        appendEscapedLower(out, quint8(0xC0 | (c >> 6)));
        appendEscapedLower(out, quint8(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        appendEscapedLower(out, quint8(0xE0 | (c >> 12)));
        appendEscapedLower(out, quint8(0x80 | ((c >> 6) & 0x3F)));
        appendEscapedLower(out, quint8(0x80 | (c & 0x3F)));
    } else {
        appendEscapedLower(out, quint8(0xF0 | (c >> 18)));
        appendEscapedLower(out, quint8(0x80 | ((c >> 12) & 0x3F)));
        appendEscapedLower(out, quint8(0x80 | ((c >> 6) & 0x3F)));
        appendEscapedLower(out, quint8(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::optional<QStringView> uriPath(QStringView address)
{
    const char16_t *const chars = address.utf16();
    const qsizetype size = address.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i];
        if (isIn(authorityEnds, c))
            break;
        if (c == u':') {
            if (!isValidScheme(address.first(i)))
                return std::nullopt;
            start = i + 1;
            break;
        }
    }
    if (start + 1 < size && chars[start] == u'/' && chars[start + 1] == u'/') {
        qsizetype end = start + 2;
        qsizetype host = end; // after the authority's last '@'
        for (; end < size && !isIn(authorityEnds, chars[end]); ++end) {
            if (chars[end] == u'@')
                host = end + 1;
        }
        // Only what follows the last '@' is checked, since the user name and password before it
        // may hold colons of their own.
        if (!isValidHostPort(address.sliced(host, end - host)))
            return std::nullopt;
        start = end;
    }
    // The path ends at the query or the fragment, whichever comes first.
    qsizetype end = start;
    while (end < size && !isIn(pathEnds, chars[end]))
        ++end;
    return address.sliced(start, end - start);
}

namespace
{

// `text` in escaped form (characters a URI path cannot hold as UTF-8 percent-escapes), lower-cased.
QString escapedLower(QStringView text)
{
    // As long as no character needs an escape, the output is exactly as long as the input, so it
    // is filled in place without growing.
    QString out(text.size(), Qt::Uninitialized);
    char16_t *write = reinterpret_cast<char16_t *>(out.data());
    qsizetype i = 0;
    for (; i < text.size() && isPathCharacter(text[i].unicode()); ++i)
        write[i] = asciiLower(text[i].unicode());
    if (i == text.size())
        return out;
    // Cuts off the part of the buffer that was never written. For "a b" i is 1: "a" stays, and the
    // loop appends "%20" and "b".
    out.truncate(i);
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (isPathCharacter(c)) {
            out.append(QChar(asciiLower(c)));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // Both halves of the pair make one four-byte sequence; escaping them singly would not
            // be valid UTF-8.
            appendEscapedLower(out, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else {
            // A lone surrogate has no UTF-8 form and is written as U+FFFD, "%ef%bf%bd".
            appendEscapedLower(out, QChar::isSurrogate(c) ? char32_t(0xFFFD) : char32_t(c));
        }
    }
    return out;
}

} // namespace

QString _pathOf(QStringView address)
{
    const std::optional<QStringView> path = uriPath(address);
    return path ? escapedLower(*path) : address.toString().toLower();
}

// Fills just one of the two members, and m_lowered being null marks a URI. That works for an empty
// address too: uriPath() accepts it, so a refused address has text and its lowered copy is not
// null.
AddressPath::AddressPath(QStringView address)
{
    if (const std::optional<QStringView> path = uriPath(address))
        m_raw = *path;
    else
        m_lowered = address.toString().toLower();
}

bool AddressPath::hasAt(qsizetype at, QLatin1StringView lowerNeedle) const
{
    const QStringView path = text();
    // Callers may pass a position computed from the end of a short path: a negative one simply
    // does not match.
    if (at < 0 || at + lowerNeedle.size() > path.size())
        return false;
    for (qsizetype i = 0; i < lowerNeedle.size(); ++i) {
        if (asciiLower(path[at + i].unicode()) != char16_t(uchar(lowerNeedle[i].toLatin1())))
            return false;
    }
    return true;
}

QString AddressPath::extension() const
{
    const QStringView path = text();
    const qsizetype dot = path.lastIndexOf(u'.');
    // A '/' after the last '.' means the dot belongs to a folder: "/v1.2/stream" has no extension,
    // while "/a.TS" gives "ts".
    if (dot < 0 || path.indexOf(u'/', dot) >= 0)
        return QString();
    // The lowered whole address is copied without escaping, just as _pathOf() returns it.
    return m_lowered.isNull() ? escapedLower(path.sliced(dot + 1)) : path.sliced(dot + 1).toString();
}

} // namespace vesk
