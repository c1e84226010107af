#pragma once
// Client of the maker's account server: one enveloped POST per request, answers under "VESK_TV".
// The application asks it for the application details (new version, required update, maintenance).

#include "models/Json.h"
#include "net/HttpClient.h"
#include "services/PanelRow.h"
#include "system/DeviceRecord.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace vesk
{

class PanelApi
{
public:
    using DeviceReader = std::function<std::optional<DeviceRecord>()>;

    // The built-in API address, time limit and device record, unless a test or the demo gives others.
    explicit PanelApi(QUrl apiUrl = defaultApiUrl(), std::chrono::milliseconds timeLimit = std::chrono::seconds(25),
        DeviceReader readDevice = readDeviceRecord);
    ~PanelApi();
    PanelApi(const PanelApi &) = delete;
    PanelApi &operator=(const PanelApi &) = delete;

    static QUrl defaultApiUrl();

    // Sends `operation` in the envelope, followed by the members of `extra` (an object; a member with
    // an envelope name replaces that value in place). The answer is always a JSON object.
    // Fails with PanelException.
    QCoro::Task<JsonDocument> request(
        QString operation, nlohmann::ordered_json extra = nlohmann::ordered_json::object());

    // The application details row; empty when the answer has none. Fails with PanelException, also
    // with the server's own message when it answers with an error.
    QCoro::Task<PanelRow> appDetails();

    // "WIN-" and the machine id, or the computer name when there is no machine id; "WIN-UNKNOWN"
    // when neither can be read. Worked out once and kept.
    QString deviceId();

    // The rows under "VESK_TV" (inside its `subKey` member when that is given and "VESK_TV" is an
    // object): the objects of the list found there, in order. Anything else gives no rows.
    static QList<PanelRow> _rows(JsonObject answer, const QString &subKey = {});

private:
    QUrl m_apiUrl;
    std::chrono::milliseconds m_timeLimit;
    DeviceReader m_readDevice;
    std::optional<QString> m_deviceId;
    std::unique_ptr<HttpClient> m_client;
};

} // namespace vesk
