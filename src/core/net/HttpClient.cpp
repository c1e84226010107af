#include "net/HttpClient.h"

#include "net/FormEncoding.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <simdjson.h>

namespace vesk
{

// Bookkeeping of one request in flight, owned by its coroutine frame.
struct HttpClient::Flight {
    QNetworkReply *reply = nullptr;
    std::optional<HttpError::Kind> failure; // set by whoever ends the reply early
};

// Where the body goes: memory (no sink) or a sink with an inactivity limit.
struct HttpClient::Transfer {
    QIODevice *sink = nullptr;
    DownloadOptions options = DownloadOptions();
};

namespace
{

// Network-layer and protocol errors mean there is no complete answer; content and server errors (404,
// 500 ...) are answers with a status.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        || (error >= QNetworkReply::ProtocolUnknownError && error <= QNetworkReply::ProtocolFailure);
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
    case HttpError::Kind::Network:
        break;
    }
    return QStringLiteral("Network failure.");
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

HttpClient::HttpClient(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
}

HttpClient::~HttpClient()
{
    m_closed = true;
    abortAll();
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
    QPointer<HttpClient> self(this);
    abortAll();
    if (self && m_manager) {
        m_manager->deleteLater();
        m_manager = nullptr;
    }
}

void HttpClient::abortAll()
{
    // Aborting resumes the waiting coroutine at once, and its caller may start or end other requests,
    // so each flight is taken out before its reply is aborted.
    QPointer<HttpClient> self(this);
    while (self && !m_flights.isEmpty()) {
        const auto it = m_flights.begin();
        Flight *flight = it.value();
        m_flights.erase(it);
        flight->failure = HttpError::Kind::Aborted;
        flight->reply->abort();
    }
}

QCoro::Task<HttpResponse> HttpClient::send(
    QByteArray verb, HttpRequest request, QByteArray body, QByteArray contentType, Transfer transfer)
{
    if (m_closed || !m_manager)
        throw HttpError(HttpError::Kind::Aborted, QStringLiteral("The client is closed."));

    QNetworkRequest networkRequest(request.url);
    networkRequest.setRawHeader("User-Agent", userAgent);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    if (!contentType.isEmpty())
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    if (request.maxRedirects > 0) {
        networkRequest.setAttribute(
            QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        networkRequest.setMaximumRedirectsAllowed(request.maxRedirects);
    } else {
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    }

    QNetworkReply *reply = verb == "GET" ? m_manager->get(networkRequest)
        : verb == "POST"                 ? m_manager->post(networkRequest, body)
                                         : m_manager->sendCustomRequest(networkRequest, verb, body);
    const std::unique_ptr<QNetworkReply, DeleteReplyLater> owner(reply);
    Flight flight { reply, std::nullopt };
    m_flights.insert(reply, &flight);

    Connections connections;
    HttpResponse response;
    const bool streamed = transfer.sink != nullptr;
    bool toSink = false;
    qint64 received = 0;
    qint64 total = -1;

    const auto fail = [&](HttpError::Kind kind) {
        if (!flight.failure)
            flight.failure = kind;
        reply->abort();
    };

    QTimer limit;
    limit.setSingleShot(true);
    connections.list.append(QObject::connect(&limit, &QTimer::timeout, reply, [&] { fail(HttpError::Kind::Timeout); }));
    const auto limitMs = streamed ? transfer.options.inactivityTimeout : request.timeout;
    if (limitMs.count() > 0)
        limit.start(limitMs);
    const auto touched = [&] {
        if (streamed && limitMs.count() > 0)
            limit.start(limitMs);
    };

    connections.list.append(QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        touched();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        toSink = streamed && status >= 200 && status < 300;
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        total = known ? length : -1;
        // One allocation for the whole body, with the padding that lets the JSON reader parse in place.
        if (!toSink && known && length > 0)
            response.body.reserve(
                qsizetype(std::min(length, request.maxBodyBytes)) + qsizetype(simdjson::SIMDJSON_PADDING));
    }));

    const auto drain = [&] {
        const qint64 available = reply->bytesAvailable();
        if (available <= 0 || flight.failure)
            return;
        if (toSink) {
            const QByteArray chunk = reply->read(available);
            if (transfer.sink->write(chunk) != chunk.size()) {
                fail(HttpError::Kind::SinkFailed);
                return;
            }
            received += chunk.size();
            if (transfer.options.progress)
                transfer.options.progress(received, total);
            return;
        }
        if (response.body.size() + available > request.maxBodyBytes) {
            fail(HttpError::Kind::TooLarge);
            return;
        }
        const qsizetype old = response.body.size();
        response.body.resize(old + qsizetype(available));
        const qint64 got = reply->read(response.body.data() + old, available);
        response.body.resize(old + qsizetype(std::max<qint64>(got, 0)));
    };
    connections.list.append(QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        touched();
        drain();
    }));

    co_await reply;

    limit.stop();
    m_flights.remove(reply);
    drain();

    if (flight.failure)
        throw HttpError(*flight.failure, messageFor(*flight.failure));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isTransportError(reply->error()))
        throw HttpError(HttpError::Kind::Network, reply->errorString());

    response.status = status.toInt();
    response.headers = reply->rawHeaderPairs();
    response.url = reply->url();
    if (response.body.capacity() - response.body.size() < qsizetype(simdjson::SIMDJSON_PADDING))
        response.body.reserve(response.body.size() + qsizetype(simdjson::SIMDJSON_PADDING));
    co_return response;
}

} // namespace vesk
