#pragma once

#include "models/Json.h"
#include "models/Shared.h"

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

    static LiveChannel fromJson(const JsonObject &json);
};

} // namespace vesk
