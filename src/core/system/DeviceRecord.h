#pragma once
// The raw facts about this machine from which the account server's device id is made.

#include <optional>
#include <string>

namespace vesk
{

struct DeviceRecord {
    // Windows: the machine id that Windows keeps in the registry (SOFTWARE\Microsoft\SQMClient,
    // MachineId), as stored, normally a GUID in braces. Elsewhere: the system's machine id.
    // Empty when the system keeps none.
    std::string machineId;
    // The computer's name. Empty when it could not be read.
    std::string computerName;
};

// Reads the record, both texts in UTF-8. Empty (no record) only when neither value could be read.
// Cheap enough for the UI thread; the result does not change while the program runs.
std::optional<DeviceRecord> readDeviceRecord();

} // namespace vesk
