#pragma once
// Whether a live channel's service keeps an archive of what it aired, how far back, and how a past
// programme's address is made from the channel's own: the Xtream listing's `tv_archive` fields or a
// playlist entry's catch-up attributes, read leniently.

#include "models/Json.h"

#include <QHash>
#include <QString>

namespace vesk::catchup
{

// How the address of a past programme is made.
enum class Mode : quint8 {
    None, // no archive
    Xtream, // the Xtream server's timeshift forms (a listing, or a playlist's "xc")
    Default, // the catch-up source is the whole address, with placeholders
    Append, // the catch-up source is appended to the channel's address
    Shift, // utc and lutc added to the channel's query
    Flussonic, // the channel's path rewritten to its archive form
};

struct Archive {
    Mode mode = Mode::None;
    // How many days back the archive reaches.
    int days = 0;
    // The address template of Default and Append.
    QString source;
    // Hours the service's archive clock differs from the programme guide's, per channel or for the
    // whole playlist.
    double correctionHours = 0;

    bool available() const { return mode != Mode::None && days > 0; }
    friend bool operator==(const Archive &, const Archive &) = default;
};

// An archive as a channel's record keeps it, in four bytes (a large catalogue has tens of thousands of
// records). The template of Default and Append is kept by the channel's source, where it has one.
struct ChannelArchive {
    Mode mode = Mode::None;
    // `correctionHours` in quarter hours.
    qint8 correctionQuarters = 0;
    quint16 days = 0;

    bool available() const { return mode != Mode::None && days > 0; }
    static ChannelArchive of(const Archive &archive);
    // The archive with its template given back.
    Archive expanded(const QString &source) const;
    friend bool operator==(const ChannelArchive &, const ChannelArchive &) = default;
};

// Days an Xtream archive reaches when its listing names none that reads as a number.
inline constexpr int defaultArchiveDays = 7;

// The Xtream listing's `tv_archive` (1, "1", true or "True") and `tv_archive_duration` (days, a text or a
// number).
Archive archiveFromXtream(const JsonValue &tvArchive, const JsonValue &tvArchiveDuration);

// A playlist entry's attributes (keys in lower case): `catchup`, `catchup-days`, `catchup-source`,
// `catchup-correction`, or the older `timeshift` / `tvg-rec` day counts. `header` holds the playlist
// header's attributes, whose `catchup…` values are the defaults of every entry. `channelUrl` decides
// what the older attributes mean: an Xtream-shaped address uses the Xtream forms, any other shifts.
Archive archiveFromAttributes(
    const QHash<QString, QString> &attributes, const QHash<QString, QString> &header, const QString &channelUrl);

} // namespace vesk::catchup
