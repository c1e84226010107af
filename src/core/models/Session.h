#pragma once

#include "models/Json.h"

#include <QString>
#include <nlohmann/json.hpp>

namespace vesk
{

// The stored connection data of the current content source.
struct Session {
    QString userType; // "playlist" for an M3U playlist; anything else is an Xtream account
    QString host;
    QString username;
    QString password;
    // The zone an Xtream server writes its archive times in (catchup::zoneKey), as its last login told:
    // past programmes are found with it before the next login answers, or when none does.
    QString timeZone {};

    bool isPlaylist() const { return userType == QLatin1String("playlist"); }

    static Session fromJson(const JsonObject &json);
    nlohmann::ordered_json toJson() const;
};

} // namespace vesk
