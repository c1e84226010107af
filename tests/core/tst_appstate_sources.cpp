// AppState with the real content sources it makes itself, against a TV service on 127.0.0.1: what a
// user meets when signing in, starting, and reloading.

#include "AwaitTask.h"
#include "TestHttpServer.h"
#include "models/Exceptions.h"
#include "sources/XtreamApi.h"
#include "state/AppState.h"
#include "state/FilePreferenceStore.h"
#include "state/SecretStore.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace vesk;
using namespace vesk::test;

namespace
{

// Keeps nothing: a read gives a default-built result, and writes and removals report Unavailable.
// Whatever a restarted state still knows must have reached it by another way.
class NoSecretStore : public SecretStore
{
public:
    QCoro::Task<ReadResult> read(const QString &) override { co_return ReadResult {}; }
    QCoro::Task<Status> write(const QString &, const QString &) override { co_return Status::Unavailable; }
    QCoro::Task<Status> remove(const QString &) override { co_return Status::Unavailable; }
};

// One entry for each kind of catalogue, told apart by group and by the /live/, /movie/ and
// /series/ paths, so each list should end up with exactly one item. The base is the test server's
// own address, which lets a test work out the expected URL.
QByteArray playlistFor(const QString &base)
{
    return ("#EXTM3U\n"
            "#EXTINF:-1 group-title=\"News\",News One\n"
        + base
        + "/live/u/p/1.ts\n"
          "#EXTINF:-1 group-title=\"Films\",A Film\n"
        + base
        + "/movie/u/p/2.mp4\n"
          "#EXTINF:-1 group-title=\"Shows\",Show S01E01\n"
        + base + "/series/u/p/3.mp4\n")
        .toUtf8();
}

// The player API of an account whose login answer is `login`.
void serveXtream(TestHttpServer &server, QByteArray login)
{
    // The login text is captured by value because the handler is called long after this function
    // has returned. A request without an action is the login itself; actions with no case of their
    // own, such as the film and series lists, get an empty array.
    server.on("*", "/player_api.php", [login](const RecordedRequest &request) {
        const QString action = request.field("action");
        if (action.isEmpty())
            return TestReply::json(login);
        if (action.endsWith("categories"))
            return TestReply::json("[{\"category_id\":\"1\",\"category_name\":\"News\"}]");
        if (action == "get_live_streams")
            return TestReply::json("[{\"stream_id\":1,\"name\":\"One\",\"category_id\":\"1\"}]");
        return TestReply::json("[]");
    });
}

} // namespace

// Each test works in a folder of its own, and the states it makes one after another share that
// folder, so a second started() acts as a restart on what the first one left.
class TestAppStateSources : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // The stores and the login limit must be set before init(), because init() already restores a
    // stored session and logs in with it.
    std::unique_ptr<AppState> started(std::chrono::milliseconds loginLimit = std::chrono::seconds(10))
    {
        auto state = std::make_unique<AppState>();
        state->setPreferenceStore(std::make_shared<FilePreferenceStore>(m_dir->path()));
        state->setSecretStore(std::make_shared<NoSecretStore>());
        state->setLoginLimit(loginLimit);
        awaitTask(state->init());
        return state;
    }

    // Puts a session where the next started() will find it, without a sign-in. Call it before
    // started(), since the session is looked up during init().
    void storeSession(const Session &session)
    {
        FilePreferenceStore prefs(m_dir->path());
        prefs.setText("session", QString::fromStdString(session.toJson().dump()));
    }

private slots:
    // Qt Test runs this before each test function and each data row. Assigning the new folder
    // deletes the previous one with its contents.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void playlistIsDownloadedOnceForSignInAndCataloguesAndOnceForReloadAll()
    {
        TestHttpServer server;
        server.on("GET", "/tv.m3u", TestReply::text(playlistFor(server.base()), "audio/x-mpegurl"));
        auto state = started();

        awaitTask(state->signIn(Session { "playlist", server.base() + "/tv.m3u", {}, {} }));
        QVERIFY(state->isPlaylist());
        awaitTask(state->loadLive());
        awaitTask(state->loadMovies());
        awaitTask(state->loadSeries());
        // Counting requests shows the sharing: sign-in and the three loads together cost one
        // download. A source that fetched for each catalogue would give 4 here.
        QCOMPARE(server.requestsTo("/tv.m3u").size(), 1);
        QCOMPARE(state->live().items.size(), 1);
        QCOMPARE(state->movies().items.size(), 1);
        QCOMPARE(state->series().items.size(), 1);
        // The expected address is the playlist's own line, so the item's id has to lead back to
        // the entry it was read from.
        QCOMPARE(state->source()->liveUrl(state->live().items.first()->id, state->liveExt()),
            server.base() + "/live/u/p/1.ts");

        awaitTask(state->reloadAll());
        QCOMPARE(server.requestsTo("/tv.m3u").size(), 2);
        QVERIFY(state->live().loaded && state->movies().loaded && state->series().loaded);

        // The home screen's refresh right after reuses that download.
        awaitTask(state->loadLive(true));
        awaitTask(state->loadSeries(true));
        QCOMPARE(server.requestsTo("/tv.m3u").size(), 2);
    }

    void signInFailureCarriesTheSourcesSentence_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QByteArray>("login");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // The auth value 0 decides here, although the status reads "Active".
        QTest::newRow("account not valid")
            << "xtream" << QByteArray("{\"user_info\":{\"auth\":0,\"status\":\"Active\"}}") << 200
            << "The TV account is not valid. Please contact support.";
        // Without an auth value the status alone refuses the account, and it appears in lower case
        // in the sentence.
        QTest::newRow("account banned") << "xtream" << QByteArray("{\"user_info\":{\"status\":\"Banned\"}}") << 200
                                        << "The TV account is banned. Please contact support.";
        QTest::newRow("playlist missing")
            << "playlist" << QByteArray() << 404 << "The playlist server answered with an error (HTTP 404).";
    }

    void signInFailureCarriesTheSourcesSentence()
    {
        QFETCH(QString, userType);
        QFETCH(QByteArray, login);
        QFETCH(int, status);
        QFETCH(QString, message);
        TestHttpServer server;
        // Both services are set up for every row; the session's type picks the one that is asked.
        // The login column matters only to xtream rows and the status column only to the playlist
        // row.
        serveXtream(server, login);
        server.on("GET", "/tv.m3u", TestReply::withStatus(status));
        auto state = started();
        const Session session = userType == "playlist" ? Session { "playlist", server.base() + "/tv.m3u", {}, {} }
                                                       : Session { "xtream", server.base(), "u", "p" };
        // Stays empty if signIn() does not throw, so a sign-in that wrongly succeeds fails the
        // comparison below.
        QString caught;
        try {
            awaitTask(state->signIn(session));
        } catch (const LoginException &e) {
            caught = e.message();
        }
        QCOMPARE(caught, message);
        QVERIFY(!state->hasSession());
        // A fresh store reads the folder again, which shows that the refused session was not
        // written either.
        QVERIFY(!FilePreferenceStore(m_dir->path()).text("session"));
    }

    // A sign-in that ends by the request's time limit closes and drops its new source at once; nothing
    // of the network layer may still run on it afterwards (run under valgrind to see).
    void signInEndedByTheTimeLimitDropsItsSource_data()
    {
        QTest::addColumn<TestReply>("reply");
        QTest::newRow("never answers") << TestReply::never();
        // At one byte every 20 ms the 1000 bytes need about 20 seconds, while the limit set below
        // is 200 ms. Bytes that keep arriving must not extend the limit.
        TestReply trickle = TestReply::json(QByteArray(1000, ' '));
        trickle.pieceSize = 1;
        trickle.pieceInterval = std::chrono::milliseconds(20);
        QTest::newRow("one byte at a time") << trickle;
    }

    void signInEndedByTheTimeLimitDropsItsSource()
    {
        QFETCH(TestReply, reply);
        TestHttpServer server;
        server.on("*", "/player_api.php", reply);
        auto state = started();
        // A weak pointer watches the source without keeping it alive; a shared one would make the
        // last check fail.
        std::weak_ptr<ContentSource> made;
        // The real source is still built by makeSessionSource(); the factory is replaced only to
        // shorten the timeout and to keep hold of the pointer.
        state->setSourceFactory([&made](const Session &session) {
            SessionSource source = makeSessionSource(session);
            if (const auto api = std::dynamic_pointer_cast<XtreamApi>(source.source))
                api->setAttemptTimeout(std::chrono::milliseconds(200));
            made = source.source;
            return source;
        });
        QString caught;
        try {
            awaitTask(state->signIn(Session { "xtream", server.base(), "u", "p" }));
        } catch (const LoginException &e) {
            caught = e.message();
        }
        QCOMPARE(caught, QStringLiteral("Could not reach the TV server. Check your internet connection."));
        QVERIFY(!state->hasSession());
        // Retries while running the event loop, since the last reference may be released only in a
        // later turn of it.
        QTRY_VERIFY(made.expired());
    }

    void xtreamSignInAndRestart()
    {
        TestHttpServer server;
        serveXtream(server,
            "{\"user_info\":{\"auth\":1,\"status\":\"Active\",\"max_connections\":\"2\","
            "\"active_cons\":\"1\",\"allowed_output_formats\":[\"ts\"]}}");
        {
            // The inner scope destroys the first state before the second opens the same folder.
            auto state = started();
            awaitTask(state->signIn(Session { "xtream", server.base(), "u", "p" }));
            QCOMPARE(state->accountStatus(), "Active");
            // The server sends this count as the text "2", and it must arrive as a number.
            QCOMPARE(state->maxConnections(), 2);
            QCOMPARE(state->liveExt(), "ts");
        }
        // Without this, first() below would be the login of the first run and not that of the
        // restart.
        server.clearRequests();
        auto restarted = started();
        QVERIFY(restarted->hasSession());
        QVERIFY(restarted->hasAccount());
        QCOMPARE(server.requests().first().field("password"), "p");
        awaitTask(restarted->loadLive());
        QCOMPARE(restarted->live().items.size(), 1);
        QCOMPARE(restarted->live().error, std::nullopt);
    }

    void startWithAnUnansweringServerGoesOnAfterTheLoginLimit()
    {
        TestHttpServer server;
        server.on("*", "/player_api.php", TestReply::never());
        storeSession(Session { "xtream", server.base(), "u", "p" });
        QElapsedTimer clock;
        clock.start();
        auto state = started(std::chrono::milliseconds(300));
        // The limit is 300 ms; the wide margin up to 5000 ms allows for slow machines.
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(state->hasSession());
        // The session is kept though its login got no answer, so the user stays signed in without
        // account details.
        QVERIFY(!state->hasAccount());
        QCOMPARE(server.requests().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestAppStateSources)
#include "tst_appstate_sources.moc"
