/*
 * Turns a programme and a moment in it into the addresses to open and the seconds to skip
 * afterwards. Both target functions hold the beginning between the programme's start and now, then
 * round it down to a whole minute; what the rounding took away becomes skipSeconds. playlistTarget
 * moves the times by the archive's correction and picks the form by mode, handing Xtream channels
 * on to xtreamTarget. An empty Target means that no address can be made.
 */
#include "catchup/CatchupAddress.h"

#include <QUrl>
#include <algorithm>

namespace vesk::catchup
{

namespace
{

// The moment to begin at: inside the programme, not after now, on a whole minute.
QDateTime beginning(const Programme &programme, const QDateTime &now)
{
    QDateTime from = programme.from.isValid() ? programme.from : programme.start;
    // The upper bound is never below the start, since std::clamp needs its bounds in order: for a
    // programme that begins after now, both are the start.
    from = std::clamp(from, programme.start, std::max(programme.start, now));
    return from;
}

QDateTime onTheMinute(const QDateTime &moment)
{
    const qint64 seconds = moment.toSecsSinceEpoch();
    // The double remainder also rounds moments before 1970 down: -10 seconds gives 50, so the
    // result is -60 and not 0.
    return QDateTime::fromSecsSinceEpoch(seconds - (seconds % 60 + 60) % 60, QTimeZone::utc());
}

// "YmdHMS"-style letters as a Qt date format; every other character stands for itself.
QString formatFromLetters(QStringView letters)
{
    QString format;
    for (const QChar c : letters) {
        // The letters' case is the reverse of Qt's for months and minutes: here m is the month and
        // M the minute, so "H:M" becomes HH, a quoted colon and mm.
        switch (c.unicode()) {
        case 'Y':
            format += u"yyyy";
            break;
        case 'm':
            format += u"MM";
            break;
        case 'd':
            format += u"dd";
            break;
        case 'H':
            format += u"HH";
            break;
        case 'M':
            format += u"mm";
            break;
        case 'S':
            format += u"ss";
            break;
        default:
            format += u'\'';
            format += c == u'\'' ? QStringLiteral("''") : QString(c);
            format += u'\'';
        }
    }
    return format;
}

struct Moments {
    QDateTime start;
    QDateTime end;
    QDateTime now;
};

QString number(qint64 value)
{
    return QString::number(value);
}

qint64 dividedBy(qint64 value, QStringView divisor)
{
    bool ok = false;
    const qint64 by = divisor.toLongLong(&ok);
    // A missing, unreadable, zero or negative divisor leaves the value in seconds. The division
    // drops the rest: 3630 by 60 is 60.
    return ok && by > 0 ? value / by : value;
}

// One placeholder's value, or absent when the name is none of ours.
std::optional<QString> valueOf(QStringView token, const Moments &at)
{
    // Only the first colon separates, so the argument may hold more of them, as in "utc:H:M".
    const qsizetype colon = token.indexOf(u':');
    const QStringView name = colon < 0 ? token : token.left(colon);
    const QStringView argument = colon < 0 ? QStringView() : token.mid(colon + 1);
    const auto moment = [&](const QDateTime &when) -> QString {
        // Without an argument a moment is written as seconds since the epoch, with one as a UTC
        // date in those letters.
        if (colon < 0)
            return number(when.toSecsSinceEpoch());
        return when.toUTC().toString(formatFromLetters(argument));
    };
    if (name.startsWith(u"(b)") || name.startsWith(u"(e)")) {
        // ${(b)yyyyMMddHHmmss:UTC}: a pattern of the usual date letters, in UTC unless ":Local".
        const QDateTime &when = name.startsWith(u"(b)") ? at.start : at.end;
        const bool local = argument.compare(u"local", Qt::CaseInsensitive) == 0;
        return (local ? when.toLocalTime() : when.toUTC()).toString(name.mid(3).toString());
    }
    if (name == u"utc" || name == u"start")
        return moment(at.start);
    if (name == u"utcend" || name == u"end")
        return moment(at.end);
    if (name == u"lutc" || name == u"now" || name == u"timestamp")
        return moment(at.now);
    // Counted from where playback opens, which after a seek is later than the programme's own
    // start.
    if (name == u"duration")
        return number(dividedBy(at.start.secsTo(at.end), argument));
    // How long before now the beginning lies: two hours ago gives 7200, or 120 for "offset:60".
    if (name == u"offset")
        return number(dividedBy(at.start.secsTo(at.now), argument));
    // Single date letters describe the beginning, in UTC, and take no argument.
    if (colon < 0 && name.size() == 1 && QStringView(u"YmdHMS").contains(name.front()))
        return at.start.toUTC().toString(formatFromLetters(name));
    return std::nullopt;
}

QString withQueryItems(const QString &url, const QString &items)
{
    return url + (url.contains(u'?') ? u'&' : u'?') + items;
}

// The archive forms of a Flussonic channel address: ".../mpegts" and ".../index.m3u8" (or any
// "NAME.m3u8") become their timeshift forms, the query kept.
QString flussonicAddress(const QString &channelUrl, const Moments &at)
{
    QUrl url(channelUrl);
    // Kept encoded, so that an escaped slash (%2F) in a name is not taken for a separator.
    QString path = url.path(QUrl::FullyEncoded);
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString last = path.mid(slash + 1);
    const QString start = number(at.start.toSecsSinceEpoch());
    const QString duration = number(at.start.secsTo(at.end));
    // With a start of 1700000000 and an hour to play, ".../mpegts" ends in
    // "timeshift_abs-1700000000.ts", which carries no length, and ".../index.m3u8" in
    // "index-1700000000-3600.m3u8".
    if (last == u"mpegts")
        path = path.left(slash + 1) + QStringLiteral("timeshift_abs-") + start + QStringLiteral(".ts");
    else if (last.endsWith(u".m3u8"))
        path = path.left(slash + 1) + last.chopped(5) + u'-' + start + u'-' + duration + QStringLiteral(".m3u8");
    else
        return {};
    url.setPath(path, QUrl::TolerantMode);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

QString fillPlaceholders(const QString &pattern, const QDateTime &start, const QDateTime &end, const QDateTime &now)
{
    const Moments at { start, end, now };
    QString out;
    out.reserve(pattern.size() + 32);
    qsizetype i = 0;
    while (i < pattern.size()) {
        const bool dollar = pattern[i] == u'$' && i + 1 < pattern.size() && pattern[i + 1] == u'{';
        if (pattern[i] == u'{' || dollar) {
            const qsizetype open = dollar ? i + 1 : i;
            const qsizetype close = pattern.indexOf(u'}', open + 1);
            // Fails when no brace closes (-1); the text is then copied as it stands.
            if (close > open) {
                if (const auto value = valueOf(QStringView(pattern).sliced(open + 1, close - open - 1), at)) {
                    out += *value;
                    // Goes on behind the brace, so a value filled in is not itself searched for
                    // placeholders.
                    i = close + 1;
                    continue;
                }
            }
        }
        // Unknown placeholders stay in the text, one character at a time: of "${x}" the dollar is
        // copied first, then "{x}" is looked at again as a plain one.
        out += pattern[i];
        ++i;
    }
    return out;
}

Target xtreamTarget(const XtreamShape &shape, const Programme &programme, const QTimeZone &zone, const QDateTime &now)
{
    const QDateTime from = beginning(programme, now);
    const QDateTime opened = onTheMinute(from);
    // A beginning past the end counts as the end, which keeps the length from going negative.
    const qint64 seconds = opened.secsTo(std::max(programme.end, from));
    // Part minutes round up before the extra ones are added. Beginning at 20:10:30 in a programme
    // that ends at 21:00 opens at 20:10 and has 3000 seconds left: 50 minutes, 55 asked for, 30
    // seconds to skip.
    const int minutes = int(std::min<qint64>((seconds + 59) / 60 + xtreamExtraMinutes, xtreamMostMinutes));
    return Target { shape.addresses(opened, minutes, zone), opened.secsTo(from) };
}

Target playlistTarget(
    const QString &channelUrl, const Archive &archive, const Programme &programme, const QDateTime &now)
{
    if (!archive.available())
        return {};
    // The service's archive clock runs `correctionHours` off the guide's.
    const qint64 shift = qint64(archive.correctionHours * 3600);
    const QDateTime from = beginning(programme, now);
    const QDateTime opened = onTheMinute(from);
    // The correction moves both ends but not now: with 1.5 hours, a beginning at 20:00 is asked
    // for as 21:30. skipSeconds is a difference between uncorrected times and needs no shift.
    const Moments at { opened.addSecs(shift), std::max(programme.end, from).addSecs(shift), now };
    Target target;
    target.skipSeconds = opened.secsTo(from);
    switch (archive.mode) {
    case Mode::None:
        return {};
    case Mode::Xtream:
        if (const auto shape = XtreamShape::fromLiveAddress(channelUrl)) {
            // Now moves along with the programme; otherwise a positive correction could push the
            // beginning past now and xtreamTarget would pull it back.
            const Programme shifted { programme.start.addSecs(shift), programme.end.addSecs(shift),
                from.addSecs(shift) };
            // A playlist address names no time zone, so the times are written in UTC.
            return xtreamTarget(*shape, shifted, QTimeZone::utc(), now.addSecs(shift));
        }
        return {};
    case Mode::Default:
        target.addresses.append(fillPlaceholders(archive.source, at.start, at.end, at.now));
        break;
    case Mode::Append:
        target.addresses.append(channelUrl + fillPlaceholders(archive.source, at.start, at.end, at.now));
        break;
    case Mode::Shift:
        target.addresses.append(withQueryItems(channelUrl,
            QStringLiteral("utc=") + number(at.start.toSecsSinceEpoch()) + QStringLiteral("&lutc=")
                + number(at.now.toSecsSinceEpoch())));
        break;
    case Mode::Flussonic:
        // An address in neither Flussonic form gives an empty Target, without the skipSeconds
        // already set.
        if (QString address = flussonicAddress(channelUrl, at); !address.isEmpty())
            target.addresses.append(std::move(address));
        else
            return {};
        break;
    }
    return target;
}

} // namespace vesk::catchup
