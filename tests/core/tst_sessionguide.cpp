// The programme guide as the app keeps it: AppState opens it once the live catalogue of a playlist is in,
// with the user's own addresses first and those the playlist announces after; the guide comes from the
// cache at the next start without a download; the user's mapping and addresses are kept between runs;
// signing out empties it.

#include "AwaitTask.h"
#include "GuideFixture.h"
#include "TestHttpServer.h"
#include "state/AppState.h"
#include "state/FilePreferenceStore.h"
#include "state/SecretStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vesk;
using namespace vesk::test;

namespace
{

// Keeps no secret: a read yields a default result, and a write or removal reports Unavailable. The
// second start in the first test must therefore manage without a stored secret.
class NoSecretStore : public SecretStore
{
public:
    QCoro::Task<ReadResult> read(const QString &) override { co_return ReadResult {}; }
    QCoro::Task<Status> write(const QString &, const QString &) override { co_return Status::Unavailable; }
    QCoro::Task<Status> remove(const QString &) override { co_return Status::Unavailable; }
};

// Half past twelve UTC, not twelve. The guide's clock and the lookups in titleNow share this
// instant, so results do not depend on the day the test runs.
const qint64 noon = QDateTime::fromString(QStringLiteral("2024-01-01T12:30:00Z"), Qt::ISODate).toSecsSinceEpoch();

// Two channels in one group: the first carries a guide id, the second has none and stays unmatched
// until the test maps it. The header announces the guide on the same server, so requests for it
// can be counted.
QByteArray playlistFor(const QString &base)
{
    return ("#EXTM3U x-tvg-url=\"" + base
        + "/guide.xml.gz\"\n"
          "#EXTINF:-1 tvg-id=\"one.test\" group-title=\"News\",News One\n"
        + base
        + "/live/u/p/1.ts\n"
          "#EXTINF:-1 group-title=\"News\",Nobody Knows\n"
        + base + "/live/u/p/2.ts\n")
        .toUtf8();
}

// Finds the first channel of that name and asks the guide what is on at the fixed instant. A dash
// means the channel exists but has no programme then, so a failed comparison shows which of the
// two was missing.
QString titleNow(const AppState &state, const QString &channelName)
{
    for (const auto &channel : state.live().items) {
        if (channel->name.toString() == channelName) {
            const auto now = state.guide()->nowNext(channel->id, noon).now;
            return now ? now->title : QStringLiteral("-");
        }
    }
    return QStringLiteral("no such channel");
}

// Gives -1 if no live channel has the name.
qint64 idOf(const AppState &state, const QString &channelName)
{
    for (const auto &channel : state.live().items) {
        if (channel->name.toString() == channelName)
            return channel->id;
    }
    return -1;
}

// Polled by QTRY_VERIFY while downloads run in the event loop. A source that failed counts as
// settled too, so a true result alone does not prove that a guide arrived.
bool settled(const AppState &state)
{
    const GuideService *service = state.sessionGuide().service();
    if (!service || service->isRefreshing())
        return false;
    for (const GuideService::SourceState &source : service->sources()) {
        // No fetch time and no error means the source has not been tried yet. Without this check,
        // an address just added but not yet loading would pass as settled.
        if (source.loading || (source.fetchedAt == 0 && source.error.isEmpty()))
            return false;
    }
    return true;
}

} // namespace

// The two folders outlive each AppState within a test, which is how a restart is imitated: destroy
// one state, then build another on the same folders.
class TestSessionGuide : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_prefs;
    std::unique_ptr<QTemporaryDir> m_cache;

    // Stores, cache folder and clock are set before init runs, and init is awaited, so callers can
    // read the kept addresses and mapping straight away.
    std::unique_ptr<AppState> started()
    {
        auto state = std::make_unique<AppState>();
        state->setPreferenceStore(std::make_shared<FilePreferenceStore>(m_prefs->path()));
        state->setSecretStore(std::make_shared<NoSecretStore>());
        state->setGuideFolder(m_cache->path());
        state->sessionGuide().setClock([] { return noon; });
        awaitTask(state->init());
        return state;
    }

private slots:
    // Qt Test runs this before each test function, so no test sees the preferences or cache of
    // another.
    void init()
    {
        m_prefs = std::make_unique<QTemporaryDir>();
        m_cache = std::make_unique<QTemporaryDir>();
    }

    void openedOnceTheLiveCatalogueIsInThenFromTheCache()
    {
        TestHttpServer server;
        server.on("GET", "/tv.m3u", TestReply::text(playlistFor(server.base()), "audio/x-mpegurl"));
        server.on("GET", "/guide.xml.gz", TestReply::text(readFixture("basic.xml.gz"), "application/gzip"));
        server.on("GET", "/mine.xml", TestReply::text(readFixture("second-source.xml"), "text/xml"));
        {
            auto state = started();
            awaitTask(state->signIn(Session { "playlist", server.base() + "/tv.m3u", {}, {} }));
            // Nothing is asked of the guide before the live catalogue is in.
            QVERIFY(!state->sessionGuide().service());
            QCOMPARE(server.requestsTo("/guide.xml.gz").size(), 0);

            awaitTask(state->loadLive());
            QVERIFY(state->sessionGuide().service());
            QTRY_VERIFY(settled(*state));
            QCOMPARE(titleNow(*state, "News One"), "Noon News");
            QCOMPARE(titleNow(*state, "Nobody Knows"), "-");
            const qint64 nobody = idOf(*state, "Nobody Knows");
            QCOMPARE(state->sessionGuide().service()->unmatchedChannels(), QList<qint64> { nobody });

            // The user's own address comes first; the user maps the unmatched channel.
            QVERIFY(state->sessionGuide().addUserUrl(server.base() + "/mine.xml"));
            // The trailing space does not make it a new address: it is refused as a duplicate, and
            // the list below stays at two.
            QVERIFY(!state->sessionGuide().addUserUrl(server.base() + "/mine.xml "));
            QTRY_VERIFY(settled(*state));
            const auto &sources = state->sessionGuide().service()->sources();
            QCOMPARE(sources.size(), 2);
            QCOMPARE(sources.value(0).url, server.base() + "/mine.xml");
            QCOMPARE(sources.value(1).url, server.base() + "/guide.xml.gz");
            state->sessionGuide().setMapping(nobody, "bbc1.uk");
            QTRY_COMPARE(titleNow(*state, "Nobody Knows"), "Second BBC");
            QVERIFY(state->sessionGuide().service()->unmatchedChannels().isEmpty());
            // Passing false leaves a guide that was just fetched alone, so the request count stays
            // at one.
            awaitTask(state->sessionGuide().service()->refresh(false));
            QCOMPARE(server.requestsTo("/guide.xml.gz").size(), 1);
        }

        // The next start: the addresses and the mapping are kept, the guides come from the cache.
        auto state = started();
        QCOMPARE(state->sessionGuide().userUrls(), QStringList { server.base() + "/mine.xml" });
        QCOMPARE(state->sessionGuide().mapping().size(), 1);
        // There is no sign-in here: the session comes back from what the first run kept. The
        // mapping is stored by channel id, so it only works if the channel gets the same id again.
        awaitTask(state->loadLive());
        QTRY_COMPARE(titleNow(*state, "Nobody Knows"), "Second BBC");
        QTRY_VERIFY(settled(*state));
        QCOMPARE(titleNow(*state, "News One"), "Noon News");
        // The server counts across both runs, so one request means the second start downloaded
        // nothing.
        QCOMPARE(server.requestsTo("/guide.xml.gz").size(), 1);
        QCOMPARE(server.requestsTo("/mine.xml").size(), 1);

        // Signing out ends the guide.
        awaitTask(state->signOut());
        QVERIFY(!state->sessionGuide().service());
        QCOMPARE(state->guide()->coveredChannels(), 0);
    }

    void aRemovedAddressAndAForgottenMapping()
    {
        {
            auto state = started();
            // Stored without the surrounding spaces, which is why the removal below finds it by
            // its bare form.
            QVERIFY(state->sessionGuide().addUserUrl(" http://a.test/one.xml "));
            QVERIFY(state->sessionGuide().addUserUrl("http://b.test/two.xml"));
            state->sessionGuide().setMapping(7, "seven.test");
            state->sessionGuide().setMapping(8, "eight.test");
            state->sessionGuide().removeUserUrl("http://a.test/one.xml");
            // An empty guide id deletes the mapping for channel 8, leaving only 7 for the next
            // start.
            state->sessionGuide().setMapping(8, QString());
        }
        auto state = started();
        QCOMPARE(state->sessionGuide().userUrls(), QStringList { "http://b.test/two.xml" });
        QCOMPARE(state->sessionGuide().mapping(), (QHash<qint64, QString> { { 7, "seven.test" } }));
    }
};

QTEST_GUILESS_MAIN(TestSessionGuide)
#include "tst_sessionguide.moc"
