#pragma once

#include "sources/m3u/M3uEntry.h"

#include <QStringView>

namespace vesk
{

// Live channel, movie or series episode, judged by the address's path and, for video files, by the name.
M3uKind classify(const M3uEntry &entry);

// The same judgement for a path already lower-cased by _pathOf.
M3uKind classifyPath(QStringView lowerPath, QStringView name);

} // namespace vesk
