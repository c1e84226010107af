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

    bool isPlaylist() const { return userType == QLatin1String("playlist"); }

    static Session fromJson(const JsonObject &json);
    nlohmann::ordered_json toJson() const;
};

} // namespace vesk
