// The player screen's behaviour on a fake engine and a fake source: opening items, resume positions,
// switching, the end of an item, the guide, and every key of the key table.

#include "../core/GuideFixture.h"
#include "PlayerFakes.h"
#include "player/PlayerController.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;

namespace
{

// The outcome a key press is expected to have. A row of the key table names one value, and
// keyTable() derives its checks from that value alone, so a key that does its own job and also
// disturbs something else fails. The values nothing and overlay both go with keys that are passed
// on; they differ in whether the live overlay appears.
enum class Effect {
    nothing,
    zapBack,
    zapOn,
    goBack,
    goOn,
    toggleList,
    closeList,
    closePlayer,
    openGuide,
    toggleFavourite,
    digit,
    overlay,
    pause,
    seekBack,
    seekOn,
    mute,
    tracksPanel,
    streamInfo,
    aspect,
    zoomIn,
    zoomOut,
    louder,
    quieter,
    fullScreen
};

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope. That is why the unnamed
// namespace is closed before these lines and opened again after them.
Q_DECLARE_METATYPE(Effect)
Q_DECLARE_METATYPE(vesk::PlayItem)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace
{

// One player screen on fakes. The dot reaches the fakes and the clock (player.engine, player.now),
// the arrow reaches the controller (player->index()). The controller keeps callbacks that point
// back into this object, so it must stay where it was built.
struct Player {
    std::shared_ptr<FakeState> state = std::make_shared<FakeState>();
    std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
    // Not owned. The factory below fills it while the controller receives the owning pointer, so
    // it is usable from the end of the constructor until the controller lets the engine go in
    // tearDown().
    FakeEngine *engine = nullptr;
    // The clock the controller reads through its last constructor argument. Assigning to it moves
    // guide times and the save interval, but not the delays in PlayerTimings, which run in real
    // time and have to be waited for.
    QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(20, 0));
    std::unique_ptr<PlayerController> controller;

    // Builds the controller and starts it at once, so the first item is already open when a test
    // gets the object. A test that needs a stored position, a header or an absent source before
    // that first open has to build its controller by hand.
    Player(QList<PlayItem> items, int index, PlayerTimings timings = shortTimings())
    {
        // Has to come before start(), which opens the first item and asks this source for the
        // channel's guide.
        state->currentSource = source;
        controller = std::make_unique<PlayerController>(
            std::move(items), index, state,
            [this] {
                // The raw pointer is taken before the owner is handed over. Should the factory be
                // called again, engine follows the newest one.
                auto made = std::make_unique<FakeEngine>();
                engine = made.get();
                return made;
            },
            timings, [this] { return now; });
        controller->start();
    }
    // The order matters: the controller is destroyed first and the guide requests still open are
    // answered afterwards, so a late answer meets a controller that is already gone.
    ~Player()
    {
        controller.reset();
        source->answerAll();
    }
    // The factory and the clock callback capture this. A copied or moved object would leave the
    // controller calling into the old one; declaring the copy operations deleted rules out
    // implicit moves as well.
    Player(const Player &) = delete;
    Player &operator=(const Player &) = delete;

    // Shortens the three delays that many tests sit through. The others keep their defaults, from
    // 3 s for the controls to 45 s for the first picture, which is longer than these tests run, so
    // a test about one of those sets it itself.
    static PlayerTimings shortTimings()
    {
        PlayerTimings timings;
        timings.overlay = 40ms;
        timings.zap = 60ms;
        timings.digits = 60ms;
        return timings;
    }

    // Gives access to the controller without passing on ownership. It stays usable after
    // tearDown(), which closes the player but leaves the controller object in place.
    PlayerController *operator->() const { return controller.get(); }
    // Hands the event straight to handleKey() with no window or event loop between, so the direct
    // effects can be checked on the next line. The result tells whether the player took the key or
    // passed it on.
    bool key(int key, const QString &text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
        QEvent::Type type = QEvent::KeyPress, bool autoRepeat = false)
    {
        const QKeyEvent event(type, key, modifiers, text, autoRepeat);
        return controller->handleKey(event);
    }
    // Needs at least one recorded open, which the constructor provides. The reference points into
    // the engine's list, so read it before the next open.
    const OpenCall &lastOpen() const { return engine->opens.constLast(); }
};

// Makes live channels with ids counting from 100 and numbers counting from firstNumber:
// channels(5, 101) gives ids 100 to 104 with numbers 101 to 105. A firstNumber of 0 gives every
// channel the number 0, which stands for no number. The watched list, if given, has to outlive the
// items.
QList<PlayItem> channels(int count, qint64 firstNumber = 1, QList<qint64> *watched = nullptr)
{
    QList<PlayItem> items;
    for (int i = 0; i < count; ++i)
        items.append(liveItem(100 + i, firstNumber > 0 ? firstNumber + i : 0, watched));
    return items;
}

// Episode ids count from 1, so the item at index 0 saves its position under "ep:1".
QList<PlayItem> episodes(int count)
{
    QList<PlayItem> items;
    for (int i = 0; i < count; ++i)
        items.append(episodeItem(QString::number(i + 1)));
    return items;
}

// Both times fall on the date Player::now starts with, so a programme made here cannot run past
// midnight.
EpgEntry programme(const QString &title, QTime start, QTime end)
{
    return { title, QDateTime(QDate(2024, 5, 1), start), QDateTime(QDate(2024, 5, 1), end) };
}

} // namespace

// QtTest calls the private slots in the order they are declared; a slot whose name ends in _data
// fills the table for its namesake, which then runs once per row. The tests share no state, as
// each builds its own player and fakes.
class PlayerControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void opensTheItemAtItsStartPosition_data();
    void opensTheItemAtItsStartPosition();
    void sendsTheSourceHeadersAndRunsOnStart();
    void opensWithoutSourceOrGuide();
    void savesAtMostEveryTenSeconds();
    void savesOnSwitchAndOnClose();
    void advancesAtTheEndOfAnItem_data();
    void advancesAtTheEndOfAnItem();
    void keepsOnlyTheGuideOfThePlayingChannel();
    void showsTheGuideLines();
    void takesTheXmltvGuideBeforeTheShortOne();
    void errorShowsTheMessageAndRetryReopens();
    void retryResumesWhereItGotTo_data();
    void retryResumesWhereItGotTo();
    void streamWithoutAPictureInTimeFails();
    void streamThatStallsTooLongFails();
    void tearDownStopsEverything();
    void keyTable_data();
    void keyTable();
    void tracksPanelKeys_data();
    void tracksPanelKeys();
    void escapeLeavesFullScreenFirst_data();
    void escapeLeavesFullScreenFirst();
    void pausedMovieKeepsItsControls();
    void wheelChangesTheVolumeOfOnDemandItems();
    void zapsOnceAfterQuickSteps();
    void zapSwitchesOnlyAfterTheLastStep();
    void numberEntryEndsOnlyAfterTheLastDigit();
    void defaultTimings();
    void onDemandControlsStayWithinTheItem();
    void engineThatCannotStartShowsTheErrorPanel_data();
    void engineThatCannotStartShowsTheErrorPanel();
    void zapStopsAtTheEnds_data();
    void zapStopsAtTheEnds();
    void numberEntryKeepsTheLastFourDigits();
    void numberEntryFindsItsTarget_data();
    void numberEntryFindsItsTarget();
    void channelListOpensClosesAndPicks();
    void favouriteKeyTogglesTheHeart();
    void headerButtonsDependOnTheItems();
    void pointerShowsOverlayOrControls();
};

// An empty optional as the expected value means the item is opened with no start position at all,
// which is a different thing from a start at 0.
void PlayerControllerTest::opensTheItemAtItsStartPosition_data()
{
    QTest::addColumn<PlayItem>("item");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<std::optional<qint64>>("expected");

    QTest::newRow("stored position") << movieItem(12) << qint64(600) << std::optional<qint64>(600);
    QTest::newRow("nothing stored") << movieItem(12) << qint64(0) << std::optional<qint64>();
    // A start given with the item beats the stored one: 120 is expected although 600 is stored.
    QTest::newRow("chosen start wins") << movieItem(12, 120) << qint64(600) << std::optional<qint64>(120);
    // The flag makes the player disregard the stored 600 s, and as the item carries no start of
    // its own, none is passed to the engine.
    PlayItem fromStart = movieItem(12);
    fromStart.ignoreStoredPosition = true;
    QTest::newRow("play from start") << fromStart << qint64(600) << std::optional<qint64>();
    // A live item gets both a start of 50 and a stored position of 600, so using either of them
    // would show up as a value where none is expected.
    PlayItem live = liveItem(5, 1);
    live.startSeconds = 50;
    QTest::newRow("live never seeks") << live << qint64(600) << std::optional<qint64>();
    QTest::newRow("episode resumes") << episodeItem(QStringLiteral("12")) << qint64(95) << std::optional<qint64>(95);
}

// Builds the controller by hand because the stored position has to be in the state before start()
// opens the item; the Player helper starts inside its constructor.
void PlayerControllerTest::opensTheItemAtItsStartPosition()
{
    QFETCH(PlayItem, item);
    QFETCH(qint64, stored);
    QFETCH(std::optional<qint64>, expected);

    auto state = std::make_shared<FakeState>();
    // A stored value of 0 in the table means no entry in the map, rather than an entry holding 0.
    // An item without a resume key has its position filed under "movie:12".
    if (stored)
        state->resume.insert(item.resumeKey.value_or(QStringLiteral("movie:12")), stored);
    FakeEngine *engine = nullptr;
    PlayerController player({ item }, 0, state, [&engine] {
        auto made = std::make_unique<FakeEngine>();
        engine = made.get();
        return made;
    });
    player.start();

    QCOMPARE(engine->opens.size(), 1);
    QCOMPARE(engine->opens[0].url, item.url);
    // Comparing the optionals themselves keeps "no start" and "start at 0" apart.
    QCOMPARE(engine->opens[0].start, expected);
}

// Follows two opens, the one from start() and the one from pickChannel(). For each, the headers,
// the item's watched callback and the guide request have to belong to the item being opened.
void PlayerControllerTest::sendsTheSourceHeadersAndRunsOnStart()
{
    QList<qint64> watched;
    QList<PlayItem> items = channels(2, 1, &watched);
    auto state = std::make_shared<FakeState>();
    auto source = std::make_shared<FakeSource>();
    const Headers headers { { QStringLiteral("Referer"), QStringLiteral("http://portal.test/") } };
    // Headers are looked up by URL and only the second item's URL has some. Sending them with the
    // first open, or leaving them out of the second, breaks one of the two checks below.
    source->headers.insert(items[1].url, headers);
    state->currentSource = source;
    FakeEngine *engine = nullptr;
    PlayerController player(items, 0, state, [&engine] {
        auto made = std::make_unique<FakeEngine>();
        engine = made.get();
        return made;
    });
    player.start();
    player.pickChannel(1);

    QCOMPARE(engine->opens.size(), 2);
    QVERIFY(engine->opens[0].headers.isEmpty());
    QCOMPARE(engine->opens[1].headers, headers);
    // Both lists hold channel ids in the order of opening: 100 from start(), 101 from the pick. A
    // repeated call or request would add an entry.
    QCOMPARE(watched, QList<qint64>({ 100, 101 }));
    QCOMPARE(source->guideRequests, QList<qint64>({ 100, 101 }));
    // There is no Player helper here to do this on destruction, so the requests for 100 and 101
    // are answered by hand before the locals go.
    source->answerAll();
}

void PlayerControllerTest::opensWithoutSourceOrGuide()
{
    // A playlist source serves no guide; without a session there is no source at all.
    Player playlist(channels(2), 0);
    // Switched off after the constructor has already asked for channel 100. The expected list
    // therefore holds that one id, and the pick of channel 101 must add nothing to it.
    playlist.source->guide = false;
    playlist->pickChannel(1);
    QCOMPARE(playlist.source->guideRequests, QList<qint64>({ 100 }));

    // A state with no current source. The item still has to open, with empty headers and without a
    // programme.
    auto state = std::make_shared<FakeState>();
    FakeEngine *engine = nullptr;
    PlayerController player(channels(1), 0, state, [&engine] {
        auto made = std::make_unique<FakeEngine>();
        engine = made.get();
        return made;
    });
    player.start();
    QCOMPARE(engine->opens.size(), 1);
    QVERIFY(engine->opens[0].headers.isEmpty());
    QVERIFY(!player.hasCurrentProgramme());
}

// Position reports come far more often than the position is stored. The interval runs on the fake
// clock, counting from the opening of the item and then from the last save.
void PlayerControllerTest::savesAtMostEveryTenSeconds()
{
    Player player(episodes(2), 0);
    player.engine->duration = 1800'000;
    const QDateTime opened = player.now;
    // Pairs of clock second and position in ms; half a second is added to the clock. The first
    // save falls at 10.5 s, as 5.5 and 9.5 are too early. The next is due at 20.5, so 15.5 and
    // 19.5 store nothing. At 29.5 only 9 s have passed, so the third save waits for 31.5.
    const QList<std::pair<int, qint64>> ticks = { { 5, 5'400 }, { 9, 9'900 }, { 10, 10'700 }, { 15, 15'000 },
        { 19, 19'999 }, { 20, 20'000 }, { 29, 29'000 }, { 31, 31'500 } };
    for (const auto &[second, position] : ticks) {
        // The clock has to move before the signal, because the controller decides about saving
        // while it handles the signal.
        player.now = opened.addMSecs(second * 1000 + 500);
        player.engine->position = position;
        emit player.engine->positionChanged(position);
    }
    // Positions and lengths are cut to whole seconds, not rounded: 10'700 ms is stored as 10 and
    // 31'500 ms as 31. The length of 1800'000 ms becomes 1800.
    const QList<SaveCall> expected = { { QStringLiteral("ep:1"), 10, 1800 }, { QStringLiteral("ep:1"), 20, 1800 },
        { QStringLiteral("ep:1"), 31, 1800 } };
    QCOMPARE(player.state->saves, expected);

    // A live stream has no position worth keeping: neither a report a minute after opening nor the
    // closing of the player stores one.
    Player live(channels(2), 0);
    live.now = live.now.addSecs(60);
    emit live.engine->positionChanged(60'000);
    live->tearDown();
    QVERIFY(live.state->saves.isEmpty());
}

// Leaving an item stores its position whatever the interval says; the fake clock does not move in
// this test. The save has to use the key and the engine values of the item being left, so it must
// happen before the next item takes over.
void PlayerControllerTest::savesOnSwitchAndOnClose()
{
    Player player(episodes(3), 0);
    player.engine->position = 125'900;
    player.engine->duration = 1800'000;
    // For on-demand items Page Down switches at once, without the zap delay, so the index can be
    // checked right away.
    QVERIFY(player.key(Qt::Key_PageDown));
    QCOMPARE(player->index(), 1);
    // One engine serves both items, so these values now count for the second episode.
    player.engine->position = 8'000;
    player.engine->duration = 1700'000;
    player->tearDown();

    // The first entry comes from the switch (125'900 ms cut to 125 s), the second from closing the
    // player.
    const QList<SaveCall> expected = { { QStringLiteral("ep:1"), 125, 1800 }, { QStringLiteral("ep:2"), 8, 1700 } };
    QCOMPARE(player.state->saves, expected);
}

// Only a finished on-demand item with a successor moves on. The expected number of opens includes
// the one from start(), so 1 means that nothing was opened afterwards.
void PlayerControllerTest::advancesAtTheEndOfAnItem_data()
{
    QTest::addColumn<QList<PlayItem>>("items");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<int>("expectedOpens");

    QTest::newRow("middle episode") << episodes(3) << 1 << true << 2 << 2;
    // With no next episode the player stays where it is: it neither wraps round to the first nor
    // opens the last one again.
    QTest::newRow("last episode stays") << episodes(3) << 2 << true << 2 << 1;
    QTest::newRow("not completed") << episodes(3) << 0 << false << 0 << 1;
    // A live stream that ends must not carry the viewer to another channel, although there are
    // further items in the list.
    QTest::newRow("live stream stays") << channels(3) << 0 << true << 0 << 1;
}

void PlayerControllerTest::advancesAtTheEndOfAnItem()
{
    QFETCH(QList<PlayItem>, items);
    QFETCH(int, index);
    QFETCH(bool, completed);
    QFETCH(int, expectedIndex);
    QFETCH(int, expectedOpens);

    Player player(items, index);
    // The signal is handled before emit returns, so the switch can be checked without waiting.
    emit player.engine->completedChanged(completed);
    QCOMPARE(player->index(), expectedIndex);
    QCOMPARE(player.engine->opens.size(), expectedOpens);
    QCOMPARE(player.lastOpen().url, items[expectedIndex].url);
}

// Guide answers arrive after a delay and may belong to a channel that has been left. An answer
// counts only while its channel is the open one and the player is not closed.
void PlayerControllerTest::keepsOnlyTheGuideOfThePlayingChannel()
{
    Player player(channels(3), 0);
    // The programme runs from 19:30 to 20:30 and the clock stands at 20:00, so a wrongly accepted
    // answer would show its title at once.
    player.source->guides.insert(100, { programme(QStringLiteral("News at 100"), QTime(19, 30), QTime(20, 30)) });
    player.source->guides.insert(101, { programme(QStringLiteral("Film at 101"), QTime(19, 0), QTime(21, 0)) });
    player.source->failingGuides.insert(102);

    player->pickChannel(1);
    player.source->answer(100); // late answer for the channel left behind
    // Gives the event loop time to deliver the answer. Without the wait the checks would pass
    // simply because nothing had arrived yet.
    QTest::qWait(20);
    QVERIFY(player->guide().isEmpty());
    QCOMPARE(player->programmeTitle(), QString());

    player.source->answer(101);
    QTRY_COMPARE(player->programmeTitle(), QStringLiteral("Film at 101"));

    // Switching empties the guide immediately, before the new channel's answer, so that the old
    // programme is not shown under the new name.
    player->pickChannel(2);
    QVERIFY(player->guide().isEmpty());
    player.source->answer(102); // a failing request leaves the guide empty
    QTest::qWait(20);
    QVERIFY(player->guide().isEmpty());

    // Returning to channel 100 asks for its guide again; the player is then closed while that
    // request is still open.
    player->pickChannel(0);
    player->tearDown();
    player.source->answer(100); // after close: dropped
    QTest::qWait(20);
    QVERIFY(player->guide().isEmpty());
}

// The XMLTV guide, once it is in, gives the overlay's lines and the channel rows' programmes; a channel it
// covers asks the server for no short guide, one it does not still does.
void PlayerControllerTest::takesTheXmltvGuideBeforeTheShortOne()
{
    PlayerTimings timings = Player::shortTimings();
    // The XMLTV guide is put into the state after the player has started, and the clock tick is
    // what makes the controller notice it. At the default of 20 s the waiting check below would
    // give up first.
    timings.clock = 20ms;
    Player player(channels(3), 0, timings);
    // Given in UTC because the guide text below carries the offset +0000. Half past twelve lies
    // inside both noon programmes, but at a different fraction of each.
    player.now = QDateTime(QDate(2024, 1, 1), QTime(12, 30), Qt::UTC);
    QTemporaryDir folder;
    const test::BuiltGuide built = test::buildGuide(folder.filePath("guide"),
        test::tv(test::programme("20240101120000 +0000", "20240101130000 +0000", "Noon News", "c1")
            + test::programme("20240101130000 +0000", "20240101140000 +0000", "Afternoon", "c1")
            + test::programme("20240101120000 +0000", "20240101133000 +0000", "Sport", "c2")));
    // The map ties channel ids to guide channels: 100 shows the programmes of c1 and 101 those of
    // c2. Channel 102 is left out, which makes it the one that still needs the server's short
    // guide.
    player.state->xmltv = std::make_shared<const TvGuide>(
        GuideStoreList { built.store }, QHash<qint64, GuideChannelRef> { { 100, { 0, 0, 0 } }, { 101, { 0, 1, 0 } } });

    QTRY_COMPARE(player->programmeTitle(), QStringLiteral("Noon News"));
    // 30 of the 60 minutes from 12:00 to 13:00.
    QCOMPARE(player->programmeProgress(), 0.5);
    QVERIFY(player->nextProgramme().endsWith(QStringLiteral("Afternoon")));
    // The short guide asked for at the start comes too late to replace it.
    player.source->guides.insert(100, { programme(QStringLiteral("Short"), QTime(12, 0), QTime(13, 0)) });
    player.source->answer(100);
    QTest::qWait(20);
    QCOMPARE(player->programmeTitle(), QStringLiteral("Noon News"));

    // The list model reads the same guide and clock as the overlay, so its rows have to agree with
    // the titles checked above.
    const ChannelListModel *rows = player->sequence()->channels();
    const auto now = [rows](int row, int role) { return rows->data(rows->index(row), role); };
    QCOMPARE(now(0, ChannelListModel::nowTitleRole).toString(), QStringLiteral("Noon News"));
    QCOMPARE(now(1, ChannelListModel::nowTitleRole).toString(), QStringLiteral("Sport"));
    // Sport runs for 90 minutes, from 12:00 to 13:30, so 30 minutes make a third.
    QCOMPARE(now(1, ChannelListModel::nowProgressRole).toDouble(), 1.0 / 3.0);
    // Reading an uncovered row asks the server for nothing yet, since the state has no short guide
    // queue at this point; the request list further down confirms it.
    QCOMPARE(now(2, ChannelListModel::nowTitleRole).toString(), QString());

    // A row the XMLTV guide does not cover asks the server's short guide once it is drawn.
    ShortGuideQueue queue(player.source);
    // A spacing of 1 ms lets the row's request go out without a noticeable wait.
    queue.setLimits({ .spacing = 1ms, .waiting = 10, .keep = 60s });
    // The state takes a plain pointer to a local object, so the queue has to outlive its use by
    // the controller; see the closing call at the end of the test.
    player.state->shortGuideQueue = &queue;
    player->pickChannel(1);
    QCOMPARE(player->programmeTitle(), QStringLiteral("Sport"));
    player->pickChannel(2);
    // 100 was asked for at the start, before the XMLTV guide was in. Channel 101 is covered and
    // adds no request, 102 is not covered and adds one.
    QCOMPARE(player.source->guideRequests, QList<qint64>({ 100, 102 }));
    QCOMPARE(player->programmeTitle(), QString());
    // This read does more than check: asking the model for the title of an uncovered row is what
    // puts its request into the queue. The row is still empty because the answer has yet to come.
    QCOMPARE(now(2, ChannelListModel::nowTitleRole).toString(), QString());
    // The first 102 is the player's own request for the open channel, the second one comes from
    // the row just read.
    QCOMPARE(player.source->guideRequests, QList<qint64>({ 100, 102, 102 }));
    const QDateTime noon(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC);
    player.source->guides.insert(102, { { QStringLiteral("Row guide"), noon, noon.addSecs(3600) } });
    // Serves both requests for 102, which is why the row and the overlay are each checked for the
    // new title.
    player.source->answer(102);
    QTRY_COMPARE(now(2, ChannelListModel::nowTitleRole).toString(), QStringLiteral("Row guide"));
    QCOMPARE(now(2, ChannelListModel::nowProgressRole).toDouble(), 0.5);
    QTRY_COMPARE(player->programmeTitle(), QStringLiteral("Row guide"));
    // The queue is declared after the player and is therefore destroyed before it. Closing here
    // ends the controller's work while the pointer in the state is still valid.
    player->tearDown();
}

// The guide lines are worked out from the stored entries and the clock when they are asked for, so
// moving the clock changes them without a new answer from the source.
void PlayerControllerTest::showsTheGuideLines()
{
    Player player(channels(2), 0);
    // Set before the answer arrives. 20:15 lies a quarter of the way into the hour of the Evening
    // News, hence the progress of 0.25.
    player.now = QDateTime(QDate(2024, 5, 1), QTime(20, 15));
    player.source->guides.insert(100,
        { programme(QStringLiteral("Earlier"), QTime(19, 0), QTime(20, 0)),
            programme(QStringLiteral("Evening News"), QTime(20, 0), QTime(21, 0)),
            programme(QStringLiteral("Late Film"), QTime(21, 0), QTime(23, 0)),
            programme(QStringLiteral("Night"), QTime(23, 0), QTime(23, 59)) });
    player.source->answer(100);
    QTRY_VERIFY(player->hasCurrentProgramme());
    QCOMPARE(player->programmeTimes(), QStringLiteral("20:00 – 21:00   "));
    QCOMPARE(player->programmeTitle(), QStringLiteral("Evening News"));
    QCOMPARE(player->programmeProgress(), 0.25);
    QCOMPARE(player->nextProgramme(), QStringLiteral("Next 21:00   Late Film"));

    // Only future entries: no current programme, but the next one.
    player.now = QDateTime(QDate(2024, 5, 1), QTime(18, 0));
    // The clock has gone back to 18:00, before the first entry starts. The next programme is then
    // the earliest entry at 19:00, the one that had already ended at 20:15.
    QVERIFY(!player->hasCurrentProgramme());
    QCOMPARE(player->nextProgramme(), QStringLiteral("Next 19:00   Earlier"));

    // While zapping, the bottom panel shows the target without guide lines.
    QVERIFY(player.key(Qt::Key_Down));
    QVERIFY(!player->guideVisible());
    // The name belongs to the channel being stepped to, while the first channel is still the one
    // playing.
    QCOMPARE(player->shownName(), QStringLiteral("Channel 101"));
}

// Retry goes back to the position saved during this playback, if there is one, even against a
// chosen start or the wish to play from the beginning. If the stream failed before anything was
// saved, the original start applies again.
void PlayerControllerTest::retryResumesWhereItGotTo_data()
{
    QTest::addColumn<qint64>("startSeconds");
    QTest::addColumn<bool>("fromStart");
    QTest::addColumn<bool>("playedOn");
    QTest::addColumn<std::optional<qint64>>("reopenedAt");
    QTest::newRow("resumed, saved meanwhile") << qint64(600) << false << true << std::optional<qint64>(2400);
    QTest::newRow("resumed, failed at once") << qint64(600) << false << false << std::optional<qint64>(600);
    QTest::newRow("from the start, saved meanwhile") << qint64(0) << true << true << std::optional<qint64>(2400);
    // An empty optional: the retry starts from the beginning, as the first attempt did, and the
    // older stored position stays unused.
    QTest::newRow("from the start, failed at once") << qint64(0) << true << false << std::optional<qint64>();
}

void PlayerControllerTest::retryResumesWhereItGotTo()
{
    QFETCH(qint64, startSeconds);
    QFETCH(bool, fromStart);
    QFETCH(bool, playedOn);
    QFETCH(std::optional<qint64>, reopenedAt);
    PlayItem movie = movieItem(1, startSeconds);
    movie.ignoreStoredPosition = fromStart;
    Player player({ movie }, 0);
    // An older stored position that is not expected in any row. It is put in after the first open,
    // so a retry that reads it where it should not reopens at 49 and fails the test.
    player.state->resume.insert(QStringLiteral("movie:1"), 49);
    player.engine->duration = 5400'000;
    if (playedOn) {
        // Played on to 2,400 s: the throttled save stores it, as the user data does.
        player.now = player.now.addSecs(1800);
        player.engine->position = 2400'000;
        emit player.engine->positionChanged(player.engine->position);
        QCOMPARE(player.state->saves.size(), 1);
        // Retry reads the resume map, so the second that was saved is entered there by hand.
        player.state->resume.insert(QStringLiteral("movie:1"), 2400);
    }
    emit player.engine->errorOccurred(QStringLiteral("loading failed"));
    QVERIFY(player->hasError());
    player->retry();
    QCOMPARE(player.engine->opens.size(), 2);
    // With a save the reopening starts at 2400; without one it starts at 600 or with no position,
    // depending on the item.
    QCOMPARE(player.lastOpen().start, reopenedAt);
}

// A stream whose first picture does not come in time fails with the player's message: the engine's own
// network time-out catches only silence, not a server that trickles.
void PlayerControllerTest::streamWithoutAPictureInTimeFails()
{
    PlayerTimings timings = Player::shortTimings();
    // Short enough to wait for, and longer than the 60 ms zap delay that is used further down.
    timings.firstPicture = 150ms;
    Player player(episodes(2), 0, timings);
    QVERIFY(player->spinnerVisible());
    // The fake engine reports nothing by itself, so the error can only come from the player's own
    // time limit.
    QTRY_VERIFY(player->hasError());
    QCOMPARE(player->error(), PlayerController::errorText);
    QVERIFY(!player->spinnerVisible());
    // The player also stops the engine when it gives up, so that no picture turns up behind the
    // error panel.
    QCOMPARE(player.engine->stops, 1);

    // Retry starts the time again; a picture in time ends it.
    player->retry();
    QVERIFY(!player->hasError());
    // The end of buffering counts as the picture having come.
    emit player.engine->bufferingChanged(false);
    // Twice the limit, so a timer still running after the picture came would have failed the
    // stream by now.
    QTest::qWait(300);
    QVERIFY(!player->hasError());
    QCOMPARE(player.engine->stops, 1);

    // Every item opened has its own time: switching within it does not fail the next one early.
    Player zapped(channels(2), 0, timings);
    QTest::qWait(100);
    QVERIFY(zapped.key(Qt::Key_PageDown));
    QTRY_COMPARE(zapped->index(), 1);
    // The switch comes about 160 ms after the start: the 100 ms wait plus the 60 ms zap delay.
    // Another 100 ms is far beyond the first channel's limit but still inside the second one's own
    // 150 ms.
    QTest::qWait(100);
    QVERIFY(!zapped->hasError());
    // The second channel's limit is in force too; it merely began with its own opening.
    QTRY_VERIFY(zapped->hasError());
}

// Once playing, a stream that waits for data without a break longer than the stall limit fails; a
// shorter wait does not.
void PlayerControllerTest::streamThatStallsTooLongFails()
{
    PlayerTimings timings = Player::shortTimings();
    // Far longer than the test takes, so an error can only come from the stall limit.
    timings.firstPicture = 10s;
    timings.stall = 200ms;
    Player player(episodes(1), 0, timings);
    // The first end of buffering marks the stream as playing. From then on a new buffering phase
    // is measured against the stall limit.
    emit player.engine->bufferingChanged(false);
    emit player.engine->bufferingChanged(true);
    QTest::qWait(100);
    emit player.engine->bufferingChanged(false);
    // Longer than the 200 ms limit. If the end of the first wait did not stop the timer, it would
    // run out here.
    QTest::qWait(250);
    QVERIFY(!player->hasError());
    emit player.engine->bufferingChanged(true);
    // This time buffering is not interrupted, so the limit is reached.
    QTRY_VERIFY(player->hasError());
    QCOMPARE(player->error(), PlayerController::errorText);
    QCOMPARE(player.engine->stops, 1);
}

void PlayerControllerTest::errorShowsTheMessageAndRetryReopens()
{
    Player player(episodes(1), 0);
    // Listens to the signal that tells the screen to draw itself again.
    QSignalSpy redraws(player.controller.get(), &PlayerController::changed);
    emit player.engine->bufferingChanged(false);
    QVERIFY(!player->spinnerVisible());
    emit player.engine->errorOccurred(QStringLiteral("loading failed"));
    // The engine's own text is not shown; the viewer gets the same sentence whatever the engine
    // reported.
    QCOMPARE(player->error(), QStringLiteral("This stream could not be played right now."));
    QVERIFY(player->hasError());
    // One redraw for the end of buffering and one for the error. The check sets a lower bound, so
    // further redraws are allowed.
    QVERIFY(redraws.size() >= 2);

    // Put in after the first open, so the 300 expected below shows that retry looks the position
    // up again.
    player.state->resume.insert(QStringLiteral("ep:1"), 300);
    player->retry();
    QVERIFY(!player->hasError());
    QVERIFY(player->spinnerVisible());
    QCOMPARE(player.engine->opens.size(), 2);
    QCOMPARE(player.lastOpen().start, std::optional<qint64>(300));

    // A live error hides the overlay and the spinner.
    Player live(channels(2), 0);
    QVERIFY(live->overlayVisible());
    // The error has to show even when the engine gives no text, so an empty message must not be
    // taken for no error.
    emit live.engine->errorOccurred({});
    QVERIFY(!live->overlayVisible());
    QVERIFY(!live->spinnerVisible());
    QVERIFY(live.key(Qt::Key_PageDown)); // keys keep working and a switch clears the error
    // Live channels switch only after the zap delay, so the index has to be waited for.
    QTRY_COMPARE(live->index(), 1);
    QVERIFY(!live->hasError());
}

// Closes the player while a number entry, a zap and the overlay delay are all running, then checks
// that none of them still takes effect.
void PlayerControllerTest::tearDownStopsEverything()
{
    Player player(channels(3), 0);
    QSignalSpy closed(player.controller.get(), &PlayerController::closed);
    QVERIFY(player.key(Qt::Key_2, QStringLiteral("2")));
    // Leaves a typed digit and a zap preview pending, each with its own timer of 60 ms.
    QVERIFY(player.key(Qt::Key_Down));
    player->tearDown();
    // Closing twice has to be harmless: the signal goes out once and the engine is released once.
    player->tearDown();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(player.engine->releases, 1);
    QCOMPARE(player->engine(), nullptr);

    // Neither the timers nor late engine events change anything now.
    QPointer<FakeEngine> engine = player.engine;
    // The engine is released but its deletion is put off, so it can still send signals here. The
    // controller must no longer react to them.
    emit engine->errorOccurred({});
    emit engine->bufferingChanged(false);
    // Longer than the zap and digit delays of 60 ms and the overlay delay of 40 ms, and enough for
    // the event loop to carry out the pending deletion.
    QTest::qWait(150);
    QCOMPARE(player->index(), 0);
    // The preview stays on channel index 1 and the digit stays typed: closing freezes what is
    // shown instead of resetting it.
    QCOMPARE(player->shown(), 1);
    QCOMPARE(player->digits(), QStringLiteral("2"));
    QVERIFY(player->overlayShown());
    QVERIFY(!player->hasError());
    QVERIFY(engine.isNull()); // released, then deleted
}

// One row per key and situation. Handled says whether the player takes the key, and the effect
// says what has to change. The two are independent: an unknown key on a live channel is passed on
// and yet brings up the overlay.
void PlayerControllerTest::keyTable_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("listOpen");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<Effect>("effect");

    // Kept as int because the table's columns for type and modifiers are int; keyTable() casts
    // them back to the Qt types.
    const int press = QEvent::KeyPress;
    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    // clang-format off
    QTest::newRow("live Escape closes the player")   << true  << false << int(Qt::Key_Escape)   << "" << none << press << true  << Effect::closePlayer;
    // With the list open, Escape closes only the list; the player needs a second press.
    QTest::newRow("live Escape closes the list")     << true  << true  << int(Qt::Key_Escape)   << "" << none << press << true  << Effect::closeList;
    QTest::newRow("movie Escape")                    << false << false << int(Qt::Key_Escape)   << "" << none << press << true  << Effect::closePlayer;
    QTest::newRow("live Page Up")                    << true  << false << int(Qt::Key_PageUp)   << "" << none << press << true  << Effect::zapBack;
    QTest::newRow("live Page Down")                  << true  << false << int(Qt::Key_PageDown) << "" << none << press << true  << Effect::zapOn;
    QTest::newRow("movie Page Up")                   << false << false << int(Qt::Key_PageUp)   << "" << none << press << true  << Effect::goBack;
    QTest::newRow("movie Page Down")                 << false << false << int(Qt::Key_PageDown) << "" << none << press << true  << Effect::goOn;
    QTest::newRow("live Arrow Up")                   << true  << false << int(Qt::Key_Up)       << "" << none << press << true  << Effect::zapBack;
    QTest::newRow("live Arrow Down")                 << true  << false << int(Qt::Key_Down)     << "" << none << press << true  << Effect::zapOn;
    // The arrows keep changing channels while the list is open, and the list stays open.
    QTest::newRow("live Arrow Down, list open")      << true  << true  << int(Qt::Key_Down)     << "" << none << press << true  << Effect::zapOn;
    QTest::newRow("movie Arrow Up louder")           << false << false << int(Qt::Key_Up)       << "" << none << press << true  << Effect::louder;
    QTest::newRow("movie Arrow Down quieter")        << false << false << int(Qt::Key_Down)     << "" << none << press << true  << Effect::quieter;
    QTest::newRow("live L")                          << true  << false << int(Qt::Key_L)        << "l" << none << press << true << Effect::toggleList;
    QTest::newRow("live L closes the open list")     << true  << true  << int(Qt::Key_L)        << "l" << none << press << true << Effect::toggleList;
    QTest::newRow("live Enter")                      << true  << false << int(Qt::Key_Return)   << "\r" << none << press << true << Effect::toggleList;
    // Only the main Enter opens the list. The keypad's has its own key code and counts as an
    // unknown key here, although it does choose a row in the tracks panel.
    QTest::newRow("live keypad Enter")               << true  << false << int(Qt::Key_Enter)    << "\r" << keypad << press << false << Effect::overlay;
    QTest::newRow("movie L")                         << false << false << int(Qt::Key_L)        << "l" << none << press << false << Effect::nothing;
    QTest::newRow("movie Enter")                     << false << false << int(Qt::Key_Return)   << "\r" << none << press << false << Effect::nothing;
    QTest::newRow("live F")                          << true  << false << int(Qt::Key_F)        << "f" << none << press << true << Effect::toggleFavourite;
    QTest::newRow("movie F")                         << false << false << int(Qt::Key_F)        << "f" << none << press << false << Effect::nothing;
    QTest::newRow("live digit")                      << true  << false << int(Qt::Key_7)        << "7" << none << press << true << Effect::digit;
    QTest::newRow("live keypad digit")               << true  << false << int(Qt::Key_7)        << "7" << keypad << press << true << Effect::digit;
    QTest::newRow("movie digit")                     << false << false << int(Qt::Key_7)        << "7" << none << press << false << Effect::nothing;
    QTest::newRow("live A opens the tracks panel")   << true  << false << int(Qt::Key_A)        << "a" << none << press << true << Effect::tracksPanel;
    QTest::newRow("movie A opens the tracks panel")  << false << false << int(Qt::Key_A)        << "a" << none << press << true << Effect::tracksPanel;
    QTest::newRow("live I shows the stream details") << true  << false << int(Qt::Key_I)        << "i" << none << press << true << Effect::streamInfo;
    QTest::newRow("movie I shows the stream details")<< false << false << int(Qt::Key_I)        << "i" << none << press << true << Effect::streamInfo;
    QTest::newRow("live R reshapes the picture")     << true  << false << int(Qt::Key_R)        << "r" << none << press << true << Effect::aspect;
    QTest::newRow("movie R reshapes the picture")    << false << false << int(Qt::Key_R)        << "r" << none << press << true << Effect::aspect;
    QTest::newRow("live + zooms in")                 << true  << false << int(Qt::Key_Plus)     << "+" << none << press << true << Effect::zoomIn;
    // Takes "=" as well, since on many keyboards plus is the shifted form of that key.
    QTest::newRow("movie = zooms in")                << false << false << int(Qt::Key_Equal)    << "=" << none << press << true << Effect::zoomIn;
    QTest::newRow("live keypad - zooms out")         << true  << false << int(Qt::Key_Minus)    << "-" << keypad << press << true << Effect::zoomOut;
    QTest::newRow("movie - zooms out")               << false << false << int(Qt::Key_Minus)    << "-" << none << press << true << Effect::zoomOut;
    QTest::newRow("live F11")                        << true  << false << int(Qt::Key_F11)      << "" << none << press << true << Effect::fullScreen;
    QTest::newRow("movie F11")                       << false << false << int(Qt::Key_F11)      << "" << none << press << true << Effect::fullScreen;
    // The Alt modifier has to be looked at before the plain meaning of Enter, or this would open
    // the channel list.
    QTest::newRow("live Alt+Enter")                  << true  << false << int(Qt::Key_Return)   << "\r" << int(Qt::AltModifier) << press << true << Effect::fullScreen;
    QTest::newRow("movie Alt+Enter")                 << false << false << int(Qt::Key_Return)   << "\r" << int(Qt::AltModifier) << press << true << Effect::fullScreen;
    QTest::newRow("live G opens the guide")          << true  << false << int(Qt::Key_G)        << "g" << none << press << true << Effect::openGuide;
    QTest::newRow("movie G passed on")               << false << false << int(Qt::Key_G)        << "g" << none << press << false << Effect::nothing;
    // The player does not take the key, but any key press on a live channel that is not otherwise
    // used brings up the overlay.
    QTest::newRow("live other key")                  << true  << false << int(Qt::Key_Q)        << "q" << none << press << false << Effect::overlay;
    QTest::newRow("live Space")                      << true  << false << int(Qt::Key_Space)    << " " << none << press << false << Effect::overlay;
    QTest::newRow("movie other key")                 << false << false << int(Qt::Key_Q)        << "q" << none << press << false << Effect::nothing;
    // A release is passed on and does not even show the overlay, otherwise one key stroke would
    // act twice.
    QTest::newRow("live key-up passed on")           << true  << false << int(Qt::Key_PageDown) << "" << none << int(QEvent::KeyRelease) << false << Effect::nothing;
    QTest::newRow("movie key-up passed on")          << false << false << int(Qt::Key_Escape)   << "" << none << int(QEvent::KeyRelease) << false << Effect::nothing;
    QTest::newRow("movie Space pauses")              << false << false << int(Qt::Key_Space)    << " " << none << press << true << Effect::pause;
    QTest::newRow("movie Left seeks 10 s back")      << false << false << int(Qt::Key_Left)     << "" << none << press << true << Effect::seekBack;
    QTest::newRow("movie Right seeks 10 s on")       << false << false << int(Qt::Key_Right)    << "" << none << press << true << Effect::seekOn;
    QTest::newRow("movie M mutes")                   << false << false << int(Qt::Key_M)        << "m" << none << press << true << Effect::mute;
    QTest::newRow("movie Space key-up passed on")    << false << false << int(Qt::Key_Space)    << " " << none << int(QEvent::KeyRelease) << false << Effect::nothing;
    // Live channels cannot be sought, so Left and Right are unknown keys for them.
    QTest::newRow("live Left passed on")             << true  << false << int(Qt::Key_Left)     << "" << none << press << false << Effect::overlay;
    QTest::newRow("live M passed on")                << true  << false << int(Qt::Key_M)        << "m" << none << press << false << Effect::overlay;
    // clang-format on
}

// Presses one key in a settled player and then compares every visible piece of state with what the
// row's effect implies, including what must have stayed the same.
void PlayerControllerTest::keyTable()
{
    QFETCH(bool, live);
    QFETCH(bool, listOpen);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(int, type);
    QFETCH(bool, handled);
    QFETCH(Effect, effect);

    PlayerTimings timings = Player::shortTimings();
    timings.zap = 10s; // the zap preview stays while the test looks at it
    timings.digits = 10s;
    // Starts on the middle of three items, so a step in either direction has a target.
    Player player(live ? channels(3) : episodes(3), 1, timings);
    // 600 s into an item of 1800 s, so a seek of 10 s either way stays clear of both ends.
    player.engine->position = 600'000;
    player.engine->duration = 1800'000;
    if (listOpen)
        player->toggleDrawer();
    // The overlay is up after opening. Waiting until it has gone means that whatever shows
    // afterwards was brought up by the key.
    QTRY_VERIFY(!player->overlayShown());
    QSignalSpy closeRequests(player.controller.get(), &PlayerController::closeRequested);
    QSignalSpy fullScreenRequests(player.controller.get(), &PlayerController::fullScreenToggleRequested);
    QSignalSpy guideRequests(player.controller.get(), &PlayerController::guideRequested);
    player.engine->level = 50;

    QCOMPARE(player.key(key, text, Qt::KeyboardModifiers(modifiers), QEvent::Type(type)), handled);

    // A zap and a direct step differ here: a zap moves the shown channel to the target but keeps
    // the playing index and the single open until its delay ends, while a direct step moves both
    // at once and opens a second time.
    const bool zapped = effect == Effect::zapBack || effect == Effect::zapOn;
    const bool went = effect == Effect::goBack || effect == Effect::goOn;
    // From index 1 a step back leads to 0 and a step on leads to 2. The value is used only when
    // the effect is a step.
    const int target = (effect == Effect::zapBack || effect == Effect::goBack) ? 0 : 2;
    QCOMPARE(player->shown(), zapped || went ? target : 1);
    QCOMPARE(player->index(), went ? target : 1);
    QCOMPARE(player.engine->opens.size(), went ? 2 : 1);
    // Toggling reverses whatever the row started with, closing gives false, and any other effect
    // leaves the list as it was.
    const bool listNow = effect == Effect::toggleList ? !listOpen : (effect == Effect::closeList ? false : listOpen);
    QCOMPARE(player->drawerOpen(), listNow);
    QCOMPARE(closeRequests.size(), effect == Effect::closePlayer ? 1 : 0);
    QCOMPARE(player->isClosed(), effect == Effect::closePlayer);
    // 101 is the id of the live channel at index 1. The episode rows must not put it among the
    // favourites either.
    QCOMPARE(player.state->favourites.contains(101), effect == Effect::toggleFavourite);
    QCOMPARE(player->digits(), effect == Effect::digit ? QStringLiteral("7") : QString());
    const bool overlayExpected = zapped || went || effect == Effect::toggleFavourite || effect == Effect::overlay;
    QCOMPARE(player->overlayShown(), overlayExpected);
    QCOMPARE(player.engine->isPaused, effect == Effect::pause);
    // 10 s either side of 600'000 ms. Any other key has to leave the list of seeks empty.
    const QList<qint64> seeks = effect == Effect::seekBack ? QList<qint64> { 590'000 }
        : effect == Effect::seekOn                         ? QList<qint64> { 610'000 }
                                                           : QList<qint64> {};
    QCOMPARE(player.engine->seeks, seeks);
    // Arrow Up and Down change the volume by 5 from the 50 set above; muting brings it to 0.
    const double level = effect == Effect::mute ? 0.0
        : effect == Effect::louder              ? 55.0
        : effect == Effect::quieter             ? 45.0
                                                : 50.0;
    QCOMPARE(player.engine->level, level);
    QCOMPARE(fullScreenRequests.size(), effect == Effect::fullScreen ? 1 : 0);
    QCOMPARE(guideRequests.size(), effect == Effect::openGuide ? 1 : 0);
    // A key that changes the position, the pause state or the volume shows the controls that tell it.
    const bool controlsExpected = effect == Effect::pause || effect == Effect::mute || effect == Effect::seekBack
        || effect == Effect::seekOn || effect == Effect::louder || effect == Effect::quieter;
    QCOMPARE(player->controlsShown(), controlsExpected);
    QCOMPARE(player->tracks()->isOpen(), effect == Effect::tracksPanel);
    QCOMPARE(player->streamInfo()->isVisible(), effect == Effect::streamInfo);
    // One press moves the picture from automatic to the first fixed shape, wide.
    QCOMPARE(player.engine->aspect, effect == Effect::aspect ? Aspect::wide : Aspect::automatic);
    // One zoom step is 10, counted from the normal 100.
    QCOMPARE(player.engine->zoom, effect == Effect::zoomIn ? 110 : effect == Effect::zoomOut ? 90 : 100);
}

// While the tracks panel is open, the arrows, Enter and Space work its list and Escape or A close it; the
// other keys keep their meaning.
void PlayerControllerTest::tracksPanelKeys_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selections");

    // The cursor starts on the second sound track, row 2.
    // clang-format off
    QTest::newRow("live Escape closes the panel only") << true  << int(Qt::Key_Escape) << ""  << false << 2 << 0;
    QTest::newRow("movie Escape closes the panel only")<< false << int(Qt::Key_Escape) << ""  << false << 2 << 0;
    QTest::newRow("live A closes the panel")           << true  << int(Qt::Key_A)      << "a" << false << 2 << 0;
    QTest::newRow("live Arrow Up moves up, no zap")    << true  << int(Qt::Key_Up)     << ""  << true  << 1 << 0;
    // From row 2 the cursor goes to row 4, because row 3 is a heading and cannot be chosen.
    QTest::newRow("live Arrow Down skips the heading") << true  << int(Qt::Key_Down)   << ""  << true  << 4 << 0;
    QTest::newRow("movie Enter chooses")               << false << int(Qt::Key_Return) << "\r" << true << 2 << 1;
    QTest::newRow("live keypad Enter chooses")         << true  << int(Qt::Key_Enter)  << "\r" << true << 2 << 1;
    QTest::newRow("movie Space chooses, no pause")     << false << int(Qt::Key_Space)  << " " << true  << 2 << 1;
    // The panel takes the key even on a row where it has no use. Passed on, it would seek in the
    // film behind the panel.
    QTest::newRow("movie Left off the zoom row, no seek") << false << int(Qt::Key_Left) << "" << true  << 2 << 0;
    QTest::newRow("live digit still types")            << true  << int(Qt::Key_7)      << "7" << true  << 2 << 0;
    // clang-format on
}

// Brings the cursor to row 2, presses the key of the row, and checks that the key's usual effect
// on the player stays away. The part after that is the same for every row and covers the zoom row
// and held keys.
void PlayerControllerTest::tracksPanelKeys()
{
    QFETCH(bool, live);
    QFETCH(int, key);
    QFETCH(QString, text);
    PlayerTimings timings = Player::shortTimings();
    timings.zap = 10s;
    timings.digits = 10s;
    Player player(live ? channels(3) : episodes(3), 1, timings);
    player.engine->trackList = filmTracks();
    // The controller learns of the tracks through this signal, so the list has to be in place
    // before it is sent.
    emit player.engine->tracksChanged();
    QVERIFY(player.key(Qt::Key_A, QStringLiteral("a")));
    // One step down after opening puts the cursor on row 2, from which the table's expected rows
    // are counted.
    QVERIFY(player.key(Qt::Key_Down));
    QCOMPARE(player->tracks()->cursor(), 2);

    // Every key of the table has to be taken, the ones that only close the panel included.
    QVERIFY(player.key(key, text));
    QTEST(player->tracks()->isOpen(), "open");
    QTEST(player->tracks()->cursor(), "cursor");
    QTEST(int(player.engine->selections.size()), "selections");
    // From here on the outside meanings are ruled out: Escape must not close the player, the
    // arrows must not zap or seek, and Space must not pause.
    QVERIFY(!player->isClosed());
    QCOMPARE(player->shown(), 1);
    QVERIFY(player.engine->seeks.isEmpty());
    QVERIFY(!player.engine->isPaused);
    QCOMPARE(player->digits(), key == Qt::Key_7 ? QStringLiteral("7") : QString());

    // The zoom row takes Left and Right.
    player->tracks()->choose(int(player->tracks()->rowList().size()) - 1);
    // Depending on the row the panel may be open or closed by now. Closing it makes sure that the
    // A below opens it.
    player->tracks()->close();
    QVERIFY(player.key(Qt::Key_A, QStringLiteral("a")));
    // The zoom row is the last of the list and was the one chosen before closing; the cursor is
    // back on it after opening again.
    QVERIFY(player->tracks()->cursorOnZoom());
    QVERIFY(player.key(Qt::Key_Right));
    QCOMPARE(player.engine->zoom, 110);
    QVERIFY(player.key(Qt::Key_Left));
    QVERIFY(player.key(Qt::Key_Left));
    // One step right and two left: 100, 110, 100, 90.
    QCOMPARE(player.engine->zoom, 90);

    // A held A or I acts once.
    QVERIFY(player.key(Qt::Key_A, QStringLiteral("a"), Qt::NoModifier, QEvent::KeyPress, true));
    // The repeated press is taken but does not toggle. Otherwise holding A would open and close
    // the panel in turn.
    QVERIFY(player->tracks()->isOpen());
    QVERIFY(player.key(Qt::Key_I, QStringLiteral("i")));
    QVERIFY(player.key(Qt::Key_I, QStringLiteral("i"), Qt::NoModifier, QEvent::KeyPress, true));
    QVERIFY(player->streamInfo()->isVisible());
}

void PlayerControllerTest::escapeLeavesFullScreenFirst_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("live") << true;
    QTest::newRow("movie") << false;
}

// Escape closes one layer per press, the topmost first: tracks panel, stream information, full
// screen, player. That takes four presses here.
void PlayerControllerTest::escapeLeavesFullScreenFirst()
{
    QFETCH(bool, live);
    Player player(live ? channels(3) : episodes(3), 1);
    QSignalSpy fullScreenRequests(player.controller.get(), &PlayerController::fullScreenToggleRequested);
    // The controller does not change the window itself. It keeps the state it is told here and
    // sends a request when it wants that changed.
    player->setFullScreen(true);
    // The stream information and the tracks panel go first, each with its own Escape.
    QVERIFY(player.key(Qt::Key_I, QStringLiteral("i")));
    QVERIFY(player.key(Qt::Key_A, QStringLiteral("a")));
    QVERIFY(player.key(Qt::Key_Escape));
    QVERIFY(!player->tracks()->isOpen());
    QVERIFY(player.key(Qt::Key_Escape));
    QVERIFY(!player->streamInfo()->isVisible());
    // The two presses so far were used up by the panels, so no request may have gone out.
    QCOMPARE(fullScreenRequests.size(), 0);
    QVERIFY(player.key(Qt::Key_Escape));
    // This press only asks for the change. The controller still counts as full screen until the
    // window reports back, which the test does by hand below.
    QCOMPARE(fullScreenRequests.size(), 1);
    QVERIFY(!player->isClosed());
    player->setFullScreen(false); // as the window reports it
    QVERIFY(player.key(Qt::Key_Escape));
    QCOMPARE(fullScreenRequests.size(), 1);
    QVERIFY(player->isClosed());
}

void PlayerControllerTest::pausedMovieKeepsItsControls()
{
    PlayerTimings timings = Player::shortTimings();
    // Shortened so that the hiding of the controls can be waited for.
    timings.controls = 60ms;
    Player player(episodes(2), 0, timings);
    QVERIFY(player.key(Qt::Key_Space, QStringLiteral(" ")));
    QVERIFY(player->paused());
    QVERIFY(player->controlsShown());
    // More than twice the delay: while the film is paused, the controls must not be hidden by it.
    QTest::qWait(150);
    QVERIFY(player->controlsShown());
    QVERIFY(player.key(Qt::Key_Space, QStringLiteral(" ")));
    QVERIFY(!player->paused());
    // Playing on lets the delay count again, so the controls go by themselves.
    QTRY_VERIFY(!player->controlsShown());
}

void PlayerControllerTest::wheelChangesTheVolumeOfOnDemandItems()
{
    PlayerTimings timings = Player::shortTimings();
    timings.controls = 60ms;
    Player movie(episodes(2), 0, timings);
    movie.engine->level = 50;
    movie->wheelTurned(2);
    // One wheel step is worth 5, so two steps lead from 50 to 60.
    QCOMPARE(movie.engine->level, 60.0);
    QVERIFY(movie->controlsShown());
    movie->wheelTurned(-30);
    // Thirty steps down would be 150 below 60; the volume stops at 0.
    QCOMPARE(movie.engine->level, 0.0);
    QTRY_VERIFY(!movie->controlsShown());

    Player live(channels(2), 0, timings);
    live.engine->level = 50;
    live->wheelTurned(2);
    // The wheel does not touch the volume of a live channel, in line with the arrow keys, which
    // change channels there.
    QCOMPARE(live.engine->level, 50.0);
}

// Several steps in a row move a preview along the list, and only the channel it ends on is opened.
// The engine is spared the ones passed over.
void PlayerControllerTest::zapsOnceAfterQuickSteps()
{
    PlayerTimings timings = Player::shortTimings();
    // Long enough for the three steps and their checks to be over before the switch comes.
    timings.zap = 550ms;
    Player player(channels(6), 0, timings);
    QSignalSpy redraws(player.controller.get(), &PlayerController::changed);
    for (int step = 1; step <= 3; ++step) {
        QVERIFY(player.key(Qt::Key_Down, {}, Qt::NoModifier, QEvent::KeyPress, step > 1));
        QCOMPARE(player->shown(), step);
        QCOMPARE(player->shownName(), QStringLiteral("Channel %1").arg(100 + step));
        QVERIFY(!player->guideVisible());
        QCOMPARE(player->index(), 0);
    }
    QCOMPARE(player.engine->opens.size(), 1);
    QTRY_COMPARE(player->index(), 3);
    // One open from the start and one for the target; channels 101 and 102 were skipped.
    QCOMPARE(player.engine->opens.size(), 2);
    QCOMPARE(player.lastOpen().url, QStringLiteral("http://tv.test/live/103.ts"));
    QCOMPARE(player->shown(), 3);
    // The guide lines are hidden during the preview and return once the shown channel is the
    // playing one.
    QVERIFY(player->guideVisible());
}

// A later step starts the delay again: the switch comes only after the delay from the last step.
void PlayerControllerTest::zapSwitchesOnlyAfterTheLastStep()
{
    PlayerTimings timings = Player::shortTimings();
    timings.zap = 400ms;
    Player player(channels(5), 0, timings);
    QVERIFY(player.key(Qt::Key_Down));
    QTest::qWait(250);
    QVERIFY(player.key(Qt::Key_Down));
    // In numbers: the steps fall at 0 and 250 ms, the check at about 450 ms. The first step's
    // delay would have ended at 400 ms, the second's ends at 650 ms.
    QTest::qWait(200); // past the first step's delay, not yet past the second's
    QCOMPARE(player->index(), 0);
    QCOMPARE(player.engine->opens.size(), 1);
    QTRY_COMPARE(player->index(), 2);
    QCOMPARE(player.engine->opens.size(), 2);
}

void PlayerControllerTest::numberEntryEndsOnlyAfterTheLastDigit()
{
    PlayerTimings timings = Player::shortTimings();
    timings.digits = 400ms;
    // Thirty channels numbered from 1, so both "1" and "12" name a channel. Ending the entry too
    // soon would clear the digits and open the first one.
    Player player(channels(30), 0, timings);
    QVERIFY(player.key(Qt::Key_1, QStringLiteral("1")));
    QTest::qWait(250);
    QVERIFY(player.key(Qt::Key_2, QStringLiteral("2")));
    QTest::qWait(200); // past the first digit's delay, not yet past the second's
    QCOMPARE(player->digits(), QStringLiteral("12"));
    QCOMPARE(player->index(), 0);
    // Channel number 12 stands at index 11.
    QTRY_COMPARE(player->index(), 11);
    QCOMPARE(player->digits(), QString());
    QCOMPARE(player.engine->opens.size(), 2);
}

// Most tests replace some of these delays with shorter ones, so this is the one place that notices
// a changed default. Alter it together with the default.
void PlayerControllerTest::defaultTimings()
{
    const PlayerTimings timings;
    QCOMPARE(timings.overlay, 5000ms);
    QCOMPARE(timings.zap, 550ms);
    QCOMPARE(timings.digits, 1400ms);
    QCOMPARE(timings.clock, 20000ms);
    QCOMPARE(timings.controls, 3000ms);
    QCOMPARE(timings.firstPicture, 45000ms);
    QCOMPARE(timings.stall, 30000ms);
}

// Covers the position text, the limits of seeking, and muting, for an item that has a beginning
// and an end.
void PlayerControllerTest::onDemandControlsStayWithinTheItem()
{
    Player player({ movieItem(1) }, 0);
    QSignalSpy playback(player.controller.get(), &PlayerController::playbackChanged);
    player.engine->duration = 3725'000;
    // The duration and the position each announce themselves once, which gives the two playback
    // signals counted below.
    emit player.engine->durationChanged(player.engine->duration);
    player.engine->position = 75'400;
    emit player.engine->positionChanged(player.engine->position);
    QCOMPARE(playback.size(), 2);
    // 75'400 ms is 1:15, and 3725'000 ms is 1:02:05. The hour appears only where there is one.
    QCOMPARE(player->timeText(), QStringLiteral("1:15 / 1:02:05"));

    // Not before the start, not past a second before the end.
    player.engine->position = 4'000;
    QVERIFY(player.key(Qt::Key_Left));
    player.engine->position = 3720'000;
    QVERIFY(player.key(Qt::Key_Right));
    player->seekTo(-5);
    // Left at 4 s would give -6 s and stops at 0. Right at 3720 s would give 3730 s and stops at
    // 3724 s, one second before the end of 3725 s. The negative target of seekTo() becomes 0 as
    // well.
    QCOMPARE(player.engine->seeks, (QList<qint64> { 0, 3724'000, 0 }));

    // Muting remembers the volume it silenced; a held key toggles once.
    player->setVolume(40);
    QVERIFY(player.key(Qt::Key_M, QStringLiteral("m")));
    QCOMPARE(player->volume(), 0.0);
    QVERIFY(player.key(Qt::Key_M, QStringLiteral("m"), Qt::NoModifier, QEvent::KeyPress, true));
    // The repeat is taken but does nothing. If it toggled, the volume would be back at 40 here.
    QCOMPARE(player->volume(), 0.0);
    QVERIFY(player.key(Qt::Key_M, QStringLiteral("m")));
    // Unmuting restores the 40 from before the mute, not a fixed level.
    QCOMPARE(player->volume(), 40.0);
    QVERIFY(player.key(Qt::Key_Space, QStringLiteral(" ")));
    QVERIFY(player->paused());
    QVERIFY(!player->playing());

    // A length not known yet bounds only the start.
    Player live({ movieItem(2) }, 0);
    // Despite the variable's name this is a film, one whose duration the engine has not reported.
    // The limit at the end cannot apply yet, so 10 s on from 30 s gives 40 s.
    live.engine->position = 30'000;
    QVERIFY(live.key(Qt::Key_Right));
    QCOMPARE(live.engine->seeks, QList<qint64> { 40'000 });
}

void PlayerControllerTest::engineThatCannotStartShowsTheErrorPanel_data()
{
    QTest::addColumn<bool>("made");
    QTest::newRow("the engine cannot be made") << false;
    QTest::newRow("the engine reports it cannot play") << true;
}

// Two ways for the engine to fail: the factory returns null, or the engine exists and reports that
// it cannot start. Both have to end in the same message, and the screen must stay usable without
// an engine.
void PlayerControllerTest::engineThatCannotStartShowsTheErrorPanel()
{
    QFETCH(bool, made);
    auto state = std::make_shared<FakeState>();
    FakeEngine *engine = nullptr;
    // The return type is written out because the two returns, a null pointer and a fake engine,
    // have different types.
    PlayerController player(channels(3), 0, state, [&]() -> std::unique_ptr<PlayerEngine> {
        if (!made)
            return nullptr;
        auto fake = std::make_unique<FakeEngine>();
        engine = fake.get();
        return fake;
    });
    // QtTest has to be told of the warning before it is printed, and it fails the test if the
    // warning never comes. The same announcement is repeated before retry(), which tries the
    // factory once more.
    if (!made)
        QTest::ignoreMessage(QtWarningMsg, "the video engine could not be made");
    player.start();
    // Stays null when the factory returned nothing; in that case the warning path has already set
    // the error.
    if (engine)
        emit engine->startFailed();

    QCOMPARE(player.error(), PlayerController::engineErrorText);
    QCOMPARE(player.error(), QStringLiteral("The video player could not be started."));
    QVERIFY(!player.spinnerVisible());
    // "Retry" says it again; the keys still work and close the player.
    if (!made)
        QTest::ignoreMessage(QtWarningMsg, "the video engine could not be made");
    player.retry();
    if (engine)
        emit engine->startFailed();
    QCOMPARE(player.error(), PlayerController::engineErrorText);
    const QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Stepping through the channels is still accepted while the error is showing, with or without
    // an engine.
    QVERIFY(player.handleKey(down));
    const QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QVERIFY(player.handleKey(escape));
    QVERIFY(player.isClosed());
}

void PlayerControllerTest::zapStopsAtTheEnds_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::newRow("Arrow Up on the first") << 0 << int(Qt::Key_Up);
    QTest::newRow("Arrow Down on the last") << 2 << int(Qt::Key_Down);
}

// The list does not wrap round. A step beyond either end leaves the preview where it was but still
// starts the zap delay, and when that ends the same channel is opened a second time.
void PlayerControllerTest::zapStopsAtTheEnds()
{
    QFETCH(int, start);
    QFETCH(int, key);
    Player player(channels(3), start);
    QVERIFY(player.key(key));
    QCOMPARE(player->shown(), start);
    QTRY_COMPARE(player.engine->opens.size(), 2);
    QCOMPARE(player->index(), start);
    QCOMPARE(player.engine->opens[1].url, player.engine->opens[0].url);
}

void PlayerControllerTest::numberEntryKeepsTheLastFourDigits()
{
    PlayerTimings timings = Player::shortTimings();
    // The longer delay keeps the entry open while five digits are typed and checked.
    timings.digits = 1400ms;
    QList<PlayItem> items = channels(3);
    // Stands at index 3 with a number that equals the last four of the five digits typed.
    items.append(liveItem(900, 2345));
    Player player(items, 0, timings);
    QStringList shown;
    for (const char digit : { '1', '2', '3', '4', '5' }) {
        // Qt's key codes for the digits follow one another, so the offset from '0' gives the right
        // key.
        QVERIFY(player.key(Qt::Key_0 + (digit - '0'), QString(QChar(digit))));
        shown.append(player->digits());
    }
    // The fifth digit pushes out the first: "1234" becomes "2345" rather than being refused or
    // growing to five digits.
    QCOMPARE(shown, QStringList({ "1", "12", "123", "1234", "2345" }));
    QCOMPARE(player->index(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(player->index(), 3, 3000);
    QCOMPARE(player->digits(), QString());
}

// A typed number is first looked up among the channel numbers and, if none matches, taken as a
// position counted from 1. An expected value of -1 means that no channel is found.
void PlayerControllerTest::numberEntryFindsItsTarget_data()
{
    QTest::addColumn<QList<PlayItem>>("items");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");

    QList<PlayItem> numbered = channels(5, 101);
    // The numbers now read 101, 102, 103, 102, 104, 105. That moves 104 to index 4 and gives 102 a
    // first match at index 1.
    numbered.insert(3, liveItem(500, 102)); // a second channel with the number 102
    QTest::newRow("channel number") << numbered << "104" << 4;
    QTest::newRow("first of two with the number") << numbered << "102" << 1;
    // All eight channels carry the number 0, so 7 matches none and is taken as the seventh
    // position, index 6.
    QTest::newRow("position without a number") << channels(8, 0) << "7" << 6;
    // A channel without a number holds 0, so a typed 0 matches the first of them.
    QTest::newRow("0 finds the first channel without a number") << channels(8, 0) << "0" << 0;
    // No channel holds the number 0, and positions start at 1, so there is nothing to go to.
    QTest::newRow("0 when every channel has a number") << channels(5, 1) << "0" << -1;
    QTest::newRow("beyond the list") << channels(5, 101) << "9" << -1;
    // The numbers run from 101 to 105, so 5 is no channel number and means the fifth position,
    // index 4.
    QTest::newRow("position when no number matches") << channels(5, 101) << "5" << 4;
}

void PlayerControllerTest::numberEntryFindsItsTarget()
{
    QFETCH(QList<PlayItem>, items);
    QFETCH(QString, typed);
    QFETCH(int, expected);

    // Starts at index 2, which is no row's target, so a successful entry shows as a changed index.
    Player player(items, 2);
    for (QChar digit : typed)
        QVERIFY(player.key(Qt::Key_0 + digit.digitValue(), digit));
    // The digits are cleared when the entry ends, whether or not a channel was found, so this
    // works as the signal to look for both outcomes.
    QTRY_VERIFY(player->digits().isEmpty());
    // An entry without a target must not open the playing channel again.
    QCOMPARE(player.engine->opens.size(), expected < 0 ? 1 : 2);
    QCOMPARE(player->index(), expected < 0 ? 2 : expected);
}

void PlayerControllerTest::channelListOpensClosesAndPicks()
{
    Player player(channels(4), 1);
    // The pointer is kept across the switch below: the model stays the same object and only its
    // rows change.
    ChannelListModel *rows = player->channels();
    QCOMPARE(rows->rowCount(), 4);
    QCOMPARE(rows->data(rows->index(1), ChannelListModel::playingRole).toBool(), true);
    QCOMPARE(rows->data(rows->index(2), ChannelListModel::numberRole).toString(), QStringLiteral("3"));

    QVERIFY(player.key(Qt::Key_L, QStringLiteral("l")));
    QVERIFY(player->drawerOpen());
    // Twice the overlay delay. An open list keeps the overlay visible even though that delay has
    // run out.
    QTest::qWait(80); // the overlay stays while the list is open
    QVERIFY(player->overlayVisible());
    // Picking from the list closes it and switches at once, without the zap delay.
    player->pickChannel(3);
    QVERIFY(!player->drawerOpen());
    QCOMPARE(player->index(), 3);
    QCOMPARE(rows->data(rows->index(3), ChannelListModel::playingRole).toBool(), true);
    // The mark has to leave the old row as well as appear on the new one.
    QCOMPARE(rows->data(rows->index(1), ChannelListModel::playingRole).toBool(), false);

    // Escape closes the list first, the player second.
    player->toggleDrawer();
    QVERIFY(player.key(Qt::Key_Escape));
    QVERIFY(!player->drawerOpen());
    QVERIFY(!player->isClosed());
    QVERIFY(player.key(Qt::Key_Escape));
    QVERIFY(player->isClosed());
}

void PlayerControllerTest::favouriteKeyTogglesTheHeart()
{
    Player player(channels(2), 0);
    QCOMPARE(player->nowPlaying(), QStringLiteral("NOW PLAYING"));
    // Lets the overlay from the opening go away first, so that the check further down shows the
    // key bringing it back.
    QTRY_VERIFY(!player->overlayShown());
    QVERIFY(player.key(Qt::Key_F, QStringLiteral("f")));
    QCOMPARE(player->nowPlaying(), QStringLiteral("NOW PLAYING   ♥"));
    QVERIFY(player->overlayShown());
    // A second press takes the favourite away again.
    QVERIFY(player.key(Qt::Key_F, QStringLiteral("f")));
    QCOMPARE(player->nowPlaying(), QStringLiteral("NOW PLAYING"));
}

void PlayerControllerTest::headerButtonsDependOnTheItems()
{
    Player one(channels(1), 0);
    // A list of one channel offers no choice, so the button is left out, while the key below still
    // works.
    QVERIFY(!one->channelListButton());
    QVERIFY(one.key(Qt::Key_L, QStringLiteral("l"))); // the key opens the list even for one channel
    QVERIFY(one->drawerOpen());
    // The temporary player lives until the end of the full expression, so the controller is still
    // there when it is asked.
    QVERIFY(Player(channels(2), 0)->channelListButton());

    Player movie({ movieItem(3) }, 0);
    QVERIFY(!movie->previousNextButtons());
    QCOMPARE(movie->headerTitle(), QStringLiteral("Movie 3  ·  Movie"));
    // The keys are taken although there is nowhere to go; the single open below shows that the
    // film was not started again.
    QVERIFY(movie.key(Qt::Key_PageDown));
    QVERIFY(movie.key(Qt::Key_PageUp));
    QCOMPARE(movie.engine->opens.size(), 1);
    QVERIFY(Player(episodes(2), 0)->previousNextButtons());
}

// Moving the pointer brings up the overlay on live channels and the controls on films. Only a
// change of place counts as movement.
void PlayerControllerTest::pointerShowsOverlayOrControls()
{
    Player live(channels(2), 0);
    QTRY_VERIFY(!live->overlayShown());
    live->pointerMoved(10, 10);
    QVERIFY(live->overlayShown());
    QVERIFY(!live->controlsShown());

    PlayerTimings timings = Player::shortTimings();
    // Long compared with the 20 ms between the repeated reports below, so reports that wrongly
    // counted as movement would keep the controls up for good.
    timings.controls = 150ms;
    Player movie({ movieItem(1) }, 0, timings);
    QVERIFY(!movie->controlsShown());
    movie->pointerMoved(10, 10);
    QVERIFY(movie->controlsShown());
    // Hover updates at the same place (the picture changing under a resting pointer) are no movement.
    QElapsedTimer resting;
    resting.start();
    // Ends as soon as the controls have gone. The 2 s limit keeps a player that never hides them
    // from looping for ever; the check after the loop then fails.
    while (movie->controlsShown() && resting.elapsed() < 2000) {
        movie->pointerMoved(10, 10);
        QTest::qWait(20);
    }
    QVERIFY(!movie->controlsShown());
    // A shift of a single pixel is already a movement.
    movie->pointerMoved(11, 10);
    QVERIFY(movie->controlsShown());
}

// Expands to main(). The moc file is included after it because the class with Q_OBJECT is defined
// in this source file and not in a header.
QTEST_MAIN(PlayerControllerTest)
#include "tst_playercontroller.moc"
