#pragma once
// Turns the request headers of one item into libmpv per-file options so that every header reaches the
// server as exactly one header: the user agent and the referrer have options of their own that never
// split, and the rest go through "http-header-fields", whose value libmpv splits at each comma not
// preceded by a backslash.

#include "sources/ContentSource.h"

#include <QList>
#include <QString>
#include <utility>

namespace vesk
{

using MpvFileOptions = QList<std::pair<QString, QString>>;

// Headers whose name is not an HTTP token or whose value holds a line break are left out: a playlist
// must not be able to add header lines of its own.
MpvFileOptions mpvHeaderOptions(const Headers &headers);

} // namespace vesk
