#pragma once

#include "models/Json.h"
#include "models/Shared.h"
#include "models/TextPool.h"

#include <QString>

namespace vesk
{

// One live channel of a catalogue.
struct LiveChannel {
    qint64 id = 0;
    QString name;
    QString icon;
    QString categoryId;
    qint64 number = 0;

    // Repeated texts come from `pool` when given (see TextPool).
    static LiveChannel fromJson(const JsonObject &json, TextPool *pool = nullptr);
};

} // namespace vesk
