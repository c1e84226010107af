#pragma once

#include "sources/m3u/M3uEntry.h"
#include "sources/m3u/UrlPath.h"

#include <QStringView>

namespace vesk
{

// Live channel, movie or series episode, judged by the address's path and, for video files, by the name.
M3uKind classify(const M3uEntry &entry);

// The same judgement for an address whose path is already at hand.
M3uKind classify(const AddressPath &path, QStringView name);

} // namespace vesk
