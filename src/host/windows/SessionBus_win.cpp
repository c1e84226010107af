#include "host/desktop/SessionBus.h"

namespace vesk::host
{

// Windows has no session bus: its accessibility needs no connection made ahead.
void connectSessionBusAhead()
{
}

} // namespace vesk::host
