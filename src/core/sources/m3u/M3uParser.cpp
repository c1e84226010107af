#include "sources/m3u/M3uParser.h"

#include "models/Text.h"
#include "sources/m3u/UrlPath.h"

#include <optional>

namespace vesk
{

namespace
{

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

char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// `lowerName` is in lower case; `key` is compared in ASCII lower case (keys hold ASCII only).
bool keyIs(QStringView key, QStringView lowerName)
{
    if (key.size() != lowerName.size())
        return false;
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (asciiLower(key[i].unicode()) != lowerName[i].unicode())
            return false;
    }
    return true;
}

bool isKeyCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
}

// One attribute value with whether it was there at all (present and empty differ for the logo).
struct Attribute {
    QStringView value;
    bool present = false;
    int order = 0; // position of the first occurrence of the key
};

// The attributes of an EXTINF head that mean something here. A later value for a key replaces the earlier
// one but keeps the key's first position, which decides which of the two referrer spellings applies last.
struct ExtinfAttributes {
    Attribute tvgName, tvgLogo, logo, groupTitle, userAgent, referrer, referer;

    void set(QStringView key, QStringView value, int order)
    {
        Attribute *slot = nullptr;
        if (keyIs(key, u"tvg-name"))
            slot = &tvgName;
        else if (keyIs(key, u"tvg-logo"))
            slot = &tvgLogo;
        else if (keyIs(key, u"logo"))
            slot = &logo;
        else if (keyIs(key, u"group-title"))
            slot = &groupTitle;
        else if (keyIs(key, u"http-user-agent"))
            slot = &userAgent;
        else if (keyIs(key, u"http-referrer"))
            slot = &referrer;
        else if (keyIs(key, u"http-referer"))
            slot = &referer;
        if (!slot)
            return;
        if (!slot->present)
            slot->order = order;
        slot->present = true;
        slot->value = trimmedView(value);
    }
};

// Matches ([A-Za-z0-9_-]+)="([^"]*)" from left to right without overlap. A match needs a key character
// right before an '=' that a '"' follows, and a closing '"'; the key reaches back over the whole run of key
// characters, but not before where the previous match ended.
ExtinfAttributes readAttributes(QStringView head)
{
    ExtinfAttributes attributes;
    int order = 0;
    qsizetype from = 0;
    for (qsizetype eq = head.indexOf(u'=', from); eq >= 0; eq = head.indexOf(u'=', eq + 1)) {
        if (eq == from || eq + 1 >= head.size() || head[eq + 1] != u'"' || !isKeyCharacter(head[eq - 1].unicode()))
            continue;
        const qsizetype close = head.indexOf(u'"', eq + 2);
        if (close < 0)
            break; // no later '=' can find a closing quote either
        qsizetype keyStart = eq - 1;
        while (keyStart > from && isKeyCharacter(head[keyStart - 1].unicode()))
            --keyStart;
        attributes.set(head.sliced(keyStart, eq - keyStart), head.sliced(eq + 2, close - eq - 2), order++);
        from = close + 1;
        eq = close;
    }
    return attributes;
}

// The first comma outside double quotes.
qsizetype infoComma(QStringView line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted)
            return i;
    }
    return -1;
}

// Builds strings for a run of entries, reusing the last one when the text repeats (a group or a logo is
// usually the same for many entries in a row).
class RepeatedText
{
public:
    QString take(QStringView text)
    {
        if (text != m_last)
            m_last = text.toString();
        return m_last;
    }

private:
    QString m_last;
};

// What the lines since the last stream address said about the next one.
struct PendingEntry {
    QMap<QString, QString> headers;
    QStringView extgrp;
    QStringView groupTitle;
    QStringView logo;
    QStringView name;

    void applyHeader(QStringView key, QStringView value)
    {
        value = trimmedView(value);
        if (value.isEmpty())
            return;
        if (keyIs(key, u"http-user-agent"))
            headers.insert(QStringLiteral("User-Agent"), value.toString());
        else if (keyIs(key, u"http-referrer") || keyIs(key, u"http-referer"))
            headers.insert(QStringLiteral("Referer"), value.toString());
    }

    void applyHeader(const Attribute &attribute, QStringView key)
    {
        if (attribute.present)
            applyHeader(key, attribute.value);
    }

    void readExtinf(QStringView line)
    {
        const qsizetype comma = infoComma(line);
        const ExtinfAttributes attributes = readAttributes(comma < 0 ? line : line.first(comma));
        name = comma < 0 ? QStringView() : trimmedView(line.sliced(comma + 1));
        if (name.isEmpty())
            name = attributes.tvgName.value;
        logo = attributes.tvgLogo.present ? attributes.tvgLogo.value : attributes.logo.value;
        groupTitle = attributes.groupTitle.value;
        applyHeader(attributes.userAgent, u"http-user-agent");
        const bool referrerFirst = !attributes.referer.present
            || (attributes.referrer.present && attributes.referrer.order < attributes.referer.order);
        applyHeader(referrerFirst ? attributes.referrer : attributes.referer, u"http-referer");
        applyHeader(referrerFirst ? attributes.referer : attributes.referrer, u"http-referer");
    }

    void readVlcOption(QStringView option)
    {
        const qsizetype eq = option.indexOf(u'=');
        if (eq > 0)
            applyHeader(trimmedView(option.first(eq)), option.sliced(eq + 1));
    }
};

} // namespace

QList<M3uEntry> parseM3u(QStringView text)
{
    QList<M3uEntry> entries;
    PendingEntry pending;
    RepeatedText groups;
    RepeatedText logos;
    const char16_t *const data = text.utf16();
    const qsizetype size = text.size();
    qsizetype lineStart = 0;
    while (lineStart <= size) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < size && data[lineEnd] != u'\n' && data[lineEnd] != u'\r')
            ++lineEnd;
        const QStringView line = trimmedView(text.sliced(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + ((lineEnd + 1 < size && data[lineEnd] == u'\r' && data[lineEnd + 1] == u'\n') ? 2 : 1);
        if (line.isEmpty())
            continue;
        if (line[0] != u'#') {
            M3uEntry entry;
            entry.url = line.toString();
            entry.name = pending.name.isEmpty() ? _nameFromUrl(line) : pending.name.toString();
            entry.logo = logos.take(pending.logo);
            entry.group = groups.take(pending.groupTitle.isEmpty() ? pending.extgrp : pending.groupTitle);
            entry.headers = std::move(pending.headers);
            entries.append(std::move(entry));
            pending = PendingEntry();
        } else if (line.startsWith(u"#EXTINF")) {
            pending.readExtinf(line);
        } else if (line.startsWith(u"#EXTGRP:")) {
            pending.extgrp = trimmedView(line.sliced(8));
        } else if (line.startsWith(u"#EXTVLCOPT:")) {
            pending.readVlcOption(line.sliced(11));
        }
    }
    return entries;
}

namespace
{

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// '+' as a space and percent-escapes as UTF-8 bytes; absent when an escape is malformed or the bytes are
// no UTF-8.
std::optional<QString> decodePiece(QStringView piece)
{
    QByteArray bytes;
    bytes.reserve(piece.size());
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const char16_t c = piece[i].unicode();
        if (c == u'%') {
            const int high = i + 2 < piece.size() ? hexValue(piece[i + 1].unicode()) : -1;
            const int low = high >= 0 ? hexValue(piece[i + 2].unicode()) : -1;
            if (low < 0)
                return std::nullopt;
            bytes.append(char(high * 16 + low));
            i += 2;
        } else if (c == u'+') {
            bytes.append(' ');
        } else if (c < 0x80) {
            bytes.append(char(c));
        } else {
            // Everything else is copied in UTF-8, as it would be escaped in a URI and decoded again.
            qsizetype end = i + 1;
            while (end < piece.size() && piece[end].unicode() >= 0x80)
                ++end;
            bytes.append(piece.sliced(i, end - i).toUtf8());
            i = end - 1;
        }
    }
    if (!bytes.isValidUtf8())
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

} // namespace

QString _nameFromUrl(QStringView address)
{
    const QStringView path = uriPath(address).value_or(address);
    qsizetype end = path.size();
    while (end > 0 && path[end - 1] == u'/')
        --end;
    if (end == 0)
        return decodePiece(address).value_or(address.toString());
    const qsizetype start = path.lastIndexOf(u'/', end - 1) + 1;
    const QStringView piece = path.sliced(start, end - start);
    return decodePiece(piece).value_or(piece.toString());
}

} // namespace vesk
