/*
 * Splits the process's own command line with CommandLineToArgvW and converts each argument through
 * utf8FromUtf16Argument, ignoring the parameters.
 */
#include "host/desktop/CommandLine.h"

#include <cwchar>
#include <windows.h>

#include <shellapi.h>

namespace vesk::host
{

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows keeps text as UTF-16 units");

std::vector<std::string> commandLineArguments(int, char *[])
{
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR *units = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!units)
        return arguments;
    for (int i = 1; i < count; ++i) {
        const auto *argument = reinterpret_cast<const char16_t *>(units[i]);
        arguments.push_back(utf8FromUtf16Argument(std::u16string_view(argument, std::wcslen(units[i]))));
    }
    // The array and its strings are one allocation, freed only after every argument has been
    // converted.
    LocalFree(units);
    return arguments;
}

} // namespace vesk::host
