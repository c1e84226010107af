#pragma once

#include "sources/m3u/M3uEntry.h"
#include "sources/m3u/UrlPath.h"

#include <QStringView>
#include <optional>

namespace vesk
{

// Live channel, movie or series episode, judged by the address's path and, for video files, by the name.
M3uKind classify(const M3uEntry &entry);

// The judgement by the address alone; none for a video file, which videoFileKind judges by its name.
std::optional<M3uKind> kindOfAddress(const AddressPath &path);

// A video file is an episode when its name has an episode tag, a movie otherwise.
M3uKind videoFileKind(QStringView name);

} // namespace vesk
