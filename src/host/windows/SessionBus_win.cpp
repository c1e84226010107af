#include "host/desktop/SessionBus.h"

namespace vesk::host
{

void connectSessionBusAhead()
{
}

} // namespace vesk::host
