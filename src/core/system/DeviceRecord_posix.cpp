/*
 * Builds the device record from Qt's machine id and host name, and gives none when both are empty.
 */
#include "DeviceRecord.h"

#include <QByteArray>
#include <QString>
#include <QSysInfo>

namespace vesk
{

std::optional<DeviceRecord> readDeviceRecord()
{
    DeviceRecord record { QSysInfo::machineUniqueId().toStdString(), QSysInfo::machineHostName().toStdString() };
    if (record.machineId.empty() && record.computerName.empty())
        return std::nullopt;
    return record;
}

} // namespace vesk
