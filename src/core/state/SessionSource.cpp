/*
 * Makes a session's content source together with the steps that open it, as closures sharing
 * ownership of that one object; those that do not apply to its kind stay empty and would throw if
 * called.
 */
#include "state/SessionSource.h"

#include "catchup/PanelTimeZone.h"
#include "sources/XtreamApi.h"
#include "sources/m3u/PlaylistSource.h"

namespace vesk
{
namespace
{

// Each step holds its source for as long as it runs, even when the session has moved on meanwhile.
QCoro::Task<AccountInfo> authenticate(std::shared_ptr<XtreamApi> api)
{
    co_return co_await api->authenticate();
}

QCoro::Task<> download(std::shared_ptr<PlaylistSource> playlist)
{
    co_await playlist->load();
}

} // namespace

SessionSource makeSessionSource(const Session &session)
{
    SessionSource made;
    if (session.isPlaylist()) {
        auto playlist = std::make_shared<PlaylistSource>(session.host);
        made.source = playlist;
        // The pointer is passed by value into the coroutine's frame, so a running download does
        // not depend on the closure that started it.
        made.load = [playlist] { return download(playlist); };
        made.expire = [playlist](std::chrono::milliseconds minimumAge) { playlist->expire(minimumAge); };
    } else {
        auto api = std::make_shared<XtreamApi>(session.host, session.username, session.password);
        if (!session.timeZone.isEmpty())
            api->setTimeZone(catchup::zoneFromKey(session.timeZone));
        made.source = api;
        made.authenticate = [api] { return authenticate(api); };
    }
    return made;
}

} // namespace vesk
