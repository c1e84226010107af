#include "host/desktop/WindowIcon.h"

#include "host/windows/ResourceIds.h"

#include <windows.h>

namespace vesk::host
{

namespace
{

// Shared icons stay in the system's cache for the life of the process: they are never destroyed.
HICON loadProgramIcon(int widthMetric, int heightMetric)
{
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(VESK_PROGRAM_ICON), IMAGE_ICON,
        GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), LR_SHARED));
}

} // namespace

void applyWindowIcon(std::uintptr_t nativeWindow)
{
    // Qt registers its window classes with an icon named IDI_ICON1 or the system's default; the class
    // icon is replaced so that every window without an icon of its own shows the program's.
    const auto window = reinterpret_cast<HWND>(nativeWindow);
    if (const HICON large = loadProgramIcon(SM_CXICON, SM_CYICON))
        SetClassLongPtrW(window, GCLP_HICON, reinterpret_cast<LONG_PTR>(large));
    if (const HICON little = loadProgramIcon(SM_CXSMICON, SM_CYSMICON))
        SetClassLongPtrW(window, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(little));
}

} // namespace vesk::host
