#include "TestHttpServer.h"

#include "TestCertificate.h"

#include <QPointer>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace vesk::test
{

struct TestHttpServer::Connection {
    QByteArray buffer;
    bool busy = false; // a request is being answered; the next waits in the buffer
};

namespace
{

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 416:
        return "Range Not Satisfiable";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

bool hasHeader(const QList<std::pair<QByteArray, QByteArray>> &headers, QByteArrayView name)
{
    return std::any_of(headers.begin(), headers.end(),
        [&](const auto &header) { return name.compare(header.first, Qt::CaseInsensitive) == 0; });
}

// Applies "Range: bytes=FIRST-LAST", "bytes=FIRST-" or "bytes=-SUFFIX" (the first range only).
void applyRange(const RecordedRequest &request, TestReply &reply)
{
    reply.headers.append(std::pair<QByteArray, QByteArray>("Accept-Ranges", "bytes"));
    const QByteArray range = request.header("Range").trimmed();
    if (reply.status != 200 || !range.startsWith("bytes="))
        return;
    const QByteArray byteRange = range.mid(6).split(',').first().trimmed();
    const qsizetype dash = byteRange.indexOf('-');
    const qint64 size = reply.body.size();
    qint64 first = -1;
    qint64 last = size - 1;
    bool ok = dash >= 0;
    if (ok && dash == 0) {
        const qint64 suffix = byteRange.mid(1).toLongLong(&ok);
        first = std::max<qint64>(0, size - suffix);
    } else if (ok) {
        first = byteRange.left(dash).toLongLong(&ok);
        if (ok && dash + 1 < byteRange.size())
            last = std::min(last, byteRange.mid(dash + 1).toLongLong(&ok));
    }
    if (!ok || first < 0 || first >= size || last < first) {
        reply.status = 416;
        reply.headers.append(std::pair<QByteArray, QByteArray>("Content-Range", "bytes */" + QByteArray::number(size)));
        reply.body.clear();
        return;
    }
    reply.status = 206;
    reply.headers.append(std::pair<QByteArray, QByteArray>("Content-Range",
        "bytes " + QByteArray::number(first) + '-' + QByteArray::number(last) + '/' + QByteArray::number(size)));
    reply.body = reply.body.mid(first, last - first + 1);
}

} // namespace

TestHttpServer::TestHttpServer(QObject *parent)
    : TestHttpServer(Scheme::Http, parent)
{
}

TestHttpServer::TestHttpServer(Scheme scheme, QObject *parent)
    : QObject(parent)
    , m_scheme(scheme)
{
    if (scheme == Scheme::Https) {
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(testCertificate());
        configuration.setPrivateKey(testPrivateKey());
        server->setSslConfiguration(configuration);
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qFatal("test HTTP server cannot listen: %s", qPrintable(m_server->errorString()));
    // Emitted once a connection is ready for HTTP, for TLS after the handshake.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &TestHttpServer::accept);
}

TestHttpServer::~TestHttpServer()
{
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        it.key()->disconnect(this);
        it.key()->abort();
        delete it.value();
    }
}

quint16 TestHttpServer::port() const
{
    return m_server->serverPort();
}

QString TestHttpServer::base() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_scheme == Scheme::Https ? u"https" : u"http").arg(port());
}

QUrl TestHttpServer::url(const QString &pathAndQuery) const
{
    return QUrl(base() + pathAndQuery);
}

void TestHttpServer::on(const QByteArray &method, const QString &path, TestReply reply)
{
    on(method, path, [reply](const RecordedRequest &) { return reply; });
}

void TestHttpServer::on(const QByteArray &method, const QString &path, Handler handler)
{
    m_routes.insert(QString::fromLatin1(method) + u' ' + path, std::move(handler));
}

QList<RecordedRequest> TestHttpServer::requestsTo(const QString &path) const
{
    QList<RecordedRequest> found;
    std::copy_if(m_requests.begin(), m_requests.end(), std::back_inserter(found),
        [&](const RecordedRequest &request) { return request.path == path; });
    return found;
}

void TestHttpServer::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_connections.insert(socket, new Connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            delete m_connections.take(socket);
            socket->deleteLater();
        });
    }
}

void TestHttpServer::readFrom(QTcpSocket *socket)
{
    Connection *connection = m_connections.value(socket);
    if (!connection)
        return;
    connection->buffer += socket->readAll();
    while (!connection->busy) {
        QByteArray &buffer = connection->buffer;
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            if (buffer.size() > 1024 * 1024)
                socket->abort();
            return;
        }
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        if (requestLine.size() < 2) {
            socket->abort();
            return;
        }
        RecordedRequest request;
        request.method = requestLine[0];
        const QByteArray target = requestLine[1];
        const qsizetype question = target.indexOf('?');
        request.path = QString::fromLatin1(question < 0 ? target : target.left(question));
        request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append(std::pair(line.left(colon).trimmed(), line.mid(colon + 1).trimmed()));
        }
        const qint64 length = request.header("Content-Length").toLongLong();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);

        m_requests.append(request);
        emit requestReceived(request);
        connection->busy = true;
        answer(socket, request);
    }
}

void TestHttpServer::answer(QTcpSocket *socket, const RecordedRequest &request)
{
    Handler handler = m_routes.value(QString::fromLatin1(request.method) + u' ' + request.path);
    if (!handler)
        handler = m_routes.value(QStringLiteral("* ") + request.path);
    TestReply reply = handler ? handler(request) : TestReply::withStatus(404, "Not found");
    if (reply.silent)
        return;
    if (reply.delay.count() > 0) {
        QTimer::singleShot(reply.delay, socket, [this, socket, request, reply] { send(socket, request, reply); });
        return;
    }
    send(socket, request, std::move(reply));
}

void TestHttpServer::send(QTcpSocket *socket, const RecordedRequest &request, TestReply reply)
{
    if (reply.ranges)
        applyRange(request, reply);
    const bool cut = reply.truncateAt >= 0;
    const bool stall = reply.stallAt >= 0;
    const bool keepAlive = !cut && !reply.endless && request.header("Connection").toLower() != "close";

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    for (const auto &[name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    if (reply.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (!reply.endless && !hasHeader(reply.headers, "Content-Length"))
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    socket->write(head);

    if (request.method == "HEAD") {
        finished(socket, keepAlive);
        return;
    }
    const qint64 stopAt = cut ? reply.truncateAt : stall ? reply.stallAt : -1;
    const QByteArray body = reply.body;
    sendPieces(socket, body, 0, reply, stopAt, cut, keepAlive);
}

void TestHttpServer::sendPieces(QTcpSocket *socket, QByteArray body, qsizetype offset, const TestReply &reply,
    qint64 stopAt, bool closeAtStop, bool keepAlive)
{
    const qsizetype end = stopAt >= 0 ? qsizetype(std::min<qint64>(stopAt, body.size())) : body.size();
    const qsizetype pieceSize = std::max<qsizetype>(1, reply.pieceSize);
    // An endless body starts over at its end; it waits for the client to read before sending more.
    static constexpr qint64 endlessBacklog = 4 * 1024 * 1024;
    while (offset < end || (reply.endless && !body.isEmpty())) {
        if (reply.endless && offset >= end)
            offset = 0;
        if (reply.endless && reply.pieceInterval.count() == 0 && socket->bytesToWrite() > endlessBacklog) {
            connect(
                socket, &QIODevice::bytesWritten, this,
                [=, this] { sendPieces(socket, body, offset, reply, stopAt, closeAtStop, keepAlive); },
                Qt::SingleShotConnection);
            return;
        }
        const qsizetype n = std::min(pieceSize, end - offset);
        if (reply.chunked) {
            // A chunk cut by the stop still announces its full size, so the body ends inside it.
            const qsizetype announced = std::min(pieceSize, body.size() - offset);
            socket->write(QByteArray::number(announced, 16) + "\r\n" + body.mid(offset, n));
            if (n == announced)
                socket->write("\r\n");
        } else {
            socket->write(body.constData() + offset, n);
        }
        offset += n;
        if (reply.pieceInterval.count() > 0 && (offset < end || reply.endless)) {
            QTimer::singleShot(reply.pieceInterval, socket,
                [=, this] { sendPieces(socket, body, offset, reply, stopAt, closeAtStop, keepAlive); });
            return;
        }
    }
    if (stopAt >= 0) {
        if (closeAtStop)
            socket->disconnectFromHost();
        return; // stalled: the connection stays open and busy
    }
    if (reply.chunked)
        socket->write("0\r\n\r\n");
    finished(socket, keepAlive);
}

void TestHttpServer::finished(QTcpSocket *socket, bool keepAlive)
{
    Connection *connection = m_connections.value(socket);
    if (!connection)
        return;
    if (!keepAlive) {
        socket->disconnectFromHost();
        return;
    }
    connection->busy = false;
    QPointer<QTcpSocket> guard(socket);
    QMetaObject::invokeMethod(
        this,
        [this, guard] {
            if (guard)
                readFrom(guard);
        },
        Qt::QueuedConnection);
}

} // namespace vesk::test
