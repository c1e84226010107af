#pragma once
// Windows lets only the program the user has just started take the foreground; that program may pass
// the right on to another process, which then may bring its window to the front.

namespace vesk
{

// Lets the process `processId` bring its window to the front. Does nothing where no such rule exists.
void allowForegroundWindow(long long processId);

} // namespace vesk
