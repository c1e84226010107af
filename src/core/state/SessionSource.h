#pragma once

#include "models/AccountInfo.h"
#include "models/Session.h"
#include "sources/ContentSource.h"

#include <QCoroTask>
#include <chrono>
#include <functional>
#include <memory>

namespace vesk
{

// The content source made for a session, with the steps that open it that lie outside the
// ContentSource interface: the Xtream login, or the playlist's shared download and its expiry.
struct SessionSource {
    std::shared_ptr<ContentSource> source;
    // Xtream accounts only: logs in; fails with XtreamException.
    std::function<QCoro::Task<AccountInfo>()> authenticate;
    // Playlists only: the one shared download; fails with PlaylistException.
    std::function<QCoro::Task<>()> load;
    // Playlists only: forgets the shared download when the last one is at least this old.
    std::function<void(std::chrono::milliseconds minimumAge)> expire;
};

// Makes the source for a session without contacting the server.
using SourceFactory = std::function<SessionSource(const Session &)>;

// The application's factory: an XtreamApi for an Xtream account, a PlaylistSource for a playlist.
SessionSource makeSessionSource(const Session &session);

} // namespace vesk
