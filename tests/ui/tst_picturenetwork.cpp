// The pictures' network manager: downloads in flight are capped and the rest wait their turn in order;
// a picture over its size cap is given up.

#include "TestHttpServer.h"
#include "base/images/PictureNetwork.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

using namespace vesk;
using namespace vesk::test;
using namespace vesk::ui;

// Runs a PictureNetwork against a local HTTP server with scripted replies and checks both ends.
// The server's request list shows which downloads were really sent, while a reply's finished
// signal and error show how it ended for the caller. The constructor's second argument is the size
// cap in bytes and the third the number of downloads in flight. Replies that never come keep their
// places taken until the test aborts them.
class TestPictureNetwork : public QObject
{
    Q_OBJECT

private slots:
    void downloadsInFlightAreCapped()
    {
        TestHttpServer server;
        for (int i = 0; i < 5; ++i)
            server.on("GET", QStringLiteral("/%1.png").arg(i), TestReply::never());
        PictureNetwork network(nullptr, 1024, 2);
        QList<QNetworkReply *> replies;
        for (int i = 0; i < 5; ++i)
            replies.append(network.get(QNetworkRequest(server.url(QStringLiteral("/%1.png").arg(i)))));
        QTRY_COMPARE(server.requests().size(), 2);
        // The check above passes as soon as two requests arrive; the wait gives a wrongly sent
        // third one time to show up.
        QTest::qWait(200);
        QCOMPARE(server.requests().size(), 2);

        // A waiting request given up loses its turn; the others keep their order.
        QSignalSpy fourth(replies[3], &QNetworkReply::finished);
        replies[3]->abort();
        // Checked without returning to the event loop: abort() on a waiting reply must emit
        // finished before it returns.
        QCOMPARE(fourth.size(), 1);
        QCOMPARE(replies[3]->error(), QNetworkReply::OperationCanceledError);
        // Requests 2 and 4 are still waiting. Ending 0 frees one place for /2.png, and ending 1
        // below frees the next for /4.png, skipping 3.
        replies[0]->abort();
        QTRY_COMPARE(server.requests().size(), 3);
        QCOMPARE(server.requests().last().path, QStringLiteral("/2.png"));
        replies[1]->abort();
        QTRY_COMPARE(server.requests().size(), 4);
        QCOMPARE(server.requests().last().path, QStringLiteral("/4.png"));
        QTest::qWait(100);
        QCOMPARE(server.requests().size(), 4);
        for (QNetworkReply *reply : replies)
            reply->abort();
    }

    void waitingPictureArrivesWhole()
    {
        TestHttpServer server;
        server.on("GET", "/slow.png", TestReply::never());
        // 4 bytes repeated 100 times make 400, well under the cap of 1024.
        const QByteArray picture = QByteArray("\x89PNG").repeated(100);
        server.on("GET", "/p.png", TestReply::file(picture, "image/png"));
        // With a single place, the unanswered /slow.png holds back /p.png until it is aborted.
        PictureNetwork network(nullptr, 1024, 1);
        QNetworkReply *slow = network.get(QNetworkRequest(server.url("/slow.png")));
        QNetworkReply *held = network.get(QNetworkRequest(server.url("/p.png")));
        QSignalSpy finished(held, &QNetworkReply::finished);
        QTest::qWait(100);
        QVERIFY(finished.isEmpty());
        slow->abort();
        QTRY_COMPARE(finished.size(), 1);
        // A reply that had to wait must still pass on the status, headers and body of the real
        // download.
        QCOMPARE(held->error(), QNetworkReply::NoError);
        QCOMPARE(held->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(held->rawHeader("Content-Type"), QByteArray("image/png"));
        QCOMPARE(held->readAll(), picture);
        delete slow;
        delete held;
    }

    void pictureOverItsCapIsGivenUp_data()
    {
        QTest::addColumn<TestReply>("reply");
        QTest::addColumn<bool>("kept");
        QTest::newRow("within the cap") << TestReply::file(QByteArray(1000, 'p'), "image/png") << true;
        QTest::newRow("announced over the cap") << TestReply::file(QByteArray(5000, 'p'), "image/png") << false;
        TestReply chunked = TestReply::file(QByteArray(200000, 'p'), "image/png");
        // A chunked body carries no Content-Length, so the excess shows only as bytes arrive; the
        // first 4096-byte piece is already past 1024.
        chunked.chunked = true;
        chunked.pieceSize = 4096;
        QTest::newRow("over the cap, length not announced") << chunked << false;
    }

    // A picture that never ends is given up at its cap, and its connection closed.
    void endlessPictureIsGivenUp()
    {
        TestHttpServer server;
        server.on("GET", "/p.png", TestReply::endlessBody("pppppppp", "image/png"));
        PictureNetwork network(nullptr, 64 * 1024, 2);
        QNetworkReply *picture = network.get(QNetworkRequest(server.url("/p.png")));
        QSignalSpy finished(picture, &QNetworkReply::finished);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(picture->error(), QNetworkReply::OperationCanceledError);
        // Checked before the reply is deleted, so the closed connection comes from giving up and
        // not from the destructor.
        QTRY_COMPARE(server.openConnections(), 0);
        delete picture;
    }

    void pictureOverItsCapIsGivenUp()
    {
        QFETCH(TestReply, reply);
        QFETCH(bool, kept);
        TestHttpServer server;
        server.on("GET", "/p.png", reply);
        PictureNetwork network(nullptr, 1024, 2);
        QNetworkReply *picture = network.get(QNetworkRequest(server.url("/p.png")));
        QSignalSpy finished(picture, &QNetworkReply::finished);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(picture->error() == QNetworkReply::NoError, kept);
        // Going over the cap ends with the same error as the caller's own abort().
        if (!kept)
            QCOMPARE(picture->error(), QNetworkReply::OperationCanceledError);
        delete picture;
    }
};

QTEST_GUILESS_MAIN(TestPictureNetwork)
#include "tst_picturenetwork.moc"
