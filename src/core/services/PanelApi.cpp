/*
 * Sends one form POST per operation to the account server and turns the JSON answer into rows of
 * text. appDetails awaits request, which wraps the operation and the device id in an envelope,
 * encodes it and returns a document whose root is an object; _rows then copies the list under
 * "VESK_TV" out of it. Transport, status and format failures leave request as a PanelException
 * carrying a sentence for the user. The device id is worked out when first needed and reused from
 * then on.
 */
#include "services/PanelApi.h"
#include "logging/Logging.h"

#include "models/Exceptions.h"
#include "models/Text.h"

#include <BuildSettings.h>

namespace vesk
{
namespace
{

const QString unreachable = QStringLiteral("Could not reach the Vesk TV server. Check your internet connection.");
// Used for an oversized body, malformed UTF-8, text that is no JSON object, and a server error
// with a blank message.
const QString unexpectedAnswer = QStringLiteral("The Vesk TV server sent an unexpected answer.");

// Answers are a few hundred bytes; anything near this size is not the account server.
constexpr qint64 maxAnswerBytes = 4 * 1024 * 1024;

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The envelope as compact JSON: the five fixed members in their order, then the extra members.
QByteArray envelopeText(const QString &operation, const QString &deviceId, const nlohmann::ordered_json &extra)
{
    // ordered_json keeps the order of insertion; the plain json type would sort the members by
    // name.
    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    envelope["helper_name"] = operation.toStdString();
    envelope["application_id"] = "com.vesk.tv";
    envelope["platform"] = "windows";
    envelope["app_version"] = build::buildNumber;
    envelope["device_id"] = deviceId.toStdString();
    if (extra.is_object()) {
        // Assigning to a name already present keeps its place, so an extra "platform" still comes
        // third; a new name goes to the end.
        for (const auto &[name, value] : extra.items())
            envelope[name] = value;
    }
    // The replace handler turns malformed UTF-8 in a string into U+FFFD. The default handler would
    // throw, and not a PanelException.
    const std::string text = envelope.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

// The "data" field: the JSON text percent-encoded as a URI component, then in standard Base64.
QString dataField(const QByteArray &json)
{
    // The text {"a" becomes %7B%22a%22 before the Base64 step. The result is pure ASCII, so
    // reading it as Latin-1 loses nothing.
    return QString::fromLatin1(json.toPercentEncoding("!~*'()").toBase64());
}

// When a member name is repeated, the last value that is not null wins, because insert replaces.
PanelRow rowOf(JsonObject object)
{
    PanelRow row;
    for (const auto field : object) {
        if (!field.value.is_null())
            row.insert(fromUtf8(field.key), _s(field.value));
    }
    return row;
}

} // namespace

// An empty `readDevice` is accepted; deviceId then goes on as if there were no record.
PanelApi::PanelApi(QUrl apiUrl, std::chrono::milliseconds timeLimit, DeviceReader readDevice)
    : m_apiUrl(std::move(apiUrl))
    , m_timeLimit(timeLimit)
    , m_readDevice(std::move(readDevice))
    , m_client(std::make_unique<HttpClient>())
{
}

PanelApi::~PanelApi() = default;

QUrl PanelApi::defaultApiUrl()
{
    return QUrl(fromUtf8(build::panelApiUrl));
}

// Both arguments are taken by value so that they stay valid in the coroutine while it waits. The
// PanelApi itself is not kept alive by the task; the caller has to hold it, as checkWith does with
// its shared_ptr.
QCoro::Task<JsonDocument> PanelApi::request(QString operation, nlohmann::ordered_json extra)
{
    const QByteArray json = envelopeText(operation, deviceId(), extra);
    HttpRequest httpRequest = HttpRequest(m_apiUrl).withTimeout(m_timeLimit).withMaxBodyBytes(maxAnswerBytes);
    Form form;
    form.append({ QStringLiteral("data"), dataField(json) });
    std::optional<HttpResponse> response;
    try {
        response = co_await m_client->postForm(std::move(httpRequest), std::move(form));
    } catch (const HttpError &error) {
        // The technical detail goes to the log only; the user gets one of the two general
        // sentences.
        qCDebug(lcUpdate) << "account server request failed:" << error.detail();
        throw PanelException(error.kind() == HttpError::Kind::TooLarge ? unexpectedAnswer : unreachable);
    }
    if (response->status != 200) {
        throw PanelException(
            QStringLiteral("Vesk TV server error (HTTP %1). Please try again later.").arg(response->status));
    }
    // Strict: malformed UTF-8 means the answer did not come from the account server as it should.
    const QByteArray &body = response->body;
    if (!simdjson::validate_utf8(body.constData(), size_t(body.size())))
        throw PanelException(unexpectedAnswer);
    std::optional<JsonDocument> answer = parseJson(body);
    // appDetails takes the root object with value_unsafe and relies on this check.
    if (!answer || !answer->root().is_object())
        throw PanelException(unexpectedAnswer);
    co_return std::move(*answer);
}

QCoro::Task<PanelRow> PanelApi::appDetails()
{
    // The simdjson values below are views into this document, so it must live until the rows have
    // been copied out of it.
    const JsonDocument answer = co_await request(QStringLiteral("app_details"));
    const JsonObject object = answer.root().get_object().value_unsafe();

    simdjson::dom::array list;
    simdjson::dom::object first;
    // An error arrives as a list whose first object has "success" -1. The text form is compared,
    // so the number and the text count alike. The order of the conditions matters: `list` and
    // `first` are filled only when the step before succeeded.
    if (object["VESK_TV"].get_array().get(list) == simdjson::SUCCESS && list.size() > 0
        && list.at(0).get_object().get(first) == simdjson::SUCCESS && _s(first["success"]) == QLatin1String("-1")) {
        const QString message = _s(first["MSG"]);
        // Trimming only decides whether there is a message; the message itself is passed on as it
        // came.
        throw PanelException(trimmed(message).isEmpty() ? unexpectedAnswer : message);
    }

    const QList<PanelRow> rows = _rows(object, QStringLiteral("details"));
    co_return rows.isEmpty() ? PanelRow() : rows.first();
}

QString PanelApi::deviceId()
{
    if (m_deviceId)
        return *m_deviceId;
    QString id = QStringLiteral("WIN-UNKNOWN");
    try {
        if (const std::optional<DeviceRecord> record = m_readDevice ? m_readDevice() : std::nullopt) {
            // A machine id "{1A2B}" gives "WIN-1A2B". One that holds nothing but braces and blanks
            // counts as missing, and the computer name is tried.
            const QString machineId = trimmed(fromUtf8(record->machineId).remove(u'{').remove(u'}'));
            const QString computerName = fromUtf8(record->computerName);
            if (!machineId.isEmpty())
                id = QStringLiteral("WIN-") + machineId;
            else if (!computerName.isEmpty())
                id = QStringLiteral("WIN-") + computerName;
        }
    } catch (...) {
        // The platform could not say; the server still gets an id it can tell apart.
        qCDebug(lcUpdate) << "device record unreadable:" << describeCurrentFailure();
    }
    // The fallback is kept too: a failed read is not tried again, and later requests carry the
    // same id.
    m_deviceId = id;
    return id;
}

QList<PanelRow> PanelApi::_rows(JsonObject answer, const QString &subKey)
{
    simdjson::dom::element found;
    if (answer["VESK_TV"].get(found) != simdjson::SUCCESS)
        return {};
    // A list directly under "VESK_TV" skips this step, so its own objects become the rows even
    // when a `subKey` is given.
    if (!subKey.isEmpty() && found.is_object()) {
        // The lookup borrows these bytes through a string_view, so they need a named owner.
        const QByteArray key = subKey.toUtf8();
        if (found.get_object().value_unsafe()[std::string_view(key.constData(), size_t(key.size()))].get(found)
            != simdjson::SUCCESS)
            return {};
    }
    QList<PanelRow> rows;
    simdjson::dom::array list;
    if (found.get_array().get(list) != simdjson::SUCCESS)
        return rows;
    for (const simdjson::dom::element item : list) {
        simdjson::dom::object object;
        if (item.get_object().get(object) == simdjson::SUCCESS)
            rows.append(rowOf(object));
    }
    return rows;
}

} // namespace vesk
