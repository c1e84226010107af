/*
 * Converts the stored connection data to and from JSON; both directions must use the same keys. A
 * time zone left out when empty is read back as empty.
 */
#include "models/Session.h"

namespace vesk
{

Session Session::fromJson(const JsonObject &json)
{
    return Session {
        .userType = _s(json["user_type"]),
        .host = _s(json["host"]),
        .username = _s(json["username"]),
        .password = _s(json["password"]),
        .timeZone = _s(json["time_zone"]),
    };
}

nlohmann::ordered_json Session::toJson() const
{
    nlohmann::ordered_json json;
    json["user_type"] = userType.toStdString();
    json["host"] = host.toStdString();
    json["username"] = username.toStdString();
    json["password"] = password.toStdString();
    // A key of its own, which versions before it pass over.
    if (!timeZone.isEmpty())
        json["time_zone"] = timeZone.toStdString();
    return json;
}

} // namespace vesk
