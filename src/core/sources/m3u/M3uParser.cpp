#include "sources/m3u/M3uParser.h"

#include "models/Limits.h"
#include "models/Text.h"
#include "sources/m3u/UrlPath.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace vesk
{

// The parser reads UTF-8 bytes. Every delimiter it looks for is ASCII, and an ASCII byte never occurs
// inside a multi-byte sequence, so decoding each piece on its own gives the same text as decoding the
// whole playlist and cutting that.

namespace
{

using Bytes = QByteArrayView;

// Length of the white-space character (Unicode White_Space or U+FEFF) that starts at `p`, or 0.
qsizetype whiteSpaceAt(const uchar *p, const uchar *end)
{
    const qsizetype left = end - p;
    const uchar c = p[0];
    if (c == ' ' || (c >= 0x09 && c <= 0x0D))
        return 1;
    if (c < 0xC2 || left < 2)
        return 0;
    if (c == 0xC2)
        return (p[1] == 0x85 || p[1] == 0xA0) ? 2 : 0;
    if (left < 3)
        return 0;
    switch (c) {
    case 0xE1: // U+1680
        return (p[1] == 0x9A && p[2] == 0x80) ? 3 : 0;
    case 0xE2: // U+2000..U+200A, U+2028, U+2029, U+202F, U+205F
        if (p[1] == 0x80)
            return ((p[2] >= 0x80 && p[2] <= 0x8A) || p[2] == 0xA8 || p[2] == 0xA9 || p[2] == 0xAF) ? 3 : 0;
        return (p[1] == 0x81 && p[2] == 0x9F) ? 3 : 0;
    case 0xE3: // U+3000
        return (p[1] == 0x80 && p[2] == 0x80) ? 3 : 0;
    case 0xEF: // U+FEFF
        return (p[1] == 0xBB && p[2] == 0xBF) ? 3 : 0;
    default:
        return 0;
    }
}

// Length of the white-space character that ends right before `end`, or 0. A lead byte never continues
// another sequence, so a match found from the end is a character of its own.
qsizetype whiteSpaceBefore(const uchar *begin, const uchar *end)
{
    const qsizetype size = end - begin;
    const uchar last = end[-1];
    if (last < 0x80)
        return (last == ' ' || (last >= 0x09 && last <= 0x0D)) ? 1 : 0;
    if (size >= 2 && end[-2] == 0xC2)
        return whiteSpaceAt(end - 2, end) == 2 ? 2 : 0;
    if (size >= 3)
        return whiteSpaceAt(end - 3, end) == 3 ? 3 : 0;
    return 0;
}

Bytes trimmed(Bytes text)
{
    const uchar *begin = reinterpret_cast<const uchar *>(text.data());
    const uchar *end = begin + text.size();
    while (begin < end) {
        const qsizetype n = whiteSpaceAt(begin, end);
        if (n == 0)
            break;
        begin += n;
    }
    while (end > begin) {
        const qsizetype n = whiteSpaceBefore(begin, end);
        if (n == 0)
            break;
        end -= n;
    }
    return Bytes(begin, end - begin);
}

QString text(Bytes utf8)
{
    return QString::fromUtf8(utf8);
}

// The first `c` in `bytes` from `from` on, or -1: straight to memchr, which Qt's indexOf reaches only
// through its general search. The parser looks for a character a few dozen times per entry.
qsizetype find(Bytes bytes, char c, qsizetype from = 0)
{
    if (from >= bytes.size())
        return -1;
    const void *found = std::memchr(bytes.data() + from, c, size_t(bytes.size() - from));
    return found ? static_cast<const char *>(found) - bytes.data() : -1;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

// `key` in ASCII lower case equals `lowerName`.
template <qsizetype N> bool keyIs(Bytes key, const char (&lowerName)[N])
{
    constexpr qsizetype size = N - 1;
    if (key.size() != size)
        return false;
    for (qsizetype i = 0; i < size; ++i) {
        if (asciiLower(key[i]) != lowerName[i])
            return false;
    }
    return true;
}

bool isKeyCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// One attribute value with whether it was there at all (present and empty differ for the logo).
struct Attribute {
    Bytes value;
    bool present = false;
    int order = 0; // position of the key's first occurrence
};

// The attributes of an EXTINF head that mean something here. A later value for a key replaces the earlier
// one but keeps the key's first position, which decides which of the two referrer spellings applies last.
struct ExtinfAttributes {
    Attribute tvgName, tvgLogo, logo, groupTitle, userAgent, referrer, referer, tvgId, tvgShift;

    void set(Bytes key, Bytes value, int order)
    {
        Attribute *slot = nullptr;
        if (keyIs(key, "tvg-name"))
            slot = &tvgName;
        else if (keyIs(key, "tvg-id"))
            slot = &tvgId;
        else if (keyIs(key, "tvg-shift"))
            slot = &tvgShift;
        else if (keyIs(key, "tvg-logo"))
            slot = &tvgLogo;
        else if (keyIs(key, "logo"))
            slot = &logo;
        else if (keyIs(key, "group-title"))
            slot = &groupTitle;
        else if (keyIs(key, "http-user-agent"))
            slot = &userAgent;
        else if (keyIs(key, "http-referrer"))
            slot = &referrer;
        else if (keyIs(key, "http-referer"))
            slot = &referer;
        if (!slot)
            return;
        if (!slot->present)
            slot->order = order;
        slot->present = true;
        slot->value = trimmed(value);
    }
};

// Every match of ([A-Za-z0-9_-]+)="([^"]*)" from left to right without overlap. A match needs a key
// character right before an '=' that a '"' follows, and a closing '"'; its key reaches back over the run
// of key characters, but not into the previous match. The first '=' that qualifies gives the leftmost
// match, since runs of key characters never contain an '='.
template <class Take> void scanAttributes(Bytes head, Take take)
{
    int order = 0;
    qsizetype from = 0;
    for (qsizetype eq = find(head, '=', from); eq >= 0; eq = find(head, '=', eq + 1)) {
        if (eq == from || eq + 1 >= head.size() || head[eq + 1] != '"' || !isKeyCharacter(head[eq - 1]))
            continue;
        const qsizetype close = find(head, '"', eq + 2);
        if (close < 0)
            break; // no later '=' finds a closing quote either
        qsizetype keyStart = eq - 1;
        while (keyStart > from && isKeyCharacter(head[keyStart - 1]))
            --keyStart;
        take(head.sliced(keyStart, eq - keyStart), head.sliced(eq + 2, close - eq - 2), order++);
        from = close + 1;
        eq = close;
    }
}

ExtinfAttributes readAttributes(Bytes head)
{
    ExtinfAttributes attributes;
    scanAttributes(head, [&](Bytes key, Bytes value, int order) { attributes.set(key, value, order); });
    return attributes;
}

// The first comma outside double quotes, found by jumping from quote to quote.
qsizetype infoComma(Bytes line)
{
    qsizetype from = 0;
    qsizetype comma = find(line, ',');
    while (comma >= 0) {
        const qsizetype quote = find(line.first(comma), '"', from);
        if (quote < 0)
            return comma;
        const qsizetype close = find(line, '"', quote + 1);
        if (close < 0)
            return -1;
        from = close + 1;
        if (comma < from)
            comma = find(line, ',', from);
    }
    return -1;
}

// What the lines since the last stream address said about the next one.
struct PendingEntry {
    QMap<QString, QString> headers;
    Bytes extgrp;
    Bytes groupTitle;
    Bytes logo;
    Bytes name;
    Bytes tvgId;
    Bytes tvgName;
    Bytes tvgShift;
    bool extinf = false;

    void applyHeader(Bytes key, Bytes value)
    {
        value = trimmed(value);
        if (value.isEmpty())
            return;
        if (keyIs(key, "http-user-agent"))
            headers.insert(QStringLiteral("User-Agent"), cutText(text(value), maxTextCharacters));
        else if (keyIs(key, "http-referrer") || keyIs(key, "http-referer"))
            headers.insert(QStringLiteral("Referer"), cutText(text(value), maxTextCharacters));
    }

    void applyHeader(const Attribute &attribute, Bytes key)
    {
        if (attribute.present)
            applyHeader(key, attribute.value);
    }

    void readExtinf(Bytes line)
    {
        extinf = true;
        const qsizetype comma = infoComma(line);
        const ExtinfAttributes attributes = readAttributes(comma < 0 ? line : line.first(comma));
        name = comma < 0 ? Bytes() : trimmed(line.sliced(comma + 1));
        if (name.isEmpty())
            name = attributes.tvgName.value;
        logo = attributes.tvgLogo.present ? attributes.tvgLogo.value : attributes.logo.value;
        groupTitle = attributes.groupTitle.value;
        tvgId = attributes.tvgId.value;
        tvgName = attributes.tvgName.value;
        tvgShift = attributes.tvgShift.value;
        applyHeader(attributes.userAgent, "http-user-agent");
        const bool referrerFirst = !attributes.referer.present
            || (attributes.referrer.present && attributes.referrer.order < attributes.referer.order);
        applyHeader(referrerFirst ? attributes.referrer : attributes.referer, "http-referer");
        applyHeader(referrerFirst ? attributes.referer : attributes.referrer, "http-referer");
    }

    void readVlcOption(Bytes option)
    {
        const qsizetype eq = find(option, '=');
        if (eq > 0)
            applyHeader(trimmed(option.first(eq)), option.sliced(eq + 1));
    }
};

} // namespace

QList<M3uEntry> parseM3uUtf8(QByteArrayView utf8)
{
    QList<M3uEntry> entries;
    readM3uEntries(utf8, true, entries);
    return entries;
}

qsizetype readM3uEntries(QByteArrayView utf8, bool last, QList<M3uEntry> &entries)
{
    // Room for one entry per line feed: too much for an extended playlist, but pages never written cost
    // nothing, while growing step by step would copy the list again and again. The cap (above the largest
    // real playlists) keeps a body of nothing but line feeds from reserving gigabytes.
    constexpr qsizetype reserveCap = qsizetype(1) << 19;
    if (entries.isEmpty())
        entries.reserve(qMin(qsizetype(std::count(utf8.begin(), utf8.end(), '\n')) + 1, reserveCap));
    RepeatedText groups;
    RepeatedText logos;
    return readM3uEntryBytes(utf8, last, [&](M3uEntryBytes &bytes) {
        M3uEntry entry;
        entry.url = text(bytes.url);
        entry.name = bytes.name.isEmpty() ? _nameFromUrl(entry.url) : text(bytes.name);
        entry.logo = logos.take(bytes.logo);
        entry.group = groups.take(bytes.group);
        entry.headers = std::move(bytes.headers);
        entry.tvgId = text(bytes.tvgId);
        entry.tvgName = text(bytes.tvgName);
        entry.tvgShift = text(bytes.tvgShift);
        entries.append(std::move(entry));
    });
}

qsizetype readM3uEntryBytes(QByteArrayView utf8, bool last, const std::function<void(M3uEntryBytes &)> &take)
{
    // Only complete lines of a piece that more text follows: up to its last line break.
    if (!last) {
        qsizetype end = utf8.size();
        while (end > 0 && utf8[end - 1] != '\n' && utf8[end - 1] != '\r')
            --end;
        utf8 = utf8.first(end);
    }
    qsizetype read = 0; // after the line of the last entry
    PendingEntry pending;
    bool header = false; // the "#EXTM3U" line has been read
    const char *const data = utf8.data();
    const qsizetype size = utf8.size();
    qsizetype lineStart = 0;
    qsizetype lf = -1; // the next line feed at or after lineStart, or size when there is none
    while (lineStart <= size) {
        // Lines end at LF, CR or CR LF. A file of CRs alone must not rescan up to its end for every line.
        if (lf < lineStart) {
            const void *found
                = lineStart < size ? std::memchr(data + lineStart, '\n', size_t(size - lineStart)) : nullptr;
            lf = found ? static_cast<const char *>(found) - data : size;
        }
        qsizetype lineEnd = lf;
        qsizetype next = lineEnd + 1;
        const void *cr
            = lineEnd > lineStart ? std::memchr(data + lineStart, '\r', size_t(lineEnd - lineStart)) : nullptr;
        if (cr) {
            const qsizetype crAt = static_cast<const char *>(cr) - data;
            next = crAt + 1 == lineEnd ? lineEnd + 1 : crAt + 1;
            lineEnd = crAt;
        }
        const Bytes line = trimmed(Bytes(data + lineStart, lineEnd - lineStart));
        lineStart = next;
        if (line.isEmpty())
            continue;
        if (line[0] != '#') {
            M3uEntryBytes entry { line, pending.name, pending.logo,
                pending.groupTitle.isEmpty() ? pending.extgrp : pending.groupTitle, std::move(pending.headers),
                pending.tvgId, pending.tvgName, pending.tvgShift, pending.extinf || header };
            take(entry);
            pending = PendingEntry();
            read = lineStart;
        } else if (line.startsWith("#EXTINF")) {
            pending.readExtinf(line);
        } else if (line.startsWith("#EXTGRP:")) {
            pending.extgrp = trimmed(line.sliced(8));
        } else if (line.startsWith("#EXTVLCOPT:")) {
            pending.readVlcOption(line.sliced(11));
        } else if (line.startsWith("#EXTM3U")) {
            header = true;
        }
    }
    // A CR that ends the text counts as a CR LF whose LF lies beyond it.
    return last ? utf8.size() : std::min(read, utf8.size());
}

M3uHeader readM3uHeader(QByteArrayView utf8)
{
    M3uHeader header;
    qsizetype start = 0;
    while (start < utf8.size()) {
        const qsizetype blank = whiteSpaceAt(reinterpret_cast<const uchar *>(utf8.data()) + start,
            reinterpret_cast<const uchar *>(utf8.data()) + utf8.size());
        if (blank == 0)
            break;
        start += blank;
    }
    qsizetype end = start;
    while (end < utf8.size() && utf8[end] != '\n' && utf8[end] != '\r')
        ++end;
    const Bytes line = utf8.sliced(start, end - start);
    if (!line.startsWith("#EXTM3U"))
        return header;
    scanAttributes(line, [&](Bytes key, Bytes value, int) {
        if (keyIs(key, "x-tvg-url") || keyIs(key, "url-tvg") || keyIs(key, "tvg-url")) {
            for (const QByteArrayView address : QByteArrayView(value).toByteArray().split(',')) {
                const QString url = text(trimmed(address));
                if (!url.isEmpty() && !header.guideUrls.contains(url))
                    header.guideUrls.append(url);
            }
        } else if (keyIs(key, "tvg-shift")) {
            header.tvgShift = text(trimmed(value));
        }
    });
    return header;
}

QList<M3uEntry> parseM3u(QStringView text)
{
    return parseM3uUtf8(text.toUtf8());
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
            // Other characters count as their UTF-8 bytes, as if escaped in the URI and decoded again.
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
    QString name = decodePiece(piece).value_or(piece.toString());
    // A piece of nothing but blanks ("%20", a stray byte-order mark) would name the item with nothing
    // once trimmed; the whole address says more.
    if (trimmed(name).isEmpty())
        return address.toString();
    return name;
}

} // namespace vesk
