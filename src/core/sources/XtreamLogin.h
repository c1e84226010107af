#pragma once
// What a login answer says: the account status, and the address and panel kind the server reports.

#include "models/AccountInfo.h"
#include "models/Json.h"

#include <QString>
#include <optional>

namespace vesk
{

struct XtreamLogin {
    AccountInfo account;
    bool reportsServer = false; // the answer had a "server_info" object; then `xui` counts
    bool xui = false;
    std::optional<QString> host; // the server's own address, when it names one

    // Throws XtreamException when the answer refuses the account or is no login answer.
    static XtreamLogin fromAnswer(const JsonValue &answer);
};

} // namespace vesk
