#pragma once
// A guide file (plain, gzip or xz, as downloaded) read in one pass into a stored guide. Runs on whatever
// thread calls it; the service runs it on a worker.

#include "guide/GuideStoreWriter.h"
#include "guide/XmltvReader.h"

#include <functional>

namespace vesk
{

struct GuideBuildResult {
    XmltvStats read;
    GuideBuildStats built;
};

// Called now and then with the bytes read so far and the programmes read so far.
using GuideProgress = std::function<void(qint64 bytes, qint64 programmes)>;

// Reads `input` into a stored guide at `storePath` (replaced only once complete), keeping what ends after
// options.keepFrom. Throws GuideException with the message for the user.
GuideBuildResult buildGuideFile(const QString &input, const QString &storePath, const XmltvOptions &options,
    qint64 builtAt, const GuideProgress &progress = {});

} // namespace vesk
