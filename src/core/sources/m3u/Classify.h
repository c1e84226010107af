#pragma once

#include "sources/m3u/M3uEntry.h"
#include "sources/m3u/UrlPath.h"

#include <QStringView>
#include <optional>

namespace vesk
{

// Live channel, movie or series episode, judged by the address's path and, for video files, by the name.
M3uKind classify(const M3uEntry &entry);

// The same judgement for an address whose path is already at hand.
M3uKind classify(const AddressPath &path, QStringView name);

// The judgement by the address alone; none for a video file, which is an episode when its name has an
// episode tag and a movie otherwise.
std::optional<M3uKind> kindOfAddress(const AddressPath &path);

} // namespace vesk
