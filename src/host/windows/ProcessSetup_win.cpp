#include "host/desktop/ProcessSetup.h"

#include <cstdio>
#include <iostream>
#include <windows.h>

#include <objbase.h>

namespace vesk::host
{

namespace
{

// True when the parent handed this stream a file, pipe or console of its own (as with "VeskTV > log.txt"):
// such a stream already works and must not be taken away from the parent.
bool isInherited(DWORD standardHandle)
{
    const HANDLE handle = GetStdHandle(standardHandle);
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Points a C stream at the console. MSVC's library wants the _s form; MinGW's headers do not declare it.
void reopenOnConsole(FILE *stream)
{
#ifdef _MSC_VER
    FILE *reopened = nullptr;
    freopen_s(&reopened, "CONOUT$", "w", stream);
#else
    std::freopen("CONOUT$", "w", stream);
#endif
}

// A GUI program starts without a console. Diagnostics (Qt's messages, the start-up failure message)
// should still reach the console the program was started from, or a new one when a debugger runs it.
void attachConsole()
{
    const bool outputInherited = isInherited(STD_OUTPUT_HANDLE);
    const bool errorInherited = isInherited(STD_ERROR_HANDLE);
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && !(IsDebuggerPresent() && AllocConsole()))
        return;
    if (!outputInherited)
        reopenOnConsole(stdout);
    if (!errorInherited)
        reopenOnConsole(stderr);
    std::ios::sync_with_stdio();
}

} // namespace

ProcessSetup::ProcessSetup()
{
    attachConsole();
    // The main thread owns the windows and talks to shell COM objects (dialogs, drag and drop): that
    // needs a single-threaded apartment, set up before Qt initialises OLE on the same thread.
    m_comInitialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

ProcessSetup::~ProcessSetup()
{
    if (m_comInitialised)
        CoUninitialize();
}

int ProcessSetup::end(int status)
{
    if (m_comInitialised)
        CoUninitialize();
    m_comInitialised = false;
    // The preferences and the credential store are written as they change, and their writers have
    // finished with the application; what is left in the C streams goes out now.
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
    return status;
}

} // namespace vesk::host
