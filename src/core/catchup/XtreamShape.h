#pragma once
// Where an Xtream server keeps a channel's archive: the server's address, the account and the stream,
// and the forms of a past programme's address that servers answer, in the order they are tried.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

namespace vesk::catchup
{

struct XtreamShape {
    // Scheme, host and port, without a slash at the end ("http://host:8080").
    QString server;
    QString user;
    QString password;
    qint64 streamId = 0;
    // "ts" or "m3u8".
    QString extension;

    // The parts of a live address of the Xtream forms "/live/USER/PASS/ID.EXT" and "/USER/PASS/ID[.EXT]",
    // as playlists made by such servers carry them; absent for any other address.
    static std::optional<XtreamShape> fromLiveAddress(const QString &url);

    // The archive's addresses for `minutes` from `start`, written in the server's zone, in the order to
    // try them: the path form, then the timeshift.php forms (with the time written two ways, since
    // servers differ in which they read).
    QStringList addresses(const QDateTime &start, int minutes, const QTimeZone &zone) const;
};

} // namespace vesk::catchup
