#pragma once
// Which stream addresses the player may open. A playlist or a server's listing decides every address the
// app plays, and the engine under the player opens far more than network streams: local files, devices,
// filter graphs that write files (av://lavfi:...), playlists of its own (edl://, memory://). Only the
// network schemes that TV services use pass; every path to the player asks here first.

#include <QStringList>
#include <QStringView>

namespace vesk
{

// The network schemes a stream may use, lower case.
const QStringList &streamSchemes();

// True when `address` is "scheme://authority..." with one of streamSchemes() (in any case), a non-empty
// authority and no control characters.
bool isAllowedStreamAddress(QStringView address);

} // namespace vesk
