// The HTTP client against a real server on 127.0.0.1: answers of every status, time limits, redirects,
// bodies cut short, close(), streamed downloads and bodies handed to a consumer as they arrive.

#include "net/BodyConsumer.h"
#include "net/FormEncoding.h"
#include "net/HttpClient.h"

#include "AwaitTask.h"
#include "TestCertificate.h"
#include "TestHttpServer.h"

#include <QBuffer>
#include <QTest>
#include <QTimer>
#include <simdjson.h>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;

namespace
{

// The failure kind of a request that must fail; absent when it answered.
std::optional<HttpError::Kind> failureOf(QCoro::Task<HttpResponse> task)
{
    // Only HttpError is turned into a value. Another exception passes through and fails the test,
    // instead of looking like an answer.
    try {
        awaitTask(std::move(task));
    } catch (const HttpError &e) {
        return e.kind();
    }
    return std::nullopt;
}

// A sink that refuses every write, as a full disk does.
class FullDisk : public QIODevice
{
public:
    // A QIODevice that is not open turns a write away before it reaches writeData(), so the sink
    // has to be open for the refusal to be its own.
    FullDisk() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

// A consumer that keeps what it is given, as a reader that falls behind: it takes at most `bite` bytes of
// a piece and refuses every other piece, then wakes the client a moment later.
class SlowConsumer : public BodyConsumer
{
public:
    explicit SlowConsumer(qint64 bite)
        : m_bite(bite)
    {
    }

    // Every call starts the body afresh and is counted, so a test can tell whether a redirect or
    // an error page was also announced to the consumer.
    void begin(qint64 total) override
    {
        ++begins;
        announced = total;
        body.clear();
    }
    // On entry `bytes` is the size of the piece on offer, on return the size of the space given.
    // Null with 0 bytes is a refusal, after which the client has to wait for the wake call. When
    // `all` is set the piece must be taken whole, so neither the refusal nor the bite applies.
    char *room(qint64 &bytes, bool all) override
    {
        if (!all) {
            // The flag starts as false and is flipped first, so the first piece is refused, the
            // second taken, the third refused and so on.
            m_refuse = !m_refuse;
            if (m_refuse) {
                bytes = 0;
                ++refusals;
                // m_timers is the timer's context object: once the consumer is destroyed, a
                // pending shot is dropped and does not run on a dead `this`.
                QTimer::singleShot(2ms, &m_timers, [this] {
                    // Looked at when the timer fires and not when it is set, since setWake() may
                    // have replaced the function or emptied it in these 2 ms.
                    if (m_wake)
                        m_wake();
                });
                return nullptr;
            }
            bytes = std::min(bytes, m_bite);
        }
        // Stored after the cut to the bite, because commit() works out from it how much of the
        // space stayed unused.
        m_offered = bytes;
        // The body grows before its address is taken, as growing can move the buffer. The pointer
        // therefore holds only until the body is next changed.
        body.resize(body.size() + bytes);
        return body.data() + body.size() - bytes;
    }
    // Cuts off the part of the space that was not filled: with 5000 bytes offered and 1200
    // written, the last 3800 go. It relies on one commit for each successful room().
    void commit(qint64 bytes) override { body.chop(m_offered - bytes); }
    void setWake(std::function<void()> wake) override { m_wake = std::move(wake); }

    QByteArray body;
    int begins = 0;
    int refusals = 0;
    // -1 is a real answer, for a body of unknown length, so -2 marks that begin() has not run.
    qint64 announced = -2;

private:
    qint64 m_bite;
    qint64 m_offered = 0;
    bool m_refuse = false;
    std::function<void()> m_wake;
    QObject m_timers;
};

} // namespace

// Each test starts its own server and its own client, so recorded requests and open connections
// never carry over from one test to another.
class TestHttpClient : public QObject
{
    Q_OBJECT

private slots:
    void getSendsHeadersAndReturnsTheAnswer()
    {
        TestHttpServer server;
        // Routes are matched by path alone; the query of the request is recorded separately and
        // checked below.
        server.on("GET", "/a", TestReply::text("hello", "text/plain", 200));
        HttpClient client;
        const HttpResponse r
            = awaitTask(client.get(HttpRequest(server.url("/a?x=1")).withHeader("Accept", "application/json")));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, QByteArray("hello"));
        QCOMPARE(r.header("content-type"), QByteArray("text/plain"));
        const RecordedRequest sent = server.requests().first();
        QCOMPARE(sent.header("User-Agent"), QByteArray("VeskTV-Windows/1.0"));
        QCOMPARE(sent.header("Accept"), QByteArray("application/json"));
        QCOMPARE(sent.rawQuery, QByteArray("x=1"));
    }

    void userAgentCanBeReplaced()
    {
        TestHttpServer server;
        HttpClient client;
        // No route is set up here. The server answers all the same, and the test looks only at the
        // request it recorded.
        awaitTask(client.get(HttpRequest(server.url("/")).withHeader("User-Agent", "Other/2")));
        QCOMPARE(server.requests().first().header("User-Agent"), QByteArray("Other/2"));
    }

    void formFieldsSurviveEncoding_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "abc";
        QTest::newRow("space and at sign") << "John Doe@home";
        // Each of these characters has a meaning in a form: a bare "+" would come back as a blank,
        // "&" and "=" would split the field, and "%20" would be decoded once too often.
        QTest::newRow("form syntax") << "a+b&c=d%20e";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Zo\xc3\xab \xe2\x82\xac");
        // An empty value must arrive as a field that is present and empty, not as a missing one.
        QTest::newRow("empty") << "";
    }

    void formFieldsSurviveEncoding()
    {
        QFETCH(QString, value);
        TestHttpServer server;
        HttpClient client;
        // The same fields travel once as a POST body and once as a query, since both ways need the
        // encoding. The second field shows that the value does not spill over into its neighbour.
        const Form form { { "username", value }, { "action", "x" } };
        awaitTask(client.postForm(server.url("/form"), form));
        awaitTask(client.get(withQuery(server.url("/query"), form)));
        const RecordedRequest post = server.requests().at(0);
        QCOMPARE(post.method, QByteArray("POST"));
        QVERIFY(post.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        QCOMPARE(post.formFields(), form);
        QCOMPARE(server.requests().at(1).queryFields(), form);
    }

    void everyStatusIsAnAnswer_data()
    {
        QTest::addColumn<int>("status");
        // Qt reports each of these as an error of its own kind; they are still complete answers.
        for (const int status : { 400, 401, 403, 404, 405, 409, 410, 416, 418, 429, 500, 501, 502, 503, 504 })
            QTest::newRow(qPrintable(QString::number(status))) << status;
    }

    void everyStatusIsAnAnswer()
    {
        QFETCH(int, status);
        TestHttpServer server;
        server.on("*", "/s", TestReply::withStatus(status, "oops"));
        HttpClient client;
        const HttpResponse r = awaitTask(client.get(server.url("/s")));
        // A status outside 2xx is returned and not thrown, together with its body, so callers have
        // to look at the status themselves.
        QCOMPARE(r.status, status);
        QCOMPARE(r.body, QByteArray("oops"));
    }

    // Hostile and broken servers: each ends in a failure of the right kind within the injected limits,
    // and the failure's detail never repeats the query, where user names and passwords travel.
    void transportFailures_data()
    {
        QTest::addColumn<TestReply>("reply");
        QTest::addColumn<int>("kind");
        // The limits in the test are 300 ms and 100000 bytes. This body of 10000 stays below the
        // cap, so the early end of the connection is the only thing wrong with it.
        TestReply cut = TestReply::text(QByteArray(10000, 'x'));
        cut.truncateAt = 100;
        QTest::newRow("body cut short") << cut << int(HttpError::Kind::Network);
        QTest::newRow("never answers") << TestReply::never() << int(HttpError::Kind::Timeout);
        TestReply late = TestReply::text("late");
        late.delay = 2s;
        QTest::newRow("answers too late") << late << int(HttpError::Kind::Timeout);
        TestReply stalled = TestReply::text(QByteArray(10000, 'x'));
        stalled.stallAt = 10;
        QTest::newRow("body stalls") << stalled << int(HttpError::Kind::Timeout);
        // A slow but steady body still runs out of total time.
        TestReply trickle = TestReply::text(QByteArray(100, 'x'));
        // A hundred pieces 20 ms apart take about two seconds. No single pause comes near 300 ms,
        // so a limit on silence alone would let this body through.
        trickle.pieceSize = 1;
        trickle.pieceInterval = 20ms;
        QTest::newRow("body trickles past the total limit") << trickle << int(HttpError::Kind::Timeout);
        TestReply endless = TestReply::endlessBody("[{\"stream_id\":1},");
        QTest::newRow("endless body") << endless << int(HttpError::Kind::TooLarge);
        // The row above already holds its own copy of the reply, so changing it here affects only
        // the next row.
        endless.chunked = true;
        QTest::newRow("endless chunked body") << endless << int(HttpError::Kind::TooLarge);
        // One byte arrives and then nothing more. Only the announced length can give TooLarge
        // here; a client that waited for the bytes would end in Timeout. The number also does not
        // fit into 32 bits.
        TestReply announced = TestReply::text("x");
        announced.headers.append(std::pair<QByteArray, QByteArray>("Content-Length", "5000000000"));
        announced.stallAt = 1;
        QTest::newRow("announced length beyond the cap") << announced << int(HttpError::Kind::TooLarge);
        // The 50000 bytes are below the cap and carry a gzip label without being gzip, so it is
        // the decoding that fails.
        TestReply bomb = TestReply::text(QByteArray(50000, '\x9c'), "audio/x-mpegurl");
        bomb.headers.append(std::pair<QByteArray, QByteArray>("Content-Encoding", "gzip"));
        QTest::newRow("gzip that does not decode") << bomb << int(HttpError::Kind::Network);
        // Twenty MiB of one letter shrink to far less than the cap of 100000 bytes, so the cap has
        // to count the bytes after decoding. Counting what came over the wire would let the body
        // grow to its full size in memory.
        QTest::newRow("compressed body past the cap") << [] {
            // qCompress writes a length and then zlib's format, which is what "deflate" means on the web.
            TestReply reply = TestReply::text(qCompress(QByteArray(20 << 20, 'x'), 9).sliced(4));
            reply.headers.append(std::pair<QByteArray, QByteArray>("Content-Encoding", "deflate"));
            return reply;
        }() << int(HttpError::Kind::TooLarge);
        // The path leads back to itself, so the limit on redirects is what ends it. The target
        // carries a password too, which the failure's detail must not repeat.
        QTest::newRow("redirect loop") << TestReply::redirect("/x?password=secret") << int(HttpError::Kind::Redirects);
        QTest::newRow("redirect to another scheme")
            << TestReply::redirect("ftp://127.0.0.1/x?password=secret") << int(HttpError::Kind::Network);
    }

    void transportFailures()
    {
        QFETCH(TestReply, reply);
        QFETCH(int, kind);
        TestHttpServer server;
        server.on("GET", "/x", reply);
        HttpClient client;
        const HttpRequest request
            = HttpRequest(server.url("/x?user=me&password=secret")).withTimeout(300ms).withMaxBodyBytes(100000);
        try {
            awaitTask(client.get(request));
            // Reached only when the request answered. Without it a request that wrongly succeeds
            // would pass the test.
            QFAIL("the request did not fail");
        } catch (const HttpError &e) {
            // Compared as numbers, in the form the data column holds them, so a mismatch prints
            // both values.
            QCOMPARE(int(e.kind()), kind);
            QVERIFY2(!e.detail().contains(u"secret"), qPrintable(e.detail()));
        }
    }

    void consumerGetsTheBodyAsItArrives_data()
    {
        QTest::addColumn<TestReply>("reply");
        QTest::addColumn<QByteArray>("verb");
        QByteArray text;
        // The numbers make about 229000 bytes in which the text keeps changing, so a piece that is
        // lost, doubled or out of order shows up in the comparison.
        for (int i = 0; i < 40000; ++i)
            text += QByteArray::number(i) + ',';
        QTest::newRow("with length") << TestReply::json(text) << QByteArray("GET");
        TestReply chunked = TestReply::json(text);
        chunked.chunked = true;
        // 777 is no divisor of the consumer's bite of 5000, so the borders of the chunks and of
        // the bites keep falling in different places.
        chunked.pieceSize = 777;
        QTest::newRow("chunked, odd pieces") << chunked << QByteArray("GET");
        // 20000 bytes in pieces of 3000 arrive as seven pieces with pauses between them, so the
        // client also runs dry in the middle of the body.
        TestReply slow = TestReply::json(text.first(20000));
        slow.pieceSize = 3000;
        slow.pieceInterval = 3ms;
        QTest::newRow("pieces apart") << slow << QByteArray("GET");
        QTest::newRow("after a POST") << TestReply::json(text) << QByteArray("POST");
        // Even without a single byte the consumer is begun once, with an announced length of 0, so
        // it can tell an empty answer from none.
        QTest::newRow("empty") << TestReply::json({}) << QByteArray("GET");
    }

    void consumerGetsTheBodyAsItArrives()
    {
        QFETCH(TestReply, reply);
        QFETCH(QByteArray, verb);
        TestHttpServer server;
        server.on(verb, "/list", reply);
        HttpClient client;
        SlowConsumer consumer(5000);
        const HttpRequest request = HttpRequest(server.url("/list")).withBodyConsumer(&consumer);
        const HttpResponse r
            = awaitTask(verb == "GET" ? client.get(request) : client.postForm(request, Form { { "a", "b" } }));
        QCOMPARE(r.status, 200);
        // With a consumer the body is not kept a second time in the response.
        QVERIFY(r.body.isEmpty());
        QCOMPARE(consumer.body, reply.body);
        QCOMPARE(consumer.begins, 1);
        // A chunked answer has no length to announce and gives -1; otherwise the full size is
        // known before the first byte is handed over.
        QCOMPARE(consumer.announced, reply.chunked ? -1 : reply.body.size());
        // Only the large bodies must have met a refusal; the row of 20000 bytes and the empty one
        // are not held to it. Without a refusal the wake call would go untested.
        if (reply.body.size() > 100000)
            QVERIFY(consumer.refusals > 0);
    }

    void consumerGetsOnlyTheFinal2xxBody()
    {
        TestHttpServer server;
        server.on("GET", "/moved", TestReply::redirect("/list"));
        server.on("GET", "/list", TestReply::json("[1,2]"));
        server.on("GET", "/missing", TestReply::withStatus(404, "not here"));
        HttpClient client;
        SlowConsumer consumer(5000);
        const HttpResponse moved = awaitTask(client.get(HttpRequest(server.url("/moved")).withBodyConsumer(&consumer)));
        QCOMPARE(moved.status, 200);
        QCOMPARE(consumer.body, QByteArray("[1,2]"));
        // One begin for two answers: the redirect itself never reached the consumer.
        QCOMPARE(consumer.begins, 1);
        const HttpResponse missing
            = awaitTask(client.get(HttpRequest(server.url("/missing")).withBodyConsumer(&consumer)));
        QCOMPARE(missing.status, 404);
        QCOMPARE(missing.body, QByteArray("not here")); // an error page stays with the response
        // Still one after the second request with the same consumer, so a 404 neither begins it
        // nor clears what it had received.
        QCOMPARE(consumer.begins, 1);
    }

    // Qt Test finds the rows by the test's name with "_data" added, so the shared table needs this
    // forwarding function.
    void transportFailuresWithAConsumer_data() { transportFailures_data(); }

    void transportFailuresWithAConsumer()
    {
        QFETCH(TestReply, reply);
        QFETCH(int, kind);
        TestHttpServer server;
        server.on("GET", "/x", reply);
        HttpClient client;
        SlowConsumer consumer(5000);
        const HttpRequest request
            = HttpRequest(server.url("/x")).withTimeout(300ms).withMaxBodyBytes(100000).withBodyConsumer(&consumer);
        QCOMPARE(failureOf(client.get(request)), std::optional(HttpError::Kind(kind)));
        // The cap also holds for what is handed on: a consumer never gets more than the limit
        // before the request fails.
        QVERIFY(consumer.body.size() <= 100000);
    }

    // The request's owner may let go of the client (and with it the network manager) as soon as the
    // request ends, however it ends: nothing of Qt's may still be running on the freed objects.
    void ownerDropsTheClientWhenARequestEnds_data()
    {
        QTest::addColumn<TestReply>("reply");
        QTest::addColumn<bool>("answers");
        TestReply stalled = TestReply::text(QByteArray(10000, 'x'));
        stalled.stallAt = 10;
        QTest::newRow("time limit") << stalled << false;
        QTest::newRow("size limit") << TestReply::endlessBody(QByteArray(4096, 'x')) << false;
        QTest::newRow("silent server") << TestReply::never() << false;
        QTest::newRow("answer") << TestReply::text("ok") << true;
    }

    void ownerDropsTheClientWhenARequestEnds()
    {
        QFETCH(TestReply, reply);
        TestHttpServer server;
        server.on("GET", "/x", reply);
        // Held by pointer so that the coroutine below can destroy the client in the middle of the
        // test.
        auto client = std::make_unique<HttpClient>();
        // The references are kept in the lambda object and not in the coroutine, so `run` has to
        // outlive the task. It does, as the task is awaited within this function.
        const auto run = [&]() -> QCoro::Task<bool> {
            bool answered = false;
            try {
                co_await client->get(HttpRequest(server.url("/x")).withTimeout(200ms).withMaxBodyBytes(50000));
                answered = true;
            } catch (const HttpError &) {
            }
            // Runs as soon as the coroutine resumes, while whatever resumed it may still be on the
            // call stack. That is the moment at which a client that touches its own members
            // afterwards would fail.
            client.reset();
            co_return answered;
        };
        QTEST(awaitTask(run()), "answers");
        QVERIFY(!client);
        // A second request on a new client works after the deferred clean-up has run.
        QTest::qWait(20);
        HttpClient next;
        // No route is set for this path, and the 404 is enough to show a complete exchange.
        QCOMPARE(awaitTask(next.get(server.url("/ok"))).status, 404);
    }

    void refusedConnectionFails()
    {
        quint16 port;
        {
            // The server really holds the port and gives it up at the end of the block, which
            // leaves a number on which nothing listens.
            TestHttpServer gone;
            port = gone.port();
        }
        HttpClient client;
        QCOMPARE(failureOf(client.get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)))),
            std::optional(HttpError::Kind::Network));
    }

    void chunkedBodyWithoutLength()
    {
        TestHttpServer server;
        // 100003 bytes in pieces of 7000 need fifteen pieces, and without a length the client has
        // to grow its buffer as they come.
        TestReply reply = TestReply::json(QByteArray(100000, ' ') + "[1]");
        reply.chunked = true;
        reply.pieceSize = 7000;
        server.on("GET", "/c", reply);
        HttpClient client;
        const HttpResponse r = awaitTask(client.get(server.url("/c")));
        QCOMPARE(r.body, reply.body);
        QVERIFY(r.header("Content-Length").isEmpty());
    }

    void bodyKeepsPaddingForInPlaceParsing_data()
    {
        // With a length the space can be set aside at once, while a chunked body grows piece by
        // piece. The spare bytes must be there in both cases.
        QTest::addColumn<bool>("chunked");
        QTest::newRow("with length") << false;
        QTest::newRow("chunked") << true;
    }

    void bodyKeepsPaddingForInPlaceParsing()
    {
        QFETCH(bool, chunked);
        TestHttpServer server;
        TestReply reply = TestReply::json(QByteArray(300000, 'a'));
        reply.chunked = chunked;
        server.on("GET", "/big", reply);
        HttpClient client;
        const HttpResponse r = awaitTask(client.get(server.url("/big")));
        QCOMPARE(r.body.size(), 300000);
        // simdjson reads up to SIMDJSON_PADDING bytes past the end of its input. With that much
        // spare capacity the body can be parsed where it lies; with less it would have to be
        // copied first.
        QVERIFY(r.body.capacity() - r.body.size() >= qsizetype(simdjson::SIMDJSON_PADDING));
    }

    void bodyLargerThanTheLimitFails()
    {
        TestHttpServer server;
        server.on("GET", "/big", TestReply::text(QByteArray(5000, 'a')));
        HttpClient client;
        QCOMPARE(failureOf(client.get(HttpRequest(server.url("/big")).withMaxBodyBytes(1000))),
            std::optional(HttpError::Kind::TooLarge));
    }

    // Media players seek with byte ranges; the test server answers them as a file server does.
    void serverAnswersByteRanges_data()
    {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::newRow("none") << QByteArray() << 200 << QByteArray("0123456789") << QByteArray();
        // Both ends of a range are inclusive, so 2-4 means three bytes.
        QTest::newRow("closed") << QByteArray("bytes=2-4") << 206 << QByteArray("234") << QByteArray("bytes 2-4/10");
        QTest::newRow("open end") << QByteArray("bytes=7-") << 206 << QByteArray("789") << QByteArray("bytes 7-9/10");
        // A range without a start counts from the end: the last two of ten bytes are numbers 8 and
        // 9.
        QTest::newRow("suffix") << QByteArray("bytes=-2") << 206 << QByteArray("89") << QByteArray("bytes 8-9/10");
        // An end beyond the file is cut to the last byte and is no error, unlike a start beyond it
        // in the next row.
        QTest::newRow("end beyond size") << QByteArray("bytes=8-100") << 206 << QByteArray("89")
                                         << QByteArray("bytes 8-9/10");
        // The last byte is number 9, so 10 is the first start that cannot be served. The answer
        // then names only the size, with "*" in place of the range.
        QTest::newRow("start beyond size")
            << QByteArray("bytes=10-") << 416 << QByteArray() << QByteArray("bytes */10");
    }

    void serverAnswersByteRanges()
    {
        QFETCH(QByteArray, range);
        TestHttpServer server;
        server.on("GET", "/movie.mp4", TestReply::file("0123456789", "video/mp4"));
        HttpClient client;
        HttpRequest request(server.url("/movie.mp4"));
        // withHeader() changes the request it is called on, so its result can be ignored. The
        // "none" row must send no header at all, which is not the same as an empty one.
        if (!range.isEmpty())
            request.withHeader("Range", range);
        const HttpResponse r = awaitTask(client.get(request));
        QTEST(r.status, "status");
        QTEST(r.body, "body");
        QTEST(r.header("Content-Range"), "contentRange");
        QCOMPARE(r.header("Accept-Ranges"), QByteArray("bytes"));
    }

    void redirects_data()
    {
        QTest::addColumn<int>("hops");
        QTest::addColumn<int>("maxRedirects");
        QTest::addColumn<int>("status"); // 0: fails
        QTest::newRow("one hop followed") << 1 << 5 << 200;
        QTest::newRow("five hops followed") << 5 << 5 << 200;
        // With a limit of 5 the sixth redirect fails the request, while exactly five still pass.
        QTest::newRow("six hops are too many") << 6 << 5 << 0;
        // A limit of 0 is not a failure: the redirect itself comes back as the answer, and the
        // caller can read its Location.
        QTest::newRow("not followed") << 1 << 0 << 302;
    }

    void redirects()
    {
        QFETCH(int, hops);
        QFETCH(int, maxRedirects);
        TestHttpServer server;
        // Builds the chain /r0 to /r1 and so on; with two hops it is /r0, /r1 and then the page at
        // /r2. The last path gets the real answer below.
        for (int i = 0; i < hops; ++i)
            server.on("GET", QStringLiteral("/r%1").arg(i),
                TestReply::redirect(QStringLiteral("/r%1").arg(i + 1).toLatin1()));
        server.on("GET", QStringLiteral("/r%1").arg(hops), TestReply::text("end"));
        HttpClient client;
        auto task = client.get(HttpRequest(server.url("/r0")).withMaxRedirects(maxRedirects));
        QFETCH(int, status);
        if (status == 0) {
            QCOMPARE(failureOf(std::move(task)), std::optional(HttpError::Kind::Redirects));
            return;
        }
        const HttpResponse r = awaitTask(std::move(task));
        QCOMPARE(r.status, status);
        if (status == 200) {
            QCOMPARE(r.body, QByteArray("end"));
            // The response carries the address that answered in the end, not the one that was
            // asked for.
            QCOMPARE(r.url, server.url(QStringLiteral("/r%1").arg(hops)));
        }
    }

    // A secure connection that cannot be made is told apart from a network that cannot be reached: the
    // test certificate names 127.0.0.1, not localhost, whether this program trusts it or not.
    void tlsFailureIsToldApart()
    {
        TestHttpServer secure(TestHttpServer::Scheme::Https);
        secure.on("GET", "/x", TestReply::text("secure"));
        QUrl address = secure.url("/x");
        // The same server and port under a name that the certificate does not list, so the
        // connection is reached and only the check of the name can fail.
        address.setHost(QStringLiteral("localhost"));
        HttpClient client;
        try {
            awaitTask(client.get(HttpRequest(address).withTimeout(5s)));
            QFAIL("the request did not fail");
        } catch (const HttpError &e) {
            QCOMPARE(int(e.kind()), int(HttpError::Kind::Tls));
        }
    }

    // A server that moves its https address to http is followed there, as a browser would.
    void redirectFromHttpsToHttpIsFollowed()
    {
        // Has to come before the request. Without trust in the certificate the first hop would end
        // as a Tls failure and the redirect would never be seen.
        trustTestCertificate();
        TestHttpServer plain;
        plain.on("GET", "/list", TestReply::text("moved"));
        TestHttpServer secure(TestHttpServer::Scheme::Https);
        secure.on("GET", "/list", TestReply::redirect(plain.url("/list?x=1").toEncoded()));
        HttpClient client;
        const HttpResponse r = awaitTask(client.get(secure.url("/list")));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, QByteArray("moved"));
        QCOMPARE(r.url, plain.url("/list?x=1"));
        // The secure server is asked once, so the client did not go back to it after the move.
        QCOMPARE(secure.requests().size(), 1);
    }

    void redirectCheckRefusesATarget()
    {
        TestHttpServer server;
        // Another host name for the same server. The path /c would answer there, so nothing but
        // the check keeps the client from reaching it.
        const QByteArray elsewhere = QStringLiteral("http://localhost:%1/c").arg(server.port()).toLatin1();
        server.on("GET", "/a", TestReply::redirect("/b"));
        server.on("GET", "/b", TestReply::redirect(elsewhere, 307));
        server.on("GET", "/c", TestReply::text("c"));
        HttpClient client;
        QList<std::pair<QUrl, QUrl>> asked;
        // Called for each hop before it is followed, with the address just answered and the one it
        // points to. The second call therefore starts from /b and not from /a, the address first
        // asked for.
        const auto sameHost = [&](const QUrl &from, const QUrl &to) {
            asked.append({ from, to });
            return to.host() == from.host();
        };
        const HttpResponse r = awaitTask(client.get(HttpRequest(server.url("/a")).withRedirectCheck(sameHost)));
        // A refused target does not fail the request. The caller gets the redirect it stopped at,
        // with the status, the Location and the address of that hop.
        QCOMPARE(r.status, 307);
        QCOMPARE(r.header("Location"), elsewhere);
        QCOMPARE(r.url, server.url("/b"));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[1], std::pair(server.url("/b"), QUrl(QString::fromLatin1(elsewhere))));
        QVERIFY(server.requestsTo(QStringLiteral("/c")).isEmpty());
    }

    void redirectAfterPost_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("body");
        // For 302 and 303 the form must not be sent again: the method turns into GET and the body
        // is dropped. 307 and 308 keep both.
        QTest::newRow("302 goes on as GET") << 302 << QByteArray("GET") << QByteArray();
        QTest::newRow("303 goes on as GET") << 303 << QByteArray("GET") << QByteArray();
        QTest::newRow("307 repeats the POST") << 307 << QByteArray("POST") << QByteArray("a=1");
        QTest::newRow("308 repeats the POST") << 308 << QByteArray("POST") << QByteArray("a=1");
    }

    void redirectAfterPost()
    {
        QFETCH(int, status);
        TestHttpServer server;
        server.on("POST", "/form", TestReply::redirect("/next", status));
        // Open to every method, so that the recorded request shows what the client chose instead
        // of a wrong method ending in an error.
        server.on("*", "/next", TestReply::text("done"));
        HttpClient client;
        const HttpResponse r = awaitTask(client.postForm(server.url("/form"), Form { { "a", "1" } }));
        QCOMPARE(r.body, QByteArray("done"));
        const RecordedRequest next = server.requestsTo(QStringLiteral("/next")).first();
        QTEST(next.method, "method");
        QTEST(next.body, "body");
    }

    void requestsRunConcurrently()
    {
        TestHttpServer server;
        TestReply slow = TestReply::text("slow");
        // The slow request is made first and answers last. If the client ran one request after the
        // other, the order would be "slow", "fast".
        slow.delay = 300ms;
        server.on("GET", "/slow", slow);
        server.on("GET", "/fast", TestReply::text("fast"));
        HttpClient client;
        QStringList order;
        // The path is taken by value because the coroutine outlives the call; a reference to the
        // temporary argument would dangle after the first co_await.
        auto fetch = [&](QString path) -> QCoro::Task<> {
            const HttpResponse r = co_await client.get(server.url(path));
            order.append(QString::fromLatin1(r.body));
        };
        // A QCoro task starts running when it is called, so both requests are made before the wait
        // below turns the event loop.
        auto a = fetch(QStringLiteral("/slow"));
        auto b = fetch(QStringLiteral("/fast"));
        QTRY_COMPARE(order.size(), 2);
        QCOMPARE(order, QStringList({ "fast", "slow" }));
    }

    void closeAbortsRequestsInFlightAndLaterOnes()
    {
        TestHttpServer server;
        server.on("GET", "/never", TestReply::never());
        HttpClient client;
        std::optional<HttpError::Kind> first, second;
        // The result goes out by reference, so `first` and `second` have to live until both tasks
        // have ended; the two waits after close() see to that.
        auto wait = [&](std::optional<HttpError::Kind> &out) -> QCoro::Task<> {
            try {
                co_await client.get(server.url("/never"));
            } catch (const HttpError &e) {
                out = e.kind();
            }
        };
        auto a = wait(first);
        auto b = wait(second);
        // Waits until both requests have reached the server. Otherwise close() might meet requests
        // that were never sent, and the check for open connections would prove nothing.
        QTRY_COMPARE(server.requests().size(), 2);
        client.close();
        // Ended from the event loop, not inside close(): the caller may drop the client meanwhile.
        QVERIFY(!first && !second);
        QTRY_COMPARE(first, std::optional(HttpError::Kind::Aborted));
        QTRY_COMPARE(second, std::optional(HttpError::Kind::Aborted));
        // Aborting must also give up the sockets, not merely end the waiting coroutines.
        QTRY_COMPARE(server.openConnections(), 0);
        QCOMPARE(failureOf(client.get(server.url("/never"))), std::optional(HttpError::Kind::Aborted));
        // Still two: a request on a closed client fails before anything is sent.
        QCOMPARE(server.requests().size(), 2);
    }

    void downloadStreamsIntoTheSink_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<qint64>("total");
        QTest::newRow("with length") << false << 200000LL;
        QTest::newRow("chunked, no length") << true << -1LL;
    }

    void downloadStreamsIntoTheSink()
    {
        QFETCH(bool, chunked);
        QFETCH(qint64, total);
        QByteArray data(200000, Qt::Uninitialized);
        for (qsizetype i = 0; i < data.size(); ++i)
            data[i] = char(i * 7);
        TestReply reply = TestReply::file(data);
        reply.chunked = chunked;
        reply.pieceSize = 20000;
        reply.pieceInterval = 5ms;
        TestHttpServer server;
        server.on("GET", "/setup.exe", reply);
        HttpClient client;
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QList<std::pair<qint64, qint64>> progress;
        // The body takes ten pieces 5 ms apart, far longer than the request's 1 ms. The download
        // succeeds only because the limit in its own options counts instead.
        const HttpResponse r = awaitTask(client.download(HttpRequest(server.url("/setup.exe")).withTimeout(1ms), &sink,
            DownloadOptions(2s, [&](qint64 got, qint64 all) {
                progress.append({ got, all });
            })));
        QCOMPARE(r.status, 200);
        QVERIFY(r.body.isEmpty());
        QCOMPARE(sink.data(), data);
        QVERIFY(progress.size() > 1);
        QCOMPARE(progress.last(), std::pair(qint64(data.size()), total));
        // Each report must be larger than the one before it, so a progress bar never goes back and
        // no count is reported twice.
        for (qsizetype i = 1; i < progress.size(); ++i)
            QVERIFY(progress[i].first > progress[i - 1].first);
    }

    void downloadFailures_data()
    {
        QTest::addColumn<TestReply>("reply");
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<int>("kind");
        TestReply stalled = TestReply::file(QByteArray(100000, 'x'));
        stalled.stallAt = 5000;
        QTest::newRow("body stalls") << stalled << false << int(HttpError::Kind::Timeout);
        QTest::newRow("no answer") << TestReply::never() << false << int(HttpError::Kind::Timeout);
        TestReply cut = TestReply::file(QByteArray(100000, 'x'));
        cut.truncateAt = 5000;
        QTest::newRow("body cut short") << cut << false << int(HttpError::Kind::Network);
        // The reply is complete and quick, so the sink alone can be the cause, and it has a kind
        // of its own apart from the network's.
        QTest::newRow("sink refuses") << TestReply::file(QByteArray(1000, 'x')) << true
                                      << int(HttpError::Kind::SinkFailed);
    }

    void downloadFailures()
    {
        QFETCH(TestReply, reply);
        QFETCH(bool, fullDisk);
        QFETCH(int, kind);
        TestHttpServer server;
        server.on("GET", "/f", reply);
        HttpClient client;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        FullDisk full;
        // The cast gives both branches one type, as pointers to two different classes have no
        // common type that the compiler would pick by itself.
        QIODevice *sink = fullDisk ? static_cast<QIODevice *>(&full) : &buffer;
        QCOMPARE(failureOf(client.download(server.url("/f"), sink, DownloadOptions(300ms))),
            std::optional(HttpError::Kind(kind)));
    }

    void downloadKeepsAnErrorPageOutOfTheSink()
    {
        TestHttpServer server;
        server.on("GET", "/f", TestReply::withStatus(404, "missing"));
        HttpClient client;
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        const HttpResponse r = awaitTask(client.download(server.url("/f"), &sink));
        QCOMPARE(r.status, 404);
        QCOMPARE(r.body, QByteArray("missing"));
        // The error page is kept in the response as for a plain get, so a caller never finds it
        // inside the file it meant to download.
        QVERIFY(sink.data().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
