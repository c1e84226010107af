/*
 * Reads a listing's two JSON fields or a playlist entry's attributes into an Archive, and packs an
 * Archive into the small ChannelArchive and back. Both readers take day counts through
 * daysFromText, where -1 means absent. The playlist reader also asks XtreamShape whether the
 * channel's address can be taken apart, since the Xtream mode depends on that. What turns out to
 * have no archive comes back empty, but for a playlist's correction.
 */
#include "catchup/Archive.h"

#include "catchup/XtreamShape.h"

#include <algorithm>
#include <cmath>

namespace vesk::catchup
{

namespace
{

// A day count read from a text: whole numbers only; anything else is absent (-1).
int daysFromText(const QString &text)
{
    bool ok = false;
    const int days = text.trimmed().toInt(&ok);
    // "0" stays 0, so a caller can tell a stated zero from a missing count.
    return ok && days >= 0 ? days : -1;
}

Mode modeFromName(const QString &name)
{
    const QString lower = name.trimmed().toLower();
    if (lower == u"default")
        return Mode::Default;
    if (lower == u"append")
        return Mode::Append;
    if (lower == u"shift")
        return Mode::Shift;
    if (lower == u"flussonic" || lower == u"flussonic-hls" || lower == u"flussonic-ts" || lower == u"fs")
        return Mode::Flussonic;
    if (lower == u"xc")
        return Mode::Xtream;
    // An unknown name means no archive, which later clears the source and days read with it.
    return Mode::None;
}

QString valueOf(const QHash<QString, QString> &attributes, const QHash<QString, QString> &header, const QString &key)
{
    // The entry's own value wins even when it is empty, so catchup="" hides the header's mode.
    const auto own = attributes.constFind(key);
    if (own != attributes.cend())
        return own->trimmed();
    return header.value(key).trimmed();
}

} // namespace

ChannelArchive ChannelArchive::of(const Archive &archive)
{
    // Quarter hours must fit a qint8: 127 quarters are 31.75 hours, so a correction of 40 hours is
    // kept as 31.75. Finer values round, 1.3 hours becoming 5 quarters, which expanded() gives
    // back as 1.25.
    constexpr double mostHours = 127 / 4.0;
    const double hours = std::clamp(archive.correctionHours, -mostHours, mostHours);
    return ChannelArchive {
        .mode = archive.mode,
        .correctionQuarters = qint8(std::lround(hours * 4)),
        .days = quint16(std::clamp(archive.days, 0, 0xFFFF)),
    };
}

Archive ChannelArchive::expanded(const QString &source) const
{
    return Archive { .mode = mode, .days = days, .source = source, .correctionHours = correctionQuarters / 4.0 };
}

Archive archiveFromXtream(const JsonValue &tvArchive, const JsonValue &tvArchiveDuration)
{
    bool kept = false;
    bool flag = false;
    if (tvArchive.get(flag) == simdjson::SUCCESS)
        kept = flag;
    else
        kept = _i(tvArchive) == 1 || _s(tvArchive).trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
    if (!kept)
        return {};
    // Stays in force when the duration is missing or zero; a number such as 2.9 is cut to 2.
    int days = defaultArchiveDays;
    const QString text = _s(tvArchiveDuration);
    if (const int read = daysFromText(text); read > 0)
        days = read;
    else if (const double real = _d(tvArchiveDuration); real >= 1 && real < 10000)
        days = int(real);
    Archive archive;
    archive.mode = Mode::Xtream;
    archive.days = days;
    return archive;
}

Archive archiveFromAttributes(
    const QHash<QString, QString> &attributes, const QHash<QString, QString> &header, const QString &channelUrl)
{
    Archive archive;
    archive.correctionHours = valueOf(attributes, header, QStringLiteral("catchup-correction")).toDouble();
    const QString mode = valueOf(attributes, header, QStringLiteral("catchup"));
    if (!mode.isEmpty()) {
        archive.mode = modeFromName(mode);
        archive.source = valueOf(attributes, header, QStringLiteral("catchup-source"));
        const int days = daysFromText(valueOf(attributes, header, QStringLiteral("catchup-days")));
        // A stated 0 is kept and leaves the entry without an archive; only a missing or unreadable
        // count becomes 7.
        archive.days = days >= 0 ? days : defaultArchiveDays;
        // Without a template there is nothing to fill in: the channel's own address shifts instead.
        if ((archive.mode == Mode::Default || archive.mode == Mode::Append) && archive.source.isEmpty())
            archive.mode = Mode::Shift;
        if (archive.mode == Mode::Xtream && !XtreamShape::fromLiveAddress(channelUrl))
            archive.mode = Mode::None;
    } else {
        // The older attributes only count the days.
        int days = daysFromText(attributes.value(QStringLiteral("timeshift")));
        // Consulted only when `timeshift` is absent or unreadable: timeshift="0" ends the search.
        if (days < 0)
            days = daysFromText(attributes.value(QStringLiteral("tvg-rec")));
        if (days > 0) {
            archive.days = days;
            archive.mode = XtreamShape::fromLiveAddress(channelUrl) ? Mode::Xtream : Mode::Shift;
        }
    }
    if (!archive.available()) {
        // The correction outlives the reset, while a leftover source or day count would make two
        // entries without an archive compare as different.
        const double correction = archive.correctionHours;
        archive = Archive();
        archive.correctionHours = correction;
    }
    return archive;
}

} // namespace vesk::catchup
