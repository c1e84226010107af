#pragma once
// The project's one HTTP client: one QNetworkAccessManager per owner (each content source, the account
// server client, each installer download makes its own), awaited on the UI thread.
//
//   HttpClient client;
//   HttpResponse r = co_await client.get(HttpRequest(address).withTimeout(10s));
//   HttpResponse r = co_await client.postForm(address, Form{{"username", u}, {"password", p}});
//   co_await client.download(address, &file, DownloadOptions(30s, onProgress));
//
// Every status (404, 500 ...) is an answer; only the failure to get a complete answer throws HttpError
// (no connection, time limit, size limit, a body cut short or that does not decode, close()). Requests
// may run concurrently. The caller keeps the client alive while awaiting it; destroying it ends whatever
// is still in flight as by close().
//
// An awaiting coroutine is always resumed from the event loop, never from inside abort(), close() or a
// signal of its reply: whatever the caller does next (close or destroy the client, drop the source that
// owns it) cannot free a reply or the network manager while Qt is still using them. The manager lives
// until the last request made through it has finished.
//
// Qt 6.4 cannot always tell a body that the server cut off from a complete one. A 2xx body shorter than
// its Content-Length fails here; a chunked one (no Content-Length) or a compressed one may arrive short
// without a failure, so callers validate what they parse.

#include "net/HttpError.h"
#include "net/HttpRequest.h"
#include "net/HttpResponse.h"

#include <QCoroTask>
#include <QObject>
#include <memory>

class QIODevice;

namespace vesk
{

class HttpClient : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *userAgent = "VeskTV-Windows/1.0";

    explicit HttpClient(QObject *parent = nullptr);
    ~HttpClient() override;

    // Starts loading the TLS back end on a worker thread. Its first use takes tens of milliseconds (the
    // OpenSSL libraries and their set-up); the first https request of a start then finds it loaded
    // instead of loading it on the UI thread while the window is being built.
    static void prepareTls();

    QCoro::Task<HttpResponse> get(HttpRequest request);
    // POST with the form as an application/x-www-form-urlencoded UTF-8 body.
    QCoro::Task<HttpResponse> postForm(HttpRequest request, Form form);
    QCoro::Task<HttpResponse> post(HttpRequest request, QByteArray body, QByteArray contentType);

    // GET that writes a 2xx body chunk by chunk into `sink` (open for writing, kept alive by the caller)
    // instead of memory; the body of any other status is kept in the response as usual. The request's
    // total limit does not apply: options.inactivityTimeout limits each wait for more bytes instead.
    QCoro::Task<HttpResponse> download(
        HttpRequest request, QIODevice *sink, DownloadOptions options = DownloadOptions());

    // Ends every request in flight (each throws HttpError::Kind::Aborted once control is back in the
    // event loop) and makes later calls throw the same. The network manager goes when the last of them has
    // finished.
    void close();
    bool isClosed() const { return m_closed; }

private:
    struct Flight;
    struct Transfer;
    struct Shared;

    QCoro::Task<HttpResponse> send(
        QByteArray verb, HttpRequest request, QByteArray body, QByteArray contentType, Transfer transfer);

    std::shared_ptr<Shared> m_shared;
    bool m_closed = false;
};

} // namespace vesk
