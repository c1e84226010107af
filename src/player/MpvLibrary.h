#pragma once
// libmpv, loaded while the program runs instead of linked into it: libmpv brings in most of the
// program's shared libraries (FFmpeg, its codecs, the sound outputs), and loading them all before
// main() would hold back the first window. The player calls libmpv only through this table; the
// library is loaded on a thread of its own when a screen that can play opens, or when the first player
// asks.

#include <QString>
#include <memory>
#include <mpv/client.h>
#include <mpv/render.h>

namespace vesk
{

// The libmpv functions the player calls, resolved from the loaded library.
struct MpvFunctions {
    decltype(&mpv_client_api_version) clientApiVersion;
    decltype(&mpv_error_string) errorString;
    decltype(&mpv_create) create;
    decltype(&mpv_initialize) initialize;
    decltype(&mpv_terminate_destroy) terminateDestroy;
    decltype(&mpv_set_option_string) setOptionString;
    decltype(&mpv_observe_property) observeProperty;
    decltype(&mpv_request_log_messages) requestLogMessages;
    decltype(&mpv_set_wakeup_callback) setWakeupCallback;
    decltype(&mpv_wait_event) waitEvent;
    decltype(&mpv_command) command;
    decltype(&mpv_command_async) commandAsync;
    decltype(&mpv_command_node) commandNode;
    decltype(&mpv_free_node_contents) freeNodeContents;
    decltype(&mpv_set_property_async) setPropertyAsync;
    decltype(&mpv_render_context_create) renderContextCreate;
    decltype(&mpv_render_context_set_update_callback) renderContextSetUpdateCallback;
    decltype(&mpv_render_context_render) renderContextRender;
    decltype(&mpv_render_context_free) renderContextFree;
};

namespace MpvLibrary
{

// Starts loading the installed libmpv on a thread of its own; later calls do nothing.
void loadInBackground();
// Whether a load has been started (by either call).
bool loadStarted();
// The installed libmpv's functions, waiting for a load under way (or loading it now when none was
// started). nullptr when the library cannot be loaded, lacks a function or speaks another client API
// than this program was built for; the reason has then been logged once.
const MpvFunctions *functions();
// Loads the library `name` (`version`: the major version in its file name, -1 for none) and resolves
// the table; nullptr, with the reason logged, when it cannot serve as libmpv.
std::unique_ptr<const MpvFunctions> load(const QString &name, int version);

} // namespace MpvLibrary

} // namespace vesk
