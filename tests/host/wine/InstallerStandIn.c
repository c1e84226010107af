// Stands in for VeskTV.exe in the installer's checks: a window titled like the program's, and a log
// of its starts and of the close requests it receives (%TEMP%\vesk-standin.log). Started with
// "stubborn" on its command line, it ignores the request, as a program that hangs would.

#include <stdio.h>
#include <windows.h>

static void note(const char *what)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, path);
    if (length == 0 || length > MAX_PATH - 20)
        return;
    wcscat(path, L"vesk-standin.log");
    FILE *log = _wfopen(path, L"a");
    if (log) {
        fprintf(log, "%s\n", what);
        fclose(log);
    }
}

static int stubborn;

static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        note(stubborn ? "close ignored" : "closed");
        if (!stubborn)
            PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show)
{
    (void)previous;
    (void)show;
    stubborn = wcsstr(commandLine, L"stubborn") != NULL;
    note("started");
    WNDCLASSW windowClass = { 0 };
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"InstallerStandIn";
    RegisterClassW(&windowClass);
    CreateWindowExW(0, windowClass.lpszClassName, L"Vesk TV", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL, NULL,
        instance, NULL);
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
