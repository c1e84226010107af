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
    if (address.sliced(start).startsWith(u"//")) {
        qsizetype authorityEnd = start + 2;
        while (authorityEnd < address.size() && address[authorityEnd] != u'/' && address[authorityEnd] != u'?'
            && address[authorityEnd] != u'#')
            ++authorityEnd;
        if (!isValidAuthority(address.sliced(start + 2, authorityEnd - start - 2)))
            return std::nullopt;
        start = authorityEnd;
    }
    // The path ends at the query or the fragment, whichever comes first.
    qsizetype end = address.indexOf(u'?', start);
    const qsizetype hash = address.first(end < 0 ? address.size() : end).indexOf(u'#', start);
    if (hash >= 0)
        end = hash;
    return address.sliced(start, (end < 0 ? address.size() : end) - start);
}

namespace
{

// `text` in escaped form (characters a URI path cannot hold as UTF-8 percent-escapes), lower-cased.
QString escapedLower(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    char16_t *write = reinterpret_cast<char16_t *>(out.data());
    qsizetype i = 0;
    for (; i < text.size() && isPathCharacter(text[i].unicode()); ++i)
        write[i] = asciiLower(text[i].unicode());
    if (i == text.size())
        return out;
    out.truncate(i);
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (isPathCharacter(c)) {
            out.append(QChar(asciiLower(c)));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            appendEscapedLower(out, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else {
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
    if (dot < 0 || path.indexOf(u'/', dot) >= 0)
        return QString();
    return m_lowered.isNull() ? escapedLower(path.sliced(dot + 1)) : path.sliced(dot + 1).toString();
}

} // namespace vesk
