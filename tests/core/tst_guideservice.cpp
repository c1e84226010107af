// The programme guide service against a real HTTP server on 127.0.0.1 and a real cache folder: first
// download, the cache at the next start, refreshing by age and on request with ETag, and sources that
// fail, with their messages, while the last good guide stays in use.

#include "AwaitTask.h"
#include "GuideFixture.h"
#include "TestHttpServer.h"
#include "guide/GuideService.h"
#include "sources/XtreamAnswer.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;

// Lets a TestReply travel inside a QVariant, which the test table of failures() needs for its
// reply column. The macro has to stand outside any namespace and before the type's first use
// there.
Q_DECLARE_METATYPE(vesk::test::TestReply)

namespace
{

// The Z in the texts passed here makes Qt read them as UTC, whatever the machine's time zone.
qint64 utc(const char *isoTime)
{
    return QDateTime::fromString(QString::fromLatin1(isoTime), Qt::ISODate).toSecsSinceEpoch();
}

// Half past twelve, despite the name: a time inside the first programme of basic.xml, 12:00 to
// 13:00, and inside Sport on the other channel, so "now" is never at an edge.
const qint64 noon = utc("2024-01-01T12:30:00Z");

// The quotes belong to the ETag's value. The service must send the value back unchanged in
// If-None-Match, and the tests compare it with its quotes.
TestReply guideReply(const QByteArray &etag = "\"v1\"")
{
    TestReply reply = TestReply::text(readFixture("basic.xml.gz"), "application/gzip");
    reply.headers.append({ "ETag", etag });
    return reply;
}

// Three ways to meet the guide: channel 1 by its guide id, channel 2 by its name alone, and
// channel 3 not at all, so that it shows up among the unmatched ones.
QList<GuideChannelKeys> channels()
{
    return { { 1, "one.test", {}, "One", 0 }, { 2, {}, {}, "Channel Two", 0 }, { 3, {}, {}, "Nobody", 0 } };
}

// Gives "-" when no programme is running, so that a failed comparison prints something readable.
// The time asked about defaults to the constant above and does not follow the test clock.
QString titleNow(const GuideService &service, qint64 channel, qint64 at = noon)
{
    const auto now = service.guide()->nowNext(channel, at).now;
    return now ? now->title : QStringLiteral("-");
}

// True once no refresh is running and each source has either a fetch time or an error. A source
// with neither has not had its turn yet; without that check, a queued source would pass as done.
// With no sources at all the answer is also true.
bool settled(const GuideService &service)
{
    if (service.isRefreshing())
        return false;
    for (const GuideService::SourceState &state : service.sources()) {
        if (state.loading || (state.fetchedAt == 0 && state.error.isEmpty()))
            return false;
    }
    return true;
}

} // namespace

// Each test runs a service against its own local server and moves m_clock to make guides age, so
// hours pass without waiting. Destroying one service and making another on the same folder plays
// the part of a restart.
class TestGuideService : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each row. The new folder replaces and deletes the last one, so no
    // test starts with a guide that another left in the cache.
    void init()
    {
        m_cache = std::make_unique<QTemporaryDir>();
        m_clock = noon;
    }

    // Although it stands among the slots, Qt Test does not run it as a test, because it returns a
    // value. Services made within one test share the cache folder.
    std::unique_ptr<GuideService> makeService(GuideService::Limits limits = GuideService::Limits())
    {
        auto service = std::make_unique<GuideService>(m_cache->path());
        service->setLimits(limits);
        // The clock is read through the test object at each call, so a change to m_clock also
        // reaches services that are already open.
        service->setClock([this] { return m_clock; });
        return service;
    }

    void firstDownloadThenTheCache()
    {
        TestHttpServer server;
        server.on("GET", "/guide.xml.gz", guideReply());
        {
            // The inner block ends the first service before the second starts, so the second can
            // only know what is on disk.
            const auto service = makeService();
            QSignalSpy changed(service.get(), &GuideService::guideChanged);
            service->open({ server.url("/guide.xml.gz").toString() }, channels(), {});
            QTRY_VERIFY(settled(*service));
            QCOMPARE(titleNow(*service, 1), "Noon News");
            QCOMPARE(titleNow(*service, 2), "Sport"); // by its display name
            QCOMPARE(service->unmatchedChannels(), QList<qint64> { 3 });
            // The number of signals on the way to the first guide is left open; later tests count
            // them exactly, from a settled state.
            QVERIFY(changed.count() >= 1);
            const GuideService::SourceState &state = service->sources().value(0);
            QVERIFY(state.error.isEmpty());
            QCOMPARE(state.programmes, 3);
            // The clock gives seconds, while fetch times are kept in milliseconds.
            QCOMPARE(state.fetchedAt, noon * 1000);
            QVERIFY(!state.partial);
        }
        QCOMPARE(server.requests().size(), 1);
        // The cache holds the stored guide and its record; the download itself is gone.
        QStringList files = QDir(m_cache->path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 2);
        QVERIFY(files.filter(".guide").size() == 1 && files.filter(".json").size() == 1);

        // The next start: the guide from the cache at once, nothing downloaded while it is fresh.
        m_clock += 3600;
        const auto again = makeService();
        again->open({ server.url("/guide.xml.gz").toString() }, channels(), {});
        QTRY_COMPARE(titleNow(*again, 1), "Noon News");
        QTRY_VERIFY(settled(*again));
        QCOMPARE(server.requests().size(), 1);

        // Asked to refresh: asked again with the ETag; "not modified" keeps the guide.
        server.on("GET", "/guide.xml.gz", TestReply::withStatus(304));
        // Passing true forces the request although the guide is still fresh.
        awaitTask(again->refresh(true));
        QCOMPARE(server.requests().size(), 2);
        QCOMPARE(server.requests().last().header("If-None-Match"), "\"v1\"");
        QCOMPARE(titleNow(*again, 1), "Noon News");
        // "Not modified" renews the fetch time as well: it moves to the clock's present value, an
        // hour after the download. Otherwise an unchanged guide would stay old and be asked for at
        // each check.
        QCOMPARE(again->sources().value(0).fetchedAt, m_clock * 1000);
    }

    // A .gz file sent with "Content-Encoding: gzip" arrives unpacked once, and is still a .gz file.
    void gzipInsideContentEncoding()
    {
        TestHttpServer server;
        // The fixture is packed twice. The outer layer plays the content encoding, which the HTTP
        // side removes, and the inner one is left for the guide reader.
        TestReply reply = TestReply::text(readFixture("double.xml.gz.gz"), "application/gzip");
        reply.headers.append({ QByteArray("Content-Encoding"), QByteArray("gzip") });
        server.on("GET", "/guide.xml.gz", reply);
        const auto service = makeService();
        service->open({ server.url("/guide.xml.gz").toString() }, channels(), {});
        QTRY_VERIFY(settled(*service));
        // Prints the source's own error if there is one, which says more than a failed check.
        QVERIFY2(service->sources().value(0).error.isEmpty(), qPrintable(service->sources().value(0).error));
        QCOMPARE(titleNow(*service, 1), "Noon News");
    }

    void refreshedWhenOlderThanTheAgeLimit()
    {
        TestHttpServer server;
        server.on("GET", "/guide.xml.gz", guideReply());
        {
            const auto service = makeService();
            service->open({ server.url("/guide.xml.gz").toString() }, channels(), {});
            QTRY_VERIFY(settled(*service));
        }
        // Thirteen hours are past the age limit, so the next start must ask the server again.
        m_clock += 13 * 3600;
        server.on("GET", "/guide.xml.gz", guideReply("\"v2\""));
        const auto later = makeService();
        later->open({ server.url("/guide.xml.gz").toString() }, channels(), {});
        // Waits for the request before asking whether things are settled: the guide from the cache
        // already has a fetch time, so the service could look settled before the refresh has
        // begun.
        QTRY_COMPARE(server.requests().size(), 2);
        QTRY_VERIFY(settled(*later));
        // The request carries the ETag of the stored guide; "v2" is what the server sends in
        // answer.
        QCOMPARE(server.requests().last().header("If-None-Match"), "\"v1\"");
        QCOMPARE(titleNow(*later, 1, utc("2024-01-01T13:30:00Z")), "Afternoon Film");
        // One stored guide per source: the older one is gone.
        QCOMPARE(QDir(m_cache->path()).entryList({ "*.guide" }, QDir::Files).size(), 1);
    }

    // A service left open refreshes by itself once its guide has grown older than the age limit.
    void refreshedWhileOpen()
    {
        TestHttpServer server;
        server.on("GET", "/guide.xml.gz", guideReply());
        GuideService::Limits limits;
        // A check every 50 ms gives the waits of 200 ms below room for several checks, so a
        // request made too early, or after closing, would be seen.
        limits.checkInterval = 50ms;
        const auto service = makeService(limits);
        service->open({ server.url("/guide.xml.gz").toString() }, channels(), {});
        QTRY_VERIFY(settled(*service));
        QTest::qWait(200);
        QCOMPARE(server.requests().size(), 1); // fresh: nothing asked
        // Only the test clock moves. The service has to notice the age at its next check, with no
        // call from outside.
        m_clock += 12 * 3600;
        QTRY_COMPARE(server.requests().size(), 2);
        QTRY_VERIFY(settled(*service));
        service->close();
        // Old enough to be fetched again if the service were still open.
        m_clock += 24 * 3600;
        QTest::qWait(200);
        QCOMPARE(server.requests().size(), 2); // closed: nothing more
    }

    // A stored guide that cannot be read (damaged, or of another version) is made again.
    void damagedCacheIsRebuilt()
    {
        TestHttpServer server;
        server.on("GET", "/guide.xml.gz", guideReply());
        {
            const auto service = makeService();
            service->open({ server.url("/guide.xml.gz").toString() }, channels(), {});
            QTRY_VERIFY(settled(*service));
        }
        const QStringList stores = QDir(m_cache->path()).entryList({ "*.guide" }, QDir::Files);
        QCOMPARE(stores.size(), 1);
        QFile store(QDir(m_cache->path()).filePath(stores[0]));
        // ReadWrite does not truncate, so the write replaces the first eight bytes and leaves the
        // rest of the file and its length as they were.
        QVERIFY(store.open(QIODevice::ReadWrite));
        store.write("garbage!");
        store.close();
        const auto again = makeService();
        again->open({ server.url("/guide.xml.gz").toString() }, channels(), {});
        // The clock has not moved since the download, so this second request can only come from
        // the unreadable store and not from its age.
        QTRY_COMPARE(server.requests().size(), 2);
        QTRY_VERIFY(settled(*again));
        // Asked without the ETag: there was no guide to keep.
        QVERIFY(server.requests().last().header("If-None-Match").isEmpty());
        QCOMPARE(titleNow(*again, 1), "Noon News");
    }

    // The table pairs a server's answer with the end of the message expected for it. The middle
    // column is the download limit, which stays at 2 to the power of 30 except in the row that
    // tests it.
    void failures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<TestReply>("reply");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QString>("reason");
        const qint64 big = qint64(1) << 30;
        QTest::newRow("404") << "/missing.xml" << TestReply::withStatus(404) << big
                             << "the server answered with HTTP 404.";
        QTest::newRow("too large") << "/guide.xml.gz" << guideReply() << qint64(100) << "it is larger than 100 bytes.";
        QTest::newRow("no answer") << "/guide.xml.gz" << TestReply::never() << big
                                   << "the server did not answer in time.";
        QTest::newRow("no guide") << "/page.html" << TestReply::text("<html><body>Sorry</body></html>") << big
                                  << "this is no XMLTV programme guide.";
        // The query holds the user's login, so the shown address and the message must stop before
        // the question mark.
        QTest::newRow("password in the query is not shown")
            << "/xmltv.php?username=me&password=secret" << TestReply::withStatus(401) << big
            << "the server answered with HTTP 401.";
    }

    void failures()
    {
        QFETCH(QString, path);
        QFETCH(TestReply, reply);
        QFETCH(qint64, maxBytes);
        QFETCH(QString, reason);
        TestHttpServer server;
        // The server is set up with the path alone; the query is cut off here but is still part of
        // the address the service opens.
        server.on("GET", path.section(u'?', 0, 0), reply);
        server.on("GET", "/second.xml.gz", guideReply());
        GuideService::Limits limits;
        limits.download.maxBytes = maxBytes;
        // Keeps the row whose server never answers down to a fraction of a second.
        limits.download.inactivity = 300ms;
        const auto service = makeService(limits);
        // The failing source first: the next one is still read.
        service->open({ server.url(path).toString(), server.url("/second.xml.gz").toString() }, channels(), {});
        QTRY_VERIFY(settled(*service));
        const QString shown = server.url(path.section(u'?', 0, 0)).toString();
        const QString error = service->sources().value(0).error;
        // In the "too large" row the limit of 100 bytes applies to the second source too, so there
        // is no guide to look at. In the other rows the second source must have been read in spite
        // of the first one's failure.
        if (maxBytes == qint64(1) << 30)
            QCOMPARE(titleNow(*service, 1), "Noon News");
        QCOMPARE(error, QStringLiteral("The programme guide at %1 could not be read: %2").arg(shown, reason));
        QVERIFY(!error.contains("secret"));
        QCOMPARE(service->sources().value(0).shownUrl, shown);
        // No download or unpacked file may stay behind after a failure.
        QVERIFY(QDir(m_cache->path()).entryList({ "*.part", "*.xmltv" }, QDir::Files).isEmpty());
    }

    void theLastGoodGuideStays()
    {
        TestHttpServer server;
        server.on("GET", "/guide.xml.gz", guideReply());
        const auto service = makeService();
        service->open({ server.url("/guide.xml.gz").toString() }, channels(), {});
        QTRY_VERIFY(settled(*service));
        server.on("GET", "/guide.xml.gz", TestReply::withStatus(500));
        // Created once the first guide has settled, so it counts only what happens from here on.
        QSignalSpy changed(service.get(), &GuideService::guideChanged);
        awaitTask(service->refresh(true));
        QVERIFY(service->sources().value(0).error.endsWith("the server answered with HTTP 500."));
        QCOMPARE(titleNow(*service, 1), "Noon News");
        // A failed refresh changes the source's error but not the guide, so nothing is announced.
        QCOMPARE(changed.count(), 0);
        // A cut file is kept as far as it goes, and marked partial.
        TestReply cut = TestReply::text(readFixture("cut.xml.gz"), "application/gzip");
        server.on("GET", "/guide.xml.gz", cut);
        awaitTask(service->refresh(true));
        // The partial read counts as a success and clears the error left by the HTTP 500.
        QVERIFY(service->sources().value(0).error.isEmpty());
        QVERIFY(service->sources().value(0).partial);
        QCOMPARE(titleNow(*service, 1), "Noon News");
        // The cut guide replaces the complete one: the film running at 13:30 was in the part that
        // did not arrive, so there is no programme at that time any more.
        QCOMPARE(titleNow(*service, 1, utc("2024-01-01T13:30:00Z")), "-");
    }

    // A change of mapping must work on the guide already loaded, and closing must empty the
    // service while leaving it usable.
    void rematchAndClose()
    {
        TestHttpServer server;
        server.on("GET", "/guide.xml.gz", guideReply());
        const auto service = makeService();
        service->open({ server.url("/guide.xml.gz").toString() }, channels(), {});
        QTRY_VERIFY(settled(*service));
        QSignalSpy changed(service.get(), &GuideService::guideChanged);
        service->rematch(channels(), { { 3, "two.test" } }); // the user maps channel 3
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(titleNow(*service, 3), "Sport");
        QVERIFY(service->unmatchedChannels().isEmpty());
        service->close();
        // Compared without waiting, so close() has to announce the change before it returns.
        QCOMPARE(changed.count(), 2);
        // The guide can still be asked after closing; it just covers no channel.
        QVERIFY(!service->guide()->covers(1));
        QVERIFY(service->sources().isEmpty());
    }

    // The cache's records survive a start; a record cannot point outside the cache folder.
    void cacheRecords()
    {
        const GuideCache cache(m_cache->path());
        GuideSourceRecord record;
        record.url = "http://a/guide.xml?user=x&password=y";
        record.etag = "\"e\"";
        record.lastModified = "Sat, 01 Jan 2024 10:00:00 GMT";
        // 10:00 UTC on 1 January 2024, in milliseconds.
        record.fetchedAt = 1704103200000;
        record.storeFile = "abc-1.guide";
        record.partial = true;
        record.programmes = 12;
        record.bytes = 345;
        QVERIFY(cache.save(record));
        const GuideSourceRecord read = cache.record(record.url);
        QCOMPARE(read.etag, record.etag);
        QCOMPARE(read.lastModified, record.lastModified);
        QCOMPARE(read.fetchedAt, record.fetchedAt);
        QCOMPARE(read.storeFile, record.storeFile);
        QCOMPARE(read.partial, true);
        QCOMPARE(read.programmes, 12);
        QCOMPARE(read.bytes, 345);
        // An address with no record gives an empty one with a fetch time of 0, the value that also
        // means "never fetched" in a source's state.
        QCOMPARE(cache.record("http://b/other.xml").fetchedAt, 0); // none
        for (const QString &name : QDir(m_cache->path()).entryList(QDir::Files))
            QVERIFY2(!name.contains("password"), qPrintable(name)); // no address in a file name
        // Saved under the same address, so it replaces the record above. Saving succeeds, but the
        // name with its path comes back empty, and nothing outside the folder can be opened
        // through it.
        record.storeFile = "../../elsewhere.guide";
        QVERIFY(cache.save(record));
        QCOMPARE(cache.record(record.url).storeFile, QString());
    }

    void sourcesAndKeys()
    {
        GuideHints hints;
        hints.urls = { "http://b/1.xml", "http://a/user.xml" };
        hints.tvgNames = { { 7, "Seven_TV" } };
        hints.shiftSeconds = { { 7, 3600 } };
        // The user's own addresses come first, trimmed and without empty entries, followed by
        // those from the hints. The address found in both lists appears once, in the user's place.
        QCOMPARE(GuideService::sourceUrls({ " http://a/user.xml ", "" }, hints),
            QStringList({ "http://a/user.xml", "http://b/1.xml" }));
        // The hints are joined by the channel's id, 7, which adds the tvg name and the shift to
        // what the channel itself carries.
        const QList<GuideChannelKeys> keys
            = GuideService::channelKeys({ share(LiveChannel { 7, "Seven", {}, "1", 1, "seven.tv" }) }, hints);
        QCOMPARE(keys.size(), 1);
        QCOMPARE(keys[0].guideId, "seven.tv");
        QCOMPARE(keys[0].tvgName, "Seven_TV");
        QCOMPARE(keys[0].name, "Seven");
        QCOMPARE(keys[0].shiftSeconds, 3600);

        // A loaded catalogue's channels, their texts in the load's arena: the keys still read them after
        // the catalogue is let go of.
        QList<GuideChannelKeys> loaded;
        {
            QByteArray listing(
                R"([{"stream_id":7,"name":"Seven","category_id":"1","num":1,"epg_channel_id":"seven.tv"}])");
            // simdjson may read a few bytes beyond the end of its input, so the buffer needs that
            // much spare capacity before parsing.
            listing.reserve(listing.size() + qsizetype(simdjson::SIMDJSON_PADDING));
            // The catalogue is a temporary and the listing goes at the end of the block, while the
            // keys are read after it. They must keep alive, or own, the texts they refer to.
            loaded = GuideService::channelKeys(XtreamAnswer::records<LiveChannel>(listing), hints);
        }
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded[0].guideId.toString(), "seven.tv");
        QCOMPARE(loaded[0].name.toString(), "Seven");
        QCOMPARE(loaded[0].tvgName, "Seven_TV");
    }

private:
    // Held by pointer so that init() can swap in a new folder for each test.
    std::unique_ptr<QTemporaryDir> m_cache;
    // The time the services see, in seconds since the epoch; set by init() and moved on by the
    // tests.
    qint64 m_clock = 0;
};

// Provides the event loop that the local server, the downloads and the QTRY waits depend on,
// without needing a display.
QTEST_GUILESS_MAIN(TestGuideService)
#include "tst_guideservice.moc"
