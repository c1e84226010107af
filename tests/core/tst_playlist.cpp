// Entries to the playlist catalogue: categories, ids, series and seasons, addresses and headers.

#include "ArrivingFeeder.h"
#include "CorpusFile.h"
#include "models/Limits.h"
#include "net/ArrivingBody.h"
#include "sources/m3u/FreeIds.h"
#include "sources/m3u/M3uParser.h"
#include "sources/m3u/Playlist.h"
#include "sources/m3u/StableId.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace vesk;

namespace
{

M3uEntry entry(
    const QString &name, const QString &url, const QString &group = QString(), const QString &logo = QString())
{
    return M3uEntry { name, url, logo, group, {}, {}, {}, {} };
}

// One "id=name" text per category, so a single comparison checks ids, names and order together.
QStringList categories(const SharedList<Category> &list)
{
    QStringList out;
    for (const auto &category : list)
        out << category->id + u'=' + category->name;
    return out;
}

// Each season as "season: title#number ...", in the playlist's order of seasons.
QStringList seasons(const Playlist &playlist, qint64 seriesId)
{
    QStringList out;
    // value() returns a list that lives as long as the loop, and an unknown series id gives an
    // empty list rather than an error.
    for (const auto &[season, episodes] : playlist.episodes.value(seriesId)) {
        QStringList titles;
        for (const auto &episode : episodes)
            titles << episode->title + u'#' + QString::number(episode->episodeNum);
        out << QString::number(season) + QStringLiteral(": ") + titles.join(u' ');
    }
    return out;
}

// Makes a number its own key, so that FreeIds can be tested on plain qint64 ids without the text
// form that episode ids use.
qint64 sameNumber(qint64 id)
{
    return id;
}

QByteArray readCorpusFile(const QString &name)
{
    return readCorpusBytes(QStringLiteral("m3u/") + name);
}

// Everything a playlist holds, one line per record, category, address and header set.
QStringList described(const Playlist &playlist)
{
    // Two playlists count as equal when these lines are equal, so a new field of a record is
    // compared only once it is added here. Live channels, movies and series stay in playlist
    // order, because that order is part of the result.
    QStringList out = categories(playlist.liveCategories) + categories(playlist.vodCategories)
        + categories(playlist.seriesCategories);
    for (const auto &c : playlist.live)
        out << QStringLiteral("live %1 %2 %3 %4 %5 %6")
                   .arg(c->id)
                   .arg(c->name.toString(), c->icon.toString(), c->categoryId)
                   .arg(c->number)
                   .arg(playlist.liveUrls.value(c->id));
    for (const auto &m : playlist.movies)
        out << QStringLiteral("movie %1 %2 %3 %4 %5 %6 %7")
                   .arg(m->id)
                   .arg(m->name.toString(), m->icon.toString(), m->categoryId, m->extension)
                   .arg(m->added)
                   .arg(playlist.movieUrls.value(m->id));
    for (const auto &series : playlist.series) {
        // The titles and numbers come from seasons(), and the loop after it adds the id, extension
        // and address of the same episodes.
        out << QStringLiteral("series %1 %2 %3 %4 %5")
                   .arg(series->id)
                   .arg(series->name.toString(), series->cover.toString(), series->categoryId, series->genre);
        out += seasons(playlist, series->id);
        for (const auto &[season, episodes] : playlist.episodes.value(series->id)) {
            for (const auto &episode : episodes)
                out << episode->id + u' ' + episode->extension + u' ' + playlist.episodeUrls.value(episode->id);
        }
    }
    QStringList headers;
    for (auto it = playlist.headers.cbegin(); it != playlist.headers.cend(); ++it)
        headers << it.key() + u' ' + QStringList(it.value().values()).join(u',');
    // Sorted so that the comparison does not depend on the order in which the container hands out
    // its addresses.
    headers.sort();
    return out + headers;
}

// _parseArriving over `text` fed in pieces of 1 to `maxPiece` bytes, behind a small backlog.
Playlist arrivingPlaylist(const QByteArray &text, qsizetype maxPiece, quint32 seed)
{
    // The backlog is 16 KiB, so a longer text cannot wait in it as a whole and has to be parsed
    // while it still arrives. The feeder is declared after the body and is therefore destroyed
    // first, while the body it refers to still exists.
    ArrivingBody body(16 * 1024);
    const test::ArrivingFeeder feeder(body, { text.first(text.size() / 3), text }, maxPiece, seed);
    return _parseArriving(body);
}

} // namespace

class TestPlaylist : public QObject
{
    Q_OBJECT

private slots:
    void categoriesPerKindInOrderOfFirstAppearance()
    {
        // The address and the name decide the kind: .ts is live, .mkv is a movie, and .mkv with an
        // S01E01 tag in the name is an episode.
        const Playlist playlist = Playlist::fromEntries({
            entry("One", "http://h/1.ts", "B"),
            entry("Two", "http://h/2.ts", "A"),
            entry("Film", "http://h/film.mkv", "A"),
            entry("Three", "http://h/3.ts", "B"),
            entry("Four", "http://h/4.ts"),
            entry("Show S01E01", "http://h/s1.mkv", "A"),
        });
        // Numbers count separately within each kind, so group "A" is live-2 here but movie-1 and
        // episode-1 below. An empty group gets its number in turn, like a named one.
        QCOMPARE(categories(playlist.liveCategories), (QStringList { "live-1=B", "live-2=A", "live-3=Uncategorized" }));
        QCOMPARE(categories(playlist.vodCategories), QStringList { "movie-1=A" });
        QCOMPARE(categories(playlist.seriesCategories), QStringList { "episode-1=A" });
        QStringList liveCategoryIds;
        for (const auto &channel : playlist.live)
            liveCategoryIds << channel->categoryId;
        QCOMPARE(liveCategoryIds, (QStringList { "live-1", "live-2", "live-1", "live-3" }));
        QCOMPARE(playlist.categoryNames.value("live-3"), QStringLiteral("Uncategorized"));
        QCOMPARE(playlist.categoryNames.value("episode-1"), QStringLiteral("A"));
        // Episodes are counted, not series: four channels, one film and one episode make 6.
        QCOMPARE(playlist.total(), 6);
    }

    void groupsCompareExactly()
    {
        const Playlist playlist = Playlist::fromEntries({ entry("a", "http://h/1.ts", "News"),
            entry("b", "http://h/2.ts", "news"), entry("c", "http://h/3.ts", "News") });
        // Groups that differ only in case stay apart, and the third entry goes back to the first
        // category instead of opening a new one.
        QCOMPARE(categories(playlist.liveCategories), (QStringList { "live-1=News", "live-2=news" }));
    }

    void liveChannelsAndMovies()
    {
        // The films cover the ways an extension can be missing or hidden: behind a query, absent
        // altogether, or suggested by a dot in a folder name ("a.b/8").
        const QList<M3uEntry> entries {
            entry("Film A", "http://h/movie/u/p/7.MKV?token=1", "G", "http://l/a.png"),
            entry("Chan", "http://h/live/u/p/9.ts", "G", "http://l/c.png"),
            entry("Film B", "http://h/movie/u/p/8"),
            entry("Film C", "http://h/movie/a.b/8"),
            entry("Chan 2", "http://h/x.m3u8"),
        };
        const Playlist playlist = Playlist::fromEntries(entries);
        QCOMPARE(playlist.live.size(), 2);
        // The id comes from the address alone, so renaming a channel or moving it to another group
        // leaves its id as it was.
        QCOMPARE(playlist.live[0]->id, stableId(u"http://h/live/u/p/9.ts"));
        QCOMPARE(playlist.live[0]->name, QStringLiteral("Chan"));
        QCOMPARE(playlist.live[0]->icon, QStringLiteral("http://l/c.png"));
        // Numbers count the channels only: "Chan" is the second entry but the first channel.
        QCOMPARE(playlist.live[0]->number, 1);
        QCOMPARE(playlist.live[1]->number, 2);
        QCOMPARE(playlist.liveUrls.value(playlist.live[1]->id), QStringLiteral("http://h/x.m3u8"));

        QCOMPARE(playlist.movies.size(), 3);
        const Movie &film = *playlist.movies[0];
        QCOMPARE(film.id, stableId(u"http://h/movie/u/p/7.MKV?token=1"));
        // The extension is taken before the "?" and put in lower case, so "7.MKV?token=1" gives
        // "mkv". The id above uses the full address with its case and query.
        QCOMPARE(film.extension, QStringLiteral("mkv"));
        QCOMPARE(film.added, 0);
        QCOMPARE(film.rating, 0.0);
        // Without an extension in the last part of the path, "mp4" is assumed.
        QCOMPARE(playlist.movies[1]->extension, QStringLiteral("mp4"));
        // `added` is the position among all entries, counted from 0. The channel at position 1
        // takes a place too, so the films get 0, 2 and 3.
        QCOMPARE(playlist.movies[1]->added, 2);
        QCOMPARE(playlist.movies[2]->extension, QStringLiteral("mp4"));
        QCOMPARE(playlist.movies[2]->added, 3);
        QCOMPARE(playlist.movieUrls.value(film.id), entries[0].url);
    }

    void repeatedAddressGetsTheNextId()
    {
        // The third entry has an episode tag but still counts as a movie, because /movie/ in its
        // address outweighs the name. All three therefore compete for the same ids.
        const Playlist playlist = Playlist::fromEntries({ entry("Film", "http://h/movie/1.mp4"),
            entry("Film again", "http://h/movie/1.mp4"), entry("Film S01E01", "http://h/movie/1.mp4") });
        QCOMPARE(playlist.movies.size(), 3);
        const qint64 first = stableId(u"http://h/movie/1.mp4");
        QCOMPARE(playlist.movies[0]->id, first);
        QCOMPARE(playlist.movies[1]->id, first + 1);
        QCOMPARE(playlist.movies[2]->id, first + 2);
        // Three addresses are stored although they are equal, since the map goes by id; with one
        // id for all, two would have been overwritten.
        QCOMPARE(playlist.movieUrls.size(), 3);
    }

    void manyCopiesOfOneAddressTakeConsecutiveIds()
    {
        QList<M3uEntry> entries;
        // Stepping one id at a time from the same start would take 0 + 1 + ... + 4999, about 12.5
        // million steps for each kind, so finding the next free id must not walk the whole run.
        for (int i = 0; i < 5000; ++i) {
            entries << entry("Channel", "http://h/live/1.ts") << entry("Film", "http://h/movie/1.mp4")
                    << entry("Show S01E01", "http://h/series/1.mp4");
        }
        const Playlist playlist = Playlist::fromEntries(entries);
        const qint64 live = stableId(u"http://h/live/1.ts");
        const qint64 movie = stableId(u"http://h/movie/1.mp4");
        const qint64 episode = stableId(u"http://h/series/1.mp4");
        QCOMPARE(playlist.total(), 15000);
        const SeasonList seasonsOfShow = playlist.episodes.value(playlist.series[0]->id);
        for (int i = 0; i < 5000; ++i) {
            QCOMPARE(playlist.live[i]->id, live + i);
            QCOMPARE(playlist.movies[i]->id, movie + i);
            // All copies carry episode number 1, so ordering the season by number must leave equal
            // episodes in playlist order for the ids to rise with i. Episode ids are texts, not
            // numbers.
            QCOMPARE(seasonsOfShow[0].second[i]->id, QString::number(episode + i));
        }
    }

    void freeIdsMatchTheOneAtATimeProbe_data()
    {
        // Starts are drawn from `lowest` up to `lowest + spread - 1`, and `count` ids are then
        // asked for.
        QTest::addColumn<qint64>("lowest");
        QTest::addColumn<qint64>("spread");
        QTest::addColumn<int>("count");
        // Starts crowded into a few ids make long runs of taken ids that meet and merge.
        QTest::newRow("crowded starts") << qint64(1000) << qint64(50) << 3000;
        // With 6000 ids over 20000 starts there are many short runs and gaps, so ids are also
        // found free at once.
        QTest::newRow("scattered starts") << qint64(0) << qint64(20000) << 6000;
        // Runs that reach the top of the id space go on at 0.
        QTest::newRow("across the wrap") << FreeIds<qint64, qint64 (*)(qint64)>::idSpace - 40 << qint64(40) << 500;
    }

    void freeIdsMatchTheOneAtATimeProbe()
    {
        QFETCH(qint64, lowest);
        QFETCH(qint64, spread);
        QFETCH(int, count);
        // Written out here rather than taken from FreeIds, so the expected values do not follow a
        // change of the class. Ids run from 0 to 2^52 - 1.
        constexpr qint64 idSpace = qint64(1) << 52;
        QRandomGenerator random(14);
        // FreeIds fills this map as ids are handed out, so the map is declared first and outlives
        // it.
        QHash<qint64, QString> urls;
        FreeIds ids(urls, sameNumber);
        // The reference remembers the taken ids and tries one after the other. In the wrap row
        // only 40 ids lie between the start and the top, so at least 460 of the 500 must continue
        // from 0.
        QSet<qint64> taken;
        for (int i = 0; i < count; ++i) {
            const qint64 start = (lowest + qint64(random.bounded(quint64(spread)))) % idSpace;
            qint64 expected = start;
            while (taken.contains(expected))
                expected = (expected + 1) % idSpace;
            taken.insert(expected);
            const QString url = QStringLiteral("http://h/") + QString::number(i);
            // add() returns the id it settled on and stores the address under it; the next check
            // reads that back.
            QCOMPARE(ids.add(start, url), expected);
            QCOMPARE(urls.value(expected), url);
        }
        // One entry per call means that no id was handed out twice, which would have replaced an
        // earlier address.
        QCOMPARE(urls.size(), count);
    }

    void idsArePerKind()
    {
        // A video file is a movie or an episode by its name alone, so one address can be both.
        const Playlist playlist
            = Playlist::fromEntries({ entry("Film", "http://h/v/1.mkv"), entry("Show S01E01", "http://h/v/1.mkv") });
        QCOMPARE(playlist.movies.size(), 1);
        QCOMPARE(playlist.episodeUrls.size(), 1);
        // Both records have the same number, the movie as an integer and the episode as text. Had
        // the kinds shared one set of ids, the second would have been moved on by 1.
        QCOMPARE(playlist.episodeUrls.cbegin().key(), QString::number(playlist.movies[0]->id));
    }

    void titlesOfOneShowFormOneSeries()
    {
        // The later episode comes first in the playlist, which separates what follows the order of
        // entries from what follows the episode numbers.
        const Playlist playlist = Playlist::fromEntries({
            entry("Show S01E02", "http://h/series/u/p/2.mkv", "Drama", "http://l/first.png"),
            entry("show s01e01", "http://h/series/u/p/1.mp4", "Drama", "http://l/second.png"),
        });
        QCOMPARE(playlist.series.size(), 1);
        const Series &series = *playlist.series[0];
        QCOMPARE(series.name, QStringLiteral("Show"));
        // The series id is made from the category id and the title in lower case, which is why
        // "Show" and "show" fall together. Name and cover come from the first entry seen.
        QCOMPARE(series.id, stableId(u"episode-1|show"));
        QCOMPARE(series.cover, QStringLiteral("http://l/first.png"));
        QCOMPARE(series.categoryId, QStringLiteral("episode-1"));
        QCOMPARE(series.genre, QStringLiteral("Drama"));
        QCOMPARE(seasons(playlist, series.id), QStringList { "1: show s01e01#1 Show S01E02#2" });

        // The first episode of the season is the second entry of the playlist, E01, and keeps its
        // own logo although the series shows the other.
        const Episode &episode = *playlist.episodes.value(series.id)[0].second[0];
        QCOMPARE(episode.id, QString::number(stableId(u"http://h/series/u/p/1.mp4")));
        QCOMPARE(episode.season, 1);
        QCOMPARE(episode.extension, QStringLiteral("mp4"));
        QCOMPARE(episode.image, QStringLiteral("http://l/second.png"));
        QCOMPARE(playlist.episodeUrls.value(episode.id), QStringLiteral("http://h/series/u/p/1.mp4"));
        QCOMPARE(playlist.total(), 2);
    }

    void sameShowInTwoGroupsFormsTwoSeries()
    {
        // The category is part of what identifies a series, so the same title in two groups is not
        // joined, and each series keeps the spelling of its own first entry.
        const Playlist playlist = Playlist::fromEntries({
            entry("Show S01E02", "http://h/series/2.mkv", "Drama"),
            entry("show s01e01", "http://h/series/1.mkv", "Comedy"),
        });
        QCOMPARE(playlist.series.size(), 2);
        QCOMPARE(playlist.series[0]->name, QStringLiteral("Show"));
        QCOMPARE(playlist.series[1]->name, QStringLiteral("show"));
        QVERIFY(playlist.series[0]->id != playlist.series[1]->id);
        QCOMPARE(categories(playlist.seriesCategories), (QStringList { "episode-1=Drama", "episode-2=Comedy" }));
    }

    void seasonsKeepTheirFirstAppearance()
    {
        // "2x01" means the same as S02E01 and joins the season opened by the first entry.
        const Playlist playlist = Playlist::fromEntries({
            entry("Show S02E03", "http://h/series/a.mkv"),
            entry("Show S01E09", "http://h/series/b.mkv"),
            entry("Show 2x01", "http://h/series/c.mkv"),
        });
        // Seasons stay in order of appearance, 2 before 1, while the episodes inside a season are
        // sorted by number: 1 before 3, although 3 came first.
        QCOMPARE(seasons(playlist, playlist.series[0]->id),
            (QStringList { "2: Show 2x01#1 Show S02E03#3", "1: Show S01E09#9" }));
    }

    void untaggedSeriesEntries()
    {
        // /series/ in the address makes these episodes even without a tag. The whole name becomes
        // the series title and the season is 1.
        const Playlist playlist = Playlist::fromEntries({
            entry("Documentary", "http://h/series/u/p/1.mkv", "Docs"),
            entry("Other", "http://h/series/u/p/2.mkv", "Docs"),
            entry("Documentary", "http://h/series/u/p/3.mkv", "Docs"),
            entry("Documentary", "http://h/series/u/p/4.mkv", "Docs"),
        });
        QCOMPARE(playlist.series.size(), 2);
        QCOMPARE(playlist.series[0]->name, QStringLiteral("Documentary"));
        // Episode numbers are handed out per series in playlist order, so "Other" standing in
        // between neither takes a number nor starts a new series.
        QCOMPARE(
            seasons(playlist, playlist.series[0]->id), QStringList { "1: Documentary#1 Documentary#2 Documentary#3" });
        QCOMPARE(seasons(playlist, playlist.series[1]->id), QStringList { "1: Other#1" });
    }

    void headersByAddress()
    {
        M3uEntry first = entry("A", "http://h/a.ts");
        first.headers.insert("User-Agent", "UA/1");
        M3uEntry again = entry("A again", "http://h/a.ts");
        again.headers.insert("Referer", "http://r/");
        const Playlist playlist = Playlist::fromEntries({ first, entry("B", "http://h/b.ts"), again });
        // Two channels share one address and so one set of headers, and "B" without headers adds
        // no empty set.
        QCOMPARE(playlist.headers.size(), 1);
        // The later entry replaces the whole set instead of adding to it: User-Agent is gone and
        // only Referer is left.
        QCOMPARE(playlist.headers.value("http://h/a.ts"), (QMap<QString, QString> { { "Referer", "http://r/" } }));
    }

    void sameBytesGiveTheSameIds()
    {
        const QByteArray body = readCorpusFile(QStringLiteral("hist-2021-06__us.m3u"));
        const Playlist first = _parseBytes(body);
        const Playlist second = _parseBytes(body);
        // The sizes are compared first, because the loop indexes both lists by the length of the
        // first.
        QCOMPARE(first.live.size(), second.live.size());
        for (qsizetype i = 0; i < first.live.size(); ++i)
            QCOMPARE(first.live[i]->id, second.live[i]->id);
    }

    // What is kept is bounded by entries and lengths, not only by the download's bytes.
    void longTextsAreCut()
    {
        const QByteArray longName = QByteArray("\xc3\xa9").repeated(300); // 300 characters, 600 bytes
        const QByteArray body = "#EXTM3U\n#EXTINF:-1 tvg-logo=\"http://img/" + QByteArray(5000, 'l')
            + "\" group-title=\"" + QByteArray(300, 'g') + "\" http-user-agent=\"" + QByteArray(5000, 'u') + "\","
            + longName + "\nhttp://h/1.ts\n#EXTINF:-1,Too long an address\nhttp://h/" + QByteArray(maxAddressBytes, 'a')
            + ".ts\nhttp://h/" + QByteArray(1000, 'n') + "\n";
        for (const Playlist &playlist : { _parseBytes(body), Playlist::fromEntries(parseM3uUtf8(body)) }) {
            QCOMPARE(playlist.live.size(), 2); // the entry with the address too long is left out
            const QString name = playlist.live[0]->name.toString();
            QCOMPARE(name.size(), maxNameCharacters);
            QVERIFY(name.endsWith(QChar(0x2026)));
            QVERIFY(name.startsWith(QString::fromUtf8(longName.left(200))));
            QCOMPARE(playlist.live[0]->icon.toString().size(), maxTextCharacters);
            QCOMPARE(playlist.liveCategories[0]->name.size(), maxNameCharacters);
            QCOMPARE(playlist.headers.value("http://h/1.ts").value("User-Agent").size(), maxTextCharacters);
            // A name made from the address is cut too.
            QCOMPARE(playlist.live[1]->name.toString().size(), maxNameCharacters);
        }
    }

    void entriesPerCatalogueAreCapped()
    {
        QByteArray body = "#EXTM3U\n";
        for (qsizetype i = 0; i < maxCatalogueEntries + 10; ++i)
            body += "http://h/" + QByteArray::number(i) + "\n";
        body += "http://h/movie/1.mp4\n";
        // What is left out is said in the log.
        QLoggingCategory::setFilterRules(QStringLiteral("vesk.sources.debug=true"));
        QTest::ignoreMessage(QtDebugMsg, "10 playlist entries past the first 500000 left out");
        const Playlist playlist = _parseBytes(body);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(playlist.live.size(), maxCatalogueEntries);
        QCOMPARE(playlist.liveUrls.size(), maxCatalogueEntries);
        QCOMPARE(playlist.live.back()->number, maxCatalogueEntries);
        // The other catalogues have room of their own.
        QCOMPARE(playlist.movies.size(), 1);
    }

    void malformedUtf8IsReplaced()
    {
        // C3 opens a two-byte character but a space follows. Only the stray byte is replaced; the
        // space and the rest of the name stay.
        const Playlist playlist = _parseBytes(QByteArray("#EXTINF:-1,Caf\xC3 TV\nhttp://h/a.ts\n"));
        QCOMPARE(playlist.live.size(), 1);
        QCOMPARE(playlist.live[0]->name, QString::fromUtf16(u"Caf\uFFFD TV"));
    }

    void corpusPlaylistsBuild_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &file : corpusPlaylists())
            QTest::newRow(qPrintable(file)) << file;
    }

    void corpusPlaylistsBuild()
    {
        QFETCH(QString, file);
        const QByteArray body = readCorpusFile(file);
        const Playlist playlist = _parseBytes(body);
        // Reading the entries separately tells how many there must be, so an entry that is dropped
        // or counted twice shows up.
        QCOMPARE(playlist.total(), parseM3u(QString::fromUtf8(body)).size());
        // Equal sizes mean that no two channels share an id, since the second would have replaced
        // the address of the first. The same holds for movies below.
        QCOMPARE(playlist.liveUrls.size(), playlist.live.size());
        QCOMPARE(playlist.movieUrls.size(), playlist.movies.size());
    }

    // What the playlist says for the programme guide: the header's guide addresses and shift, and each live
    // channel's tvg-id (in any spelling of the key), tvg-name and tvg-shift.
    void guideAttributes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QStringList>("channels"); // name | guide id | tvg-name | shift seconds
        QTest::newRow("tvg-id and tvg-name") << QByteArray(
            "#EXTM3U\n#EXTINF:-1 tvg-id=\"bbc1.uk\" tvg-name=\"BBC_One\",BBC One HD\nhttp://h/live/1.ts\n")
                                             << QStringList {} << QStringList { "BBC One HD | bbc1.uk | BBC_One | 0" };
        QTest::newRow("tvg-ID spelling") << QByteArray(
            "#EXTINF:-1 TVG-ID=\"bbc1.uk\" tvg-ID=\"bbc2.uk\",BBC\nhttp://h/1.ts\n")
                                         << QStringList {} << QStringList { "BBC | bbc2.uk |  | 0" };
        QTest::newRow("tvg-name like the name is not kept")
            << QByteArray(
                   "#EXTINF:-1 tvg-name=\"Same\",Same\nhttp://h/1.ts\n#EXTINF:-1 tvg-name=\"Only\",\nhttp://h/2.ts\n")
            << QStringList {} << QStringList { "Same |  |  | 0", "Only |  |  | 0" };
        QTest::newRow("header addresses, all of them, once each")
            << QByteArray(
                   "\xEF\xBB\xBF#EXTM3U x-tvg-url=\"http://a/1.xml.gz, http://a/2.xml\" url-tvg=\"http://b/3.xml\" "
                   "tvg-url=\"http://a/1.xml.gz\"\r\n#EXTINF:-1,A\r\nhttp://h/1.ts\r\n")
            << QStringList { "http://a/1.xml.gz", "http://a/2.xml", "http://b/3.xml" } << QStringList { "A |  |  | 0" };
        QTest::newRow("shifts: the header's, a channel's own, nonsense")
            << QByteArray(
                   "#EXTM3U tvg-shift=\"+1\"\n#EXTINF:-1,A\nhttp://h/1.ts\n#EXTINF:-1 tvg-shift=\"-2.5\",B\n"
                   "http://h/2.ts\n#EXTINF:-1 tvg-shift=\"0\",C\nhttp://h/3.ts\n#EXTINF:-1 tvg-shift=\"soon\",D\n"
                   "http://h/4.ts\n")
            << QStringList {} << QStringList { "A |  |  | 3600", "B |  |  | -9000", "C |  |  | 0", "D |  |  | 0" };
        QTest::newRow("no header line") << QByteArray("#EXTINF:-1 x-tvg-url=\"http://a/1.xml\",A\nhttp://h/1.ts\n")
                                        << QStringList {} << QStringList { "A |  |  | 0" };
    }

    void guideAttributes()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, urls);
        QFETCH(QStringList, channels);
        for (const Playlist &playlist : { _parseBytes(QByteArrayView(text)), arrivingPlaylist(text, 7, 1) }) {
            QCOMPARE(playlist.guideUrls, urls);
            QStringList described;
            for (const Shared<LiveChannel> &channel : playlist.live)
                described << QStringLiteral("%1 | %2 | %3 | %4")
                                 .arg(channel->name.toString(), channel->guideId.toString(),
                                     playlist.tvgNames.value(channel->id))
                                 .arg(playlist.guideShifts.value(channel->id));
            QCOMPARE(described, channels);
        }
    }

    // Each live channel's archive from its catch-up attributes, the header's giving the defaults, and
    // the template of those that have one kept beside the records.
    void archiveAttributes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("channels"); // name | mode | days | correction hours | template
        QTest::newRow("own attributes") << QByteArray(
            "#EXTM3U\n#EXTINF:-1 catchup=\"default\" catchup-days=\"3\" "
            "catchup-source=\"http://h/arc/1?s={utc}&e={utcend}\" catchup-correction=\"-1.5\",A\nhttp://h/1.ts\n"
            "#EXTINF:-1 tvg-id=\"b\",B\nhttp://h/2.ts\n")
                                        << QStringList { "A | 2 | 3 | -1.5 | http://h/arc/1?s={utc}&e={utcend}",
                                               "B | 0 | 0 | 0 | " };
        QTest::newRow("the header's defaults, a channel's own correction")
            << QByteArray(
                   "#EXTM3U catchup=\"append\" catchup-days=\"5\" catchup-source=\"?utc={utc}\" "
                   "catchup-correction=\"1\"\n#EXTINF:-1,A\nhttp://h/1.ts\n#EXTINF:-1 CATCHUP-CORRECTION=\"2\",B\n"
                   "http://h/2.ts\n#EXTINF:-1 catchup-days=\"0\",C\nhttp://h/3.ts\n")
            << QStringList { "A | 3 | 5 | 1 | ?utc={utc}", "B | 3 | 5 | 2 | ?utc={utc}", "C | 0 | 0 | 1 | " };
        QTest::newRow("older attributes, an Xtream-shaped address")
            << QByteArray("#EXTINF:-1 tvg-rec=\"4\",A\nhttp://h:8080/live/u/p/77.ts\n#EXTINF:-1 timeshift=\"2\",B\n"
                          "http://h/other/2.ts\n#EXTINF:-1 catchup=\"shift\" catchup-days=\"\",C\nhttp://h/3.ts\n")
            << QStringList { "A | 1 | 4 | 0 | ", "B | 4 | 2 | 0 | ", "C | 4 | 7 | 0 | " };
        QTest::newRow("flussonic and xc") << QByteArray(
            "#EXTINF:-1 catchup=\"fs\" catchup-days=\"1\",A\nhttp://h/ch/mpegts\n#EXTINF:-1 catchup=\"xc\",B\n"
            "http://h/u/p/9\n#EXTINF:-1 catchup=\"xc\",C\nhttp://h/not/xtream/shaped.ts\n")
                                          << QStringList { "A | 5 | 1 | 0 | ", "B | 1 | 7 | 0 | ", "C | 0 | 0 | 0 | " };
        QTest::newRow("movies keep nothing")
            << QByteArray("#EXTINF:-1 catchup=\"shift\" catchup-days=\"3\",Film\nhttp://h/movie/u/p/1.mp4\n")
            << QStringList {};
    }

    void archiveAttributes()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, channels);
        const Playlist whole = _parseBytes(QByteArrayView(text));
        const Playlist arriving = arrivingPlaylist(text, 7, 1);
        const Playlist fromEntries = [&] {
            PlaylistBuilder builder;
            builder.setHeader(readM3uHeader(text));
            builder.add(parseM3uUtf8(text));
            return builder.take();
        }();
        for (const Playlist *playlist : { &whole, &arriving, &fromEntries }) {
            QStringList described;
            for (const Shared<LiveChannel> &channel : playlist->live)
                described << QStringLiteral("%1 | %2 | %3 | %4 | %5")
                                 .arg(channel->name.toString())
                                 .arg(int(channel->archive.mode))
                                 .arg(channel->archive.days)
                                 .arg(channel->archive.correctionQuarters / 4.0)
                                 .arg(playlist->archiveSources.value(channel->id));
            QCOMPARE(described, channels);
        }
    }

    void arrivingPlaylistBuildsLikeAWholeOne_data()
    {
        QTest::addColumn<QByteArray>("text");
        for (const QString &file : corpusPlaylists())
            QTest::newRow(qPrintable(file)) << readCorpusFile(file);
        // The generated text is several times larger than the 16 KiB backlog. Every third address
        // is a movie and the others are series, with logos, groups and agents repeating in
        // different rhythms.
        QByteArray entries;
        for (int i = 0; i < 600; ++i) {
            entries += "#EXTINF:-1 tvg-logo=\"http://l/" + QByteArray::number(i % 9) + ".png\" group-title=\"G"
                + QByteArray::number(i % 4) + "\",Show S0" + QByteArray::number(1 + i % 3) + "E"
                + QByteArray::number(i % 20) + "\n#EXTVLCOPT:http-user-agent=Agent " + QByteArray::number(i % 5)
                + "\n#EXTGRP:X\nhttp://tv.example/" + (i % 3 ? "series" : "movie") + "/" + QByteArray::number(i)
                + ".mkv\n";
        }
        // The same entries follow with each kind of line end. In the CR LF row a cut can fall
        // between the two characters, which must not be read as an extra line.
        QTest::newRow("line feeds") << entries;
        QTest::newRow("carriage returns") << QByteArray(entries).replace('\n', '\r');
        QTest::newRow("both") << QByteArray(entries).replace("\n", "\r\n");
        // The byte-order mark and the no-break space (C2 A0) take several bytes, so a piece can
        // end inside them.
        QTest::newRow("byte-order mark and blanks") << "\xEF\xBB\xBF#EXTM3U\n\n  \xC2\xA0" + entries;
        QTest::newRow("entry without address at the end") << entries + "#EXTINF:-1,Last\n";
        // A line of 40000 characters cannot fit into a backlog of 16384 bytes. The entries behind
        // it show that parsing goes on correctly afterwards.
        QTest::newRow("line longer than the backlog")
            << entries + "#EXTINF:-1," + QByteArray(40000, 'n') + "\nhttp://tv.example/live/x.ts\n" + entries;
        // Here no line ever ends, so the parser has to cope with a body far beyond the backlog
        // that holds no line break.
        QTest::newRow("no playlist") << "<html>" + QByteArray(100000, 'x') + "</html>";
    }

    void arrivingPlaylistBuildsLikeAWholeOne()
    {
        QFETCH(QByteArray, text);
        const QStringList whole = described(_parseBytes(QByteArrayView(text)));
        // Large pieces bring several lines at once. Pieces of at most 40 bytes are shorter than a
        // generated #EXTINF line, so each of those is put together from several pieces.
        QCOMPARE(described(arrivingPlaylist(text, 3000, 1)), whole);
        QCOMPARE(described(arrivingPlaylist(text, 40, 2)), whole);
    }

    // The catalogue is built straight from the bytes; reading the entries first must give the same.
    void bytesBuildLikeEntries_data()
    {
        QTest::addColumn<QByteArray>("text");
        for (const QString &file : corpusPlaylists())
            QTest::newRow(qPrintable(file)) << readCorpusFile(file);
        QByteArray entries;
        // The first 3000 entries use 7 names and 5 logos over and over, then each has its own.
        // That takes the building through both reuse of texts and a long stretch without any.
        for (int i = 0; i < 9000; ++i) {
            const QByteArray n = QByteArray::number(i);
            // Names and logos that repeat from time to time, and then (from 3000 on) hardly ever.
            const QByteArray name = i < 3000 ? "Caf\xC3\xA9 " + QByteArray::number(i % 7) : "Chan " + n;
            entries += "#EXTINF:-1 tvg-logo=\"http://l/" + QByteArray::number(i < 3000 ? i % 5 : i) + ".png\"," + name
                + "\nhttp://h/" + (i % 4 ? "live" : "movie") + "/" + n + ".ts\n";
        }
        QTest::newRow("repeating, then different") << entries;
        // The addresses hold characters of two, three and four UTF-8 bytes. The last one has no
        // #EXTINF line, so its name has to come from the address too.
        QTest::newRow("addresses beyond ASCII")
            << QByteArray("#EXTINF:-1,A\nhttp://h/live/caf\xC3\xA9.ts\n#EXTINF:-1,A\nhttp://h/live/\xE2\x82\xAC.ts\n"
                          "http://h/movie/\xF0\x9F\x8E\xAC%20x.mkv\n");
        // Broken bytes stand in names, logos and addresses, once right before a line end. Ids come
        // from the address, so both ways must replace the same bytes or the ids would differ.
        QTest::newRow("malformed addresses and names")
            << QByteArray("#EXTINF:-1,Caf\xC3\nhttp://h/live/caf\xC3.ts\n#EXTINF:-1,Caf\xC3\nhttp://h/\xFF\xFE.ts\n"
                          "#EXTINF:-1 tvg-logo=\"http://l/\xC3.png\",Show S01E02\nhttp://h/series/\xC3\x28.mp4\n"
                          "http://h/movie/caf\xC3\n");
        // Without #EXTINF lines the names are derived from addresses, here with %20, a plus sign
        // and a slash at the end.
        QTest::newRow("names from addresses") << QByteArray("http://h/live/Some%20Channel\nhttp://h/a+b/\n");
    }

    void bytesBuildLikeEntries()
    {
        QFETCH(QByteArray, text);
        // Left, the playlist comes straight from the bytes; right, through a list of entries.
        // Neither is checked against fixed values, only against the other.
        QCOMPARE(described(_parseBytes(QByteArrayView(text))), described(Playlist::fromEntries(parseM3uUtf8(text))));
    }

    // Equal names share one string; a playlist whose names hardly repeat stops sharing, with the same texts.
    void namesAreShared()
    {
        QByteArray text;
        // 100 equal names come first and 11900 different ones follow.
        for (int i = 0; i < 12000; ++i) {
            const QByteArray name = i < 100 ? QByteArray("Same") : "Name " + QByteArray::number(i);
            text += "#EXTINF:-1," + name + "\nhttp://h/" + QByteArray::number(i) + ".ts\n";
        }
        const Playlist playlist = _parseBytes(QByteArrayView(text));
        QCOMPARE(playlist.live.size(), 12000);
        QCOMPARE(playlist.live[99]->name.toString(), QStringLiteral("Same"));
        QCOMPARE(playlist.live[99]->name.utf8().data(), playlist.live[0]->name.utf8().data());
        // The later names must still be right one by one, wherever the change in handling them
        // falls.
        for (int i = 100; i < 12000; ++i)
            QCOMPARE(playlist.live[i]->name.toString(), QStringLiteral("Name ") + QString::number(i));
    }

    void corpusCounts()
    {
        // Counted by hand: 1832 entries, 25 different group titles (one of them empty), no video files.
        const Playlist us = _parseBytes(readCorpusFile(QStringLiteral("hist-2021-06__us.m3u")));
        QCOMPARE(us.live.size(), 1832);
        QCOMPARE(us.liveCategories.size(), 25);
        QCOMPARE(us.liveCategories[0]->name, QStringLiteral("Local"));
        // Looking the id up by its name shows that the empty group was the second to appear; it is
        // one of the 25 categories counted above.
        QCOMPARE(us.categoryNames.key(QStringLiteral("Uncategorized")), QStringLiteral("live-2"));
        // Five addresses appear twice; the second gets the next id, so every channel keeps its own.
        const Playlist brazil = _parseBytes(readCorpusFile(QStringLiteral("hist-2023-01__br.m3u")));
        QCOMPARE(brazil.live.size(), 304);
        QCOMPARE(brazil.liveUrls.size(), 304);
    }
};

// As there is no GUI application, anything used by these tests must get by with a
// QCoreApplication.
QTEST_GUILESS_MAIN(TestPlaylist)
#include "tst_playlist.moc"
