/*
 * Loads libmpv at most once per process on a worker thread and keeps the outcome in a shared
 * future. Starting the load fills that future, and asking for the functions starts it if need be
 * and then blocks on the result. A failed load is kept as a null table, so it is not tried again.
 */
#include "player/MpvLibrary.h"

#include "base/logic/StartupTrace.h"
#include "logging/Logging.h"

#include <QLibrary>
#include <atomic>
#include <future>
#include <mutex>

namespace vesk::MpvLibrary
{

namespace
{

template <typename Function> bool resolve(QLibrary &library, const char *name, Function &target)
{
    target = reinterpret_cast<Function>(library.resolve(name));
    if (!target)
        qCWarning(lcPlayer) << "libmpv lacks" << name << "in" << library.fileName() << ": no video can be played";
    return target != nullptr;
}

// The chain stops at the first missing name, so one warning is logged. Each string must name the
// function its member is typed after, because the cast in resolve() hides a mismatch from the
// compiler.
bool resolveAll(QLibrary &library, MpvFunctions &mpv)
{
    return resolve(library, "mpv_client_api_version", mpv.clientApiVersion)
        && resolve(library, "mpv_error_string", mpv.errorString) && resolve(library, "mpv_create", mpv.create)
        && resolve(library, "mpv_initialize", mpv.initialize)
        && resolve(library, "mpv_terminate_destroy", mpv.terminateDestroy)
        && resolve(library, "mpv_set_option_string", mpv.setOptionString)
        && resolve(library, "mpv_observe_property", mpv.observeProperty)
        && resolve(library, "mpv_request_log_messages", mpv.requestLogMessages)
        && resolve(library, "mpv_set_wakeup_callback", mpv.setWakeupCallback)
        && resolve(library, "mpv_wait_event", mpv.waitEvent) && resolve(library, "mpv_command", mpv.command)
        && resolve(library, "mpv_command_async", mpv.commandAsync)
        && resolve(library, "mpv_command_node", mpv.commandNode)
        && resolve(library, "mpv_free_node_contents", mpv.freeNodeContents)
        && resolve(library, "mpv_set_property_async", mpv.setPropertyAsync)
        && resolve(library, "mpv_render_context_create", mpv.renderContextCreate)
        && resolve(library, "mpv_render_context_set_update_callback", mpv.renderContextSetUpdateCallback)
        && resolve(library, "mpv_render_context_render", mpv.renderContextRender)
        && resolve(library, "mpv_render_context_free", mpv.renderContextFree);
}

std::shared_ptr<const MpvFunctions> loadInstalled()
{
#ifdef Q_OS_WIN
    std::shared_ptr<const MpvFunctions> mpv = load(QStringLiteral("libmpv-2.dll"), -1);
#else
    std::shared_ptr<const MpvFunctions> mpv = load(QStringLiteral("mpv"), 2);
#endif
    ui::startup::mark("libmpv loaded");
    return mpv;
}

// The future is empty until loadInBackground() has assigned it, and get() on an empty one is
// undefined, so callers go through that function first.
std::shared_future<std::shared_ptr<const MpvFunctions>> &loading()
{
    static std::shared_future<std::shared_ptr<const MpvFunctions>> future;
    return future;
}

std::atomic<bool> &started()
{
    static std::atomic<bool> flag = false;
    return flag;
}

} // namespace

void loadInBackground()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The async policy forces a thread; a deferred task would run only inside the first get(),
        // on the caller's thread.
        loading() = std::async(std::launch::async, &loadInstalled).share();
        // Set after the future is assigned, so a true flag means there is a load to wait for.
        started() = true;
    });
}

bool loadStarted()
{
    return started();
}

const MpvFunctions *functions()
{
    loadInBackground();
    // call_once has returned by now, so the future is assigned. The raw pointer stays usable
    // because the static future keeps the table alive.
    return loading().get().get();
}

std::unique_ptr<const MpvFunctions> load(const QString &name, int version)
{
    // Stays loaded for the life of the process: the QLibrary object does not unload it when it goes.
    QLibrary library(name, version);
    if (!library.load()) {
        qCWarning(lcPlayer).noquote() << "libmpv could not be loaded:" << library.errorString()
                                      << "- no video can be played";
        return nullptr;
    }
    auto mpv = std::make_unique<MpvFunctions>();
    if (!resolveAll(library, *mpv))
        return nullptr;
    const unsigned long found = mpv->clientApiVersion();
    // The major number sits in the upper 16 bits, the minor in the lower. Built for 2.1 (0x20001),
    // a library with 2.3 passes, 2.0 fails as too old and 3.0 fails on the major number.
    if ((found >> 16) != (MPV_CLIENT_API_VERSION >> 16) || found < MPV_CLIENT_API_VERSION) {
        qCWarning(lcPlayer).nospace() << "libmpv speaks client API " << (found >> 16) << "." << (found & 0xffff)
                                      << ", this program needs " << (MPV_CLIENT_API_VERSION >> 16) << "."
                                      << (MPV_CLIENT_API_VERSION & 0xffff) << ": no video can be played";
        return nullptr;
    }
    return mpv;
}

} // namespace vesk::MpvLibrary
