#pragma once

#include <QHash>
#include <QMap>
#include <QString>

namespace vesk
{

// One playable line of a playlist with what the lines before it said about it.
struct M3uEntry {
    QString name; // never empty
    QString url;
    QString logo;
    QString group;
    QMap<QString, QString> headers; // only "User-Agent" and "Referer"
    // For finding the channel in a programme guide: "tvg-id", "tvg-name" and "tvg-shift" (hours) as given.
    QString tvgId {};
    QString tvgName {};
    QString tvgShift {};
    // Its catch-up attributes that are present, keyed in lower case (see catchup::archiveFromAttributes).
    QHash<QString, QString> archive {};
};

// What an entry is; the names double as the prefixes of category ids.
enum class M3uKind { live, movie, episode };

inline QString kindName(M3uKind kind)
{
    switch (kind) {
    case M3uKind::live:
        return QStringLiteral("live");
    case M3uKind::movie:
        return QStringLiteral("movie");
    case M3uKind::episode:
        break;
    }
    return QStringLiteral("episode");
}

} // namespace vesk
