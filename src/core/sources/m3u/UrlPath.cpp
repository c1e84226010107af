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
    if (scheme.isEmpty() || !isAsciiAlpha(scheme[0].unicode()))
        return false;
    for (QChar ch : scheme) {
        const char16_t c = ch.unicode();
        if (!isAsciiAlpha(c) && !isAsciiDigit(c) && c != u'+' && c != u'-' && c != u'.')
            return false;
    }
    return true;
}

bool isPort(QStringView port)
{
    for (QChar ch : port) {
        if (!isAsciiDigit(ch.unicode()))
            return false;
    }
    return true;
}

bool isValidAuthority(QStringView authority)
{
    const qsizetype at = authority.lastIndexOf(u'@');
    const QStringView hostPort = authority.sliced(at + 1);
    if (hostPort.startsWith(u'[')) {
        const qsizetype close = hostPort.indexOf(u']');
        if (close < 0)
            return false;
        const QStringView after = hostPort.sliced(close + 1);
        return after.isEmpty() || (after.startsWith(u':') && isPort(after.sliced(1)));
    }
    if (hostPort.contains(u'[') || hostPort.contains(u']'))
        return false;
    const qsizetype colon = hostPort.indexOf(u':');
    return colon < 0 || isPort(hostPort.sliced(colon + 1));
}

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

void appendEscapedLower(QString &out, quint8 byte)
{
    static constexpr char16_t hex[] = u"0123456789abcdef";
    out.append(QChar(u'%'));
    out.append(QChar(hex[byte >> 4]));
    out.append(QChar(hex[byte & 0xF]));
}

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
    qsizetype start = 0;
    for (qsizetype i = 0; i < address.size(); ++i) {
        const char16_t c = address[i].unicode();
        if (c == u'/' || c == u'?' || c == u'#')
            break;
        if (c == u':') {
            if (!isValidScheme(address.first(i)))
                return std::nullopt;
            start = i + 1;
            break;
        }
    }
    const auto endOfPart = [&](qsizetype from, QStringView stops) {
        qsizetype i = from;
        while (i < address.size() && !stops.contains(address[i]))
            ++i;
        return i;
    };
    if (address.sliced(start).startsWith(u"//")) {
        const qsizetype authorityEnd = endOfPart(start + 2, u"/?#");
        if (!isValidAuthority(address.sliced(start + 2, authorityEnd - start - 2)))
            return std::nullopt;
        start = authorityEnd;
    }
    return address.sliced(start, endOfPart(start, u"?#") - start);
}

QString _pathOf(QStringView address)
{
    const std::optional<QStringView> path = uriPath(address);
    if (!path)
        return address.toString().toLower();
    QString out;
    out.reserve(path->size());
    for (qsizetype i = 0; i < path->size(); ++i) {
        const char16_t c = (*path)[i].unicode();
        if (isPathCharacter(c)) {
            out.append(QChar(asciiLower(c)));
        } else if (QChar::isHighSurrogate(c) && i + 1 < path->size() && (*path)[i + 1].isLowSurrogate()) {
            appendEscapedLower(out, QChar::surrogateToUcs4(c, (*path)[i + 1].unicode()));
            ++i;
        } else {
            appendEscapedLower(out, QChar::isSurrogate(c) ? char32_t(0xFFFD) : char32_t(c));
        }
    }
    return out;
}

} // namespace vesk
