#include "net/HttpClient.h"
#include "logging/Logging.h"

#include "net/BodyConsumer.h"
#include "net/FormEncoding.h"
#include "net/MaskedAddress.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSet>
#include <QSslSocket>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <coroutine>
#include <simdjson.h>

namespace vesk
{

// Bookkeeping of one request in flight, owned by its coroutine frame.
struct HttpClient::Flight {
    QNetworkReply *reply = nullptr; // of the current hop, while it runs
    std::optional<HttpError::Kind> failure; // set by whoever ends the request early

    // Ends the request with `kind` (the first failure counts). Aborting only queues the resumption.
    void fail(HttpError::Kind kind)
    {
        if (!failure)
            failure = kind;
        if (reply && !reply->isFinished())
            reply->abort();
    }
};

// Where the body goes: memory (no sink) or a sink with an inactivity limit.
struct HttpClient::Transfer {
    QIODevice *sink = nullptr;
    DownloadOptions options = DownloadOptions();
};

// What the client shares with its requests in flight. Each request holds it, and so the network manager,
// until its coroutine has been resumed after the reply finished; the manager is then deleted from the
// event loop, never under a reply that is still on the stack.
struct HttpClient::Shared {
    Shared()
        : manager(new QNetworkAccessManager)
    {
    }
    ~Shared() { manager->deleteLater(); }
    Shared(const Shared &) = delete;
    Shared &operator=(const Shared &) = delete;

    QNetworkAccessManager *manager;
    QSet<Flight *> flights;
};

namespace
{

// What Qt may receive ahead of what the request has taken from the reply.
constexpr qint64 readAhead = 1024 * 1024;

// The error Qt reports for an HTTP status of 400 or more that it received in full (Qt 6 maps statuses
// this way); no error for any other status.
QNetworkReply::NetworkError errorOfStatus(int status)
{
    switch (status) {
    case 400:
    case 418:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        break;
    }
    if (status > 500)
        return QNetworkReply::UnknownServerError;
    if (status >= 400)
        return QNetworkReply::UnknownContentError;
    return QNetworkReply::NoError;
}

// A complete answer: no error, or only the error that stands for its own status. Anything else (a broken
// connection, a body that does not decompress, which Qt reports with status 200) is no answer.
bool isAnswer(QNetworkReply::NetworkError error, int status)
{
    return error == QNetworkReply::NoError || (status >= 400 && error == errorOfStatus(status));
}

QString messageFor(HttpError::Kind kind)
{
    switch (kind) {
    case HttpError::Kind::Timeout:
        return QStringLiteral("The request timed out.");
    case HttpError::Kind::Aborted:
        return QStringLiteral("The request was aborted.");
    case HttpError::Kind::TooLarge:
        return QStringLiteral("The answer is too large.");
    case HttpError::Kind::SinkFailed:
        return QStringLiteral("The download could not be written.");
    case HttpError::Kind::Tls:
        return QStringLiteral("The secure connection failed.");
    case HttpError::Kind::Redirects:
        return QStringLiteral("Too many redirects.");
    case HttpError::Kind::Network:
        break;
    }
    return QStringLiteral("Network failure.");
}

// An address as a log may show it: the query and user information often carry the user's name and
// password, so only scheme, host, port and path remain, and the path's account segments are masked.
QString loggable(const QUrl &url)
{
    return maskedAddress(url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString());
}

// Qt's error text, which may quote the whole address, with every address reduced as above.
QString loggableDetail(QString text, const QList<QUrl> &addresses)
{
    for (const QUrl &url : addresses) {
        for (const QString &form : { url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString() })
            text.replace(form, loggable(url));
        for (const QString &query : { url.query(QUrl::PrettyDecoded), url.query(QUrl::FullyEncoded) }) {
            if (!query.isEmpty())
                text.replace(query, QStringLiteral("..."));
        }
    }
    return text;
}

// Awaits the end of a reply and resumes from the event loop (a queued call), not inside the finished
// signal that Qt may emit from abort() or from deep inside its own code.
class ReplyFinished
{
public:
    explicit ReplyFinished(QNetworkReply *reply)
        : m_reply(reply)
    {
    }
    bool await_ready() const noexcept { return m_reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        QObject::connect(
            m_reply, &QNetworkReply::finished, m_reply, [awaiting] { awaiting.resume(); },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    void await_resume() const noexcept { }

private:
    QNetworkReply *m_reply;
};

// Where a redirect answer points, resolved against the address that gave it; absent for any other answer.
std::optional<QUrl> redirectTarget(const HttpResponse &answer)
{
    static constexpr int redirects[] = { 301, 302, 303, 307, 308 };
    if (std::find(std::begin(redirects), std::end(redirects), answer.status) == std::end(redirects))
        return std::nullopt;
    const QByteArray location = answer.header("Location").trimmed();
    const QUrl relative(QString::fromUtf8(location));
    if (location.isEmpty() || !relative.isValid())
        return std::nullopt;
    return answer.url.resolved(relative);
}

struct DeleteReplyLater {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

// Disconnects our handlers from the reply when the request's frame ends (Qt's own connections stay).
struct Connections {
    QList<QMetaObject::Connection> list;
    ~Connections()
    {
        for (const auto &connection : list)
            QObject::disconnect(connection);
    }
};

} // namespace

void HttpClient::prepareTls()
{
    QThreadPool::globalInstance()->start([] { QSslSocket::supportsSsl(); });
}

HttpClient::HttpClient(QObject *parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
}

HttpClient::~HttpClient()
{
    close();
}

QCoro::Task<HttpResponse> HttpClient::get(HttpRequest request)
{
    return send("GET", std::move(request), {}, {}, Transfer());
}

QCoro::Task<HttpResponse> HttpClient::postForm(HttpRequest request, Form form)
{
    return send(
        "POST", std::move(request), formEncoded(form), "application/x-www-form-urlencoded; charset=UTF-8", Transfer());
}

QCoro::Task<HttpResponse> HttpClient::post(HttpRequest request, QByteArray body, QByteArray contentType)
{
    return send("POST", std::move(request), std::move(body), std::move(contentType), Transfer());
}

QCoro::Task<HttpResponse> HttpClient::download(HttpRequest request, QIODevice *sink, DownloadOptions options)
{
    return send("GET", std::move(request), {}, {}, Transfer { sink, std::move(options) });
}

void HttpClient::close()
{
    if (m_closed)
        return;
    m_closed = true;
    // Nothing is resumed from here: each aborted request goes on from the event loop.
    const std::shared_ptr<Shared> shared = std::move(m_shared);
    const QSet<Flight *> flights = std::exchange(shared->flights, {});
    for (Flight *flight : flights)
        flight->fail(HttpError::Kind::Aborted);
}

QCoro::Task<HttpResponse> HttpClient::send(
    QByteArray verb, HttpRequest request, QByteArray body, QByteArray contentType, Transfer transfer)
{
    if (m_closed)
        throw HttpError(HttpError::Kind::Aborted, QStringLiteral("The client is closed."));
    // Held to the end of this frame: the manager outlives every reply of this request, even when the
    // client goes first.
    const std::shared_ptr<Shared> shared = m_shared;
    Flight flight;
    shared->flights.insert(&flight);
    const auto leave = qScopeGuard([&] { shared->flights.remove(&flight); });

    const bool streamed = transfer.sink != nullptr;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &limit, [&] { flight.fail(HttpError::Kind::Timeout); });
    const auto limitMs = streamed ? transfer.options.inactivityTimeout : request.timeout;
    // The total limit covers every hop of a redirected request.
    const QDeadlineTimer deadline(limitMs.count() > 0 && !streamed ? limitMs.count() : -1);
    const auto touched = [&] {
        if (streamed && limitMs.count() > 0)
            limit.start(limitMs);
    };

    QUrl address = request.url;
    for (int redirects = 0;; ++redirects) {
        if (limitMs.count() > 0) {
            const auto left = streamed ? limitMs : std::chrono::milliseconds(deadline.remainingTime());
            if (left.count() <= 0)
                throw HttpError(HttpError::Kind::Timeout, messageFor(HttpError::Kind::Timeout));
            limit.start(left);
        }
        QNetworkRequest networkRequest(address);
        networkRequest.setRawHeader("User-Agent", userAgent);
        for (const auto &[name, value] : request.headers)
            networkRequest.setRawHeader(name, value);
        if (!contentType.isEmpty())
            networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        // Redirects are followed here, not by Qt: Qt 6.4 either refuses https to http or, when asked to
        // let us decide, repeats requests and loses the status of multi-hop chains.
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // A compressed body counts by what it decompresses to, against the request's own size limit: Qt's
        // check of the compression ratio would end a bomb as a broken download instead, with Qt's own
        // complaints on stderr.
        networkRequest.setDecompressedSafetyCheckThreshold(-1);

        QNetworkReply *reply = verb == "GET" ? shared->manager->get(networkRequest)
            : verb == "POST"                 ? shared->manager->post(networkRequest, body)
                                             : shared->manager->sendCustomRequest(networkRequest, verb, body);
        const std::unique_ptr<QNetworkReply, DeleteReplyLater> owner(reply);
        flight.reply = reply;
        // Qt reads ahead of us without bound unless told: the body would be held twice while the network
        // outruns the UI thread. Qt 6.4 passes the limit on to the answer of an upload (a POST) only when
        // told again once the request has started, which is queued.
        reply->setReadBufferSize(readAhead);
        QMetaObject::invokeMethod(
            reply, [reply] { reply->setReadBufferSize(readAhead); }, Qt::QueuedConnection);

        Connections connections;
        HttpResponse response;
        bool toSink = false;
        bool toConsumer = false;
        qint64 received = 0;
        qint64 total = -1;

        // Streamed bodies must keep up a minimum pace once they have begun.
        QTimer pace;
        qint64 receivedAtLastLook = 0;
        QObject::connect(&pace, &QTimer::timeout, &pace, [&] {
            if (received - receivedAtLastLook < transfer.options.pace.bytes)
                flight.fail(HttpError::Kind::Timeout);
            receivedAtLastLook = received;
        });

        connections.list.append(QObject::connect(reply, &QNetworkReply::finished, reply, [&] {
            limit.stop();
            pace.stop();
        }));

        connections.list.append(QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
            touched();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            toSink = streamed && status >= 200 && status < 300;
            if (toSink && !pace.isActive() && transfer.options.pace.window.count() > 0)
                pace.start(transfer.options.pace.window);
            bool known = false;
            const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
            total = known ? length : -1;
            if (!toSink && known && length > request.maxBodyBytes) {
                flight.fail(HttpError::Kind::TooLarge);
                return;
            }
            const bool consumed = !streamed && request.bodyConsumer && status >= 200 && status < 300;
            if (consumed && !toConsumer)
                request.bodyConsumer->begin(total);
            toConsumer = consumed;
            // One allocation for the whole body, with the padding that lets the JSON reader parse in place.
            if (!toSink && !toConsumer && known && length > 0)
                response.body.reserve(qsizetype(length) + qsizetype(simdjson::SIMDJSON_PADDING));
        }));

        const auto drain = [&](bool all) {
            const qint64 available = reply->bytesAvailable();
            if (available <= 0 || flight.failure)
                return;
            if (toSink) {
                const QByteArray chunk = reply->read(available);
                if (transfer.sink->write(chunk) != chunk.size()) {
                    flight.fail(HttpError::Kind::SinkFailed);
                    return;
                }
                received += chunk.size();
                if (transfer.options.progress)
                    transfer.options.progress(received, total);
                return;
            }
            if (received + available > request.maxBodyBytes) {
                flight.fail(HttpError::Kind::TooLarge);
                return;
            }
            if (toConsumer) {
                qint64 taken = available;
                char *room = request.bodyConsumer->room(taken, all);
                if (taken <= 0)
                    return; // the consumer wakes us
                const qint64 got = std::max<qint64>(reply->read(room, taken), 0);
                request.bodyConsumer->commit(got);
                received += got;
                return;
            }
            const qsizetype old = response.body.size();
            // Without a length the body grows geometrically, keeping the parser's padding spare, so that
            // it is copied about once in all and never again at the end.
            const qsizetype needed = old + qsizetype(available) + qsizetype(simdjson::SIMDJSON_PADDING);
            if (response.body.capacity() < needed)
                response.body.reserve(std::max(needed, 2 * response.body.capacity()));
            response.body.resize(old + qsizetype(available));
            const qint64 got = reply->read(response.body.data() + old, available);
            response.body.resize(old + qsizetype(std::max<qint64>(got, 0)));
            received += std::max<qint64>(got, 0);
        };
        connections.list.append(QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
            touched();
            drain(false);
        }));
        // A consumer that fell behind wakes us from its thread; the call is queued to this one and dropped
        // with `wakeTarget` when the hop is over.
        QObject wakeTarget;
        if (request.bodyConsumer && !streamed) {
            request.bodyConsumer->setWake([&wakeTarget, &drain] {
                QMetaObject::invokeMethod(
                    &wakeTarget, [&drain] { drain(false); }, Qt::QueuedConnection);
            });
        }
        const auto unwake = qScopeGuard([&] {
            if (request.bodyConsumer && !streamed)
                request.bodyConsumer->setWake({});
        });

        co_await ReplyFinished(reply);

        // What the network still holds goes in whole now.
        while (!flight.failure && reply->bytesAvailable() > 0) {
            const qint64 before = reply->bytesAvailable();
            drain(true);
            if (reply->bytesAvailable() >= before)
                break;
        }
        flight.reply = nullptr;
        if (flight.failure)
            throw HttpError(*flight.failure, messageFor(*flight.failure));
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() || !isAnswer(reply->error(), status.toInt())) {
            const HttpError::Kind kind = reply->error() == QNetworkReply::SslHandshakeFailedError
                ? HttpError::Kind::Tls
                : HttpError::Kind::Network;
            throw HttpError(kind, loggableDetail(reply->errorString(), { request.url, address }));
        }

        // Qt 6.4 may also take a body with a length that the server cut short for a complete one. A
        // compressed body's length counts the compressed bytes, which are not seen here.
        const bool compressed = !reply->rawHeader("Content-Encoding").isEmpty()
            && reply->rawHeader("Content-Encoding").compare("identity", Qt::CaseInsensitive) != 0;
        if (status.toInt() >= 200 && status.toInt() < 300 && verb != "HEAD" && total >= 0 && received < total
            && !compressed) {
            throw HttpError(HttpError::Kind::Network, QStringLiteral("The answer was cut short."));
        }
        response.status = status.toInt();
        response.headers = reply->rawHeaderPairs();
        response.url = address;
        if (response.body.capacity() - response.body.size() < qsizetype(simdjson::SIMDJSON_PADDING))
            response.body.reserve(response.body.size() + qsizetype(simdjson::SIMDJSON_PADDING));

        const std::optional<QUrl> target = request.maxRedirects > 0 ? redirectTarget(response) : std::nullopt;
        if (!target)
            co_return response;
        if (redirects == request.maxRedirects)
            throw HttpError(HttpError::Kind::Redirects, QStringLiteral("Too many redirects."));
        if (target->scheme() != u"http" && target->scheme() != u"https") {
            throw HttpError(HttpError::Kind::Network,
                QStringLiteral("Redirected to an address that is not http or https: %1").arg(loggable(*target)));
        }
        if (request.redirectCheck && !request.redirectCheck(address, *target)) {
            qCDebug(lcNet) << "redirect not followed:" << loggable(address) << "->" << loggable(*target);
            co_return response;
        }
        // As browsers do: 303, and 301 or 302 after a POST, go on as a GET without the body.
        if (response.status == 303 || (verb == "POST" && (response.status == 301 || response.status == 302))) {
            verb = "GET";
            body.clear();
            contentType.clear();
        }
        address = *target;
    }
}

} // namespace vesk
