#include "host/desktop/WindowIcon.h"

namespace vesk::host
{

// Other systems take the window icon from the desktop entry or from QGuiApplication::setWindowIcon.
void applyWindowIcon(std::uintptr_t)
{
}

} // namespace vesk::host
