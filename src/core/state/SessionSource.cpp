#include "state/SessionSource.h"

namespace vesk {

SessionSource makeSessionSource(const Session &)
{
    // Filled in once the Xtream client and the playlist source are part of the build.
    return {};
}

} // namespace vesk
