#pragma once
// Keeps a shown window off the screen until it has something to show.

#include <cstdint>

namespace vesk::host
{

// Cloaks the native window (the system keeps it shown, and the program keeps drawing into it, but
// does not put it on the screen) or uncloaks it. Returns false where the system has no such means:
// everywhere but Windows.
bool cloakWindow(std::uintptr_t nativeWindow, bool cloaked);

} // namespace vesk::host
