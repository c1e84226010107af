#include "host/desktop/ProcessSetup.h"

namespace vesk::host
{

// Standard output and error are inherited as they are, and there is no COM to set up.
ProcessSetup::ProcessSetup() = default;
ProcessSetup::~ProcessSetup() = default;

int ProcessSetup::end(int status)
{
    return status;
}

} // namespace vesk::host
