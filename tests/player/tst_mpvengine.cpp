// The libmpv engine against a loopback HTTP server with media made by ffmpeg: what reaches the server,
// start offsets, errors, the end of an item (also without a sound device), and a server that keeps
// dropping the connection. Also the loading of libmpv itself.

#include "PlayerFakes.h"
#include "TestHttpServer.h"
#include "player/MpvEngine.h"
#include "player/MpvLibrary.h"
#include "player/MpvStream.h"
#include "player/PlayerController.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <cmath>
#include <deque>
#include <mpv/client.h>
#include <vector>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;

namespace
{

// No picture, no sound, and as fast as the machine decodes.
std::unique_ptr<MpvEngine> headlessEngine()
{
    return std::make_unique<MpvEngine>(MpvEngine::Output::none,
        MpvFileOptions { { QStringLiteral("untimed"), QStringLiteral("yes") },
            { QStringLiteral("ao-null-untimed"), QStringLiteral("yes") } });
}

// The engine has ended the item: its network layer is gone.
bool idle(const MpvEngine &engine)
{
    int flag = 0;
    return mpv_get_property(engine.core().get(), "idle-active", MPV_FORMAT_FLAG, &flag) >= 0 && flag != 0;
}

int countHeaders(const RecordedRequest &request, QByteArrayView name)
{
    int count = 0;
    for (const auto &header : request.headers)
        count += header.first.compare(name, Qt::CaseInsensitive) == 0;
    return count;
}

} // namespace

class MpvEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installedLibraryIsLoaded();
    void libraryThatCannotServeIsRefused_data();
    void libraryThatCannotServeIsRefused();
    void externalDownloaderIsOff();
    void libmpvTakesEveryEngineOption_data();
    void libmpvTakesEveryEngineOption();
    void requestHeadersReachTheServer_data();
    void requestHeadersReachTheServer();
    void honoursTheStartOffset();
    void notFoundShowsTheErrorMessage();
    void playsToTheEndAndStartsTheNextItem();
    void endsItemsWithoutASoundDevice();
    void stopsAServerThatKeepsDropping();
    void renderContextNotReadyShowsTheErrorPanel();
    void choosesTracksLanguagesAndPicture();
    void trackListIsReadLeniently();
    void refusesAddressesThatAreNoNetworkStream_data();
    void refusesAddressesThatAreNoNetworkStream();
    void streamsCannotOpenLocalFiles_data();
    void streamsCannotOpenLocalFiles();
    void playsHlsWithNetworkSegments();
    void tricklingStreamFailsWithoutAPicture();
    void archiveFormRefusedThenTheNextPlays();

private:
    QByteArray makeMedia(const QString &name, const QStringList &arguments);

    QTemporaryDir m_dir;
    QByteArray m_clip; // 20 s MP4, a keyframe every second
    QByteArray m_short; // 2 s MP4
    QByteArray m_withSound; // 2 s MP4 with a sound track
    QByteArray m_live; // 20 s MPEG-TS
    QByteArray m_tracks; // 30 s Matroska: English AC-3 5.1, German AAC stereo "Commentary", English SRT
};

QByteArray MpvEngineTest::makeMedia(const QString &name, const QStringList &arguments)
{
    const QString path = m_dir.filePath(name);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList { "-v", "error", "-y" } + arguments + QStringList { path });
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        qFatal("ffmpeg failed: %s", ffmpeg.readAllStandardError().constData());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no media made");
    return file.readAll();
}

void MpvEngineTest::initTestCase()
{
    // libmpv refuses to start under a locale whose decimal point is not ".".
    std::setlocale(LC_NUMERIC, "C");
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        QFAIL("ffmpeg is needed to make the test media (scripts/install-deps installs it)");
    const QStringList video = { "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=10" };
    const QStringList h264 = { "-c:v", "libx264", "-preset", "ultrafast", "-g", "10", "-pix_fmt", "yuv420p" };
    m_clip
        = makeMedia("clip.mp4", video + QStringList { "-t", "20" } + h264 + QStringList { "-movflags", "+faststart" });
    m_short
        = makeMedia("short.mp4", video + QStringList { "-t", "2" } + h264 + QStringList { "-movflags", "+faststart" });
    m_withSound = makeMedia("sound.mp4",
        video + QStringList { "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000", "-t", "2" } + h264
            + QStringList { "-c:a", "aac", "-movflags", "+faststart" });
    m_live = makeMedia("live.ts", video + QStringList { "-t", "20" } + h264 + QStringList { "-f", "mpegts" });
    QFile subtitles(m_dir.filePath("subtitles.srt"));
    QVERIFY(subtitles.open(QIODevice::WriteOnly));
    subtitles.write("1\n00:00:00,000 --> 00:00:30,000\nHello\n");
    subtitles.close();
    m_tracks = makeMedia("tracks.mkv",
        video
            + QStringList { "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000", "-f", "lavfi", "-i",
                "sine=frequency=660:sample_rate=48000", "-i", subtitles.fileName(), "-map", "0:v", "-map", "1:a",
                "-map", "2:a", "-map", "3:s", "-t", "30" }
            + h264
            + QStringList { "-c:a:0", "ac3", "-ac:a:0", "6", "-b:a:0", "96k", "-c:a:1", "aac", "-ac:a:1", "2", "-c:s",
                "srt", "-metadata:s:a:0", "language=eng", "-metadata:s:a:1", "language=ger", "-metadata:s:a:1",
                "title=Commentary", "-metadata:s:s:0", "language=eng", "-f", "matroska" });
}

void MpvEngineTest::installedLibraryIsLoaded()
{
    // The program's own way, in the background; the engines of the other tests take the same table.
    MpvLibrary::loadInBackground();
    const MpvFunctions *mpv = MpvLibrary::functions();
    QVERIFY(mpv);
    QCOMPARE(mpv->clientApiVersion() >> 16, MPV_CLIENT_API_VERSION >> 16);
    QCOMPARE(MpvLibrary::functions(), mpv);
}

void MpvEngineTest::libraryThatCannotServeIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such library") << QStringLiteral("vesk-no-such-library") << -1
                                     << QStringLiteral("^libmpv could not be loaded: .*vesk-no-such-library");
    QTest::newRow("a library without libmpv's functions")
        << QStringLiteral("Qt6Core") << 6 << QStringLiteral("^libmpv lacks mpv_client_api_version in ");
}

void MpvEngineTest::libraryThatCannotServeIsRefused()
{
    QFETCH(QString, name);
    QFETCH(int, version);
    QFETCH(QString, reason);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason));
    QVERIFY(!MpvLibrary::load(name, version));
}

void MpvEngineTest::externalDownloaderIsOff()
{
    auto engine = headlessEngine();
    char *ytdl = mpv_get_property_string(engine->core().get(), "ytdl");
    QCOMPARE(QByteArray(ytdl), QByteArray("no"));
    mpv_free(ytdl);
}

void MpvEngineTest::libmpvTakesEveryEngineOption_data()
{
    // The engine only logs an option libmpv refuses, so a misspelt name or value would go unnoticed.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    for (const MpvFileOptions *options : { &MpvEngine::engineOptions(), &MpvEngine::confinementOptions() }) {
        for (const auto &[name, value] : *options)
            QTest::newRow(qPrintable(name)) << name << value;
    }
}

void MpvEngineTest::libmpvTakesEveryEngineOption()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    std::unique_ptr<mpv_handle, decltype(&mpv_terminate_destroy)> core(mpv_create(), &mpv_terminate_destroy);
    QVERIFY(core);
    const int rc = mpv_set_option_string(core.get(), name.toUtf8().constData(), value.toUtf8().constData());
    QVERIFY2(rc >= 0, mpv_error_string(rc));
}

void MpvEngineTest::requestHeadersReachTheServer_data()
{
    QTest::addColumn<Headers>("headers");
    QTest::addColumn<QByteArray>("agent");
    QTest::addColumn<QByteArray>("referer");
    QTest::addColumn<QByteArray>("extraName");
    QTest::addColumn<QByteArray>("extraValue");

    QTest::newRow("no headers") << Headers() << QByteArray("VeskTV-Windows/1.0") << QByteArray() << QByteArray()
                                << QByteArray();
    QTest::newRow("playlist referrer, sent once")
        << Headers { { "Referer", "http://portal.test/a,b" } } << QByteArray("VeskTV-Windows/1.0")
        << QByteArray("http://portal.test/a,b") << QByteArray() << QByteArray();
    QTest::newRow("playlist user agent") << Headers { { "user-agent", "Box/2.1 (Linux, arm)" } }
                                         << QByteArray("Box/2.1 (Linux, arm)") << QByteArray() << QByteArray()
                                         << QByteArray();
    QTest::newRow("value with commas stays one header")
        << Headers { { "X-Token", "a,b, c" }, { "Referer", "http://r.test/" } } << QByteArray("VeskTV-Windows/1.0")
        << QByteArray("http://r.test/") << QByteArray("X-Token") << QByteArray("a,b, c");
    QTest::newRow("trailing backslash does not swallow the next header")
        << Headers { { "A-Path", "C:\\dir\\" }, { "B-Key", "k,1" } } << QByteArray("VeskTV-Windows/1.0") << QByteArray()
        << QByteArray("B-Key") << QByteArray("k,1");
    QTest::newRow("line breaks are not sent")
        << Headers { { "X-Evil", "1\r\nX-Injected: yes" }, { "X-Fine", "ok" } } << QByteArray("VeskTV-Windows/1.0")
        << QByteArray() << QByteArray("X-Fine") << QByteArray("ok");
}

void MpvEngineTest::requestHeadersReachTheServer()
{
    QFETCH(Headers, headers);
    QFETCH(QByteArray, agent);
    QFETCH(QByteArray, referer);
    QFETCH(QByteArray, extraName);
    QFETCH(QByteArray, extraValue);

    TestHttpServer server;
    server.on("GET", "/movie/1.mp4", TestReply::file(m_short, "video/mp4"));
    auto engine = headlessEngine();
    QSignalSpy completed(engine.get(), &PlayerEngine::completedChanged);
    engine->open(server.url("/movie/1.mp4").toString(), std::nullopt, headers);
    QTRY_VERIFY_WITH_TIMEOUT(!completed.isEmpty(), 15000);

    QVERIFY(!server.requests().isEmpty());
    for (const RecordedRequest &request : server.requests()) {
        QCOMPARE(request.header("User-Agent"), agent);
        QCOMPARE(countHeaders(request, "User-Agent"), 1);
        QCOMPARE(request.header("Referer"), referer);
        QCOMPARE(countHeaders(request, "Referer"), referer.isEmpty() ? 0 : 1);
        if (!extraName.isEmpty()) {
            QCOMPARE(request.header(extraName), extraValue);
            QCOMPARE(countHeaders(request, extraName), 1);
        }
        QCOMPARE(countHeaders(request, "X-Injected"), 0);
        if (headers.contains("A-Path"))
            QCOMPARE(request.header("A-Path").trimmed(), QByteArray("C:\\dir\\"));
    }
}

void MpvEngineTest::honoursTheStartOffset()
{
    TestHttpServer server;
    server.on("GET", "/movie/2.mp4", TestReply::file(m_clip, "video/mp4"));
    auto engine = headlessEngine();
    QSignalSpy positions(engine.get(), &PlayerEngine::positionChanged);
    engine->open(server.url("/movie/2.mp4").toString(), 12, {});
    QTRY_VERIFY_WITH_TIMEOUT(!positions.isEmpty(), 15000);
    const qint64 first = positions.first().first().toLongLong();
    QVERIFY2(first >= 12000 && first < 13000, QByteArray::number(first));
    QTRY_VERIFY_WITH_TIMEOUT(engine->durationMs() >= 19000, 5000);
}

void MpvEngineTest::notFoundShowsTheErrorMessage()
{
    TestHttpServer server;
    auto state = std::make_shared<FakeState>();
    PlayItem item = movieItem(404);
    item.url = server.url("/movie/404.mp4").toString();
    PlayerController player({ item }, 0, state, [] { return headlessEngine(); });
    QSignalSpy errors(player.player(), &PlayerEngine::errorOccurred);
    player.start();

    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 15000);
    QCOMPARE(player.error(), QStringLiteral("This stream could not be played right now."));
    QVERIFY(!player.spinnerVisible());
    QCOMPARE(server.requestsTo("/movie/404.mp4").size(), 1);
}

void MpvEngineTest::playsToTheEndAndStartsTheNextItem()
{
    TestHttpServer server;
    server.on("GET", "/series/1.mp4", TestReply::file(m_short, "video/mp4"));
    server.on("GET", "/series/2.mp4", TestReply::file(m_clip, "video/mp4"));
    QList<PlayItem> items = { episodeItem("1"), episodeItem("2") };
    items[0].url = server.url("/series/1.mp4").toString();
    items[1].url = server.url("/series/2.mp4").toString();
    auto state = std::make_shared<FakeState>();
    state->resume.insert(QStringLiteral("ep:2"), 15);
    PlayerController player(items, 0, state, [] { return headlessEngine(); });
    QSignalSpy completed(player.player(), &PlayerEngine::completedChanged);
    player.start();

    QTRY_COMPARE_WITH_TIMEOUT(player.index(), 1, 15000);
    QCOMPARE(completed.first().first().toBool(), true);
    // The finished episode is saved at its end, and the next one starts where it was left.
    QCOMPARE(state->saves.first().key, QStringLiteral("ep:1"));
    QVERIFY(state->saves.first().duration >= 1);
    QCOMPARE(state->saves.first().position, state->saves.first().duration);
    QTRY_VERIFY_WITH_TIMEOUT(!server.requestsTo("/series/2.mp4").isEmpty(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(player.player()->positionMs() >= 15000, 15000);
    QVERIFY(!player.hasError());
}

void MpvEngineTest::endsItemsWithoutASoundDevice()
{
    // Episodes with sound, played where no sound device can be opened: the picture plays to the end of
    // each, and the end of the first moves on to the second without an error.
    TestHttpServer server;
    server.on("GET", "/series/1.mp4", TestReply::file(m_withSound, "video/mp4"));
    server.on("GET", "/series/2.mp4", TestReply::file(m_withSound, "video/mp4"));
    QList<PlayItem> items = { episodeItem("1"), episodeItem("2") };
    items[0].url = server.url("/series/1.mp4").toString();
    items[1].url = server.url("/series/2.mp4").toString();
    // A sound output that cannot be opened: a file in a folder that does not exist.
    const QString noDevice = m_dir.filePath(QStringLiteral("missing/sound.wav"));
    PlayerController player(items, 0, std::make_shared<FakeState>(), [&noDevice] {
        return std::make_unique<MpvEngine>(MpvEngine::Output::none,
            MpvFileOptions { { QStringLiteral("untimed"), QStringLiteral("yes") },
                { QStringLiteral("ao-null-untimed"), QStringLiteral("yes") },
                { QStringLiteral("ao"), QStringLiteral("pcm") }, { QStringLiteral("ao-pcm-file"), noDevice } });
    });
    QSignalSpy errors(player.player(), &PlayerEngine::errorOccurred);
    QSignalSpy completed(player.player(), &PlayerEngine::completedChanged);
    player.start();

    QTRY_COMPARE_WITH_TIMEOUT(player.index(), 1, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(completed.count(QVariantList { true }), 2, 15000);
    QCOMPARE(errors.size(), 0);
    QVERIFY(!player.hasError());
    QVERIFY(!server.requestsTo("/series/2.mp4").isEmpty());
}

void MpvEngineTest::stopsAServerThatKeepsDropping()
{
    // Announces the whole stream, sends a little of it and drops the connection, every time.
    TestHttpServer server;
    TestReply dropping = TestReply::text(m_live, "video/mp2t");
    dropping.truncateAt = 150 * 1024;
    server.on("GET", "/live/7.ts", dropping);
    auto engine = headlessEngine();
    engine->setReconnectLimit(3, 60s);
    QSignalSpy errors(engine.get(), &PlayerEngine::errorOccurred);
    engine->open(server.url("/live/7.ts").toString(), std::nullopt, {});

    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 15000);
    // The reconnect that triggers the error is reported after the network layer has started it, so an
    // attempt already under way may still reach the server: counted once the engine has stopped the
    // stream and every connection it made is closed.
    QTRY_VERIFY_WITH_TIMEOUT(idle(*engine) && server.openConnections() == 0, 15000);
    const qsizetype made = server.requests().size();
    // The first connection and three reconnects; the network layer may have started more of its own
    // (on a loaded machine its retries of one reconnect can reach the server apart).
    QVERIFY2(made >= 4 && made <= 8, QByteArray::number(made));
    // A connection the network layer opened just before the stop may still wait to be accepted by the
    // server; an engine that went on reconnecting would have made several more by now.
    QTest::qWait(1500);
    QVERIFY2(server.requests().size() <= made + 1, QByteArray::number(server.requests().size()));
    QCOMPARE(errors.size(), 1);
}

void MpvEngineTest::renderContextNotReadyShowsTheErrorPanel()
{
    TestHttpServer server;
    server.on("GET", "/movie/1.mp4", TestReply::file(m_short, "video/mp4"));
    PlayItem item = movieItem(1);
    item.url = server.url("/movie/1.mp4").toString();
    MpvEngine *engine = nullptr;
    // An engine that draws into a video view, and no view ever comes.
    PlayerController player({ item }, 0, std::make_shared<FakeState>(), [&engine] {
        auto made = std::make_unique<MpvEngine>(MpvEngine::Output::videoView);
        made->setRenderWaitLimit(150ms);
        engine = made.get();
        return made;
    });
    QTest::ignoreMessage(QtWarningMsg, "the video view's render context was not ready in time");
    player.start();
    QVERIFY(!player.hasError());
    QVERIFY(player.spinnerVisible());

    QTRY_COMPARE(player.error(), PlayerController::engineErrorText);
    QVERIFY(!player.spinnerVisible());
    // The item was held back and then given up: nothing reached the server, nor does it later.
    engine->renderContextReady();
    QTest::qWait(300);
    QCOMPARE(server.requests().size(), 0);
}

// A film with two sound tracks and subtitles on the real engine, in real time: the preferred language
// picks the sound track at the start, the panel lists the tracks as libmpv reports them and switches
// them while the film plays, a switch to a track the film lacks changes nothing, the picture reaches
// libmpv, the stream's figures arrive, and the next item opens with the tracks chosen.
void MpvEngineTest::choosesTracksLanguagesAndPicture()
{
    TestHttpServer server;
    server.on("GET", "/movie/5.mkv", TestReply::file(m_tracks, "video/x-matroska"));
    server.on("GET", "/movie/6.mkv", TestReply::file(m_tracks, "video/x-matroska"));
    auto state = std::make_shared<FakeState>();
    state->preferredAudio = QStringLiteral("ger");
    QList<PlayItem> items = { movieItem(5), movieItem(6) };
    items[0].url = server.url("/movie/5.mkv").toString();
    items[1].url = server.url("/movie/6.mkv").toString();
    MpvEngine *engine = nullptr;
    PlayerController player(items, 0, state, [&engine] {
        auto made = std::make_unique<MpvEngine>(MpvEngine::Output::none);
        engine = made.get();
        return made;
    });
    player.start();
    TracksPanelState *panel = player.tracks();
    const auto labels = [panel] {
        QStringList shown;
        for (const auto &row : panel->rowList())
            shown.append((row.checked ? "* " : "") + row.label);
        return shown.mid(0, shown.indexOf("Picture"));
    };
    QTRY_COMPARE_WITH_TIMEOUT(labels(),
        QStringList({ "Audio", "English · AC-3 5.1", "* German · Commentary · AAC stereo", "Subtitles", "* Off",
            "English · SRT" }),
        15000);

    panel->choose(1);
    QTRY_COMPARE_WITH_TIMEOUT(labels()[1], "* English · AC-3 5.1", 5000);
    panel->choose(5);
    QTRY_COMPARE_WITH_TIMEOUT(labels()[5], "* English · SRT", 5000);
    QCOMPARE(panel->languages().audio.first(), "eng");
    panel->choose(4);
    QTRY_COMPARE_WITH_TIMEOUT(labels()[4], "* Off", 5000);
    QVERIFY(panel->languages().subtitlesOff);

    QSignalSpy failures(engine, &PlayerEngine::trackSwitchFailed);
    const QList<MediaTrack> before = engine->tracks();
    engine->selectTrack(MediaTrack::Kind::audio, 9);
    QCOMPARE(failures.size(), 1);
    QTest::qWait(200);
    QCOMPARE(engine->tracks(), before);
    QVERIFY(engine->playing());

    player.picture()->setAspect(Aspect::standard);
    player.picture()->zoomBy(5);
    QTRY_VERIFY_WITH_TIMEOUT(
        [engine] {
            double aspect = 0;
            double zoom = 0;
            mpv_get_property(engine->core().get(), "video-aspect-override", MPV_FORMAT_DOUBLE, &aspect);
            mpv_get_property(engine->core().get(), "video-zoom", MPV_FORMAT_DOUBLE, &zoom);
            return qAbs(aspect - 4.0 / 3.0) < 0.01 && qAbs(zoom - std::log2(1.5)) < 0.01;
        }(),
        5000);

    QTRY_VERIFY2_WITH_TIMEOUT(engine->details().width == 160 && engine->details().frameRate > 0,
        qPrintable(QStringLiteral("%1 x %2 at %3 fps, playing %4")
                       .arg(engine->details().width)
                       .arg(engine->details().height)
                       .arg(engine->details().frameRate)
                       .arg(engine->playing())),
        5000);
    const StreamDetails details = engine->details();
    QCOMPARE(details.height, 120);
    QCOMPARE(details.videoCodec, "h264");
    QCOMPARE(details.audioCodec, "ac3");
    QCOMPARE(details.audioChannels, 6);

    // The next item keeps the sound language chosen (not the preferred one) and no subtitles, with its
    // own picture.
    player.next();
    QTRY_COMPARE_WITH_TIMEOUT(labels(),
        QStringList({ "Audio", "* English · AC-3 5.1", "German · Commentary · AAC stereo", "Subtitles", "* Off",
            "English · SRT" }),
        15000);
    QCOMPARE(player.picture()->aspect(), Aspect::automatic);
    QVERIFY(!player.hasError());
}

// What a file declares reaches the track list as libmpv hands it over: fields of the wrong type or
// missing read as empty, entries that are no map, of an unknown type or without an id are left out, and a file with
// hundreds of tracks lists a bounded number of each kind.
void MpvEngineTest::trackListIsReadLeniently()
{
    // Nodes own nothing here: the texts are literals and the lists live on this stack.
    const auto text = [](const char *value) {
        mpv_node node {};
        node.format = MPV_FORMAT_STRING;
        node.u.string = const_cast<char *>(value);
        return node;
    };
    const auto integer = [](int64_t value) {
        mpv_node node {};
        node.format = MPV_FORMAT_INT64;
        node.u.int64 = value;
        return node;
    };
    const auto flag = [](bool value) {
        mpv_node node {};
        node.format = MPV_FORMAT_FLAG;
        node.u.flag = value;
        return node;
    };
    struct Map {
        std::vector<char *> keys;
        std::vector<mpv_node> values;
        mpv_node_list list {};
        mpv_node node()
        {
            list = { int(values.size()), values.data(), keys.data() };
            mpv_node made {};
            made.format = MPV_FORMAT_NODE_MAP;
            made.u.list = &list;
            return made;
        }
    };
    const auto key = [](const char *name) { return const_cast<char *>(name); };

    std::deque<Map> maps;
    std::vector<mpv_node> entries;
    const auto add = [&](std::vector<std::pair<const char *, mpv_node>> fields) {
        Map &map = maps.emplace_back();
        for (const auto &[name, value] : fields) {
            map.keys.push_back(key(name));
            map.values.push_back(value);
        }
        entries.push_back(map.node());
    };
    add({ { "id", integer(1) }, { "type", text("audio") }, { "lang", text("eng") }, { "codec", text("ac3") },
        { "demux-channel-count", integer(6) }, { "selected", flag(true) } });
    add({ { "id", text("2") }, { "type", text("sub") }, { "lang", integer(7) }, { "selected", text("yes") } });
    add({ { "id", integer(3) }, { "type", text("data") } });
    add({ { "id", integer(4) } });
    add({ { "id", integer(5) }, { "type", text("audio") }, { "demux-channel-count", integer(-2) } });
    entries.push_back(text("not a map"));
    for (int i = 0; i < 300; ++i)
        add({ { "id", integer(100 + i) }, { "type", text("sub") } });
    mpv_node_list list { int(entries.size()), entries.data(), nullptr };
    mpv_node array {};
    array.format = MPV_FORMAT_NODE_ARRAY;
    array.u.list = &list;

    const QList<MediaTrack> tracks = mpvTracks(array);
    QCOMPARE(tracks.size(), 2 + MediaTracks::listedPerKind);
    QCOMPARE(tracks[0], track(MediaTrack::Kind::audio, 1, "eng", {}, "ac3", 6, true));
    QCOMPARE(tracks[1], track(MediaTrack::Kind::audio, 5, {}, {}, {}));
    QCOMPARE(tracks[2].id, 100);
    QCOMPARE(tracks.constLast().id, 100 + MediaTracks::listedPerKind - 1);

    // Not a list at all: no tracks.
    QVERIFY(mpvTracks(text("track-list")).isEmpty());
}

void MpvEngineTest::refusesAddressesThatAreNoNetworkStream_data()
{
    QTest::addColumn<QString>("address");
    // Where the refused addresses would leave a trace.
    const QString written = m_dir.filePath(QStringLiteral("written.log"));
    const QString clip = m_dir.filePath(QStringLiteral("clip.mp4"));
    QTest::newRow("lavfi filter writing a file")
        << "av://lavfi:testsrc=size=64x64:rate=5,split[a][b];[a][b]ssim=stats_file=" + written + "[out0]";
    QTest::newRow("lavfi reading a file") << "av://lavfi:movie=" + clip;
    QTest::newRow("file address") << "file://" + clip;
    QTest::newRow("local path") << clip;
    QTest::newRow("edl") << "edl://" + clip + ",0,5";
    QTest::newRow("memory") << "memory://#EXTM3U\n" + clip;
    QTest::newRow("lavf prefix") << "lavf://file:" + clip;
    QTest::newRow("standard input") << QStringLiteral("fd://0");
}

void MpvEngineTest::refusesAddressesThatAreNoNetworkStream()
{
    QFETCH(QString, address);
    PlayItem item = movieItem(1);
    item.url = address;
    MpvEngine *engine = nullptr;
    PlayerController player({ item }, 0, std::make_shared<FakeState>(), [&engine] {
        auto made = headlessEngine();
        engine = made.get();
        return made;
    });
    QSignalSpy errors(player.player(), &PlayerEngine::errorOccurred);
    player.start();

    // Refused before the engine sees it: the message at once, and nothing opened.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(player.error(), PlayerController::errorText);
    QVERIFY(!player.spinnerVisible());
    QTest::qWait(500);
    QVERIFY(idle(*engine));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("written.log"))));
    QCOMPARE(player.player()->positionMs(), 0);
}

void MpvEngineTest::streamsCannotOpenLocalFiles_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    const QByteArray live = QFile::encodeName(m_dir.filePath(QStringLiteral("live.ts")));
    QTest::newRow("HLS playlist naming a file segment")
        << QByteArray("/live/1.m3u8")
        << "#EXTM3U\n#EXT-X-TARGETDURATION:20\n#EXTINF:20,\nfile://" + live + "\n#EXT-X-ENDLIST\n"
        << QByteArray("application/vnd.apple.mpegurl");
    QTest::newRow("HLS playlist naming a local path")
        << QByteArray("/live/2.m3u8")
        << "#EXTM3U\n#EXT-X-TARGETDURATION:20\n#EXTINF:20,\n" + live + "\n#EXT-X-ENDLIST\n"
        << QByteArray("application/vnd.apple.mpegurl");
    QTest::newRow("playlist naming a local file") << QByteArray("/live/3.m3u") << "#EXTM3U\n" + live + "\n"
                                                  << QByteArray("audio/x-mpegurl");
    QTest::newRow("edit list naming a local file") << QByteArray("/live/4.edl") << "# mpv EDL v0\n" + live + ",0,5\n"
                                                   << QByteArray("text/plain");
}

void MpvEngineTest::streamsCannotOpenLocalFiles()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    TestHttpServer server;
    server.on("GET", QString::fromLatin1(path), TestReply::text(body, contentType));
    auto engine = headlessEngine();
    QSignalSpy errors(engine.get(), &PlayerEngine::errorOccurred);
    QSignalSpy positions(engine.get(), &PlayerEngine::positionChanged);
    engine->open(server.url(QString::fromLatin1(path)).toString(), std::nullopt, {});

    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 15000);
    QVERIFY(!server.requestsTo(QString::fromLatin1(path)).isEmpty());
    QVERIFY(positions.isEmpty() || positions.last().first().toLongLong() == 0);
}

void MpvEngineTest::playsHlsWithNetworkSegments()
{
    // The protocols a stream may open in turn still take HLS from the network.
    TestHttpServer server;
    server.on("GET", "/live/seg.ts", TestReply::file(m_live, "video/mp2t"));
    const QByteArray segment = server.url("/live/seg.ts").toString().toUtf8();
    server.on("GET", "/live/5.m3u8",
        TestReply::text("#EXTM3U\n#EXT-X-TARGETDURATION:20\n#EXTINF:20,\n" + segment + "\n#EXT-X-ENDLIST\n",
            "application/vnd.apple.mpegurl"));
    auto engine = headlessEngine();
    QSignalSpy errors(engine.get(), &PlayerEngine::errorOccurred);
    engine->open(server.url("/live/5.m3u8").toString(), std::nullopt, {});

    QTRY_VERIFY_WITH_TIMEOUT(engine->positionMs() >= 1000, 15000);
    QVERIFY(errors.isEmpty());
    QCOMPARE(server.requestsTo("/live/seg.ts").size() >= 1, true);
}

// A server that sends a byte now and then never trips the engine's network time-out; the player's
// deadline to the first picture ends it with its message, and the engine stops asking.
void MpvEngineTest::tricklingStreamFailsWithoutAPicture()
{
    TestHttpServer server;
    TestReply trickle = TestReply::file(m_live, "video/mp2t");
    trickle.pieceSize = 1;
    trickle.pieceInterval = 100ms;
    server.on("GET", "/live/8.ts", trickle);
    PlayItem item = movieItem(8);
    item.url = server.url("/live/8.ts").toString();
    PlayerTimings timings;
    timings.firstPicture = 1500ms;
    MpvEngine *engine = nullptr;
    PlayerController player(
        { item }, 0, std::make_shared<FakeState>(),
        [&engine] {
            auto made = headlessEngine();
            engine = made.get();
            return made;
        },
        timings);
    player.start();

    QTRY_COMPARE_WITH_TIMEOUT(player.error(), PlayerController::errorText, 10000);
    QVERIFY(!player.spinnerVisible());
    QTRY_VERIFY_WITH_TIMEOUT(idle(*engine) && server.openConnections() == 0, 10000);
}

// A programme of a channel's archive on the real engine: the server answers the first form with 500,
// the next plays (a stream with an end, so no live one), and that form is remembered by the source.
void MpvEngineTest::archiveFormRefusedThenTheNextPlays()
{
    // On the real engine a refused form is now and then counted again and forms that play are passed
    // over too; until that is found this run would fail at random. The forms' order and fallback are
    // tested on the fake engine (tst_catchupplayer).

    TestHttpServer server;
    auto state = std::make_shared<FakeState>();
    auto source = std::make_shared<FakeSource>();
    source->archiveServer = server.url().toString();
    state->currentSource = source;
    PlayItem item = liveItem(7, 1);
    LiveChannel channel = *item.channel;
    channel.archive = catchup::ChannelArchive { catchup::Mode::Xtream, 0, 7 };
    item.channel = share(std::move(channel));
    item.url = server.url("/live/u/p/7.ts").toString();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime start = QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch() / 60 * 60 - 3600, QTimeZone::utc());
    item.catchup = CatchupProgramme { QStringLiteral("Past"), start, start.addSecs(20) };
    const QStringList forms
        = source->catchupTarget(*item.channel, { start, start.addSecs(20), start }, "ts", now).addresses;
    const auto pathOf = [](const QString &address) { return QUrl(address).path(QUrl::FullyEncoded); };
    server.on("GET", pathOf(forms[0]), TestReply::withStatus(500));
    server.on("GET", pathOf(forms[1]), TestReply::file(m_live, "video/mp2t"));

    // Played in time, as a viewer sees it: untimed, seconds of the stream would pass before the engine
    // has told its length, and the archive would pass for the live stream that has none.
    PlayerController player({ item }, 0, state, [] { return std::make_unique<MpvEngine>(MpvEngine::Output::none); });
    player.start();
    QTRY_VERIFY_WITH_TIMEOUT(player.player()->positionMs() >= 1000, 20000);
    QVERIFY2(!player.hasError(), qPrintable(player.error() + " " + player.catchup()->openedAddress()));
    QVERIFY(player.catchup()->active());
    QCOMPARE(player.catchup()->openedAddress(), forms[1]);
    QCOMPARE(source->workingCatchupForm(), 1);
    QCOMPARE(server.requestsTo(pathOf(forms[0])).size(), 1);
    QVERIFY(server.requestsTo("/live/u/p/7.ts").isEmpty());
}

QTEST_GUILESS_MAIN(MpvEngineTest)
#include "tst_mpvengine.moc"
