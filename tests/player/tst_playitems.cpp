// The items the screens hand to the player: live channels, a movie and a season's episodes, with
// their addresses, texts, resume keys and start positions, read from the application state.

#include "PlayerFakes.h"
#include "player/PlayItems.h"

#include <QTest>

using namespace vesk;
using namespace vesk::test;

namespace
{

// Only the id and the name are set; the other fields of the record keep their defaults. The id is
// what the address and the watched list are checked against.
Shared<LiveChannel> channel(qint64 id, const QString &name)
{
    LiveChannel record;
    record.id = id;
    record.name = name;
    return share(std::move(record));
}

// The extension is always mkv, so the address expected for episode 501 ends in 501.mkv. An empty
// title is allowed and leads to a shorter subtitle.
Shared<Episode> episode(const QString &id, qint64 season, qint64 number, const QString &title)
{
    Episode record;
    record.id = id;
    record.season = season;
    record.episodeNum = number;
    record.title = title;
    record.extension = QStringLiteral("mkv");
    return share(std::move(record));
}

} // namespace

// Qt Test runs each private slot as a test, except movieStarts_data, which it pairs with
// movieStarts by name to supply the rows. Each slot that needs a state builds its own, so no test
// depends on the order of the slots.
class PlayItemsTest : public QObject
{
    Q_OBJECT

private slots:
    void resumeKeys();
    void liveItemsFollowTheList();
    void movieStarts_data();
    void movieStarts();
    void seasonItems();
    void nothingWithoutASource();
};

// The prefixes keep movies and episodes apart among the stored positions, even when a movie and an
// episode have the same number. Movie ids are numbers, episode ids are strings.
void PlayItemsTest::resumeKeys()
{
    QCOMPARE(movieResumeKey(12), QStringLiteral("movie:12"));
    QCOMPARE(episodeResumeKey(QStringLiteral("9001")), QStringLiteral("ep:9001"));
}

void PlayItemsTest::liveItemsFollowTheList()
{
    auto state = std::make_shared<FakeState>();
    state->currentSource = std::make_shared<FakeSource>();
    state->extension = QStringLiteral("m3u8");
    // The ids run 7, 3 on purpose: items sorted by id would fail the checks below, which expect
    // the order of the list.
    const SharedList<LiveChannel> channels { channel(7, QStringLiteral("News")), channel(3, QStringLiteral("Sport")) };

    const QList<PlayItem> items = liveItems(state, channels);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].title, QStringLiteral("News"));
    QCOMPARE(items[0].subtitle, QStringLiteral("Live TV"));
    QCOMPARE(items[0].url, QStringLiteral("http://tv.test/live/7.m3u8"));
    QCOMPARE(items[0].channel, channels[0]);
    QVERIFY(!items[0].resumeKey);
    QCOMPARE(items[0].startSeconds, 0);
    QCOMPARE(items[1].url, QStringLiteral("http://tv.test/live/3.m3u8"));

    // Every start of a channel marks it watched, zapping back included.
    items[1].onStart();
    items[0].onStart();
    items[1].onStart();
    // The repeated 3 shows that a second start is recorded again and that the order of the calls
    // is kept.
    QCOMPARE(state->watched, (QList<qint64> { 3, 7, 3 }));
}

// The start travels as an int and is cast back to MovieStart in the test. The last two rows both
// begin at 0 and differ only in the flag: with nothing stored it stays false, while playing from
// the start sets it although 4000 is stored.
void PlayItemsTest::movieStarts_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<qint64>("startSeconds");
    QTest::addColumn<bool>("ignoresStored");
    QTest::newRow("resume a stored position") << int(MovieStart::resume) << qint64(4000) << qint64(4000) << false;
    QTest::newRow("play with nothing stored") << int(MovieStart::resume) << qint64(0) << qint64(0) << false;
    QTest::newRow("play from start") << int(MovieStart::beginning) << qint64(4000) << qint64(0) << true;
}

void PlayItemsTest::movieStarts()
{
    QFETCH(int, start);
    QFETCH(qint64, stored);
    QFETCH(qint64, startSeconds);
    QFETCH(bool, ignoresStored);

    FakeState state;
    state.currentSource = std::make_shared<FakeSource>();
    // A stored value of 0 stands for no entry at all, so that row runs with an empty resume map.
    if (stored)
        state.resume.insert(QStringLiteral("movie:42"), stored);
    Movie movie;
    movie.id = 42;
    movie.name = QStringLiteral("The Long Night");
    movie.extension = QStringLiteral("mp4");

    const QList<PlayItem> items = movieItems(state, movie, MovieStart(start));
    QCOMPARE(items.size(), 1);
    const PlayItem &item = items.first();
    QCOMPARE(item.title, QStringLiteral("The Long Night"));
    QCOMPARE(item.subtitle, QStringLiteral("Movie"));
    QCOMPARE(item.url, QStringLiteral("http://tv.test/movie/42.mp4"));
    QCOMPARE(item.resumeKey, std::optional<QString>(QStringLiteral("movie:42")));
    QCOMPARE(item.startSeconds, startSeconds);
    QCOMPARE(item.ignoreStoredPosition, ignoresStored);
    QVERIFY(!item.channel);
    QVERIFY(!item.onStart);
}

void PlayItemsTest::seasonItems()
{
    FakeState state;
    state.currentSource = std::make_shared<FakeSource>();
    Series series;
    series.id = 5;
    series.name = QStringLiteral("Harbour Lights");
    const SharedList<Episode> episodes { episode(QStringLiteral("501"), 2, 1, QStringLiteral("Arrival")),
        episode(QStringLiteral("502"), 2, 2, QString()) };

    // The vesk:: prefix is needed because inside this class the plain name finds the test slot,
    // which hides the free function.
    const QList<PlayItem> items = vesk::seasonItems(state, series, episodes);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].title, QStringLiteral("Harbour Lights"));
    QCOMPARE(items[0].subtitle, QStringLiteral("S2 · E1  Arrival"));
    QCOMPARE(items[1].subtitle, QStringLiteral("S2 · E2"));
    QCOMPARE(items[0].url, QStringLiteral("http://tv.test/series/501.mkv"));
    QCOMPARE(items[1].resumeKey, std::optional<QString>(QStringLiteral("ep:502")));
    // Each episode starts at its own stored position.
    QCOMPARE(items[0].startSeconds, 0);
    // Nothing is stored here, so the start is 0, yet the flag stays false: only an explicit play
    // from the start sets it.
    QVERIFY(!items[0].ignoreStoredPosition);
}

// No source is set on the state. The channel and episode lists hold one entry each, so an empty
// result can't come from an empty list.
void PlayItemsTest::nothingWithoutASource()
{
    auto state = std::make_shared<FakeState>();
    QVERIFY(liveItems(state, { channel(1, QStringLiteral("One")) }).isEmpty());
    QVERIFY(movieItems(*state, Movie {}, MovieStart::resume).isEmpty());
    QVERIFY(vesk::seasonItems(*state, Series {}, { episode(QStringLiteral("1"), 1, 1, {}) }).isEmpty());
}

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(PlayItemsTest)
#include "tst_playitems.moc"
