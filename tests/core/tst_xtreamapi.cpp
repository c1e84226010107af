// The Xtream client against a real HTTP server on 127.0.0.1: the POST-then-GET exchange, login rules,
// listings from real answers, episodes, the programme guide, stream addresses and close().

#include "CorpusFile.h"
#include "catchup/PanelTimeZone.h"
#include "models/Exceptions.h"
#include "sources/XtreamAnswer.h"
#include "sources/XtreamApi.h"

#include "AwaitTask.h"
#include "TestCertificate.h"
#include "TestHttpServer.h"

#include <QFile>
#include <QTest>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;

namespace
{

const QString unreachable = QStringLiteral("Could not reach the TV server. Check your internet connection.");
const QString unexpected = QStringLiteral("The TV server sent an unexpected answer.");
const QString notAccepted = QStringLiteral("The TV server did not accept this account.");
const QString notValid = QStringLiteral("The TV account is not valid. Please contact support.");

QByteArray corpus(const QString &name)
{
    return readCorpusBytes(QStringLiteral("xtream/") + name);
}

// The failure's message, or an empty text when the task succeeded.
template <class T> QString failureOf(QCoro::Task<T> task)
{
    try {
        awaitTask(std::move(task));
    } catch (const UserFacingException &e) {
        return e.message();
    }
    return {};
}

// A server whose player API answers every request with `answer` (both methods).
struct Fixture {
    explicit Fixture(const QByteArray &answer = "[]")
    {
        server.on("*", "/player_api.php", TestReply::json(answer));
        api = std::make_shared<XtreamApi>(server.base(), QStringLiteral("user"), QStringLiteral("pass"));
        api->setAttemptTimeout(5s);
    }
    TestHttpServer server;
    std::shared_ptr<XtreamApi> api;
};

} // namespace

class TestXtreamApi : public QObject
{
    Q_OBJECT

private slots:
    void normalizeHost_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("canonical");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank") << QString::fromUtf8(" \xc2\xa0\t") << "";
        QTest::newRow("bare host") << "tv.example.com"
                                   << "http://tv.example.com";
        QTest::newRow("port and slash") << "tv.example.com:8080/"
                                        << "http://tv.example.com:8080";
        QTest::newRow("default http port and slashes") << "http://tv.example.com:80//"
                                                       << "http://tv.example.com";
        QTest::newRow("default https port and path") << "https://tv.example.com:443/panel/"
                                                     << "https://tv.example.com";
        QTest::newRow("https with path and query") << "https://tv.example.com:8443/a/b?x=1#f"
                                                   << "https://tv.example.com:8443";
        QTest::newRow("user information dropped") << "http://me:secret@tv.example.com/player"
                                                  << "http://tv.example.com";
        QTest::newRow("port 80 on https kept") << "https://tv.example.com:80"
                                               << "https://tv.example.com:80";
        QTest::newRow("spaces around") << "  tv.example.com  "
                                       << "http://tv.example.com";
        QTest::newRow("IP address") << "192.168.20.103:8001"
                                    << "http://192.168.20.103:8001";
        QTest::newRow("IPv6 address") << "http://[::1]:8080/"
                                      << "http://[::1]:8080";
        QTest::newRow("invalid port kept as typed") << "192.168.20.103:80011/"
                                                    << "http://192.168.20.103:80011";
        QTest::newRow("upper-case scheme is no scheme") << "HTTP://tv.example.com"
                                                        << "http://http";
    }

    void normalizeHost()
    {
        QFETCH(QString, address);
        QTEST(XtreamApi::normalizeHost(address), "canonical");
    }

    void exchange_data()
    {
        QTest::addColumn<TestReply>("post");
        QTest::addColumn<TestReply>("get");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("categories");
        QTest::addColumn<QByteArrayList>("methods");
        const QByteArray list
            = "[{\"category_id\":\"1\",\"category_name\":\"News\"},{\"category_id\":2,\"category_name\":\"Film\"}]";
        const QByteArrayList postOnly { "POST" };
        const QByteArrayList both { "POST", "GET" };
        TestReply cut = TestReply::json(list);
        cut.truncateAt = 10;
        QTest::newRow("POST answers") << TestReply::json(list) << TestReply::withStatus(500) << "" << 2 << postOnly;
        QTest::newRow("POST refused, GET answers")
            << TestReply::withStatus(405) << TestReply::json(list) << "" << 2 << both;
        QTest::newRow("POST refused with a page, GET answers")
            << TestReply::text("<html><body>405 Not Allowed</body></html>", "text/html", 405) << TestReply::json(list)
            << "" << 2 << both;
        QTest::newRow("POST empty, GET answers") << TestReply::json("") << TestReply::json(list) << "" << 2 << both;
        QTest::newRow("POST cut short, GET answers") << cut << TestReply::json(list) << "" << 2 << both;
        QTest::newRow("POST redirected, GET answers")
            << TestReply::redirect("/elsewhere") << TestReply::json(list) << "" << 2 << both;
        QTest::newRow("both never answer") << TestReply::never() << TestReply::never() << unreachable << 0 << both;
        QTest::newRow("GET cut short") << TestReply::withStatus(405) << cut << unreachable << 0 << both;
        QTest::newRow("GET 500") << TestReply::withStatus(405) << TestReply::withStatus(500)
                                 << "TV server error (HTTP 500)." << 0 << both;
        QTest::newRow("GET 404 after empty POST")
            << TestReply::json("") << TestReply::withStatus(404, "{}") << "TV server error (HTTP 404)." << 0 << both;
        QTest::newRow("HTML page") << TestReply::text("<html><body>Welcome</body></html>", "text/html")
                                   << TestReply::withStatus(500) << unexpected << 0 << postOnly;
        QTest::newRow("white space only")
            << TestReply::json(" \r\n ") << TestReply::withStatus(500) << "" << 0 << postOnly;
        QTest::newRow("an object instead of a list")
            << TestReply::json("{\"a\":[1]}") << TestReply::withStatus(500) << "" << 0 << postOnly;
        QByteArray garbage(3 * 1024 * 1024, Qt::Uninitialized);
        for (qsizetype i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 2654435761u) >> 13);
        QTest::newRow("large body of garbage")
            << TestReply::json(garbage) << TestReply::withStatus(500) << unexpected << 0 << postOnly;
        QTest::newRow("truncated JSON") << TestReply::json(list.left(30)) << TestReply::withStatus(500) << unexpected
                                        << 0 << postOnly;
    }

    void exchange()
    {
        QFETCH(TestReply, post);
        QFETCH(TestReply, get);
        TestHttpServer server;
        server.on("POST", "/player_api.php", post);
        server.on("GET", "/player_api.php", get);
        server.on("GET", "/elsewhere", TestReply::withStatus(500));
        auto api = std::make_shared<XtreamApi>(server.base(), QStringLiteral("john doe@x"), QStringLiteral("p&ss+1"));
        api->setAttemptTimeout(600ms);

        SharedList<Category> categories;
        QString failure;
        try {
            categories = awaitTask(api->vodCategories());
        } catch (const XtreamException &e) {
            failure = e.message();
        }
        QTEST(failure, "failure");
        QTEST(int(categories.size()), "categories");

        QByteArrayList methods;
        for (const RecordedRequest &request : server.requestsTo(QStringLiteral("/player_api.php"))) {
            methods.append(request.method);
            QCOMPARE(request.header("User-Agent"), QByteArray("VeskTV-Windows/1.0"));
            QCOMPARE(request.header("Accept"), QByteArray("application/json"));
            const QList<std::pair<QString, QString>> form { { "username", "john doe@x" }, { "password", "p&ss+1" },
                { "action", "get_vod_categories" } };
            QCOMPARE(request.method == "POST" ? request.formFields() : request.queryFields(), form);
        }
        QTEST(methods, "methods");
    }

    void categoriesFromAnAnswer()
    {
        Fixture f("[{\"category_id\":\"2356443347\",\"category_name\":\" Sport \"},7,{\"category_id\":null}]");
        const SharedList<Category> categories = awaitTask(f.api->liveCategories());
        QCOMPARE(categories.size(), 2);
        QCOMPARE(categories[0]->id, QStringLiteral("2356443347"));
        QCOMPARE(categories[0]->name, QStringLiteral(" Sport "));
        QCOMPARE(categories[1]->id, QString());
        QCOMPARE(f.server.requests().first().field(QStringLiteral("action")), QStringLiteral("get_live_categories"));
    }

    void listingsFromRealAnswers()
    {
        Fixture f;
        f.server.on("*", "/player_api.php", [](const RecordedRequest &request) {
            const QString action = request.field(QStringLiteral("action"));
            if (action == u"get_live_streams")
                return TestReply::json(corpus(QStringLiteral("docs-worldofiptvcom/live-streams.json")));
            if (action == u"get_vod_streams")
                return TestReply::json(corpus(QStringLiteral("vod-streams-item__m3u-editor-issue386.json")));
            if (action == u"get_series")
                return TestReply::json(corpus(QStringLiteral("docs-worldofiptvcom/series.json")));
            return TestReply::withStatus(400);
        });
        const SharedList<LiveChannel> live = awaitTask(f.api->liveStreams());
        QCOMPARE(live.size(), 2);
        QCOMPARE(live[1]->id, 124);
        QCOMPARE(live[1]->name, QStringLiteral("CNN International"));
        QCOMPARE(live[1]->number, 2);
        const SharedList<Movie> movies = awaitTask(f.api->vodStreams());
        QCOMPARE(movies.size(), 1);
        QCOMPARE(movies[0]->id, 1932427);
        QCOMPARE(movies[0]->extension, QStringLiteral("mkv"));
        const SharedList<Series> series = awaitTask(f.api->series());
        QCOMPARE(series.size(), 1);
        QCOMPARE(series[0]->id, 789);
        QCOMPARE(series[0]->releaseDate, QStringLiteral("2008-01-20"));
    }

    void largeListingWithBrokenTailFailsAsUnexpected()
    {
        QByteArray body = "[";
        for (int i = 0; i < 20000; ++i)
            body += "{\"stream_id\":" + QByteArray::number(i) + ",\"name\":\"Movie with a long enough name "
                + QByteArray::number(i) + "\"},";
        body += "{\"stream_id\":";
        Fixture f(body);
        QCOMPARE(failureOf(f.api->vodStreams()), unexpected);
    }

    void largeListingIsReadWhileItArrives_data()
    {
        QTest::addColumn<TestReply>("post");
        QTest::addColumn<TestReply>("get");
        QByteArray listing = "[";
        for (int i = 0; i < 30000; ++i) {
            listing += "{\"stream_id\":" + QByteArray::number(i) + ",\"name\":\"Movie " + QByteArray::number(i)
                + (i % 7 ? "\"" : " },{ \\\"A\\\":\"") + ",\"category_id\":\"" + QByteArray::number(i % 40)
                + "\",\"added\":" + (i == 20000 ? "123456789012345678901234" : "1700000000") + "},\n";
        }
        listing.chop(2);
        listing += "]";
        const TestReply whole = TestReply::json(listing);
        TestReply chunked = whole;
        chunked.chunked = true;
        chunked.pieceSize = 4999;
        TestReply apart = whole;
        apart.pieceSize = 100000;
        apart.pieceInterval = 5ms;
        TestReply cut = whole;
        cut.truncateAt = listing.size() / 2;
        QTest::newRow("with length") << whole << TestReply::withStatus(500);
        QTest::newRow("chunked in odd pieces") << chunked << TestReply::withStatus(500);
        QTest::newRow("pieces apart") << apart << TestReply::withStatus(500);
        QTest::newRow("POST refused, then GET") << TestReply::withStatus(405) << chunked;
        QTest::newRow("POST cut short, then GET") << cut << whole;
    }

    void largeListingIsReadWhileItArrives()
    {
        QFETCH(TestReply, post);
        QFETCH(TestReply, get);
        Fixture f;
        f.server.on("POST", "/player_api.php", post);
        f.server.on("GET", "/player_api.php", get);
        QByteArray body = post.status == 200 && post.truncateAt < 0 ? post.body : get.body;
        body.reserve(body.size() + qsizetype(simdjson::SIMDJSON_PADDING));
        const SharedList<Movie> expected = XtreamAnswer::records<Movie>(body);
        QCOMPARE(expected.size(), 30000);
        const SharedList<Movie> movies = awaitTask(f.api->vodStreams());
        QCOMPARE(movies.size(), expected.size());
        for (qsizetype i = 0; i < movies.size(); ++i) {
            QCOMPARE(movies[i]->id, expected[i]->id);
            QCOMPARE(movies[i]->name, expected[i]->name);
            QCOMPARE(movies[i]->categoryId, expected[i]->categoryId);
            QCOMPARE(movies[i]->added, expected[i]->added);
        }
    }

    void login_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("host"); // "" for unchanged
        QTest::addColumn<bool>("xui");
        QTest::addColumn<QString>("status");

        QTest::newRow("real answer") << corpus(QStringLiteral("login__iptv-proxy-issue160.json")) << ""
                                     << "http://example.com" << false << "Active";
        QTest::newRow("real XUI answer, https port not valid but unused")
            << corpus(QStringLiteral("login-xui__jellyfin-xtream-issue139.json")) << ""
            << "http://192.168.20.103:8001" << true << "Active";
        QTest::newRow("server url written with a scheme")
            << corpus(QStringLiteral("docs-worldofiptvcom/user-info.json")) << ""
            << "http://server.example.com:25461" << false << "Active";
        QTest::newRow("real refusal") << corpus(QStringLiteral("docs-worldofiptvcom/user-info.2.json")) << notValid
                                      << "" << false << "";
        QTest::newRow("auth text 0 beats an active status")
            << QByteArray("{\"user_info\":{\"auth\":\"0\",\"status\":\"Active\"}}") << notValid << "" << false << "";
        QTest::newRow("disabled") << QByteArray("{\"user_info\":{\"auth\":1,\"status\":\"Disabled\"}}")
                                  << "The TV account is disabled. Please contact support."
                                  << "" << false << "";
        QTest::newRow("banned") << QByteArray("{\"user_info\":{\"status\":\"BANNED\"}}")
                                << "The TV account is banned. Please contact support."
                                << "" << false << "";
        QTest::newRow("empty status passes") << QByteArray("{\"user_info\":{\"status\":\"\"}}") << ""
                                             << "" << false << "";
        QTest::newRow("no status, no auth") << QByteArray("{\"user_info\":{}}") << ""
                                            << "" << false << "";
        QTest::newRow("no user_info") << QByteArray("{\"server_info\":{}}") << notAccepted << "" << false << "";
        QTest::newRow("user_info not an object")
            << QByteArray("{\"user_info\":[]}") << notAccepted << "" << false << "";
        QTest::newRow("a list") << QByteArray("[]") << notAccepted << "" << false << "";
        QTest::newRow("blank answer") << QByteArray(" ") << notAccepted << "" << false << "";
        QTest::newRow("https server") << QByteArray(
            "{\"user_info\":{\"auth\":1},\"server_info\":{\"url\":\"tv.example.com\",\"server_protocol\":\"https\","
            "\"https_port\":\"443\",\"port\":\"80\"}}")
                                      << ""
                                      << "https://tv.example.com" << false << "";
        QTest::newRow("http server on 8080")
            << QByteArray("{\"user_info\":{},\"server_info\":{\"url\":\"tv.example.com\",\"server_protocol\":\"http\","
                          "\"port\":8080,\"https_port\":\"8443\"}}")
            << ""
            << "http://tv.example.com:8080" << false << "";
        QTest::newRow("no port") << QByteArray("{\"user_info\":{},\"server_info\":{\"url\":\"tv.example.com\"}}") << ""
                                 << "http://tv.example.com" << false << "";
        QTest::newRow("server url with a trailing slash")
            << QByteArray("{\"user_info\":{},\"server_info\":{\"url\":\"http://tv.example.com/\",\"port\":\"18793\"}}")
            << ""
            << "http://tv.example.com:18793" << false << "";
        QTest::newRow("server url with a path") << QByteArray(
            "{\"user_info\":{},\"server_info\":{\"url\":\"tv.example.com/panel/?x#y\",\"server_protocol\":\"https\","
            "\"https_port\":8443}}") << ""
                                                << "https://tv.example.com:8443" << false << "";
        QTest::newRow("empty url keeps the address, xui as text")
            << QByteArray("{\"user_info\":{},\"server_info\":{\"url\":\" \",\"port\":\"25461\",\"xui\":\"true\"}}")
            << ""
            << "" << true << "";
        QTest::newRow("xui false") << QByteArray("{\"user_info\":{},\"server_info\":{\"xui\":false}}") << ""
                                   << "" << false << "";
    }

    // The zone the server writes its archive times in, as the login answer's server_info gives it.
    void loginTimeZone_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("zone");
        QTest::newRow("named zone") << QByteArray(
            "{\"user_info\":{},\"server_info\":{\"timezone\":\"Europe/Brussels\",\"time_now\":\"2027-01-02 19:00:00\","
            "\"timestamp_now\":1798912800}}")
                                    << "Europe/Brussels";
        QTest::newRow("offset from the clocks") << QByteArray(
            "{\"user_info\":{},\"server_info\":{\"timezone\":\"GMT+3\",\"time_now\":\"2027-01-02 21:00:07\","
            "\"timestamp_now\":\"1798912800\"}}")
                                                << "UTC+03";
        QTest::newRow("nothing readable")
            << QByteArray("{\"user_info\":{},\"server_info\":{\"timezone\":\"Mars\"}}") << "UTC";
        QTest::newRow("no server_info") << QByteArray("{\"user_info\":{}}") << "";
    }

    void loginTimeZone()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, zone);
        Fixture f(answer);
        f.api->setTimeZone(QTimeZone("Asia/Tokyo"));
        const AccountInfo account = awaitTask(f.api->authenticate());
        QCOMPARE(account.timeZone, zone);
        // Without a word from the server, the zone the session kept stays.
        QCOMPARE(catchup::zoneKey(f.api->timeZone()), zone.isEmpty() ? QStringLiteral("Asia/Tokyo") : zone);
    }

    void login()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, host);
        Fixture f(answer);
        const QString before = f.api->host();
        QString failure;
        AccountInfo account;
        try {
            account = awaitTask(f.api->authenticate());
        } catch (const XtreamException &e) {
            failure = e.message();
        }
        QTEST(failure, "failure");
        QTEST(account.status, "status");
        QCOMPARE(f.api->host(), host.isEmpty() ? before : host);
        QTEST(f.api->xui(), "xui");
        QCOMPARE(f.server.requests().first().formFields().size(), 2); // user name and password only
    }

    // The address the server reports for itself, written with a trailing "/", still serves every later request.
    void serverUrlWithATrailingSlashServesLaterRequests()
    {
        TestHttpServer server;
        server.on("*", "/player_api.php", [&server](const RecordedRequest &request) {
            if (request.field(QStringLiteral("action")).isEmpty())
                return TestReply::json("{\"user_info\":{},\"server_info\":{\"url\":\"http://127.0.0.1/\",\"port\":\""
                    + QByteArray::number(server.port()) + "\"}}");
            return TestReply::json("[{\"category_id\":\"1\"}]");
        });
        auto api = std::make_shared<XtreamApi>(QStringLiteral("localhost:%1").arg(server.port()), "u", "p");
        awaitTask(api->authenticate());
        QCOMPARE(api->host(), server.base());
        QCOMPARE(awaitTask(api->liveCategories()).size(), 1);
        QCOMPARE(api->liveUrl(7, QStringLiteral("ts")), server.base() + QStringLiteral("/live/u/p/7.ts"));
    }

    // A login over https that reports the server on plain http stays on https: the password would go
    // in the clear with every later request. A move that keeps https is followed.
    void serverMoveNeverLeavesHttps()
    {
        trustTestCertificate();
        TestHttpServer plain;
        plain.on("*", "/player_api.php", TestReply::json("[]"));
        TestHttpServer moved(TestHttpServer::Scheme::Https);
        moved.on("*", "/player_api.php", TestReply::json("[{\"category_id\":\"9\"}]"));
        TestHttpServer secure(TestHttpServer::Scheme::Https);
        QByteArray reported = "http";
        secure.on("*", "/player_api.php", [&](const RecordedRequest &request) {
            if (!request.field(QStringLiteral("action")).isEmpty())
                return TestReply::json("[{\"category_id\":\"1\"}]");
            const quint16 port = reported == "https" ? moved.port() : plain.port();
            return TestReply::json("{\"user_info\":{},\"server_info\":{\"url\":\"127.0.0.1\",\"server_protocol\":\""
                + reported + "\",\"port\":\"" + QByteArray::number(port) + "\",\"https_port\":\""
                + QByteArray::number(port) + "\"}}");
        });

        auto api = std::make_shared<XtreamApi>(secure.base(), "u", "p");
        awaitTask(api->authenticate());
        QCOMPARE(api->host(), secure.base());
        QCOMPARE(awaitTask(api->liveCategories()).first()->id, QStringLiteral("1"));
        QVERIFY(plain.requests().isEmpty());
        QVERIFY(api->liveUrl(7, QStringLiteral("ts")).startsWith(secure.base()));

        reported = "https";
        awaitTask(api->authenticate());
        QCOMPARE(api->host(), moved.base());
        QCOMPARE(awaitTask(api->liveCategories()).first()->id, QStringLiteral("9"));
        QVERIFY(plain.requests().isEmpty());
    }

    // The test certificate names 127.0.0.1, not localhost: the secure connection cannot be made.
    void secureConnectionFailureIsTold()
    {
        TestHttpServer secure(TestHttpServer::Scheme::Https);
        secure.on("*", "/player_api.php", TestReply::json("{\"user_info\":{}}"));
        auto api = std::make_shared<XtreamApi>(QStringLiteral("https://localhost:%1").arg(secure.port()), "u", "p");
        QString message;
        try {
            awaitTask(api->authenticate());
        } catch (const XtreamException &e) {
            message = e.message();
        }
        QCOMPARE(message, QStringLiteral("Could not connect securely to the TV server."));
    }

    // A server moved from https to http is followed there by the GET.
    void getFollowsARedirectFromHttpsToHttp()
    {
        trustTestCertificate();
        TestHttpServer plain;
        plain.on("GET", "/player_api.php", TestReply::json("[{\"category_id\":\"1\"},{\"category_id\":\"2\"}]"));
        TestHttpServer secure(TestHttpServer::Scheme::Https);
        secure.on("POST", "/player_api.php", TestReply::redirect(plain.url("/player_api.php").toEncoded()));
        secure.on("GET", "/player_api.php", [&plain](const RecordedRequest &request) {
            return TestReply::redirect(
                plain.url("/player_api.php?" + QString::fromLatin1(request.rawQuery)).toEncoded());
        });
        auto api = std::make_shared<XtreamApi>(secure.base(), "u", "p");
        QCOMPARE(awaitTask(api->vodCategories()).size(), 2);
        QCOMPARE(plain.requests().first().field(QStringLiteral("action")), QStringLiteral("get_vod_categories"));
    }

    // Hostile and broken servers: every listing ends in the right message within the injected limits,
    // and the caller may drop the last owner of the source at once, as the app's sign-in does.
    void hostileServers_data()
    {
        QTest::addColumn<TestReply>("reply");
        QTest::addColumn<QStringList>("messages"); // any of them
        const QString tooLarge = QStringLiteral("The TV server sent an answer larger than 64 KB.");
        QByteArray listing = "[";
        for (int i = 0; i < 2000; ++i)
            listing
                += "{\"stream_id\":" + QByteArray::number(i) + ",\"name\":\"Movie " + QByteArray::number(i) + "\"},";
        listing.chop(1);
        listing += "]";

        QTest::newRow("endless body") << TestReply::endlessBody("{\"stream_id\":1,\"name\":\"x\"},")
                                      << QStringList { tooLarge };
        TestReply trickle = TestReply::json(listing.left(200));
        trickle.pieceSize = 1;
        trickle.pieceInterval = 50ms;
        QTest::newRow("one byte at a time") << trickle << QStringList { unreachable };
        QTest::newRow("never answers") << TestReply::never() << QStringList { unreachable };
        // Qt 6.4 takes a chunked body cut off by the server for a complete one (what it holds is no JSON),
        // or, now and then, notices the cut.
        TestReply cut = TestReply::json(listing.left(20000));
        cut.chunked = true;
        cut.pieceSize = 4000;
        cut.truncateAt = 10000;
        QTest::newRow("chunked body cut off") << cut << QStringList { unexpected, unreachable };
        TestReply bomb = TestReply::json(QByteArray(50000, '\x9c'));
        bomb.headers.append(std::pair<QByteArray, QByteArray>("Content-Encoding", "gzip"));
        QTest::newRow("gzip that does not decode") << bomb << QStringList { unreachable };
        QTest::newRow("redirect loop") << TestReply::redirect(
            "/player_api.php") << QStringList { QStringLiteral("The TV server keeps redirecting the request.") };
        TestReply deflated = TestReply::json(qCompress(QByteArray(20 << 20, ' '), 9).sliced(4));
        deflated.headers.append(std::pair<QByteArray, QByteArray>("Content-Encoding", "deflate"));
        QTest::newRow("compressed body past the cap") << deflated << QStringList { tooLarge };
        QTest::newRow("HTML instead of JSON") << TestReply::text("<html><body>Service suspended</body></html>",
            "text/html") << QStringList { unexpected };
        QByteArray garbage(60000, Qt::Uninitialized);
        for (qsizetype i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 2654435761u) >> 13);
        QTest::newRow("garbage") << TestReply::json(garbage) << QStringList { unexpected };
        QTest::newRow("huge garbage") << TestReply::json(garbage.repeated(10)) << QStringList { tooLarge };
        QTest::newRow("huge listing") << TestReply::json(listing) << QStringList { tooLarge };
    }

    void hostileServers()
    {
        QFETCH(TestReply, reply);
        TestHttpServer server;
        server.on("*", "/player_api.php", reply);
        auto api = std::make_shared<XtreamApi>(server.base(), "u", "p");
        api->setAttemptTimeout(300ms);
        api->setAnswerCaps(64 * 1024, 16 * 1024);
        const std::weak_ptr<XtreamApi> watch = api;
        const auto run = [](std::shared_ptr<XtreamApi> source) -> QCoro::Task<QString> {
            QString message;
            try {
                co_await source->vodStreams();
            } catch (const XtreamException &e) {
                message = e.message();
            }
            source->close();
            source.reset();
            co_return message;
        };
        QFETCH(QStringList, messages);
        const QString message = awaitTask(run(std::move(api)));
        QVERIFY2(messages.contains(message), qPrintable(message));
        QTRY_VERIFY(watch.expired());
    }

    void capOfOtherAnswersIsItsOwn()
    {
        Fixture f(QByteArray("[") + QByteArray("{\"category_id\":\"1\"},").repeated(2000) + "{}]");
        f.api->setAnswerCaps(1024 * 1024, 16 * 1024);
        QCOMPARE(failureOf(f.api->vodCategories()), QStringLiteral("The TV server sent an answer larger than 16 KB."));
        QCOMPARE(f.server.requests().size(), 1); // not asked again by GET
        f.api->setAnswerCaps(16 * 1024, 1024 * 1024);
        QCOMPARE(awaitTask(f.api->vodCategories()).size(), 2001);
    }

    void failedLoginChangesNothing()
    {
        Fixture f("{\"user_info\":{},\"server_info\":{\"url\":\"tv.example.com\",\"xui\":true}}");
        awaitTask(f.api->authenticate());
        QCOMPARE(f.api->host(), QStringLiteral("http://tv.example.com"));
        f.api = std::make_shared<XtreamApi>(f.server.base(), QStringLiteral("u"), QStringLiteral("p"));
        f.server.on("*", "/player_api.php",
            TestReply::json("{\"user_info\":{\"status\":\"Expired\"},\"server_info\":{\"url\":\"other.example.com\","
                            "\"xui\":true}}"));
        QCOMPARE(
            failureOf(f.api->authenticate()), QStringLiteral("The TV account is expired. Please contact support."));
        QCOMPARE(f.api->host(), f.server.base());
        QVERIFY(!f.api->xui());
    }

    void accountFromTheRealAnswer()
    {
        Fixture f(corpus(QStringLiteral("login-xui__jellyfin-xtream-issue139.json")));
        const AccountInfo account = awaitTask(f.api->authenticate());
        QCOMPARE(account.maxConnections, 1);
        QCOMPARE(account.activeConnections, 0);
        QCOMPARE(account.allowedOutputFormats, QStringList({ "m3u8", "ts", "rtmp" }));
    }

    void streamAddresses_data()
    {
        QTest::addColumn<bool>("xui");
        QTest::addColumn<QString>("live");
        QTest::newRow("standard panel")
            << false << "http://tv.example.com:8080/live/john%20doe%40home/p%2Fw%3F%C3%A9!*'()~/12.ts";
        QTest::newRow("XUI panel") << true << "http://tv.example.com:8080/john%20doe%40home/p%2Fw%3F%C3%A9!*'()~/12.ts";
    }

    void streamAddresses()
    {
        QFETCH(bool, xui);
        TestHttpServer server;
        server.on("*", "/player_api.php",
            TestReply::json("{\"user_info\":{},\"server_info\":{\"url\":\"tv.example.com\",\"port\":\"8080\",\"xui\":"
                + QByteArray(xui ? "true" : "false") + "}}"));
        auto api = std::make_shared<XtreamApi>(
            server.base(), QStringLiteral("john doe@home"), QString::fromUtf8("p/w?\xc3\xa9!*'()~"));
        awaitTask(api->authenticate());
        QTEST(api->liveUrl(12, QStringLiteral("ts")), "live");
        const QString credentials = QStringLiteral("/john%20doe%40home/p%2Fw%3F%C3%A9!*'()~/");
        QCOMPARE(api->movieUrl(3000000000LL, QStringLiteral("mkv")),
            "http://tv.example.com:8080/movie" + credentials + "3000000000.mkv");
        QCOMPARE(api->episodeUrl(QStringLiteral("459943"), QStringLiteral("mp4")),
            "http://tv.example.com:8080/series" + credentials + "459943.mp4");
        QVERIFY(api->headersFor(api->liveUrl(12, QStringLiteral("ts"))).isEmpty());
        QVERIFY(api->hasGuide());
    }

    void movieInfo_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("plot");
        QTest::addColumn<QString>("backdrop");
        QTest::newRow("documented answer") << corpus(QStringLiteral("docs-worldofiptvcom/vod-info.json")) << true
                                           << "A computer hacker learns about the true nature of reality..."
                                           << "http://example.com/backdrops/matrix1.jpg";
        QTest::newRow("info as an empty list")
            << corpus(QStringLiteral("vod-info-empty-info__jellyfin-xtream-library-issue2.json")) << false << ""
            << "";
        QTest::newRow("no info") << QByteArray("{\"movie_data\":{}}") << false << ""
                                 << "";
        QTest::newRow("a list") << QByteArray("[]") << false << ""
                                << "";
        QTest::newRow("blank") << QByteArray("") << false << ""
                               << "";
    }

    void movieInfo()
    {
        QFETCH(QByteArray, answer);
        Fixture f(answer);
        const std::optional<MovieInfo> info = awaitTask(f.api->vodInfo(456));
        QTEST(info.has_value(), "present");
        QTEST(info ? info->plot : QString(), "plot");
        QTEST(info ? info->backdrop : QString(), "backdrop");
        QCOMPARE(f.server.requests().first().field(QStringLiteral("vod_id")), QStringLiteral("456"));
        QCOMPARE(f.server.requests().first().field(QStringLiteral("action")), QStringLiteral("get_vod_info"));
    }

    void episodes_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("layout"); // "season: episode ids in order"
        QTest::newRow("keys out of order")
            << QByteArray("{\"episodes\":{\"2\":[{\"id\":\"21\",\"episode_num\":1}],\"1\":[{\"id\":\"12\",\"episode_"
                          "num\":2},{\"id\":\"11\",\"episode_num\":\"1\"}]}}")
            << QStringList { "1: 11 12", "2: 21" };
        QTest::newRow("array of arrays") << QByteArray("{\"episodes\":[[{\"id\":\"a\",\"episode_num\":1}],[{\"id\":"
                                                       "459943,\"episode_num\":7},{\"id\":\"b\",\"episode_num\":3}]]}")
                                         << QStringList { "1: a", "2: b 459943" };
        QTest::newRow("an episode with a season of its own") << QByteArray(
            "{\"episodes\":{\"1\":[{\"id\":\"x\",\"season\":3,\"episode_num\":1},{\"id\":\"y\",\"season\":\"0\","
            "\"episode_num\":1}]}}") << QStringList { "1: y", "3: x" };
        QTest::newRow("key that is no number")
            << QByteArray("{\"episodes\":{\"extras\":[{\"id\":\"e\"}]}}") << QStringList { "0: e" };
        QTest::newRow("elements that are no objects")
            << QByteArray("{\"episodes\":{\"1\":[7,null,{\"id\":\"k\"}],\"2\":\"none\"}}") << QStringList { "1: k" };
        QTest::newRow("documented answer")
            << corpus(QStringLiteral("docs-worldofiptvcom/series-info.json")) << QStringList { "1: 1001 1002" };
        QTest::newRow("empty episodes as a list") << QByteArray("{\"seasons\":[],\"episodes\":[]}") << QStringList();
        QTest::newRow("null episodes") << QByteArray("{\"episodes\":null}") << QStringList();
        QTest::newRow("broken series as a list") << QByteArray("[]") << QStringList();
        QTest::newRow("blank") << QByteArray("\n") << QStringList();
    }

    void episodes()
    {
        QFETCH(QByteArray, answer);
        Fixture f(answer);
        const Seasons seasons = awaitTask(f.api->seriesEpisodes(789));
        QStringList layout;
        for (auto it = seasons.begin(); it != seasons.end(); ++it) {
            QStringList ids;
            for (const Shared<Episode> &episode : it.value()) {
                QCOMPARE(episode->season, it.key());
                ids.append(episode->id);
            }
            layout.append(QString::number(it.key()) + QStringLiteral(": ") + ids.join(u' '));
        }
        QTEST(layout, "layout");
        QCOMPARE(f.server.requests().first().field(QStringLiteral("series_id")), QStringLiteral("789"));
    }

    void guide_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QDateTime>("start"); // invalid: the current time
        QTest::addColumn<QDateTime>("end");
        const QDateTime at = QDateTime::fromSecsSinceEpoch(1768172400);
        const QDateTime local(QDate(2026, 1, 11), QTime(23, 0));
        QTest::newRow("real listing") << corpus(QStringLiteral("epg-simple-data-table__m3u-editor-issue642.json"))
                                      << "BBC News and Weather" << at << QDateTime::fromSecsSinceEpoch(1768173900);
        QTest::newRow("plain title, numeric stamps") << QByteArray(
            "{\"epg_listings\":[{\"title\":\" Morning News \",\"start_timestamp\":1768172400,\"stop_timestamp\":\"0\","
            "\"end\":\"2026-01-11 23:00:00\"}]}") << "Morning News"
                                                     << at << local;
        QTest::newRow("word that happens to be Base64")
            << QByteArray(
                   "{\"epg_listings\":[{\"title\":\"News\",\"start\":\"2026-01-11T23:00:00\",\"end\":\"2026-01-11\"}]}")
            << "News" << local << QDateTime(QDate(2026, 1, 11), QTime(0, 0));
        QTest::newRow("URL-safe Base64 of UTF-8") << QByteArray(
            "{\"epg_listings\":[{\"title\":\"w6kgLT4_\",\"start_timestamp\":\"abc\",\"start\":\"2026-01-11 23:00:00\","
            "\"end\":\"2026-01-11T22:00:00Z\"}]}") << QString::fromUtf8("\xc3\xa9 ->?")
                                                  << local
                                                  << QDateTime(QDate(2026, 1, 11), QTime(22, 0), Qt::UTC).toLocalTime();
        QTest::newRow("padding in the middle is no Base64")
            << QByteArray("{\"epg_listings\":[{\"title\":\"QQ==QQ==\"}]}") << "QQ==QQ==" << QDateTime() << QDateTime();
        QTest::newRow("nothing usable") << QByteArray(
            "{\"epg_listings\":[{\"title\":null,\"start\":\"soon\",\"stop_timestamp\":-5}]}")
                                        << "" << QDateTime() << QDateTime();
    }

    void guide()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        Fixture f(listing);
        const QDateTime before = QDateTime::currentDateTime();
        const QList<EpgEntry> entries = awaitTask(f.api->shortEpg(55));
        QCOMPARE(entries.size(), 1);
        QTEST(entries[0].title, "title");
        const auto check = [&](const QDateTime &actual, const QDateTime &expected) {
            if (expected.isValid())
                return actual == expected && actual.timeSpec() == Qt::LocalTime;
            return actual >= before && actual <= QDateTime::currentDateTime();
        };
        QVERIFY(check(entries[0].start, start));
        QVERIFY(check(entries[0].end, end));
        const RecordedRequest request = f.server.requests().first();
        QCOMPARE(request.field(QStringLiteral("stream_id")), QStringLiteral("55"));
        QCOMPARE(request.field(QStringLiteral("limit")), QStringLiteral("4"));
    }

    void guideOfOtherShapesIsEmpty_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("list") << QByteArray("[]");
        QTest::newRow("listings not a list") << QByteArray("{\"epg_listings\":{}}");
        QTest::newRow("blank") << QByteArray();
    }

    void guideOfOtherShapesIsEmpty()
    {
        QFETCH(QByteArray, answer);
        Fixture f(answer);
        QVERIFY(awaitTask(f.api->shortEpg(1)).isEmpty());
    }

    void requestsRunTogether()
    {
        Fixture f;
        TestReply slow = TestReply::json("[{\"category_id\":\"1\"}]");
        slow.delay = 300ms;
        f.server.on("*", "/player_api.php", [slow](const RecordedRequest &request) {
            return request.field(QStringLiteral("action")) == u"get_vod_categories" ? slow : TestReply::json("[{},{}]");
        });
        QStringList order;
        auto load = [&](QCoro::Task<SharedList<Category>> task, QString name) -> QCoro::Task<> {
            co_await std::move(task);
            order.append(name);
        };
        auto a = load(f.api->vodCategories(), QStringLiteral("slow"));
        auto b = load(f.api->liveCategories(), QStringLiteral("fast"));
        QTRY_COMPARE(order.size(), 2);
        QCOMPARE(order, QStringList({ "fast", "slow" }));
    }

    void operationKeepsItsSourceAlive()
    {
        Fixture f("[{\"category_id\":\"1\"}]");
        TestReply slow = TestReply::json("[{\"category_id\":\"1\"}]");
        slow.delay = 100ms;
        f.server.on("*", "/player_api.php", slow);
        auto task = f.api->liveCategories();
        const std::weak_ptr<XtreamApi> weak = f.api;
        f.api.reset();
        QVERIFY(!weak.expired());
        QCOMPARE(awaitTask(std::move(task)).size(), 1);
        QTRY_VERIFY(weak.expired());
    }

    void closeEndsRequestsInFlight()
    {
        Fixture f;
        f.server.on("*", "/player_api.php", TestReply::never());
        f.api->setAttemptTimeout(20s);
        QString failure;
        auto wait = [&]() -> QCoro::Task<> {
            try {
                co_await f.api->series();
            } catch (const XtreamException &e) {
                failure = e.message();
            }
        };
        auto task = wait();
        QTRY_COMPARE(f.server.requests().size(), 1);
        f.api->close();
        QTRY_COMPARE(failure, unreachable);
        QCOMPARE(failureOf(f.api->liveStreams()), unreachable);
        QCOMPARE(f.server.requests().size(), 1);
    }

    void addressThatFormsNoWebAddressFailsWithoutNetwork()
    {
        auto api = std::make_shared<XtreamApi>(QStringLiteral("   "), QStringLiteral("u"), QStringLiteral("p"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, awaitTask(api->liveStreams()));
    }
};

QTEST_GUILESS_MAIN(TestXtreamApi)
#include "tst_xtreamapi.moc"
