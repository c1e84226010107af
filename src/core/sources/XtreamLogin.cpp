/*
 * Reads a login answer in two steps. The user part comes first and either accepts the account or
 * throws; the server part is optional and adds the time zone, the panel kind and an address put
 * together from separate protocol, host and port members.
 */
#include "sources/XtreamLogin.h"

#include "catchup/PanelTimeZone.h"
#include "models/Exceptions.h"
#include "models/Text.h"
#include "sources/XtreamApi.h"

#include <QRegularExpression>

namespace vesk
{

XtreamLogin XtreamLogin::fromAnswer(const JsonValue &answer)
{
    JsonObject root;
    JsonObject user;
    if (answer.get(root) != simdjson::SUCCESS || root["user_info"].get(user) != simdjson::SUCCESS)
        throw XtreamException(QStringLiteral("The TV server did not accept this account."));
    // Only an "auth" that reads as "0" refuses here; other values go on to the status check.
    if (_s(user["auth"]) == u"0")
        throw XtreamException(QStringLiteral("The TV account is not valid. Please contact support."));

    XtreamLogin login;
    login.account = AccountInfo::fromJson(user);
    const QString status = login.account.status.toLower();
    // An empty status passes; any other than "active", in whatever letter case, refuses the
    // account.
    if (!status.isEmpty() && status != u"active")
        throw XtreamException(QStringLiteral("The TV account is %1. Please contact support.").arg(status));

    JsonObject server;
    if (root["server_info"].get(server) != simdjson::SUCCESS)
        return login;
    login.reportsServer = true;
    login.account.timeZone = catchup::zoneKey(
        catchup::panelTimeZone(_s(server["timezone"]), _s(server["time_now"]), _i(server["timestamp_now"])));
    bool flag = false;
    login.xui = (server["xui"].get(flag) == simdjson::SUCCESS && flag) || _s(server["xui"]) == u"true";
    QString url = trimmed(_s(server["url"]));
    // Some panels write their address with a scheme, a trailing "/" or a path; the protocol member
    // decides the scheme here, and the port must follow the host itself.
    for (const QStringView scheme : { u"http://", u"https://" }) {
        if (url.startsWith(scheme, Qt::CaseInsensitive))
            url.remove(0, scheme.size());
    }
    const qsizetype pathStart = url.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (pathStart >= 0)
        url.truncate(pathStart);
    if (!url.isEmpty()) {
        const bool secure = _s(server["server_protocol"]) == u"https";
        const QString port = trimmed(_s(server[secure ? "https_port" : "port"]));
        QString address = (secure ? QStringLiteral("https://") : QStringLiteral("http://")) + url;
        if (!port.isEmpty())
            address += u':' + port;
        login.host = XtreamApi::normalizeHost(address);
    }
    return login;
}

} // namespace vesk
