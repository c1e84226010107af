#pragma once

#include "models/Json.h"
#include "models/Shared.h"
#include "models/SharedText.h"
#include "models/TextPool.h"
#include "models/Utf8Text.h"

#include <QString>

namespace vesk
{

// One movie of a catalogue.
struct Movie {
    qint64 id = 0;
    Utf8Text name;
    Utf8Text icon;
    SharedText categoryId;
    SharedText extension;
    double rating = 0;
    qint64 added = 0;

    // Texts come from `pool` when given: repeated ones shared, the rest kept in its arena (see TextPool).
    static Movie fromJson(const JsonObject &json, TextPool *pool = nullptr);
};

} // namespace vesk
