#include "sources/XtreamApi.h"
#include "logging/Logging.h"

#include "async/Background.h"
#include "catchup/PanelTimeZone.h"
#include "models/Exceptions.h"
#include "models/Text.h"
#include "net/ArrivingBody.h"
#include "net/ByteSize.h"
#include "net/FormEncoding.h"
#include "net/HttpClient.h"
#include "sources/XtreamAnswer.h"
#include "sources/XtreamGuide.h"
#include "sources/XtreamLogin.h"
#include "sources/XtreamSeasons.h"

#include <QUrl>
#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace vesk
{
namespace
{

const QString actionKey = QStringLiteral("action");

// How far a listing's download may run ahead of its reader. The reader parses slices of 64 KB and
// releases each at once, so more would only hold more of the answer (and fault in more fresh pages).
constexpr qint64 listingBacklog = qint64(1) << 20;

// Escaped as a URI component: every UTF-8 byte but letters, digits and - _ . ! ~ * ' ( ) as %XX.
QString uriComponent(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding("!*'()"));
}

} // namespace

XtreamApi::XtreamApi(const QString &host, QString username, QString password)
    : m_host(normalizeHost(host))
    , m_username(std::move(username))
    , m_password(std::move(password))
    , m_client(std::make_unique<HttpClient>())
{
}

XtreamApi::~XtreamApi() = default;

// Trimmed; "http://" put in front unless the text starts with "http://" or "https://"; trailing "/"
// removed. When that parses with a host, only scheme, host and a non-default port are kept (user
// information, path, query and fragment dropped); otherwise the text is kept as it is then.
QString XtreamApi::normalizeHost(const QString &address)
{
    QString text = trimmed(address);
    if (text.isEmpty())
        return text;
    if (!text.startsWith(u"http://") && !text.startsWith(u"https://"))
        text.prepend(u"http://");
    while (text.endsWith(u'/'))
        text.chop(1);
    const QUrl url(text);
    if (!url.isValid() || url.host().isEmpty())
        return text;
    QUrl canonical;
    canonical.setScheme(url.scheme());
    canonical.setHost(url.host());
    const int defaultPort = url.scheme() == u"https" ? 443 : 80;
    if (url.port() != -1 && url.port() != defaultPort)
        canonical.setPort(url.port());
    return canonical.toString(QUrl::FullyEncoded);
}

QCoro::Task<AccountInfo> XtreamApi::authenticate()
{
    const auto keepAlive = weak_from_this().lock();
    const XtreamLogin login = co_await _get<XtreamLogin>(Form(), &XtreamLogin::fromAnswer);
    if (login.reportsServer) {
        m_xui = login.xui;
        m_timeZone = catchup::zoneFromKey(login.account.timeZone);
        // A move keeps the connection's protection: the account's password goes with every later
        // request, and a server that reports itself on plain http from an https login is not followed.
        if (login.host && m_host.startsWith(u"https://") && !login.host->startsWith(u"https://"))
            qCDebug(lcSources) << "server move from https to plain http not followed:" << *login.host;
        else if (login.host)
            m_host = *login.host;
    }
    co_return login.account;
}

QCoro::Task<QByteArray> XtreamApi::_request(Form params, qint64 maxBytes, ArrivingBody *arriving)
{
    Form form { { QStringLiteral("username"), m_username }, { QStringLiteral("password"), m_password } };
    for (auto &[key, value] : params) {
        const auto same
            = std::find_if(form.begin(), form.end(), [&name = key](const auto &field) { return field.first == name; });
        if (same != form.end())
            same->second = std::move(value);
        else
            form.append(std::pair(key, std::move(value)));
    }
    const QUrl url(m_host + QStringLiteral("/player_api.php"));
    if (!url.isValid() || url.host().isEmpty())
        throw std::invalid_argument("The TV server address cannot form a web address.");

    // The client outlives the request: the source stays alive while one of its operations runs.
    HttpClient &client = *m_client;
    HttpRequest post(url);
    post.withHeader("Accept", "application/json")
        .withTimeout(m_attemptTimeout)
        .withMaxRedirects(0)
        .withMaxBodyBytes(maxBytes)
        .withBodyConsumer(arriving);
    std::optional<HttpResponse> answer;
    // An answer over the cap is not asked for a second time: the GET would only bring it again.
    bool tooLarge = false;
    try {
        HttpResponse response = co_await client.postForm(post, form);
        const bool hasBody = arriving && response.status >= 200 && response.status < 300 ? arriving->received() > 0
                                                                                         : !response.body.isEmpty();
        if (response.status == 200 && hasBody)
            answer = std::move(response);
    } catch (const HttpError &error) {
        // Some servers refuse or drop POST; the GET below is the second chance.
        qCDebug(lcSources) << "POST failed, trying GET:" << error.detail();
        tooLarge = error.kind() == HttpError::Kind::TooLarge;
    }
    if (!answer && !tooLarge) {
        HttpRequest get(withQuery(url, form));
        get.withHeader("Accept", "application/json")
            .withTimeout(m_attemptTimeout)
            .withMaxBodyBytes(maxBytes)
            .withBodyConsumer(arriving);
        std::optional<HttpError::Kind> failure;
        try {
            answer = co_await client.get(get);
        } catch (const HttpError &error) {
            qCDebug(lcSources) << "GET failed:" << error.detail();
            failure = error.kind();
            tooLarge = error.kind() == HttpError::Kind::TooLarge;
        }
        if (failure == HttpError::Kind::Tls)
            throw XtreamException(QStringLiteral("Could not connect securely to the TV server."));
        if (failure == HttpError::Kind::Redirects)
            throw XtreamException(QStringLiteral("The TV server keeps redirecting the request."));
        if (failure && !tooLarge)
            throw XtreamException(QStringLiteral("Could not reach the TV server. Check your internet connection."));
    }
    if (tooLarge)
        throw XtreamException(
            QStringLiteral("The TV server sent an answer larger than %1.").arg(byteSizeText(maxBytes)));
    if (answer->status != 200)
        throw XtreamException(QStringLiteral("TV server error (HTTP %1).").arg(answer->status));
    co_return std::move(answer->body);
}

template <class Result> QCoro::Task<Result> XtreamApi::_get(Form params, std::function<Result(const JsonValue &)> read)
{
    const auto keepAlive = weak_from_this().lock();
    QByteArray body = co_await _request(std::move(params), m_answerBytes);
    // Named, not written inside the co_await: GCC 12 destroys a capturing lambda there twice.
    auto work = [body = std::move(body), read = std::move(read)]() -> Result {
        const std::optional<JsonDocument> document = XtreamAnswer::decode(body);
        return read(document ? JsonValue(document->root()) : JsonValue(simdjson::NO_SUCH_FIELD));
    };
    co_return co_await inBackground(std::move(work));
}

template <class Record> QCoro::Task<SharedList<Record>> XtreamApi::_listing(QString action)
{
    const auto keepAlive = weak_from_this().lock();
    Form params { { actionKey, action } };
    // The worker reads the answer while it arrives; it waits for bytes, so it runs on the waiting pool.
    const auto arriving = std::make_shared<ArrivingBody>(listingBacklog);
    auto work = [arriving]() { return XtreamAnswer::arrivingRecords<Record>(*arriving); };
    QCoro::Task<SharedList<Record>> reading = inBackground(std::move(work), waitingPool());
    std::exception_ptr failure;
    try {
        co_await _request(
            std::move(params), std::is_same_v<Record, Category> ? m_answerBytes : m_listingBytes, arriving.get());
        arriving->finish();
    } catch (...) {
        failure = std::current_exception();
        arriving->abandon();
    }
    if (failure) {
        try {
            co_await std::move(reading); // the worker gives up at once; its end is awaited all the same
        } catch (const ArrivingBody::Abandoned &) {
        }
        std::rethrow_exception(failure);
    }
    co_return co_await std::move(reading);
}

QCoro::Task<SharedList<Category>> XtreamApi::liveCategories()
{
    return _listing<Category>(QStringLiteral("get_live_categories"));
}

QCoro::Task<SharedList<LiveChannel>> XtreamApi::liveStreams()
{
    return _listing<LiveChannel>(QStringLiteral("get_live_streams"));
}

QCoro::Task<SharedList<Category>> XtreamApi::vodCategories()
{
    return _listing<Category>(QStringLiteral("get_vod_categories"));
}

QCoro::Task<SharedList<Movie>> XtreamApi::vodStreams()
{
    return _listing<Movie>(QStringLiteral("get_vod_streams"));
}

QCoro::Task<SharedList<Category>> XtreamApi::seriesCategories()
{
    return _listing<Category>(QStringLiteral("get_series_categories"));
}

QCoro::Task<SharedList<Series>> XtreamApi::series()
{
    return _listing<Series>(QStringLiteral("get_series"));
}

QCoro::Task<Seasons> XtreamApi::seriesEpisodes(qint64 seriesId)
{
    return _get<Seasons>(Form { { actionKey, QStringLiteral("get_series_info") },
                             { QStringLiteral("series_id"), QString::number(seriesId) } },
        &XtreamSeasons::fromAnswer);
}

QCoro::Task<std::optional<MovieInfo>> XtreamApi::vodInfo(qint64 movieId)
{
    return _get<std::optional<MovieInfo>>(
        Form { { actionKey, QStringLiteral("get_vod_info") }, { QStringLiteral("vod_id"), QString::number(movieId) } },
        [](const JsonValue &answer) -> std::optional<MovieInfo> {
            JsonObject root;
            JsonObject info;
            if (answer.get(root) != simdjson::SUCCESS || root["info"].get(info) != simdjson::SUCCESS)
                return std::nullopt;
            return MovieInfo::fromJson(info);
        });
}

QCoro::Task<QList<EpgEntry>> XtreamApi::shortEpg(qint64 channelId)
{
    const QDateTime now = QDateTime::currentDateTime();
    return _get<QList<EpgEntry>>(Form { { actionKey, QStringLiteral("get_short_epg") },
                                     { QStringLiteral("stream_id"), QString::number(channelId) },
                                     { QStringLiteral("limit"), QStringLiteral("4") } },
        [now](const JsonValue &answer) { return XtreamGuide::fromAnswer(answer, now); });
}

QString XtreamApi::_u() const
{
    return uriComponent(m_username);
}

QString XtreamApi::_p() const
{
    return uriComponent(m_password);
}

GuideHints XtreamApi::guideHints() const
{
    GuideHints hints;
    hints.urls.append(m_host + QStringLiteral("/xmltv.php?username=") + _u() + QStringLiteral("&password=") + _p());
    return hints;
}

QString XtreamApi::liveUrl(qint64 id, const QString &extension) const
{
    const QString prefix = m_xui ? QStringLiteral("/") : QStringLiteral("/live/");
    return m_host + prefix + _u() + u'/' + _p() + u'/' + QString::number(id) + u'.' + extension;
}

catchup::Target XtreamApi::catchupTarget(const LiveChannel &channel, const catchup::Programme &programme,
    const QString &extension, const QDateTime &now) const
{
    if (!channel.archive.available())
        return {};
    const catchup::XtreamShape shape { .server = m_host,
        .user = m_username,
        .password = m_password,
        .streamId = channel.id,
        .extension = extension == u"m3u8" ? extension : QStringLiteral("ts") };
    return catchup::xtreamTarget(shape, programme, m_timeZone, now);
}

QString XtreamApi::movieUrl(qint64 id, const QString &extension) const
{
    return m_host + QStringLiteral("/movie/") + _u() + u'/' + _p() + u'/' + QString::number(id) + u'.' + extension;
}

QString XtreamApi::episodeUrl(const QString &id, const QString &extension) const
{
    return m_host + QStringLiteral("/series/") + _u() + u'/' + _p() + u'/' + id + u'.' + extension;
}

Headers XtreamApi::headersFor(const QString &) const
{
    return {};
}

void XtreamApi::close()
{
    m_client->close();
}

} // namespace vesk
