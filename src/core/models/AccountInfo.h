#pragma once

#include "models/Json.h"
#include "models/Shared.h"

#include <QString>
#include <QStringList>

namespace vesk
{

// The account status a TV server reports at login.
struct AccountInfo {
    QString status;
    qint64 maxConnections = 0;
    qint64 activeConnections = 0;
    QStringList allowedOutputFormats;
    // The zone the server writes its archive times in (catchup::zoneKey), when its login answer tells;
    // empty otherwise.
    QString timeZone {};

    static AccountInfo fromJson(const JsonObject &json);
};

} // namespace vesk
