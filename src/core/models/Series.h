#pragma once

#include "models/Json.h"
#include "models/Shared.h"
#include "models/SharedText.h"
#include "models/TextPool.h"
#include "models/Utf8Text.h"

#include <QString>

namespace vesk
{

// One series of a catalogue; its episodes are fetched separately.
struct Series {
    qint64 id = 0;
    Utf8Text name;
    Utf8Text cover;
    SharedText categoryId;
    Utf8Text plot;
    SharedText genre;
    double rating = 0;
    SharedText releaseDate;

    // Texts come from `pool` when given: repeated ones shared, the rest kept in its arena (see TextPool).
    static Series fromJson(const JsonObject &json, TextPool *pool = nullptr);
};

} // namespace vesk
