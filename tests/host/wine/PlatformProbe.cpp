// A small Windows program that scripts/check-windows runs under Wine: it calls the platform functions
// the way the program does and prints what they return, one fact per line, for the script to compare.
//   PlatformProbe args ARG...               each argument as the application would get it, in hex
//   PlatformProbe device                    the device record
//   PlatformProbe signature PUBLISHER FILE...  the signature check of each file
//   PlatformProbe window                    whether the program icon became the window class icon
//   PlatformProbe messages                  which window messages count as a theme change
// Built for the GUI subsystem, like VeskTV.exe, so the console set-up runs as it does there.

#include "host/desktop/CommandLine.h"
#include "host/desktop/ProcessSetup.h"
#include "host/desktop/TitleBarTheme.h"
#include "host/desktop/WindowCloak.h"
#include "host/desktop/WindowIcon.h"
#include "host/windows/ThemeMessage.h"
#include "system/DeviceRecord.h"
#include "system/SignatureCheck.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <windows.h>

namespace
{

void printArguments(const std::vector<std::string> &arguments)
{
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::printf("arg ");
        for (unsigned char c : arguments[i])
            std::printf("%02X", c);
        std::printf("\n");
    }
}

void printDevice()
{
    const std::optional<vesk::DeviceRecord> record = vesk::readDeviceRecord();
    if (!record) {
        std::printf("no record\n");
        return;
    }
    std::printf("machineId [%s]\ncomputerName [%s]\n", record->machineId.c_str(), record->computerName.c_str());
}

void printSignatures(const std::vector<std::string> &arguments)
{
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        const std::filesystem::path file(std::u8string(arguments[i].begin(), arguments[i].end()));
        const vesk::SignatureCheck check = vesk::checkInstallerSignature(file, arguments[1]);
        std::printf("%s: %s\n", arguments[i].c_str(), check.trusted ? "trusted" : check.reason.c_str());
    }
}

void printWindowIcon()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PlatformProbe";
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Probe", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
        nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) {
        std::printf("no window\n");
        return;
    }
    vesk::host::applyTitleBarTheme(reinterpret_cast<std::uintptr_t>(window));
    vesk::host::applyWindowIcon(reinterpret_cast<std::uintptr_t>(window));
    // Cloaked until its first frame, as the program's window is; Wine may refuse it, harmlessly.
    vesk::host::cloakWindow(reinterpret_cast<std::uintptr_t>(window), true);
    vesk::host::cloakWindow(reinterpret_cast<std::uintptr_t>(window), false);
    const bool large = GetClassLongPtrW(window, GCLP_HICON) != 0;
    const bool little = GetClassLongPtrW(window, GCLP_HICONSM) != 0;
    std::printf("class icon %s\n", large && little ? "set" : "missing");
    DestroyWindow(window);
}

void printThemeMessages()
{
    const auto setting = [](const wchar_t *name) { return reinterpret_cast<LPARAM>(name); };
    std::printf("colourisation %d\n", vesk::host::isThemeChangeMessage(WM_DWMCOLORIZATIONCOLORCHANGED, 0));
    std::printf("app mode %d\n", vesk::host::isThemeChangeMessage(WM_SETTINGCHANGE, setting(L"ImmersiveColorSet")));
    std::printf("other setting %d\n", vesk::host::isThemeChangeMessage(WM_SETTINGCHANGE, setting(L"Environment")));
    std::printf("setting without name %d\n", vesk::host::isThemeChangeMessage(WM_SETTINGCHANGE, 0));
    std::printf("other message %d\n", vesk::host::isThemeChangeMessage(WM_SIZE, setting(L"ImmersiveColorSet")));
}

} // namespace

int main(int argc, char *argv[])
{
    vesk::host::ProcessSetup setup;
    // The probe reads its arguments the program's way too, so non-ASCII file names survive.
    const std::vector<std::string> arguments = vesk::host::commandLineArguments(argc, argv);
    const std::string_view mode = arguments.empty() ? std::string_view() : std::string_view(arguments[0]);
    if (mode == "args")
        printArguments(arguments);
    else if (mode == "device")
        printDevice();
    else if (mode == "signature")
        printSignatures(arguments);
    else if (mode == "window")
        printWindowIcon();
    else if (mode == "messages")
        printThemeMessages();
    else
        return 2;
    std::fflush(stdout);
    return 0;
}
