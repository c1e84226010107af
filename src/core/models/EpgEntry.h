#pragma once

#include "models/Shared.h"

#include <QDateTime>
#include <QString>

namespace vesk
{

// One programme of a channel's short guide, in local time.
struct EpgEntry {
    QString title;
    QDateTime start;
    QDateTime end;
};

} // namespace vesk
