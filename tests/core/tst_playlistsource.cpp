// The playlist source against a real HTTP server on 127.0.0.1: the download and its failures, one shared
// download for every caller, stable ids across downloads, expiry, and the operations answered from it.

#include "sources/m3u/PlaylistSource.h"

#include "models/Exceptions.h"

#include "AwaitTask.h"
#include "CorpusFile.h"
#include "TestHttpServer.h"

#include <QStringEncoder>
#include <QTest>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;

namespace
{

// One playlist for most tests, with one entry kind per address path: one live channel, one film
// and three episodes of a single series, five entries in all. The episodes are listed as S02E01,
// S01E02, S01E01, so a source that kept the file's order would fail the season and episode checks.
// The http-user-agent option stands above the live address alone, which lets a test see that it
// does not spread to the film.
const QByteArray playlistBody = "#EXTM3U\n"
                                "#EXTINF:-1 tvg-logo=\"http://l/one.png\" group-title=\"News\",One\n"
                                "#EXTVLCOPT:http-user-agent=Player/2\n"
                                "http://tv.example/live/1.ts\n"
                                "#EXTINF:-1 group-title=\"Films\",A Film\n"
                                "http://tv.example/movie/7.mkv\n"
                                "#EXTINF:-1 group-title=\"Drama\",Show S02E01\n"
                                "http://tv.example/series/21.mp4\n"
                                "#EXTINF:-1 group-title=\"Drama\",Show S01E02\n"
                                "http://tv.example/series/12.mp4\n"
                                "#EXTINF:-1 group-title=\"Drama\",Show S01E01\n"
                                "http://tv.example/series/11.mp4\n";

// The defaults are generous, so a test that wants the time limit or the size cap to strike must
// pass its own smaller values, as failures() does with 300 ms and 64 KB.
std::shared_ptr<PlaylistSource> sourceFor(
    const QString &url, std::chrono::milliseconds limit = 90s, qint64 maxBytes = PlaylistSource::defaultMaxBytes)
{
    return std::make_shared<PlaylistSource>(url, limit, maxBytes);
}

// The message of the PlaylistException a task ends with; empty when it succeeds.
template <class T> QString failureOf(QCoro::Task<T> task)
{
    // Any exception other than PlaylistException passes through and fails the test. The empty text
    // for success makes one comparison do two jobs: a task that unexpectedly succeeds differs from
    // the expected message just as a wrong message does.
    try {
        // A QCoro task can be moved but not copied, so the caller's task is used up here.
        awaitTask(std::move(task));
    } catch (const PlaylistException &e) {
        return e.message();
    }
    return QString();
}

} // namespace

// Runs the source end to end: each test starts its own server, sets a reply for a path, points a
// fresh source at it and waits for the tasks with awaitTask, so no state passes from one test to
// the next. The server's list of requests is the evidence for sharing and caching, since it shows
// how many downloads a series of calls really caused. Slots ending in _data fill the rows for the
// test of the same name.
class TestPlaylistSource : public QObject
{
    Q_OBJECT

private slots:
    void downloadsAndBuilds()
    {
        TestHttpServer server;
        // The body is plain ASCII, so the charset named here cannot change the text that is read.
        server.on("GET", "/list.m3u", TestReply::text(playlistBody, "audio/x-mpegurl; charset=iso-8859-1"));
        const auto source = sourceFor(server.url("/list.m3u").toString());
        // Addresses are looked up synchronously in the playlist already held. Before the first
        // download there is none, and the answer is an empty text, not an error.
        QCOMPARE(source->liveUrl(1, "ts"), QString());

        const SharedList<LiveChannel> live = awaitTask(source->liveStreams());
        QCOMPARE(live.size(), 1);
        QCOMPARE(live[0]->name, QStringLiteral("One"));
        // The address comes back as the playlist lists it: m3u8 is asked for, yet the result still
        // ends in .ts.
        QCOMPARE(source->liveUrl(live[0]->id, "m3u8"), QStringLiteral("http://tv.example/live/1.ts"));
        // Headers are found by the stream's address, not by its id, and an address without options
        // of its own gives an empty set.
        QCOMPARE(source->headersFor("http://tv.example/live/1.ts"), (Headers { { "User-Agent", "Player/2" } }));
        QCOMPARE(source->headersFor("http://tv.example/movie/7.mkv"), Headers());
        QVERIFY(!source->hasGuide());

        // The one request belongs to liveStreams(); the lookups of addresses and headers above
        // caused none.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests()[0].method, QByteArray("GET"));
        // The download carries the application's own agent. Player/2 from the playlist applies to
        // playing that one channel and must not leak into this request.
        QCOMPARE(server.requests()[0].header("User-Agent"), QByteArray("VeskTV-Windows/1.0"));
    }

    // The rows send the same bytes in different ways: at once with a length, chunked, and spread
    // over time. The result must not depend on where the network happens to cut the text.
    void largePlaylistIsReadWhileItArrives_data()
    {
        QTest::addColumn<TestReply>("reply");
        const QByteArray text = readCorpusBytes(QStringLiteral("m3u/hist-2021-06__us.m3u")).repeated(4);
        QTest::newRow("with length") << TestReply::text(text);
        TestReply chunked = TestReply::text(text);
        chunked.chunked = true;
        // Pieces of 1013 bytes take no account of line ends, so lines, and characters of several
        // bytes if there are any, can be split between two pieces and must be joined again.
        chunked.pieceSize = 1013;
        QTest::newRow("chunked in odd pieces") << chunked;
        TestReply apart = TestReply::text(text);
        apart.pieceSize = 50000;
        // The pause lets the source handle one piece before the next arrives, so parsing has to
        // carry its state from piece to piece.
        apart.pieceInterval = 2ms;
        QTest::newRow("pieces apart") << apart;
    }

    void largePlaylistIsReadWhileItArrives()
    {
        QFETCH(TestReply, reply);
        TestHttpServer server;
        server.on("GET", "/list.m3u", reply);
        // The reference result: the same bytes parsed in one go, without the network. Whatever the
        // corpus file contains, both ways must agree.
        const Playlist whole = _parseBytes(QByteArrayView(reply.body));
        const auto source = sourceFor(server.url("/list.m3u").toString());
        const Shared<Playlist> playlist = awaitTask(source->load());
        // The sizes are compared first because the loop below indexes both lists by the same
        // position.
        QCOMPARE(playlist->live.size(), whole.live.size());
        for (qsizetype i = 0; i < whole.live.size(); ++i) {
            // Comparing by position checks the order as well as the ids, and the ids must not
            // depend on how the body was cut.
            QCOMPARE(playlist->live[i]->id, whole.live[i]->id);
            QCOMPARE(playlist->live[i]->name, whole.live[i]->name);
            QCOMPARE(playlist->liveUrls.value(whole.live[i]->id), whole.liveUrls.value(whole.live[i]->id));
        }
        QCOMPARE(playlist->movies.size(), whole.movies.size());
        QCOMPARE(playlist->episodeUrls, whole.episodeUrls);
        QCOMPARE(playlist->headers, whole.headers);
    }

    void operationsAnswerFromThePlaylist()
    {
        TestHttpServer server;
        server.on("GET", "/list.m3u", TestReply::text(playlistBody));
        const auto source = sourceFor(server.url("/list.m3u").toString());

        // The first call starts the download; the later ones are answered from its playlist, which
        // the request count at the end proves.
        const SharedList<Movie> movies = awaitTask(source->vodStreams());
        QCOMPARE(movies.size(), 1);
        const std::optional<MovieInfo> info = awaitTask(source->vodInfo(movies[0]->id));
        QVERIFY(info.has_value());
        // A playlist has no film details, so the group title serves as the genre and the plot
        // stays empty.
        QCOMPARE(info->genre, QStringLiteral("Films"));
        QCOMPARE(info->plot, QString());
        // The playlist has one film, so the next id belongs to none. An unknown id gives an empty
        // optional, not an exception.
        QVERIFY(!awaitTask(source->vodInfo(movies[0]->id + 1)).has_value());
        QCOMPARE(source->movieUrl(movies[0]->id, "mkv"), QStringLiteral("http://tv.example/movie/7.mkv"));

        const SharedList<Series> series = awaitTask(source->series());
        QCOMPARE(series.size(), 1);
        const Seasons seasons = awaitTask(source->seriesEpisodes(series[0]->id));
        // Seasons come out in ascending order although the playlist lists S02E01 first.
        QCOMPARE(seasons.keys(), (QList<qint64> { 1, 2 }));
        QCOMPARE(seasons[1].size(), 2);
        // Within the season the episodes are sorted too: S01E02 comes before S01E01 in the text,
        // but E01 must be at index 0.
        QCOMPARE(seasons[1][0]->title, QStringLiteral("Show S01E01"));
        QCOMPARE(source->episodeUrl(seasons[1][0]->id, "mp4"), QStringLiteral("http://tv.example/series/11.mp4"));
        // An unknown series id gives an empty result, in line with vodInfo() above.
        QVERIFY(awaitTask(source->seriesEpisodes(series[0]->id + 1)).isEmpty());

        QCOMPARE(awaitTask(source->vodCategories()).size(), 1);
        QCOMPARE(awaitTask(source->seriesCategories())[0]->name, QStringLiteral("Drama"));
        // The playlist names its groups but gives them no ids, so the source makes its own, with
        // the kind in front of a number.
        QCOMPARE(awaitTask(source->liveCategories())[0]->id, QStringLiteral("live-1"));
        QCOMPARE(server.requests().size(), 1);
    }

    void shortEpgNeedsNoDownload()
    {
        TestHttpServer server;
        // No reply is set for this path, and the id 5 belongs to nothing: the empty guide has to
        // come without asking the server.
        const auto source = sourceFor(server.url("/list.m3u").toString());
        QVERIFY(awaitTask(source->shortEpg(5)).isEmpty());
        QVERIFY(server.requests().isEmpty());
    }

    // The rows are written for the limits that failures() passes, 300 ms and 64 KB. Changing those
    // there can turn a row into a different failure or into a success.
    void failures_data()
    {
        QTest::addColumn<QString>("path"); // "-" for an address made in the test
        QTest::addColumn<TestReply>("reply");
        QTest::addColumn<QString>("message");
        const QString download = QStringLiteral("Could not download the playlist. Check your internet connection.");
        const QString empty = QStringLiteral("This playlist is empty or is not an M3U playlist.");
        QTest::newRow("404") << "/list.m3u" << TestReply::withStatus(404, "Not Found")
                             << "The playlist server answered with an error (HTTP 404).";
        // The body would parse as a good playlist, so this row shows that the status is judged
        // before the content.
        QTest::newRow("500 with a playlist body") << "/list.m3u" << TestReply::withStatus(500, playlistBody)
                                                  << "The playlist server answered with an error (HTTP 500).";
        // Forty bytes cover the header line and part of the first entry. A download that breaks
        // off must fail as a whole and not pass for a shorter playlist.
        QTest::newRow("body cut short") << "/list.m3u" << [] {
            TestReply reply = TestReply::text(playlistBody);
            reply.truncateAt = 40;
            return reply;
        }() << download;
        QTest::newRow("empty body") << "/list.m3u" << TestReply::text("") << empty;
        // An EXTINF line only describes the address that follows it. With no address after it
        // there is no entry, so the text counts as empty despite its header.
        QTest::newRow("only # lines") << "/list.m3u" << TestReply::text("#EXTM3U\r\n#EXTINF:-1,Orphan\r\n\r\n")
                                      << empty;
        // The path redirects to itself, so the download has to give up after some number of hops
        // and say so with a message of its own.
        QTest::newRow("redirect loop") << "/list.m3u" << TestReply::redirect("/list.m3u")
                                       << "The playlist server keeps redirecting the download.";
        const QString tooLarge = QStringLiteral("This playlist is larger than 64 KB.");
        // The body has no end, so the cap has to be checked while the data arrives; a check after
        // the download would never run.
        QTest::newRow("endless body") << "/list.m3u"
                                      << TestReply::endlessBody("#EXTINF:-1,Channel\nhttp://tv.example/1.ts\n")
                                      << tooLarge;
        // At 50 ms a byte, about six bytes arrive within the 300 ms limit. The limit covers the
        // whole download: if each new byte started it afresh, this trickle would run to its end
        // and succeed.
        QTest::newRow("one byte at a time") << "/list.m3u" << [] {
            TestReply reply = TestReply::text(playlistBody);
            reply.pieceSize = 1;
            reply.pieceInterval = 50ms;
            return reply;
        }() << download;
        QTest::newRow("never answers") << "/list.m3u" << TestReply::never() << download;
        // 50000 bytes stay below the cap of 65536, so the failure comes from the decoding and not
        // from the size.
        QTest::newRow("gzip that does not decode") << "/list.m3u" << [] {
            TestReply reply = TestReply::text(QByteArray(50000, '\x9c'));
            reply.headers.append(std::pair<QByteArray, QByteArray>("Content-Encoding", "gzip"));
            return reply;
        }() << download;
        // 20 << 20 is 20971520 line feeds, which shrink to roughly 20 KB, well under the cap as
        // sent. The row passes only if the cap counts the bytes after decompression.
        QTest::newRow("compressed body past the cap") << "/list.m3u" << [] {
            // qCompress writes a length and then zlib's format, which is what "deflate" means on the web.
            TestReply reply = TestReply::text(qCompress(QByteArray(20 << 20, '\n'), 9).sliced(4));
            reply.headers.append(std::pair<QByteArray, QByteArray>("Content-Encoding", "deflate"));
            return reply;
        }() << tooLarge;
        // The same byte as in the gzip row, but 100000 of them and no encoding header: now the
        // body is past 65536 and the size is what is reported.
        QTest::newRow("huge garbage") << "/list.m3u" << TestReply::text(QByteArray(100000, '\x9c')) << tooLarge;
    }

    void failures()
    {
        QFETCH(QString, path);
        QFETCH(TestReply, reply);
        QFETCH(QString, message);
        TestHttpServer server;
        server.on("GET", path, reply);
        const auto source = sourceFor(server.url(path).toString(), 300ms, 64 * 1024);
        QCOMPARE(failureOf(source->load()), message);
        // A failed first load leaves no playlist behind, so the lookup answers as it does before
        // any download.
        QCOMPARE(source->liveUrl(1, "ts"), QString());
    }

    void addressFailures_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("message");
        // An empty prefix leaves an address that starts with the bare host and port, which is
        // refused as an address. The ftp row is a well-formed address, so it gets the general
        // download message instead.
        QTest::newRow("no scheme") << ""
                                   << "The playlist address is not valid.";
        QTest::newRow("unsupported scheme") << "ftp://"
                                            << "Could not download the playlist. Check your internet connection.";
    }

    void addressFailures()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, message);
        TestHttpServer server;
        // The server would answer with a good playlist, so an address that was repaired or tried
        // over HTTP would show up as a success and as a request.
        server.on("GET", "/list.m3u", TestReply::text(playlistBody));
        const auto source = sourceFor(prefix + QStringLiteral("127.0.0.1:%1/list.m3u").arg(server.port()));
        QCOMPARE(failureOf(source->liveStreams()), message);
        QVERIFY(server.requests().isEmpty());
    }

    // The test certificate names 127.0.0.1, not localhost: the secure connection cannot be made.
    void secureConnectionFailureIsTold()
    {
        TestHttpServer secure(TestHttpServer::Scheme::Https);
        secure.on("GET", "/list.m3u", TestReply::text(playlistBody));
        QUrl address = secure.url("/list.m3u");
        // Only the host changes; the port stays, so the connection still reaches this server and
        // fails on the name in the certificate. The user gets a message of its own here, not the
        // advice to check the internet connection.
        address.setHost(QStringLiteral("localhost"));
        const auto source = sourceFor(address.toString());
        QCOMPARE(failureOf(source->load()), QStringLiteral("Could not connect securely to the playlist server."));
    }

    void redirectIsFollowed()
    {
        TestHttpServer server;
        server.on("GET", "/old.m3u", TestReply::redirect("/new.m3u", 301));
        server.on("GET", "/new.m3u", TestReply::text(playlistBody));
        const auto source = sourceFor(server.url("/old.m3u").toString());
        QCOMPARE(awaitTask(source->liveStreams()).size(), 1);
        // The second address must have been asked for once, which rules out that the channels came
        // from anywhere but the redirect's target.
        QCOMPARE(server.requestsTo("/new.m3u").size(), 1);
    }

    void limitEndsASilentServer()
    {
        TestHttpServer server;
        server.on("GET", "/list.m3u", TestReply::never());
        // Without the 300 ms given here the test would wait for the default limit of 90 seconds.
        const auto source = sourceFor(server.url("/list.m3u").toString(), 300ms);
        QCOMPARE(failureOf(source->load()),
            QStringLiteral("Could not download the playlist. Check your internet connection."));
    }

    // Only a text that calls itself a playlist, or lists network streams, signs in: a sign-in page or a
    // JSON answer (with the password in it) would otherwise become channels named after its lines.
    void textsThatAreNoPlaylistAreRefused_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("channels"); // -1: refused
        QTest::newRow("HTML page") << QByteArray("<html>\n<body>Sign in</body>\n</html>\n") << -1;
        QTest::newRow("JSON answer") << QByteArray("{\"user_info\":{\"username\":\"u\",\"password\":\"p\"}}") << -1;
        // Paths without a scheme are no network streams, and nothing else marks the text as a
        // playlist. The row "header and local paths" shows that the header alone is enough to
        // accept such lines.
        QTest::newRow("local paths") << QByteArray("/media/a.ts\nC:\\tv\\b.ts\n") << -1;
        QTest::newRow("network address alone") << QByteArray("rtsp://tv.example/1\n") << 1;
        QTest::newRow("header and local paths") << QByteArray("#EXTM3U\na.ts\nb.ts\n") << 2;
        // An EXTINF line marks a playlist just as the header does, so even a bare name after it
        // becomes a channel.
        QTest::newRow("EXTINF without header") << QByteArray("#EXTINF:-1,One\nchannel-one\n") << 1;
    }

    void textsThatAreNoPlaylistAreRefused()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, channels);
        TestHttpServer server;
        // The accepted rows are sent as text/html as well: the text decides, not the type the
        // server claims.
        server.on("GET", "/", TestReply::text(body, "text/html"));
        const auto source = sourceFor(server.url("/").toString());
        if (channels < 0) {
            QCOMPARE(failureOf(source->load()), QStringLiteral("This playlist is empty or is not an M3U playlist."));
            QCOMPARE(source->liveUrl(1, "ts"), QString());
        } else {
            QCOMPARE(awaitTask(source->liveStreams()).size(), channels);
        }
    }

    // A playlist saved as UTF-16 (its byte-order mark first) reads as the same text.
    void utf16PlaylistIsDecoded_data()
    {
        QTest::addColumn<bool>("littleEndian");
        QTest::addColumn<int>("copies"); // of the playlist, for a body that arrives in many pieces
        QTest::newRow("little endian") << true << 1;
        QTest::newRow("big endian") << false << 1;
        // 5000 entries in UTF-16 come to about 700 KB, so the body arrives in several pieces and a
        // piece may end between the two bytes of a character.
        QTest::newRow("large, little endian") << true << 5000;
    }

    void utf16PlaylistIsDecoded()
    {
        QFETCH(bool, littleEndian);
        QFETCH(int, copies);
        QString text = QStringLiteral("#EXTM3U\n");
        // arg() replaces both %1 marks, so each entry has its own name and address, from 0 to
        // copies - 1.
        for (int i = 0; i < copies; ++i)
            text += QStringLiteral("#EXTINF:-1 group-title=\"Nouvelles\",Caf\u00e9 %1\nhttp://tv.example/%1.ts\n")
                        .arg(i);
        // The byte-order mark is the one sign of the encoding, as the content type sent below
        // names no charset.
        QStringEncoder encode(
            littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
        const QByteArray body = encode(text);
        TestHttpServer server;
        server.on("GET", "/list.m3u", TestReply::text(body, "audio/x-mpegurl"));
        const auto source = sourceFor(server.url("/list.m3u").toString());
        const SharedList<LiveChannel> live = awaitTask(source->liveStreams());
        QCOMPARE(live.size(), copies);
        // The last entry shows that decoding stayed in step to the end: with 5000 copies it must
        // be number 4999, accent included.
        QCOMPARE(live.back()->name, QStringLiteral("Caf\u00e9 %1").arg(copies - 1));
        QCOMPARE(awaitTask(source->liveCategories()).first()->name, QStringLiteral("Nouvelles"));
        QCOMPARE(source->liveUrl(live.first()->id, "ts"), QStringLiteral("http://tv.example/0.ts"));
        // Parsing the whole body at once must recognise the encoding too, not just the reading
        // from the network.
        QCOMPARE(_parseBytes(QByteArrayView(body)).live.size(), copies);
    }

    void nameWithMalformedEscapeDoesNotFailThePlaylist()
    {
        TestHttpServer server;
        // Neither entry has a title, so the names come from the last part of the addresses. %ZZ is
        // no valid escape, so the first name is kept raw, plus sign included. In the second,
        // %C3%A9 becomes an accented e and the plus a space.
        server.on("GET", "/list.m3u",
            TestReply::text("http://tv.example/Sport%ZZ+1.ts\nhttp://tv.example/Caf%C3%A9+TV.ts\n"));
        const auto source = sourceFor(server.url("/list.m3u").toString());
        const SharedList<LiveChannel> live = awaitTask(source->liveStreams());
        QCOMPARE(live.size(), 2);
        QCOMPARE(live[0]->name, QStringLiteral("Sport%ZZ+1.ts"));
        QCOMPARE(live[1]->name, QString::fromUtf8("Caf\xc3\xa9 TV.ts"));
    }

    void concurrentCallersShareOneDownload()
    {
        TestHttpServer server;
        TestReply reply = TestReply::text(playlistBody);
        // The delay keeps the download running while all three calls are made, so the later two
        // have to join it.
        reply.delay = 150ms;
        server.on("GET", "/list.m3u", reply);
        const auto source = sourceFor(server.url("/list.m3u").toString());
        QCoro::Task<SharedList<Category>> categories = source->liveCategories();
        QCoro::Task<SharedList<LiveChannel>> channels = source->liveStreams();
        QCoro::Task<Shared<Playlist>> playlist = source->load();
        // The tasks are awaited in another order than they were started: no caller may depend on
        // the first one being waited for.
        QCOMPARE(awaitTask(std::move(channels)).size(), 1);
        QCOMPARE(awaitTask(std::move(categories)).size(), 1);
        // One channel, one film and three episodes make five; episodes are counted singly, not as
        // one series.
        QCOMPARE(awaitTask(std::move(playlist))->total(), 5);
        QCOMPARE(server.requests().size(), 1);
    }

    void concurrentCallersShareOneFailureThenTheNextLoadRetries()
    {
        TestHttpServer server;
        TestReply failing = TestReply::withStatus(503);
        // The failure has to arrive after both calls have joined the download, or the second would
        // start one of its own.
        failing.delay = 100ms;
        server.on("GET", "/list.m3u", failing);
        const auto source = sourceFor(server.url("/list.m3u").toString());
        QCoro::Task<SharedList<Movie>> movies = source->vodStreams();
        QCoro::Task<SharedList<Series>> series = source->series();
        const QString message = QStringLiteral("The playlist server answered with an error (HTTP 503).");
        QCOMPARE(failureOf(std::move(movies)), message);
        // The second caller gets the same message although one request was made: a shared download
        // passes its failure to everyone waiting.
        QCOMPARE(failureOf(std::move(series)), message);
        QCOMPARE(server.requests().size(), 1);

        server.on("GET", "/list.m3u", TestReply::text(playlistBody));
        // No expire() is needed here. A failure is not remembered as a result, so the next call
        // downloads again and the count rises to two.
        QCOMPARE(awaitTask(source->vodStreams()).size(), 1);
        QCOMPARE(server.requests().size(), 2);
    }

    void idsStayTheSameAcrossDownloads()
    {
        TestHttpServer server;
        server.on("GET", "/list.m3u", TestReply::text(playlistBody));
        const auto source = sourceFor(server.url("/list.m3u").toString());
        const Shared<Playlist> first = awaitTask(source->load());
        // Without an age the playlist is dropped whatever its age, so the next load has to go to
        // the server. The first one stays usable through the handle held here.
        source->expire();
        const Shared<Playlist> second = awaitTask(source->load());
        QCOMPARE(server.requests().size(), 2);
        // The two must be different objects, or the checks below would compare a playlist with
        // itself.
        QVERIFY(first != second);
        QCOMPARE(second->live[0]->id, first->live[0]->id);
        QCOMPARE(second->movies[0]->id, first->movies[0]->id);
        QCOMPARE(second->series[0]->id, first->series[0]->id);
        // Three addresses must be there, so the loop below cannot pass by having nothing to
        // compare.
        QCOMPARE(second->episodeUrls.keys().size(), 3);
        for (const QString &id : first->episodeUrls.keys())
            QCOMPARE(second->episodeUrls.value(id), first->episodeUrls.value(id));
    }

    void expiry()
    {
        TestHttpServer server;
        server.on("GET", "/list.m3u", TestReply::text(playlistBody));
        const auto source = sourceFor(server.url("/list.m3u").toString());
        const qint64 channel = awaitTask(source->liveStreams())[0]->id;

        source->expire(30s); // the download is seconds old: kept
        awaitTask(source->liveStreams());
        QCOMPARE(server.requests().size(), 1);

        // A forced reload downloads again; while it runs, and after it fails, addresses still come from the
        // last playlist.
        TestReply failing = TestReply::withStatus(500);
        // The delay leaves time for the lookup below to run while the reload is still waiting for
        // its answer.
        failing.delay = 100ms;
        server.on("GET", "/list.m3u", failing);
        source->expire();
        QCoro::Task<SharedList<LiveChannel>> reload = source->liveStreams();
        // Expiring does not clear the old playlist: a channel already chosen keeps its address
        // during the reload.
        QCOMPARE(source->liveUrl(channel, "ts"), QStringLiteral("http://tv.example/live/1.ts"));
        QCOMPARE(
            failureOf(std::move(reload)), QStringLiteral("The playlist server answered with an error (HTTP 500)."));
        QCOMPARE(server.requests().size(), 2);
        // The failed reload must not replace the good playlist with nothing; headers are kept
        // along with the addresses.
        QCOMPARE(source->liveUrl(channel, "ts"), QStringLiteral("http://tv.example/live/1.ts"));
        QCOMPARE(source->headersFor("http://tv.example/live/1.ts").value("User-Agent"), QStringLiteral("Player/2"));
    }

    void expireBeforeAnyDownloadIsHarmless()
    {
        TestHttpServer server;
        server.on("GET", "/list.m3u", TestReply::text(playlistBody));
        const auto source = sourceFor(server.url("/list.m3u").toString());
        // There is no playlist whose age could be compared, and the call must neither fail nor
        // start a download: one request is counted in the end.
        source->expire(30s);
        QCOMPARE(awaitTask(source->liveStreams()).size(), 1);
        QCOMPARE(server.requests().size(), 1);
    }

    void closeEndsADownloadInFlight()
    {
        TestHttpServer server;
        server.on("GET", "/list.m3u", TestReply::never());
        const auto source = sourceFor(server.url("/list.m3u").toString());
        QCoro::Task<Shared<Playlist>> load = source->load();
        // Runs the event loop until the request has reached the server, so that close() meets a
        // download that is truly under way.
        QTRY_COMPARE(server.requests().size(), 1);
        source->close();
        // The server never answers and the default limit is 90 seconds, so it is close() that ends
        // the wait. The caller gets an ordinary download failure and is not left hanging.
        QCOMPARE(failureOf(std::move(load)),
            QStringLiteral("Could not download the playlist. Check your internet connection."));
    }
};

// The network code needs an event loop but no windows, so the core application is enough.
QTEST_GUILESS_MAIN(TestPlaylistSource)
#include "tst_playlistsource.moc"
