// The home screen: its texts (date line, greeting, update age, tile status and badge) by table, the
// view model's loading of the three catalogues and its timed redraw against a canned state with an
// injected clock, and the real QML driven by keys.

#include "QmlWarnings.h"
#include "UiDriver.h"
#include "player/MpvLibrary.h"
#include "screens/home/HomeState.h"
#include "screens/home/HomeTexts.h"
#include "state/AppState.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vesk;
using namespace vesk::ui;
using vesk::preview::Scenario;
using vesk::test::UiDriver;

namespace
{

// The account that signedIn() puts into each scenario, so that the tests start past the sign-in.
const Session storedAccount { QStringLiteral("xtream"), QStringLiteral("http://tv.example.com:8080"),
    QStringLiteral("viewer"), QStringLiteral("secret") };

// In milliseconds, as are all the ages and times here.
constexpr qint64 minute = 60 * 1000;
// Passed to the text functions as the present, which makes the expected ages independent of the
// real clock.
constexpr qint64 now = 1741086000000; // Tue, 4 Mar 2025 11:00 UTC

// Takes the scenario by value and overwrites only these two fields, so a test names just what
// matters to it, such as counts, a delay or an error.
Scenario signedIn(Scenario scenario = {})
{
    scenario.disclaimerAccepted = true;
    scenario.storedSession = storedAccount;
    return scenario;
}

// A canned state with its stored session open.
std::unique_ptr<AppState> openState(const Scenario &scenario, const QString &folder)
{
    // signedIn() is applied here, so callers pass the bare scenario. The folder is the caller's
    // and has to outlive the state.
    auto state = preview::makeCannedState(signedIn(scenario), folder);
    state->start();
    // The session opens asynchronously. This helper returns a value, so QVERIFY, which returns
    // nothing, cannot be used; qFatal ends the whole run instead.
    if (!QTest::qWaitFor([&] { return state->ready() && state->hasSession(); }))
        qFatal("the canned session never opened");
    return state;
}

} // namespace

Q_DECLARE_METATYPE(vesk::ui::home::CatalogueFacts)

class TestHome : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::QmlWarnings::install();
        // Counts group their digits as the locale does: the same English one wherever the tests run.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void cleanup() { VESK_VERIFY_NO_QML_WARNINGS(); }

    // QtTest runs the slots in the order of their declaration, and a slot ending in _data supplies
    // the rows for the one named before it.
    void ago_data();
    void ago();
    void greeting_data();
    void greeting();
    void dateLine_data();
    void dateLine();
    void tileTexts_data();
    void tileTexts();

    void loadsOneCatalogueAfterTheOther();
    void forceReloadsWhatHasLoaded();
    void loadingStopsWithTheHome();
    void textsAdvanceWithTheClock();

    void opensWithFocusOnLiveTv();
    void arrowsMoveBetweenTilesAndIcons();
    void loadingTileShowsLoading();
    void failedLoadInvitesARetry();
    void loadedTilesShowCountAndAge();
    void refreshIconLoadsAgain();
    // Before any test here opens a list: the process has not loaded libmpv yet.
    void libmpvLoadsWhenAScreenThatCanPlayOpens();
    // Has to stay below the libmpv test: a library once loaded stays so for the process, and the
    // lists opened here would spoil its first check.
    void catalogueTilesOpenTheirLists();
};

// Ages are cut down to whole units and never rounded up. Under a minute reads "just now", under an
// hour counts minutes, and from there on it is hours without end, so three days are 72 h.
void TestHome::ago_data()
{
    QTest::addColumn<qint64>("age");
    QTest::addColumn<QString>("text");
    // The suffix makes the value 64 bits wide, since a row's values must have exactly the type of
    // their column.
    QTest::newRow("30 s") << 30 * 1000LL << "Updated just now";
    QTest::newRow("59.999 s") << minute - 1 << "Updated just now";
    QTest::newRow("1 min") << minute << "Updated 1 min ago";
    QTest::newRow("59:59") << 59 * minute + 59 * 1000 << "Updated 59 min ago";
    QTest::newRow("60:00") << 60 * minute << "Updated 1 h ago";
    // 10,799 s are one second short of three hours and still count as 2 h.
    QTest::newRow("2:59:59") << 180 * minute - 1000 << "Updated 2 h ago";
    QTest::newRow("3 days") << 72 * 60 * minute << "Updated 72 h ago";
}

void TestHome::ago()
{
    QFETCH(qint64, age);
    QFETCH(QString, text);
    QCOMPARE(home::ago(now - age, now), text);
    // Never loaded: nothing, so no status strip.
    QCOMPARE(home::ago(0, now), QString());
}

// The greeting depends on the hour alone, so hour 11 stands for everything up to 11:59. The rows
// sit on both sides of each change, at 12 and at 18, and at the two ends of the day.
void TestHome::greeting_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("greeting");
    QTest::newRow("0:00") << 0 << "Good morning";
    QTest::newRow("11:59") << 11 << "Good morning";
    QTest::newRow("12:00") << 12 << "Good afternoon";
    QTest::newRow("17:59") << 17 << "Good afternoon";
    QTest::newRow("18:00") << 18 << "Good evening";
    QTest::newRow("23:59") << 23 << "Good evening";
}

void TestHome::greeting()
{
    QFETCH(int, hour);
    QFETCH(QString, greeting);
    QCOMPARE(home::greeting(hour), greeting);
}

void TestHome::dateLine_data()
{
    // The rows cover a day of one digit, which gets no zero in front, the first and last month,
    // and 29 February.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("line");
    QTest::newRow("no leading zero") << QDate(2025, 3, 4) << "Tue, 4 Mar 2025";
    QTest::newRow("Monday, January") << QDate(2024, 1, 1) << "Mon, 1 Jan 2024";
    QTest::newRow("Sunday, December") << QDate(2026, 12, 13) << "Sun, 13 Dec 2026";
    QTest::newRow("leap day") << QDate(2028, 2, 29) << "Tue, 29 Feb 2028";
}

void TestHome::dateLine()
{
    QFETCH(QDate, date);
    QFETCH(QString, line);
    QCOMPARE(home::dateLine(date), line);
}

// The status and the badge follow different facts. A running load or a failure takes the place of
// the age in the status, while the badge asks only whether the catalogue is loaded, and so
// outlasts both.
void TestHome::tileTexts_data()
{
    QTest::addColumn<home::CatalogueFacts>("facts");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("badge");

    const qint64 fiveAgo = now - 5 * minute;
    QTest::newRow("never loaded, not yet loading") << home::CatalogueFacts {} << ""
                                                   << "";
    QTest::newRow("first load running") << home::CatalogueFacts { .loading = true } << "Loading…"
                                        << "";
    // An empty catalogue that has loaded shows a count of zero, in the plural, unlike one that
    // never loaded, which shows no badge.
    QTest::newRow("loaded, no items") << home::CatalogueFacts { .loaded = true, .loadedAt = fiveAgo }
                                      << "Updated 5 min ago"
                                      << "0 channels";
    QTest::newRow("loaded, one item") << home::CatalogueFacts { .loaded = true, .loadedAt = fiveAgo, .count = 1 }
                                      << "Updated 5 min ago"
                                      << "1 channel";
    QTest::newRow("loaded, a large list")
        << home::CatalogueFacts { .loaded = true, .loadedAt = fiveAgo, .count = 50000 } << "Updated 5 min ago"
        << "50,000 channels";
    QTest::newRow("loaded") << home::CatalogueFacts { .loaded = true, .loadedAt = fiveAgo, .count = 1520 }
                            << "Updated 5 min ago"
                            << "1,520 channels";
    // With loading and loaded both set, loading decides the status although an age is known.
    QTest::newRow("reload running: the count stays")
        << home::CatalogueFacts { .loading = true, .loaded = true, .loadedAt = fiveAgo, .count = 1520 } << "Loading…"
        << "1,520 channels";
    QTest::newRow("first load failed") << home::CatalogueFacts { .failed = true } << "Could not load — click to retry"
                                       << "";
    // A failed reload leaves loaded set beside failed: the failure takes the status line, and the
    // 7 items are still there to be counted.
    QTest::newRow("reload failed: the old items stay")
        << home::CatalogueFacts { .loaded = true, .failed = true, .loadedAt = fiveAgo, .count = 7 }
        << "Could not load — click to retry"
        << "7 channels";
    // A new session empties the catalogue but keeps the time of the session before.
    QTest::newRow("emptied by a new session") << home::CatalogueFacts { .loadedAt = fiveAgo } << ""
                                              << "";
}

void TestHome::tileTexts()
{
    QFETCH(home::CatalogueFacts, facts);
    QFETCH(QString, status);
    QFETCH(QString, badge);
    QCOMPARE(home::tileStatus(facts, now), status);
    // The caller supplies both forms of the word; the function only picks one by the count.
    QCOMPARE(home::badgeText(facts, QStringLiteral("channel"), QStringLiteral("channels")), badge);
}

void TestHome::loadsOneCatalogueAfterTheOther()
{
    QTemporaryDir folder;
    // The delay keeps each load running for a moment, so that an overlap of two would be seen.
    auto state = openState(
        Scenario { .channels = 3, .movies = 2, .series = 1, .catalogueDelay = std::chrono::milliseconds(30) },
        folder.path());
    HomeState home;
    home.setAppState(state.get());

    // Which catalogues are loading at each notification.
    QStringList loading;
    // Notes the running loads at each notification, joined by a plus sign. With home as the
    // context object the connection ends when home is destroyed.
    connect(state.get(), &AppState::changed, &home, [&] {
        QStringList now;
        if (state->live().loading)
            now << "live";
        if (state->movies().loading)
            now << "movies";
        if (state->series().loading)
            now << "series";
        loading << now.join(u'+');
    });
    home.loadAll(false);
    // Series come last in the chain, so once they are loaded the other two have finished.
    QTRY_VERIFY(state->series().loaded);
    // Each name is the start of a load and each empty entry its end. Two catalogues loading at
    // once would have left an entry such as "live+movies".
    QCOMPARE(loading, QStringList({ "live", "", "movies", "", "series", "" }));
    QCOMPARE(home.live()->badge(), "3 channels");
    QCOMPARE(home.movies()->badge(), "2 movies");
    // The singular and the plural of this word are the same.
    QCOMPARE(home.series()->badge(), "1 series");
    QCOMPARE(home.series()->status(), "Updated just now");
}

void TestHome::forceReloadsWhatHasLoaded()
{
    QTemporaryDir folder;
    auto state = openState(Scenario { .channels = 3 }, folder.path());
    HomeState home;
    home.setAppState(state.get());
    home.loadAll(false);
    QTRY_VERIFY(state->series().loaded);

    // Created after the first round has finished, so it counts only what the next two calls cause.
    QSignalSpy notified(state.get(), &AppState::changed);
    // Without force, loaded catalogues are left alone.
    home.loadAll(false);
    // That nothing happens cannot be waited for, so the event loop runs for a fixed time in which
    // a wrongly started load would have been noticed.
    QTest::qWait(50);
    QCOMPARE(notified.size(), 0);
    // With force (the refresh icon), each loads again: a start and an end each.
    home.loadAll(true);
    // Three catalogues with two notifications each make 6.
    QTRY_COMPARE(notified.size(), 6);
    QCOMPARE(home.live()->badge(), "3 channels");
}

void TestHome::loadingStopsWithTheHome()
{
    QTemporaryDir folder;
    auto state = openState(Scenario { .catalogueDelay = std::chrono::milliseconds(30) }, folder.path());
    // Held by a pointer so that it can be destroyed while a load is still running.
    auto home = std::make_unique<HomeState>();
    home->setAppState(state.get());
    home->loadAll(false);
    // Makes sure that the home goes away in the middle of the first load, which is the case under
    // test.
    QVERIFY(state->live().loading);
    // Gone (at sign-out the root replaces it): the catalogues after the running one are not asked for.
    home.reset();
    // The running load belongs to the state and not to the home, so it still comes to its end.
    QTRY_VERIFY(state->live().loaded);
    // More than three times the delay of one load: a movies load asked for by mistake would have
    // begun by now.
    QTest::qWait(100);
    QVERIFY(!state->movies().loading && !state->movies().loaded);
    QVERIFY(!state->series().loading && !state->series().loaded);
}

void TestHome::textsAdvanceWithTheClock()
{
    QTemporaryDir folder;
    auto state = openState(Scenario {}, folder.path());
    HomeState home;
    QDateTime clock(QDate(2025, 3, 4), QTime(11, 59));
    // The lambda refers to the local variable, so assigning to it moves the home's time. The state
    // is not given this clock.
    home.setClock([&clock] { return clock; });
    home.setAppState(state.get());
    // Short enough for the redraws to follow each change of the clock within the waits below.
    home.setRefreshInterval(std::chrono::milliseconds(10));
    QCOMPARE(home.dateLine(), "Tue, 4 Mar 2025");
    QCOMPARE(home.greeting(), "Good morning");
    QCOMPARE(home.live()->status(), QString());

    home.loadAll(false);
    QTRY_VERIFY(state->series().loaded);
    QCOMPARE(home.live()->status(), "Updated just now");
    QCOMPARE(home.live()->badge(), "0 channels");

    // No user action and no notification: the timer alone brings the texts up to date.
    const qint64 loadedAt = state->live().loadedAt;
    // Counted from the state's own loading time, not from the date set above. 3,599 s make 59 full
    // minutes, and one second more turns the text to hours.
    clock = QDateTime::fromMSecsSinceEpoch(loadedAt).addSecs(59 * 60 + 59);
    QTRY_COMPARE(home.live()->status(), "Updated 59 min ago");
    clock = QDateTime::fromMSecsSinceEpoch(loadedAt).addSecs(60 * 60);
    QTRY_COMPARE(home.live()->status(), "Updated 1 h ago");
    // Midnight is the first moment of the next day, so the date line must change without a new
    // load.
    clock = QDateTime(QDate(2025, 3, 5), QTime(0, 0));
    QTRY_COMPARE(home.dateLine(), "Wed, 5 Mar 2025");
    clock = QDateTime(QDate(2025, 3, 5), QTime(18, 0));
    QTRY_COMPARE(home.greeting(), "Good evening");
}

void TestHome::opensWithFocusOnLiveTv()
{
    UiDriver ui(signedIn());
    QTRY_COMPARE(ui.rootScreen(), "homeScreen");
    QTRY_COMPARE(ui.focusedName(), "liveTile");
    QVERIFY(ui.find("liveTile")->property("highlighted").toBool());
    // The screen runs on the real clock here, so the expected texts come from the same functions,
    // whose results the tables above have settled.
    QCOMPARE(ui.text("greeting"), home::greeting(QTime::currentTime().hour()));
    QCOMPARE(ui.text("dateLine"), home::dateLine(QDate::currentDate()));
    // The home is the first screen: Escape leaves it where it is.
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    // Gives a wrongly started screen change time to show before the screen and the focus are
    // compared.
    QTest::qWait(100);
    QCOMPARE(ui.rootScreen(), "homeScreen");
    QCOMPARE(ui.focusedName(), "liveTile");
}

void TestHome::arrowsMoveBetweenTilesAndIcons()
{
    UiDriver ui(signedIn());
    QTRY_COMPARE(ui.focusedName(), "liveTile");
    // Each key moves to the nearest tile or icon in its direction; Right from LIVE TV goes to the next
    // catalogue, not to the small tile whose centre lies nearer.
    const QList<std::pair<Qt::Key, QString>> walk {
        { Qt::Key_Right, "moviesTile" },
        { Qt::Key_Right, "seriesTile" },
        { Qt::Key_Down, "settingsTile" },
        { Qt::Key_Left, "searchTile" },
        { Qt::Key_Left, "favoritesTile" },
        { Qt::Key_Left, "liveTile" },
        { Qt::Key_Right, "moviesTile" },
        { Qt::Key_Up, "refreshIcon" },
        { Qt::Key_Right, "accountIcon" },
        { Qt::Key_Right, "settingsIcon" },
        { Qt::Key_Down, "seriesTile" },
        { Qt::Key_Left, "moviesTile" },
        { Qt::Key_Down, "favoritesTile" },
        { Qt::Key_Left, "liveTile" },
    };
    // Both lists are filled first and compared once, so the walk is always completed and a
    // difference is reported with its place in it.
    QStringList expected;
    QStringList visited;
    for (const auto &[key, name] : walk) {
        QTest::keyClick(ui.window(), key);
        expected << name;
        // Read without waiting: the focus must have moved by the time the key event has been
        // handled.
        visited << ui.focusedName();
    }
    QCOMPARE(visited, expected);
}

void TestHome::loadingTileShowsLoading()
{
    // An hour is longer than the test can last, so the first load stays running and the others
    // never start.
    UiDriver ui(signedIn(Scenario { .catalogueDelay = std::chrono::hours(1) }));
    QTRY_COMPARE(ui.rootScreen(), "homeScreen");
    QTRY_COMPARE(ui.text("liveTileStatus"), "Loading…");
    QVERIFY(ui.shown("liveTileStrip"));
    QVERIFY(ui.shown("liveTileVeil"));
    // Nothing has loaded before, so there is no count to keep on screen.
    QVERIFY(!ui.shown("liveTileBadge"));
    // Movies and series wait for live channels: neither a strip nor a badge yet.
    for (const char *tile : { "moviesTile", "seriesTile" }) {
        // The parts of a tile are named after it: "moviesTile" and "Strip" give "moviesTileStrip".
        const QString name = QString::fromLatin1(tile);
        QVERIFY(!ui.shown(name + "Strip"));
        QVERIFY(!ui.shown(name + "Badge"));
        QVERIFY(!ui.shown(name + "Veil"));
    }
}

void TestHome::failedLoadInvitesARetry()
{
    UiDriver ui(signedIn(Scenario { .catalogueError = QStringLiteral("The server did not answer.") }));
    QTRY_COMPARE(ui.rootScreen(), "homeScreen");
    // All three must get there, so the failure of one catalogue may not stop the loading of those
    // after it. They fail one after the other, hence the wait for each.
    for (const char *tile : { "liveTile", "moviesTile", "seriesTile" }) {
        const QString name = QString::fromLatin1(tile);
        QTRY_COMPARE(ui.text(name + "Status"), "Could not load — click to retry");
        QVERIFY(ui.shown(name + "Strip"));
        QVERIFY(!ui.shown(name + "Veil"));
        QVERIFY(!ui.shown(name + "Badge"));
    }
}

void TestHome::loadedTilesShowCountAndAge()
{
    UiDriver ui(signedIn(Scenario { .channels = 1520, .movies = 0, .series = 12 }));
    // The last catalogue to load: when its badge is shown, the two before it are ready as well.
    QTRY_VERIFY(ui.shown("seriesTileBadge"));
    // Asks the view model behind the tile, whose badge is the finished text with the digits
    // grouped.
    QCOMPARE(ui.find("liveTile")->property("tile").value<HomeTile *>()->badge(), "1,520 channels");
    // A loaded catalogue without items has a badge too, as the loop below confirms on the screen.
    QCOMPARE(ui.find("moviesTile")->property("tile").value<HomeTile *>()->badge(), "0 movies");
    QCOMPARE(ui.find("seriesTile")->property("tile").value<HomeTile *>()->badge(), "12 series");
    for (const char *tile : { "liveTile", "moviesTile", "seriesTile" }) {
        const QString name = QString::fromLatin1(tile);
        QCOMPARE(ui.text(name + "Status"), "Updated just now");
        QVERIFY(ui.shown(name + "Badge"));
        QVERIFY(!ui.shown(name + "Veil"));
    }
}

void TestHome::refreshIconLoadsAgain()
{
    // The delay leaves each loading text up long enough for the repeated checks below to catch it.
    UiDriver ui(signedIn(Scenario { .channels = 4, .catalogueDelay = std::chrono::milliseconds(150) }));
    // The first round has to be over, or its loading text could be taken for that of the refresh.
    QTRY_VERIFY(ui.state().series().loaded);
    QTRY_COMPARE(ui.focusedName(), "liveTile");
    QTest::keyClick(ui.window(), Qt::Key_Right);
    QTest::keyClick(ui.window(), Qt::Key_Up);
    // One Up from the movies tile already reaches the icon; a second one must leave the focus
    // there.
    QTest::keyClick(ui.window(), Qt::Key_Up);
    QCOMPARE(ui.focusedName(), "refreshIcon");
    QTest::keyClick(ui.window(), Qt::Key_Return);
    // The loaded catalogue loads again, keeping its count on screen while it does.
    QTRY_COMPARE(ui.text("liveTileStatus"), "Loading…");
    QVERIFY(ui.shown("liveTileVeil"));
    QVERIFY(ui.shown("liveTileBadge"));
    // The reload goes through the catalogues in the same order as the first load, so each text is
    // awaited in turn and the series, being last, show the end of it.
    QTRY_COMPARE(ui.text("moviesTileStatus"), "Loading…");
    QTRY_COMPARE(ui.text("seriesTileStatus"), "Loading…");
    QTRY_COMPARE(ui.text("seriesTileStatus"), "Updated just now");
    // Loading again must not take the focus away from the icon.
    QCOMPARE(ui.focusedName(), "refreshIcon");
}

void TestHome::libmpvLoadsWhenAScreenThatCanPlayOpens()
{
    UiDriver ui(signedIn());
    QTRY_COMPARE(ui.focusedName(), "liveTile");
    // The flag holds for the whole process and not for this window, so nothing that ran earlier
    // may have opened a screen that can play.
    QVERIFY(!MpvLibrary::loadStarted());
    // The settings cannot play.
    ui.find(QStringLiteral("settingsTile"))->forceActiveFocus();
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    // The home and the screen opened above it.
    QCOMPARE(ui.depth(), 2);
    QVERIFY(!MpvLibrary::loadStarted());
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    QTRY_COMPARE(ui.depth(), 1);
    // The search can.
    ui.find(QStringLiteral("searchTile"))->forceActiveFocus();
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QCOMPARE(ui.depth(), 2);
    QVERIFY(MpvLibrary::loadStarted());
    // Beyond the attempt, the functions must really be there, so this passes only where libmpv can
    // be loaded.
    QVERIFY(MpvLibrary::functions());
}

void TestHome::catalogueTilesOpenTheirLists()
{
    UiDriver ui(signedIn());
    QTRY_COMPARE(ui.focusedName(), "liveTile");
    for (const auto &[name, title] : { std::pair { "liveTile", "Live TV" }, std::pair { "moviesTile", "Movies" },
             std::pair { "seriesTile", "Series" } }) {
        // The focus is set directly, which keeps this test independent of the way the arrows move.
        ui.find(QString::fromLatin1(name))->forceActiveFocus();
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QVERIFY(UiDriver::settled());
        QCOMPARE(ui.depth(), 2);
        QQuickItem *list = ui.find(QStringLiteral("listScreen"));
        // Checked before it is used, since the next line searches inside it.
        QVERIFY(list);
        // The three tiles open the same kind of screen, so only the title tells which catalogue it
        // was opened for.
        QCOMPARE(list->findChild<QObject *>(QStringLiteral("listState"))->property("title").toString(), title);
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QVERIFY(UiDriver::settled());
        QTRY_COMPARE(ui.depth(), 1);
        // Closing the list has to return the focus to the tile that opened it, and not to the
        // first one.
        QCOMPARE(ui.focusedName(), QString::fromLatin1(name));
    }
}

QTEST_MAIN(TestHome)
#include "tst_home.moc"
