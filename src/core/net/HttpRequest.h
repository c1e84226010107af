#pragma once
// What one request asks of HttpClient besides its method and body.
//
// HttpRequest and DownloadOptions have constructors on purpose: GCC 12 destroys an aggregate temporary
// written inside a co_await expression twice (`co_await f(Agg{...})` corrupts memory), so request
// descriptions are never aggregates. Write `co_await client.get(url)` or
// `co_await client.get(HttpRequest(url).withTimeout(10s).withHeader("Accept", "application/json"))`.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <utility>

namespace vesk
{

class BodyConsumer;

using HttpHeaderList = QList<std::pair<QByteArray, QByteArray>>;

// Form fields in order; encoded as application/x-www-form-urlencoded UTF-8 (see formEncoded).
using Form = QList<std::pair<QString, QString>>;

class HttpRequest
{
public:
    HttpRequest(QUrl address) // implicit, so a bare address is a request with the defaults
        : url(std::move(address))
    {
    }

    HttpRequest &withHeader(QByteArray name, QByteArray value)
    {
        headers.append(std::pair(std::move(name), std::move(value)));
        return *this;
    }
    HttpRequest &withTimeout(std::chrono::milliseconds limit)
    {
        timeout = limit;
        return *this;
    }
    HttpRequest &withMaxRedirects(int count)
    {
        maxRedirects = count;
        return *this;
    }
    HttpRequest &withMaxBodyBytes(qint64 bytes)
    {
        maxBodyBytes = bytes;
        return *this;
    }
    HttpRequest &withBodyConsumer(BodyConsumer *consumer)
    {
        bodyConsumer = consumer;
        return *this;
    }
    HttpRequest &withRedirectCheck(std::function<bool(const QUrl &from, const QUrl &to)> check)
    {
        redirectCheck = std::move(check);
        return *this;
    }

    QUrl url;
    // Sent in this order. The client's user agent is sent unless a "User-Agent" entry replaces it.
    HttpHeaderList headers;
    // Total time from sending to the last body byte; when it runs out the request fails with
    // HttpError::Kind::Timeout. Zero or less means no limit.
    std::chrono::milliseconds timeout { 30000 };
    // Redirects followed to any http or https address (also from https to http, as browsers do); one
    // more fails the request. 0 returns a redirect as an ordinary answer.
    int maxRedirects = 5;
    // Asked before each redirect is followed; a redirect it refuses is returned as the answer (its 3xx
    // status and headers, no body), as with no redirects. Absent: every redirect is followed.
    std::function<bool(const QUrl &from, const QUrl &to)> redirectCheck;
    // A body beyond this many bytes fails the request with HttpError::Kind::TooLarge, as soon as its
    // announced length or its bytes so far say so. Not for bodies that download() writes to a sink.
    qint64 maxBodyBytes = qint64(64) << 20;
    // When set (and kept alive by the caller), a 2xx body goes to it piece by piece as it arrives and the
    // response's body stays empty; the time and size limits apply as usual. Not for download().
    BodyConsumer *bodyConsumer = nullptr;
};

// The slowest a streamed body may arrive: at least `bytes` in every `window`, counted from its first
// byte. A body that keeps trickling (a byte now and then, each within the inactivity limit) fails with
// HttpError::Kind::Timeout instead of running for days.
struct MinimumPace {
    qint64 bytes = 16 * 1024;
    std::chrono::milliseconds window = std::chrono::seconds(60);
};

// How download() streams a body into its sink.
class DownloadOptions
{
public:
    using Progress = std::function<void(qint64 received, qint64 total)>;

    explicit DownloadOptions(std::chrono::milliseconds inactivity = std::chrono::seconds(30), Progress onProgress = {})
        : inactivityTimeout(inactivity)
        , progress(std::move(onProgress))
    {
    }

    // Longest wait for the next bytes (connecting, headers, body); replaces the total limit.
    std::chrono::milliseconds inactivityTimeout;
    // Called after each chunk written: bytes received so far, and the total from Content-Length or -1.
    Progress progress;
    MinimumPace pace;
};

} // namespace vesk
