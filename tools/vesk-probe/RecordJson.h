#pragma once
// Catalogue records as the JSON lines vesk-probe prints: "type" (the record's type name), then the
// record's fields under their own names. Commands add what their source knows besides (for example
// "url" of an item); integers stay exact 64-bit JSON integers.

#include "models/AccountInfo.h"
#include "models/Category.h"
#include "models/EpgEntry.h"
#include "models/Episode.h"
#include "models/LiveChannel.h"
#include "models/Movie.h"
#include "models/MovieInfo.h"
#include "models/Series.h"

#include <nlohmann/json.hpp>

namespace vesk::probe
{

using Json = nlohmann::ordered_json;

Json recordJson(const Category &category);
Json recordJson(const LiveChannel &channel);
Json recordJson(const Movie &movie);
Json recordJson(const Series &series);
Json recordJson(const Episode &episode);
Json recordJson(const MovieInfo &info);
Json recordJson(const EpgEntry &entry);
Json recordJson(const AccountInfo &account);

// {"type":"Summary","categories":N,"items":N}
Json summaryJson(qsizetype categories, qsizetype items);

Json text(const QString &value);
Json text(const Utf8Text &value);

// One value as one line on standard output.
void printLine(const Json &value);

} // namespace vesk::probe
