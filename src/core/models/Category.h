#pragma once

#include "models/Json.h"
#include "models/Shared.h"

#include <QString>

namespace vesk
{

// One category of live channels, movies or series.
struct Category {
    QString id;
    QString name;

    static Category fromJson(const JsonObject &json);
};

} // namespace vesk
