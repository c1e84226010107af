/*
 * Reads the machine id from the registry and the computer name from Windows, converting both to
 * UTF-8. readDeviceRecord calls both readers and gives no record only when both fail; a single
 * failure leaves that field empty.
 */
#include "DeviceRecord.h"

#include <string_view>
#include <windows.h>

namespace vesk
{

namespace
{

std::string utf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), length, nullptr, nullptr);
    return out;
}

// Empty text when Windows has no machine id; no value when the registry could not be read.
std::optional<std::string> readMachineId()
{
    constexpr auto key = L"SOFTWARE\\Microsoft\\SQMClient";
    constexpr auto name = L"MachineId";
    DWORD size = 0;
    LSTATUS status = RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_SZ, nullptr, nullptr, &size);
    // A missing value counts as a successful read of empty text, so readDeviceRecord still makes a
    // record when the computer name fails too.
    if (status == ERROR_FILE_NOT_FOUND)
        return std::string();
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    // The first call only asked for the size in bytes; the second fills a buffer with one spare
    // unit. A size of 78 bytes gives 40 units, and 78 bytes written then leave 38 characters.
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = DWORD(value.size() * sizeof(wchar_t));
    status = RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_SZ, nullptr, value.data(), &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    // The size counts the terminating zero that RegGetValueW guarantees.
    value.resize(size / sizeof(wchar_t) > 0 ? size / sizeof(wchar_t) - 1 : 0);
    return utf8(value);
}

std::optional<std::string> readComputerName()
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(name, &length))
        return std::nullopt;
    return utf8(std::wstring_view(name, length));
}

} // namespace

std::optional<DeviceRecord> readDeviceRecord()
{
    const std::optional<std::string> machineId = readMachineId();
    const std::optional<std::string> computerName = readComputerName();
    if (!machineId && !computerName)
        return std::nullopt;
    return DeviceRecord { machineId.value_or(std::string()), computerName.value_or(std::string()) };
}

} // namespace vesk
