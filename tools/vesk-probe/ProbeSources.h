#pragma once
// The sources as the commands open them.

#include "sources/m3u/Playlist.h"

#include <QCoroTask>
#include <QString>

namespace vesk::probe
{

// A password argument; "-" reads it from VESK_PROBE_PASSWORD or else the first line of standard input.
QString passwordArgument(const QString &argument);

// A playlist from a local file, read directly, or from an address, downloaded through the playlist source.
QCoro::Task<Shared<Playlist>> playlistFrom(const QString &fileOrAddress);

} // namespace vesk::probe
