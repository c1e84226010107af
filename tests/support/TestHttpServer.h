#pragma once
// An HTTP/1.1 server on 127.0.0.1 (ephemeral port) for tests, scripted per method and path. It runs in
// the test's thread, driven by the event loop: tests await their client or QTRY_* on the results.
//
//   TestHttpServer server;
//   server.on("POST", "/player_api.php", TestReply::withStatus(405));
//   server.on("GET", "/player_api.php", TestReply::json("{\"a\":1}"));
//   server.on("GET", "/slow", [](const RecordedRequest &r) { ... return TestReply::never(); });
//   ... client.get({.url = server.url("/player_api.php?x=1")}) ...
//   QCOMPARE(server.requests().size(), 2);
//
// Unscripted paths answer 404. Connections are kept alive between requests like a real server.
// TestHttpServer(TestHttpServer::Scheme::Https) speaks TLS with testCertificate(); call
// trustTestCertificate() once so that clients accept it.

#include "RecordedRequest.h"
#include "TestReply.h"

#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <memory>

class QTcpSocket;

namespace vesk::test
{

class TestHttpServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<TestReply(const RecordedRequest &)>;

    enum class Scheme { Http, Https };

    // Listens at once; a test cannot run without it, so failing to listen is fatal.
    explicit TestHttpServer(QObject *parent = nullptr);
    explicit TestHttpServer(Scheme scheme, QObject *parent = nullptr);
    ~TestHttpServer() override;

    quint16 port() const;
    // "http://127.0.0.1:PORT" (or https) followed by `pathAndQuery`.
    QUrl url(const QString &pathAndQuery = {}) const;
    QString base() const;

    // The reply for one method ("GET", "POST" ... or "*" for any) and path (as sent, without the query).
    // A later call for the same pair replaces the earlier one.
    void on(const QByteArray &method, const QString &path, TestReply reply);
    void on(const QByteArray &method, const QString &path, Handler handler);

    // Every request received, in order of arrival.
    const QList<RecordedRequest> &requests() const { return m_requests; }
    QList<RecordedRequest> requestsTo(const QString &path) const;
    void clearRequests() { m_requests.clear(); }
    // Connections currently open (a client that aborts closes its connection).
    int openConnections() const { return int(m_connections.size()); }

signals:
    void requestReceived(const vesk::test::RecordedRequest &request);

private:
    struct Connection;

    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const RecordedRequest &request);
    void send(QTcpSocket *socket, const RecordedRequest &request, TestReply reply);
    void sendPieces(QTcpSocket *socket, QByteArray body, qsizetype offset, const TestReply &reply, qint64 stopAt,
        bool closeAtStop, bool keepAlive);
    void finished(QTcpSocket *socket, bool keepAlive);

    Scheme m_scheme;
    std::unique_ptr<QTcpServer> m_server;
    QHash<QString, Handler> m_routes; // "METHOD path"
    QList<RecordedRequest> m_requests;
    QHash<QTcpSocket *, Connection *> m_connections;
};

} // namespace vesk::test
