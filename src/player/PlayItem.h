#pragma once
// One item the player can play: a live channel, a movie or an episode. Fixed once made.

#include "models/LiveChannel.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <functional>
#include <optional>

namespace vesk
{

// A programme of a live channel's archive: what it is called and when it ran (or runs).
struct CatchupProgramme {
    QString title;
    QDateTime start;
    QDateTime end;
};

struct PlayItem {
    QString title;
    // "Live TV", "Movie", or the episode line.
    QString subtitle;
    QString url;
    // Set exactly for live channels; the player is live while such an item plays.
    Shared<LiveChannel> channel;
    // "movie:<id>" or "ep:<episode id>"; absent for live channels, which never resume.
    std::optional<QString> resumeKey;
    // 1 or more: start there. Below 1: start at the stored resume position, if any.
    qint64 startSeconds = 0;
    // Start at the beginning even when a resume position is stored ("Play from start").
    bool ignoreStoredPosition = false;
    // A live channel's item that opens on this programme of its archive instead of the live stream.
    std::optional<CatchupProgramme> catchup {};
    // Run each time the item starts playing.
    std::function<void()> onStart;
};

} // namespace vesk

Q_DECLARE_METATYPE(QList<vesk::PlayItem>)
