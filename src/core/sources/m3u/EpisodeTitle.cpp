#include "sources/m3u/EpisodeTitle.h"

#include "models/Text.h"

#include <optional>

namespace vesk
{

// The tag is matched by hand rather than by a regular expression engine: it runs for every episode of
// playlists with hundreds of thousands of entries, and the engines at hand read \s, \b, '.' and
// case-insensitivity differently from ECMAScript. The scan below follows the backtracking of the pattern
// in the header exactly.

namespace
{

// ECMAScript \s.
bool isSpace(char16_t c)
{
    switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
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

// ECMAScript line terminators: the characters '.' does not match.
bool isLineTerminator(char16_t c)
{
    return c == 0x0A || c == 0x0D || c == 0x2028 || c == 0x2029;
}

// [\s._\-|:], the separators before a tag and at the end of a show name.
bool isSeparator(char16_t c)
{
    return c == u'.' || c == u'_' || c == u'-' || c == u'|' || c == u':' || isSpace(c);
}

// [\s._-], the separators between season and episode.
bool isInnerSeparator(char16_t c)
{
    return c == u'.' || c == u'_' || c == u'-' || isSpace(c);
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The ASCII word characters that \b looks at.
bool isWordCharacter(char16_t c)
{
    return isDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

struct TagMatch {
    qsizetype prefixEnd = 0; // end of group 1
    qint64 season = 1;
    qint64 episode = 0;
};

qsizetype digitRun(QStringView t, qsizetype from)
{
    qsizetype end = from;
    while (end < t.size() && isDigit(t[end].unicode()))
        ++end;
    return end - from;
}

qint64 digitsValue(QStringView t, qsizetype from, qsizetype count)
{
    qint64 value = 0;
    for (qsizetype i = from; i < from + count; ++i)
        value = value * 10 + (t[i].unicode() - u'0');
    return value;
}

// The tag at p, which follows a boundary. Every digit run must be maximal: a shorter one would leave a
// digit where the pattern wants a separator, an 'E', an 'x' or a boundary. Gives the end of the tag.
std::optional<qsizetype> tagAt(QStringView t, qsizetype p, qint64 &season, qint64 &episode)
{
    const char16_t first = t[p].unicode();
    if (first == u'S' || first == u's') {
        const qsizetype seasonDigits = digitRun(t, p + 1);
        if (seasonDigits < 1 || seasonDigits > 3)
            return std::nullopt;
        qsizetype k = p + 1 + seasonDigits;
        while (k < t.size() && isInnerSeparator(t[k].unicode()))
            ++k;
        if (k >= t.size() || (t[k] != u'E' && t[k] != u'e'))
            return std::nullopt;
        const qsizetype episodeDigits = digitRun(t, k + 1);
        if (episodeDigits < 1 || episodeDigits > 4)
            return std::nullopt;
        season = digitsValue(t, p + 1, seasonDigits);
        episode = digitsValue(t, k + 1, episodeDigits);
        return k + 1 + episodeDigits;
    }
    const qsizetype seasonDigits = digitRun(t, p);
    if (seasonDigits < 1 || seasonDigits > 2)
        return std::nullopt;
    const qsizetype x = p + seasonDigits;
    if (x >= t.size() || (t[x] != u'x' && t[x] != u'X'))
        return std::nullopt;
    const qsizetype episodeDigits = digitRun(t, x + 1);
    if (episodeDigits < 2 || episodeDigits > 3)
        return std::nullopt;
    season = digitsValue(t, p, seasonDigits);
    episode = digitsValue(t, x + 1, episodeDigits);
    return x + 1 + episodeDigits;
}

std::optional<TagMatch> matchTag(QStringView t)
{
    const qsizetype n = t.size();
    qsizetype firstTerminator = n;
    qsizetype lastTerminator = -1;
    for (qsizetype i = 0; i < n; ++i) {
        if (isLineTerminator(t[i].unicode())) {
            firstTerminator = qMin(firstTerminator, i);
            lastTerminator = i;
        }
    }
    // Group 1 grows one character at a time and may not cross a line terminator. From each length the
    // separator run is taken whole: none of its characters can start a tag, so shorter runs never match.
    // Inside a run every length leads to the same tag position, so only the run's start is tried.
    for (qsizetype i = 0; i <= firstTerminator; ++i) {
        if (i > 0 && isSeparator(t[i - 1].unicode()))
            continue;
        qsizetype p = i;
        while (p < n && isSeparator(t[p].unicode()))
            ++p;
        if (p >= n || (p > 0 && isWordCharacter(t[p - 1].unicode())))
            continue;
        TagMatch match;
        const std::optional<qsizetype> end = tagAt(t, p, match.season, match.episode);
        // A boundary after the tag, and a rest of the title that '.' can cover up to the end.
        if (!end || (*end < n && isWordCharacter(t[*end].unicode())) || *end <= lastTerminator)
            continue;
        match.prefixEnd = i;
        return match;
    }
    return std::nullopt;
}

} // namespace

bool hasEpisodeTag(QStringView title)
{
    return matchTag(title).has_value();
}

EpisodeParts episodeParts(QStringView title)
{
    const std::optional<TagMatch> match = matchTag(title);
    if (!match)
        return { trimmed(title), 1, 0 };
    QStringView prefix = title.first(match->prefixEnd);
    while (!prefix.isEmpty() && isSeparator(prefix.back().unicode()))
        prefix.chop(1);
    QString show = trimmed(prefix);
    if (show.isEmpty())
        show = trimmed(title);
    return { std::move(show), match->season, match->episode };
}

} // namespace vesk
