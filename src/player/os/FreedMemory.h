#pragma once
// Memory the video engine's threads freed goes back to the system. Each decoder thread allocates from a
// heap of its own, and the C library keeps what they free for later: after an evening of zapping, a
// closed player would otherwise leave a hundred megabytes and more with the process. One implementation
// per operating system.

namespace vesk::FreedMemory
{

// Before any thread starts: fewer per-thread heaps, and large blocks handed back as soon as they are freed.
void limitCaching();
// After an engine has ended: gives the free pages of every heap back.
void release();

} // namespace vesk::FreedMemory
