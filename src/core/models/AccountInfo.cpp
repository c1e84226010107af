/*
 * Reads the account fields from a JSON object; missing ones become empty text or 0.
 */
#include "models/AccountInfo.h"

namespace vesk
{

AccountInfo AccountInfo::fromJson(const JsonObject &json)
{
    AccountInfo info;
    info.status = _s(json["status"]);
    info.maxConnections = _i(json["max_connections"]);
    info.activeConnections = _i(json["active_cons"]);
    simdjson::dom::array formats;
    // A missing or non-array value leaves the list empty instead of failing.
    if (json["allowed_output_formats"].get(formats) == simdjson::SUCCESS) {
        for (const simdjson::dom::element format : formats)
            info.allowedOutputFormats.append(_s(format));
    }
    return info;
}

} // namespace vesk
