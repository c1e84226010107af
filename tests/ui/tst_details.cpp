// The movie and series details screens: their texts by table (durations, chips, button labels, episode
// headings), and the real QML driven by keys on the fake player engine: resume and "Play from start",
// the favourite button, closing, the seasons and the episode rows, a failed episodes request and its
// retry, and answers that arrive after the screen has closed.

#include "FakePlayerScreens.h"
#include "QmlWarnings.h"
#include "UiDriver.h"
#include "player/PlayItems.h"
#include "player/PlayerController.h"
#include "player/PlayerScreen.h"
#include "screens/details/DetailsLayout.h"
#include "screens/details/DetailsRoute.h"
#include "screens/details/DetailsTexts.h"
#include "screens/details/EpisodeListModel.h"
#include "screens/details/SeriesDetailsState.h"
#include "state/AppState.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;
using vesk::preview::Scenario;

namespace
{

Scenario signedIn(Scenario scenario = {})
{
    scenario.disclaimerAccepted = true;
    scenario.storedSession = Session { QStringLiteral("xtream"), QStringLiteral("http://tv.example.com"),
        QStringLiteral("viewer"), QStringLiteral("secret") };
    return scenario;
}

// The id and extension come back in the checks: resume positions are stored under "movie:7" and
// the stream address ends in 7.mkv. The rating of 78 is above 10, so the chip divides it by ten
// and shows "★ 7.8".
Shared<Movie> aMovie()
{
    Movie movie;
    movie.id = 7;
    movie.name = QStringLiteral("The Long Night");
    movie.extension = QStringLiteral("mkv");
    movie.rating = 78;
    return share(std::move(movie));
}

// Leaves the rating and genre unset, so its chips are the year and, once the episodes have loaded,
// the number of seasons.
Shared<Series> aSeries()
{
    Series series;
    series.id = 40;
    series.name = QStringLiteral("Harbour Lights");
    series.releaseDate = QStringLiteral("2019-05-03");
    return share(std::move(series));
}

// Seasons 1 to `seasons`, each with `episodes` episodes; episode e of season s has the id "s0e".
Seasons someSeasons(int seasons, int episodes)
{
    Seasons result;
    for (int s = 1; s <= seasons; ++s) {
        SharedList<Episode> list;
        for (int e = 1; e <= episodes; ++e) {
            Episode episode;
            // Season 2, episode 2 gives 200 followed by 2, so "2002". Resume keys such as
            // "ep:2002" and addresses such as series/1003.mp4 in the tests depend on this form.
            episode.id = QStringLiteral("%1%2").arg(s * 100).arg(e);
            episode.season = s;
            episode.episodeNum = e;
            // The second episode of each season has no title, so that seasonsAndRows() can see the
            // series' name take its place.
            episode.title = e == 2 ? QString() : QStringLiteral("Part %1").arg(e);
            episode.extension = QStringLiteral("mp4");
            list.append(share(std::move(episode)));
        }
        result.insert(s, list);
    }
    return result;
}

// Cast and duration stay empty on purpose: detailsShowAndEscapeReturnsFocus() expects no cast line
// and no duration chip.
MovieInfo someInfo()
{
    MovieInfo info;
    info.plot = QStringLiteral("A night shift that never ends.");
    info.director = QStringLiteral("A. Director");
    info.releaseDate = QStringLiteral("2019-05-03");
    info.genre = QStringLiteral("Drama");
    return info;
}

} // namespace

// Checks the details screens in two ways: the text and layout functions and the models are called
// directly, while the screen tests build a whole app with start(), open a screen through its route
// function and drive it with keys. Qt Test runs the private slots in the order declared here, with
// initTestCase() once at the start and cleanup() after each test and each data row. Every screen
// test starts its own app, so no favourite or resume position is carried over by the driver from
// one test to the next.
class TestDetails : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // Qt Test pairs a slot with its "_data" twin by name: the twin fills the table, then the slot
    // runs once for each row.
    void dur_data();
    void dur();
    void movieChips_data();
    void movieChips();
    void seriesTexts();
    void pageLayout_data();
    void pageLayout();
    void buttonLabels();
    void onlyTheLatestRequestCounts();
    void episodeRowsChangeInPlace();

    void resumeAndPlayFromStart();
    void playWithoutPositionAndFavourite();
    void detailsShowAndEscapeReturnsFocus();
    void lateAnswersChangeNothing();
    void seasonsAndRows();
    void downFromTheButtonsReachesTheSeasons();
    void thirdRowPlaysTheSeasonFromThere();
    void failedEpisodesRetry();
    void hiddenButtonsLetTheFocusGo();
    void noEpisodes();
    void badInputShowsWhatItCan();
    void pagesGrowWithTheWindow();

private:
    void start(const Scenario &scenario);
    QQuickItem *openMovie(const Shared<Movie> &movie = aMovie());
    QQuickItem *openSeries(const Shared<Series> &series = aSeries());
    PlayerController *player() const;
    QString label(const QString &name) const;
    QString text(const QString &name) const;
    bool shown(const QString &name) const;
    void press(Qt::Key key) { QTest::keyClick(m_ui->window(), key); }
    // Presses Tab until the element named `name` (or the button labelled `name`) has the focus.
    bool tabTo(const QString &name);

    // The running app of the current test; null in the tests that only call functions or models,
    // which cleanup() copes with.
    std::unique_ptr<UiDriver> m_ui;
    // Handed to playOnFakeEngines() once and never assigned in the tests themselves. It follows
    // the engine of the player opened last, so after a second player opens, `opens` counts from
    // one again.
    QPointer<FakeEngine> m_engine;
};

// Both calls belong before the first app is built: the first so that warnings are gathered from
// the start, the second so that players run on the fake engine.
void TestDetails::initTestCase()
{
    QmlWarnings::install();
    playOnFakeEngines(m_engine);
}

void TestDetails::cleanup()
{
    // The app is taken down before the check, so warnings given while the QML is being destroyed
    // count against the test too.
    m_ui.reset();
    VESK_VERIFY_NO_QML_WARNINGS();
}

// --- Texts. ------------------------------------------------------------------------------------------

void TestDetails::dur_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // Hours appear only from 3600 s on, and the leading part is not padded while the later ones
    // are: 3725 s is 1 h, 2 min and 5 s, so "1:02:05", but 75 s is "1:15". Negative input is shown
    // as zero.
    QTest::newRow("zero") << qint64(0) << "0:00";
    QTest::newRow("59 s") << qint64(59) << "0:59";
    QTest::newRow("75 s") << qint64(75) << "1:15";
    QTest::newRow("12:05") << qint64(725) << "12:05";
    QTest::newRow("an hour") << qint64(3600) << "1:00:00";
    QTest::newRow("3725 s") << qint64(3725) << "1:02:05";
    QTest::newRow("4000 s") << qint64(4000) << "1:06:40";
    QTest::newRow("negative") << qint64(-5) << "0:00";
}

void TestDetails::dur()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(ui::details::dur(seconds), text);
}

void TestDetails::movieChips_data()
{
    QTest::addColumn<double>("rating");
    QTest::addColumn<QString>("releaseDate");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<bool>("withInfo");
    QTest::addColumn<QStringList>("chips");
    // The chips keep the order rating, year, duration, genre, and a fact that is missing leaves no
    // gap. A duration written as a clock is rewritten as dur() would, so "01:52:00" loses its
    // leading zero.
    QTest::newRow("all facts") << 7.8 << "2019-05-03"
                               << "01:52:00" << true << QStringList { "★ 7.8", "2019", "1:52:00", "Drama" };
    QTest::newRow("five minutes, written as a clock") << 0.0 << ""
                                                      << "00:05:00" << true << QStringList { "5:00", "Drama" };
    // Text that is not a clock is kept, only trimmed of the blanks around it.
    QTest::newRow("a duration in other words stays") << 0.0 << ""
                                                     << " 95 min " << true << QStringList { "95 min", "Drama" };
    QTest::newRow("a duration of nothing") << 0.0 << ""
                                           << "00:00:00" << true << QStringList { "Drama" };
    // Ratings come on two scales. A value above 10 is taken as out of 100, so 85 becomes 8.5; the
    // next row pins the limit, where exactly 10 stays 10.0.
    QTest::newRow("rating out of 100") << 85.0 << ""
                                       << "" << true << QStringList { "★ 8.5", "Drama" };
    QTest::newRow("rating 10") << 10.0 << ""
                               << "" << true << QStringList { "★ 10.0", "Drama" };
    // A rating of 0 means no rating, and three characters are too few for a year, so neither makes
    // a chip.
    QTest::newRow("rating 0, short date") << 0.0 << "201"
                                          << "" << true << QStringList { "Drama" };
    QTest::newRow("negative rating") << -3.0 << "2001"
                                     << "" << true << QStringList { "2001", "Drama" };
    // The year is taken from the info, not from the movie. Without the info only the rating is
    // left, although this row has a date.
    QTest::newRow("no details yet") << 7.0 << "2019-05-03"
                                    << "" << false << QStringList { "★ 7.0" };
}

void TestDetails::movieChips()
{
    QFETCH(double, rating);
    QFETCH(QString, releaseDate);
    QFETCH(QString, duration);
    QFETCH(bool, withInfo);
    QFETCH(QStringList, chips);
    Movie movie;
    movie.rating = rating;
    MovieInfo info;
    info.releaseDate = releaseDate;
    info.duration = duration;
    info.genre = QStringLiteral("Drama");
    // An empty optional stands for details that have not arrived. That differs from an info with
    // empty fields, which would still give the genre chip.
    QCOMPARE(ui::details::movieChips(movie, withInfo ? std::optional(info) : std::nullopt), chips);
}

// Series chips add a season count, which is optional: std::nullopt (not loaded yet) gives no chip,
// while a known 0 gives "0 seasons". The singular is used for exactly 1.
void TestDetails::seriesTexts()
{
    Series series;
    series.rating = 7.25;
    series.releaseDate = QStringLiteral("2011");
    series.genre = QStringLiteral("Crime");
    // 7.25 has an exact binary form, so this row really tests a half, and it is expected to round
    // up to 7.3.
    QCOMPARE(ui::details::seriesChips(series, std::nullopt), (QStringList { "★ 7.3", "2011", "Crime" }));
    QCOMPARE(ui::details::seriesChips(series, 1).last(), "1 season");
    QCOMPARE(ui::details::seriesChips(series, 3).last(), "3 seasons");
    // An empty series has no rating, date or genre, so the count stands alone.
    QCOMPARE(ui::details::seriesChips(Series {}, 0), QStringList { "0 seasons" });

    // A resume position of 0 means there is none, so the heading stays short; 725 s is 12 min 5 s.
    QCOMPARE(ui::details::episodeHeading(3, 0), "Episode 3");
    QCOMPARE(ui::details::episodeHeading(3, 725), "Episode 3  ·  resume at 12:05");
    QCOMPARE(ui::details::seasonLabel(0), "Season 0");
}

// Expected values follow one calculation: the scale is the smaller of width / 1360 and height /
// 820, held between 1 and 1.5, and the column is centred in what the margins of 24 + 60 = 84 px
// leave. For 1600x820 that is 1600 - 84 = 1516, and 24 + (1516 - 1276) / 2 = 144.
void TestDetails::pageLayout_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("columnX");
    // The width is given before scaling, while columnX is already in page pixels. That is why it
    // stays 1276 in the larger windows, and why the check multiplies it by the scale.
    QTest::addColumn<double>("columnWidth");
    // As laid out: 24 px left, 60 px right.
    QTest::newRow("1360x820") << 1360.0 << 820.0 << 1.0 << 24.0 << 1276.0;
    // The scale never drops below 1; instead the column gives way: 1000 - 84 = 916.
    QTest::newRow("smaller: the column narrows") << 1000.0 << 640.0 << 1.0 << 24.0 << 916.0;
    // Wider but no taller: same sizes, the column centred.
    QTest::newRow("1600x820") << 1600.0 << 820.0 << 1.0 << 144.0 << 1276.0;
    // Taller but no wider: nothing to grow into.
    QTest::newRow("1360x1200") << 1360.0 << 1200.0 << 1.0 << 24.0 << 1276.0;
    // The height sets the scale (1080 / 820); the column is as wide as the grown 1276 and centred.
    QTest::newRow("1920x1080") << 1920.0 << 1080.0 << 1080.0 / 820 << 24 + (1836 - 1276 * 1080.0 / 820) / 2 << 1276.0;
    // Both ratios are exactly 1.5 here, so the column is drawn 1276 * 1.5 = 1914 px wide in the
    // 2040 - 84 = 1956 px available, with 21 px to spare on each side.
    QTest::newRow("2040x1230, half as large again") << 2040.0 << 1230.0 << 1.5 << 24 + (1956 - 1914.0) / 2 << 1276.0;
    // Width / 1360 and height / 820 would both allow more than 2, but the scale stops at 1.5 and
    // the rest becomes margin.
    QTest::newRow("3840x2160, no larger than that") << 3840.0 << 2160.0 << 1.5 << 24 + (3756 - 1914.0) / 2 << 1276.0;
    QTest::newRow("no size yet") << 0.0 << 0.0 << 1.0 << 24.0 << 0.0;
    // 50 - 84 is negative, so the width is held at 0 instead of going below it.
    QTest::newRow("narrower than the margins") << 50.0 << 820.0 << 1.0 << 24.0 << 0.0;
    // A width that is not a number has to end up like no width at all; carried into the scale or
    // position it would spoil every later calculation.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 820.0 << 1.0 << 24.0 << 0.0;
}

void TestDetails::pageLayout()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, scale);
    QFETCH(double, columnX);
    QFETCH(double, columnWidth);
    // QCOMPARE compares doubles with a relative tolerance, so the expected values may be written
    // as formulas. The bound further down uses a plain <=, hence its 1e-9: at 1000x640 the column
    // ends exactly at 24 + 916 = 940 = 1000 - 60. Empty columns are left out, since 24 px alone
    // already passes a bound of 0 - 60.
    const ui::details::PageLayout layout = ui::details::pageLayout(width, height);
    QCOMPARE(layout.scale, scale);
    QCOMPARE(layout.columnX, columnX);
    QCOMPARE(layout.columnWidth, columnWidth);
    // The grown column stays inside the page, its margins at least as laid out.
    if (columnWidth > 0)
        QVERIFY(layout.columnX + layout.columnWidth * layout.scale <= width - 60 + 1e-9);
}

// The resume label writes its position as dur() does, so 4000 s is 1:06:40. The series label names
// an episode only when there is one: with std::nullopt the season is ignored and plain "Play"
// remains.
void TestDetails::buttonLabels()
{
    QCOMPARE(ui::details::moviePlayLabel(0), "Play");
    QCOMPARE(ui::details::moviePlayLabel(75), "Resume 1:15");
    QCOMPARE(ui::details::moviePlayLabel(4000), "Resume 1:06:40");
    QCOMPARE(ui::details::seriesPlayLabel(2, 1), "Play S2 E1");
    QCOMPARE(ui::details::seriesPlayLabel(0, std::nullopt), "Play");
    QCOMPARE(ui::details::favoriteLabel(false), "Add to favorites");
    QCOMPARE(ui::details::favoriteLabel(true), "In favorites");
    QCOMPARE(ui::details::favoriteIcon(true), "heart");
}

// "Try again" while an earlier request is still out: the earlier answer (a failure here) is dropped,
// so the screen never shows it over the newer one.
void TestDetails::onlyTheLatestRequestCounts()
{
    // Declared before the state that keeps its files there, so the folder is removed only after
    // the state has gone.
    QTemporaryDir folder;
    auto state = preview::makeCannedState(
        signedIn({ .seasons = someSeasons(1, 2), .detailsDelay = 50ms, .failingEpisodeRequests = 1 }), folder.path());
    state->start();
    QTRY_VERIFY(state->ready() && state->hasSession());

    ui::SeriesDetailsState details;
    details.setAppState(state.get());
    details.setSeries(QVariant::fromValue(aSeries()));
    bool everFailed = false;
    // Looks at failed() on every change rather than once at the end, so an error that shows for a
    // moment and is then replaced is caught too.
    connect(&details, &ui::SeriesDetailsState::changed, this, [&] { everFailed |= details.failed(); });
    details.load();
    details.retry();
    QTRY_VERIFY(!details.loading());
    // Longer than the 50 ms delay, so an earlier answer still on its way has time to come in
    // before the check.
    QTest::qWait(100);
    QVERIFY(!everFailed);
    QCOMPARE(details.episodes()->rowCount(), 2);
}

// --- The screens. ------------------------------------------------------------------------------------

void TestDetails::start(const Scenario &scenario)
{
    m_ui = std::make_unique<UiDriver>(signedIn(scenario));
    QTRY_COMPARE(m_ui->rootScreen(), "homeScreen");
}

// Opens the screen through the route function the app offers, not by pushing a page. Returns null
// if the screen does not settle or is not there, so callers wrap the call in QVERIFY.
QQuickItem *TestDetails::openMovie(const Shared<Movie> &movie)
{
    ui::openMovieDetails(movie);
    return UiDriver::settled() ? m_ui->find(QStringLiteral("movieDetails")) : nullptr;
}

QQuickItem *TestDetails::openSeries(const Shared<Series> &series)
{
    ui::openSeriesDetails(series);
    return UiDriver::settled() ? m_ui->find(QStringLiteral("seriesDetails")) : nullptr;
}

// Null when no player screen is open. Tests rely on that to show that "Play" did nothing.
PlayerController *TestDetails::player() const
{
    QQuickItem *screen = m_ui->find(QStringLiteral("playerScreen"));
    return screen ? screen->property("controller").value<PlayerController *>() : nullptr;
}

QString TestDetails::label(const QString &name) const
{
    const QQuickItem *item = m_ui->find(name);
    // A missing element gives a text such as "<no playButton>" instead of a crash, so the failed
    // comparison says which one was not found.
    return item ? item->property("label").toString() : QStringLiteral("<no %1>").arg(name);
}

QString TestDetails::text(const QString &name) const
{
    return m_ui->text(name);
}

bool TestDetails::shown(const QString &name) const
{
    return m_ui->shown(name);
}

// The focus is looked at before each press, so an element that already has it needs no Tab.
// Buttons without a known object name, such as "Try again", are matched by their label. After 30
// presses the search ends and the last look decides, so a missing element gives false and not an
// endless loop.
bool TestDetails::tabTo(const QString &name)
{
    const auto there = [&] {
        const QQuickItem *focused = m_ui->window()->activeFocusItem();
        return focused && (focused->objectName() == name || focused->property("label").toString() == name);
    };
    for (int i = 0; i < 30 && !there(); ++i)
        press(Qt::Key_Tab);
    return there();
}

void TestDetails::resumeAndPlayFromStart()
{
    start({});
    // The position is in seconds, and a duration of 0 does not keep it from being stored: the
    // button reads "Resume 1:06:40" right after.
    m_ui->state().saveResume(QStringLiteral("movie:7"), 4000, 0);
    QVERIFY(openMovie());
    QTRY_COMPARE(m_ui->focusedName(), "playButton");
    QCOMPARE(label("playButton"), "Resume 1:06:40");
    QVERIFY(shown("playFromStartButton"));

    press(Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QVERIFY(player());
    QCOMPARE(m_engine->opens.size(), 1);
    QCOMPARE(m_engine->opens[0].url, "http://tv.example.com/movie/7.mkv");
    QCOMPARE(m_engine->opens[0].start, 4000);

    // The player stores the position it reached; the details show it at once.
    m_engine->position = 5000'000;
    // The engine counts in milliseconds while the state keeps seconds: 5000'000 becomes 5000 s,
    // shown as 1:23:20. The position must stay clear of the end, because a movie watched to its
    // end loses its position, as hiddenButtonsLetTheFocusGo() shows.
    m_engine->duration = 7200'000;
    press(Qt::Key_Escape);
    QTRY_VERIFY(m_ui->find(QStringLiteral("movieDetails")));
    QVERIFY(UiDriver::settled());
    QCOMPARE(label("playButton"), "Resume 1:23:20");
    QTRY_COMPARE(m_ui->focusedName(), "playButton");

    // "Play from start" begins at 0:00, and the stored position stays until the player saves anew.
    QVERIFY(tabTo(QStringLiteral("playFromStartButton")));
    press(Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    // One again, not two: the second player has a fresh engine with its own list.
    QCOMPARE(m_engine->opens.size(), 1);
    // Starting from the beginning is passed on as no start position, not as 0.
    QCOMPARE(m_engine->opens[0].start, std::nullopt);
    QCOMPARE(m_ui->state().resumeOf(QStringLiteral("movie:7")), 5000);
}

void TestDetails::playWithoutPositionAndFavourite()
{
    start({});
    QVERIFY(openMovie());
    QTRY_COMPARE(m_ui->focusedName(), "playButton");
    QCOMPARE(label("playButton"), "Play");
    QVERIFY(!shown("playFromStartButton"));
    QCOMPARE(text("movieTitle"), "The Long Night");

    QVERIFY(tabTo(QStringLiteral("favoriteButton")));
    QCOMPARE(label("favoriteButton"), "Add to favorites");
    press(Qt::Key_Return);
    QCOMPARE(label("favoriteButton"), "In favorites");
    QVERIFY(m_ui->state().favMovies().contains(7));
    // Return marked the movie and Space unmarks it, so both keys are shown to press a button, and
    // the label and the stored favourites are checked in step each time.
    press(Qt::Key_Space);
    QCOMPARE(label("favoriteButton"), "Add to favorites");
    QVERIFY(!m_ui->state().favMovies().contains(7));

    QVERIFY(tabTo(QStringLiteral("playButton")));
    press(Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QCOMPARE(m_engine->opens.size(), 1);
    QCOMPARE(m_engine->opens[0].start, std::nullopt);
    // A movie is played as a list of one, unlike an episode, which brings its season along.
    QCOMPARE(player()->itemCount(), 1);
}

void TestDetails::detailsShowAndEscapeReturnsFocus()
{
    // The 800 ms leave time to open the screen, wait for it to settle and still find the spinner
    // before the details land.
    start({ .movieInfo = someInfo(), .detailsDelay = 800ms });
    // Gives the details a page below them with an element named "first", so there is a known place
    // for the focus to return to.
    m_ui->pushPage(QStringLiteral("PlayerOpenerPage"));
    QTRY_COMPARE(m_ui->focusedName(), "first");
    QVERIFY(openMovie());
    QVERIFY(shown("detailsSpinner"));
    QVERIFY(!shown("moviePlot"));
    // Until the info arrives the rating is the only fact known, since it comes with the movie
    // itself.
    QCOMPARE(m_ui->find(QStringLiteral("movieChips"))->property("chips").toStringList(), QStringList { "★ 7.8" });

    QTRY_VERIFY(!shown("detailsSpinner"));
    QCOMPARE(text("moviePlot"), "A night shift that never ends.");
    QVERIFY(shown("directorLine"));
    QVERIFY(!shown("castLine"));
    QCOMPARE(m_ui->find(QStringLiteral("movieChips"))->property("chips").toStringList(),
        (QStringList { "★ 7.8", "2019", "Drama" }));

    // Escape closes the details wherever the focus is; the back button too.
    press(Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    QVERIFY(!m_ui->find(QStringLiteral("movieDetails")));
    QTRY_COMPARE(m_ui->focusedName(), "first");

    QVERIFY(openSeries());
    QVERIFY(tabTo(QStringLiteral("backButton")));
    press(Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QVERIFY(!m_ui->find(QStringLiteral("seriesDetails")));
    QTRY_COMPARE(m_ui->focusedName(), "first");
}

void TestDetails::lateAnswersChangeNothing()
{
    // The screens are closed before their answers are due, and the 300 ms wait at the end outlasts
    // the 150 ms delay of both. Besides the checks here, cleanup() fails the test if a late answer
    // causes a QML warning.
    start({ .movieInfo = someInfo(), .seasons = someSeasons(2, 3), .detailsDelay = 150ms });
    QVERIFY(openMovie());
    press(Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    QVERIFY(openSeries());
    press(Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    QTest::qWait(300);
    QCOMPARE(m_ui->depth(), 1);
    QCOMPARE(m_ui->rootScreen(), "homeScreen");
}

// New resume positions change only the rows whose position changed, and only their heading and bar;
// another season replaces the rows.
void TestDetails::episodeRowsChangeInPlace()
{
    const auto episode = [](const char *id, qint64 number, const char *title) {
        return share(Episode { id, 1, number, title, "mp4", {}, {}, {} });
    };
    const SharedList<Episode> season { episode("e1", 1, "Pilot"), episode("e2", 2, ""), episode("e3", 3, "End") };
    ui::EpisodeListModel model;
    // Watches the model through the whole test and reports signals or indexes that break the rules
    // of Qt's item models.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    ResumeMap resume;
    resume.set(episodeResumeKey("e2"), 125);
    model.setEpisodes(season, QStringLiteral("The Show"), resume);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.data(model.index(1), ui::EpisodeListModel::TitleRole).toString(), QStringLiteral("The Show"));
    QCOMPARE(model.data(model.index(1), ui::EpisodeListModel::ResumedRole).toBool(), true);

    // The spies are made after the first setEpisodes(), so its reset is not counted among the
    // later ones.
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    resume.set(episodeResumeKey("e3"), 300);
    model.updateResume(resume);
    // The same map a second time must send nothing, so one dataChanged in all is expected for the
    // two calls.
    model.updateResume(resume);
    QCOMPARE(changes.size(), 1);
    // The arguments of dataChanged are the first index, the last index and the roles. Both indexes
    // at row 2 mean that only "e3" changed, and "e2", whose position is the same, was left alone.
    QCOMPARE(changes.at(0).at(0).value<QModelIndex>().row(), 2);
    QCOMPARE(changes.at(0).at(1).value<QModelIndex>().row(), 2);
    QCOMPARE(changes.at(0).at(2).value<QList<int>>(),
        QList<int>({ ui::EpisodeListModel::HeadingRole, ui::EpisodeListModel::ResumedRole }));
    QCOMPARE(resets.size(), 0);

    model.setEpisodes({ episode("f1", 1, "Next") }, QStringLiteral("The Show"), resume);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(model.rowCount(), 1);
    // The map still holds positions for "e2" and "e3", but rows are looked up by episode id, so
    // "f1" starts without one.
    QCOMPARE(model.data(model.index(0), ui::EpisodeListModel::ResumedRole).toBool(), false);
}

void TestDetails::seasonsAndRows()
{
    start({ .seasons = someSeasons(3, 2) });
    // The position belongs to season 2, episode 2. Season 1 must therefore show a plain "Episode
    // 2" in the same row, and the resume text appears only after the season changes.
    m_ui->state().saveResume(QStringLiteral("ep:2002"), 725, 0);
    QVERIFY(openSeries());
    QTRY_VERIFY(shown("episodeRow0"));
    QCOMPARE(m_ui->find(QStringLiteral("seriesChips"))->property("chips").toStringList(),
        (QStringList { "2019", "3 seasons" }));
    QVERIFY(shown("seasonChip1") && shown("seasonChip2") && shown("seasonChip3"));
    QVERIFY(m_ui->find(QStringLiteral("seasonChip1"))->property("selected").toBool());
    QCOMPARE(label("playButton"), "Play S1 E1");
    QCOMPARE(m_ui->find(QStringLiteral("episodeRow1"))->property("heading").toString(), "Episode 2");
    // An episode without a title shows the series' name.
    QCOMPARE(m_ui->find(QStringLiteral("episodeRow1"))->property("title").toString(), "Harbour Lights");

    QVERIFY(tabTo(QStringLiteral("seasonChip2")));
    press(Qt::Key_Return);
    QVERIFY(m_ui->find(QStringLiteral("seasonChip2"))->property("selected").toBool());
    QVERIFY(!m_ui->find(QStringLiteral("seasonChip1"))->property("selected").toBool());
    QCOMPARE(label("playButton"), "Play S2 E1");
    QTRY_COMPARE(
        m_ui->find(QStringLiteral("episodeRow1"))->property("heading").toString(), "Episode 2  ·  resume at 12:05");
    // Searched inside the row, because each row has a bar of the same name.
    QVERIFY(
        m_ui->find(QStringLiteral("episodeRow1"))->findChild<QQuickItem *>(QStringLiteral("resumeBar"))->isVisible());
    QVERIFY(
        !m_ui->find(QStringLiteral("episodeRow0"))->findChild<QQuickItem *>(QStringLiteral("resumeBar"))->isVisible());
    // Choosing a season replaces the rows below but must leave the focus on the chip, so that the
    // arrow keys can go on from there.
    QCOMPARE(m_ui->focusedName(), "seasonChip2");
}

void TestDetails::downFromTheButtonsReachesTheSeasons()
{
    // Two chips, both left of the buttons' column: the full-width episode rows below are in line with
    // the buttons, the chips are nearer.
    start({ .seasons = someSeasons(2, 2) });
    QVERIFY(openSeries());
    QTRY_VERIFY(shown("seasonChip2"));
    QTRY_COMPARE(m_ui->focusedName(), "playButton");
    press(Qt::Key_Down);
    // Either chip will do; which of them is nearer is a matter of layout. What counts is that the
    // focus does not skip the chips and land on an episode row.
    QVERIFY2(m_ui->focusedName().startsWith("seasonChip"), qPrintable(m_ui->focusedName()));
}

void TestDetails::thirdRowPlaysTheSeasonFromThere()
{
    start({ .seasons = someSeasons(1, 4) });
    m_ui->state().saveResume(QStringLiteral("ep:1003"), 600, 0);
    QVERIFY(openSeries());
    QTRY_VERIFY(shown("episodeRow2"));
    QCOMPARE(m_ui->find(QStringLiteral("seriesChips"))->property("chips").toStringList(),
        (QStringList { "2019", "1 season" }));
    // With a single season there is nothing to choose, so no chip is shown.
    QVERIFY(!shown("seasonChip1"));

    QVERIFY(tabTo(QStringLiteral("episodeRow2")));
    press(Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    PlayerController *controller = player();
    QVERIFY(controller);
    // The player gets the whole season and starts at the chosen row, so index 2 of 4 leaves
    // earlier and later episodes within reach.
    QCOMPARE(controller->itemCount(), 4);
    QCOMPARE(controller->index(), 2);
    QCOMPARE(m_engine->opens[0].url, "http://tv.example.com/series/1003.mp4");
    QCOMPARE(m_engine->opens[0].start, 600);

    // Page Down goes on to the fourth episode, which starts from its beginning.
    m_engine->position = 1500'000;
    // The third episode stands at 1500 s of 2400 s when Page Down leaves it. The player stores
    // that position, which replaces the 600 s from the start and is read back below as "resume at
    // 25:00".
    m_engine->duration = 2400'000;
    press(Qt::Key_PageDown);
    QTRY_COMPARE(controller->index(), 3);
    // Moving on within one player uses the same engine, so the new stream is the last entry and
    // the first episode opened stays at index 0.
    QCOMPARE(m_engine->opens.last().url, "http://tv.example.com/series/1004.mp4");

    // Back on the details, the row of the third episode shows where it stopped, and keeps the focus.
    press(Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    QTRY_COMPARE(m_ui->focusedName(), "episodeRow2");
    QCOMPARE(
        m_ui->find(QStringLiteral("episodeRow2"))->property("heading").toString(), "Episode 3  ·  resume at 25:00");
}

void TestDetails::failedEpisodesRetry()
{
    // The delay keeps the spinner up long enough to be checked on the first request and again
    // after "Try again"; only the first request fails, so the retry brings the rows.
    start({ .seasons = someSeasons(1, 2),
        .detailsDelay = 800ms,
        .failingEpisodeRequests = 1,
        .episodesError = QStringLiteral("TV server error (HTTP 500).") });
    QVERIFY(openSeries());
    QVERIFY(shown("episodesSpinner"));
    QTRY_VERIFY(shown("episodesLoadState"));
    QCOMPARE(
        m_ui->find(QStringLiteral("episodesLoadState"))->property("message").toString(), "TV server error (HTTP 500).");
    QCOMPARE(label("playButton"), "Play");
    // "Play" without episodes does nothing.
    QTRY_COMPARE(m_ui->focusedName(), "playButton");
    press(Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QVERIFY(!player());

    QVERIFY(tabTo(QStringLiteral("Try again")));
    press(Qt::Key_Return);
    // Checked without waiting: the error has to make way for the spinner as soon as the retry
    // starts, not when its answer comes.
    QVERIFY(!shown("episodesLoadState"));
    QVERIFY(shown("episodesSpinner"));
    QTRY_VERIFY(shown("episodeRow1"));
    QVERIFY(!shown("episodesSpinner"));
    QCOMPARE(label("playButton"), "Play S1 E1");
}

// A button that hides with the focus on it hands the focus to its nearest neighbour: "Play from start"
// after the movie was watched to its end, the load panel's "Try again" once the episodes come.
void TestDetails::hiddenButtonsLetTheFocusGo()
{
    start({ .seasons = someSeasons(1, 2),
        .detailsDelay = 300ms,
        .failingEpisodeRequests = 1,
        .episodesError = QStringLiteral("TV server error (HTTP 500).") });
    m_ui->state().saveResume(QStringLiteral("movie:7"), 4000, 0);
    QVERIFY(openMovie());
    QVERIFY(tabTo(QStringLiteral("playFromStartButton")));
    press(Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QVERIFY(player());
    // Position and duration are equal, so the movie counts as watched to its end. Its stored
    // position is dropped, "Play from start" hides and the main button reads "Play" again.
    m_engine->position = 7200'000;
    m_engine->duration = 7200'000;
    press(Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    QTRY_VERIFY(!shown("playFromStartButton"));
    // The favourite button now stands where the hidden one stood.
    QTRY_COMPARE(m_ui->focusedName(), "favoriteButton");
    QVERIFY(m_ui->window()->activeFocusItem()->isVisible());
    QCOMPARE(label("playButton"), "Play");
    press(Qt::Key_Escape);
    QVERIFY(UiDriver::settled());

    QVERIFY(openSeries());
    QTRY_VERIFY(shown("episodesLoadState"));
    QVERIFY(tabTo(QStringLiteral("Try again")));
    press(Qt::Key_Return);
    QTRY_VERIFY(shown("episodeRow1"));
    // Which neighbour takes the focus is left open here. The focused item only has to be visible
    // and must not be the button that has just gone.
    const QQuickItem *focused = m_ui->window()->activeFocusItem();
    QVERIFY(focused->isVisible());
    QVERIFY(focused->property("label").toString() != "Try again");
}

void TestDetails::noEpisodes()
{
    // The scenario has no seasons, so the request succeeds with nothing in it. That is a state of
    // its own: a "0 seasons" chip and a notice, where a failed request shows an error with a
    // retry.
    start({});
    QVERIFY(openSeries());
    QTRY_VERIFY(shown("noEpisodes"));
    QCOMPARE(label("playButton"), "Play");
    QCOMPARE(m_ui->find(QStringLiteral("seriesChips"))->property("chips").toStringList(),
        (QStringList { "2019", "0 seasons" }));
    QTRY_COMPARE(m_ui->focusedName(), "playButton");
    press(Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QVERIFY(!player());
}

// Markup, huge texts, addresses of other schemes, duplicate episode numbers and a season 0: the screens
// show the texts as they are and stay usable.
void TestDetails::badInputShowsWhatItCan()
{
    MovieInfo info;
    // Five characters 4000 times make the 20000 that are checked below, so any cutting or trimming
    // of the text would be noticed.
    info.plot = QStringLiteral("word ").repeated(4000);
    info.backdrop = QStringLiteral("file:///etc/hostname");
    info.cast = QStringLiteral("<img src=\"file:///etc/hostname\"><b>Bold</b>");
    info.releaseDate = QStringLiteral("20");
    Seasons seasons;
    Episode first;
    first.id = QStringLiteral("a");
    first.episodeNum = 1;
    // Same number, different id: the two rows carry the same heading, and only the id tells their
    // streams apart.
    Episode again = first;
    again.id = QStringLiteral("b");
    seasons.insert(0, { share(Episode(first)), share(Episode(again)) });
    // A second season is needed for the chips to show at all. Season 0 comes first in the map, so
    // it is the one selected and the button reads "Play S0 E1".
    seasons.insert(2, { share(Episode(first)) });
    start({ .movieInfo = info, .seasons = seasons });

    Movie movie;
    movie.id = 3;
    movie.name = QStringLiteral("<i>Odd</i> & name");
    movie.icon = QStringLiteral("ftp://pictures.example.com/3.jpg");
    movie.rating = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(openMovie(share(std::move(movie))));
    QTRY_VERIFY(shown("moviePlot"));
    QCOMPARE(text("moviePlot").size(), 20000);
    QCOMPARE(text("movieTitle"), "<i>Odd</i> & name");
    // Nothing is left to show: the rating is not a number, "20" is too short for a year, and there
    // is no duration or genre.
    QCOMPARE(m_ui->find(QStringLiteral("movieChips"))->property("chips").toStringList(), QStringList());
    QVERIFY(shown("castLine"));
    press(Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    // Without an extension the address simply ends in a dot.
    QCOMPARE(m_engine->opens[0].url, "http://tv.example.com/movie/3.");
    // The first Escape closes the player, the second the movie's details.
    press(Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    press(Qt::Key_Escape);
    QVERIFY(UiDriver::settled());

    QVERIFY(openSeries(share(Series {})));
    QTRY_VERIFY(shown("episodeRow1"));
    QVERIFY(shown("seasonChip0"));
    QCOMPARE(label("playButton"), "Play S0 E1");
    QCOMPARE(m_ui->find(QStringLiteral("episodeRow1"))->property("heading").toString(), "Episode 1");
    QVERIFY(tabTo(QStringLiteral("episodeRow1")));
    press(Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    // Row 1 must open the second entry. A search by episode number would have found the first one,
    // as both are number 1; the address ending in "b." confirms it.
    QCOMPARE(player()->index(), 1);
    QCOMPARE(m_engine->opens[0].url, "http://tv.example.com/series/b.");
}

// In a 1920x1080 window the page is drawn larger by 1080 / 820 in a centred column, and the keys
// still reach what they did.
void TestDetails::pagesGrowWithTheWindow()
{
    start({});
    // Measures in scene coordinates, so the page's scale is part of the result; the item's own
    // width and height would not change. A missing item gives an empty rectangle, which fails the
    // comparisons.
    const auto sceneRect = [this](const QString &name) {
        QQuickItem *item = m_ui->find(name);
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    };
    for (const QString &page : { QStringLiteral("movie"), QStringLiteral("series") }) {
        // Each round begins at the size the page is laid out for, where the scale is 1, so the
        // title's height there is the base for the comparison.
        m_ui->window()->resize(1360, 820);
        QVERIFY(page == "movie" ? openMovie() : openSeries());
        const QRectF small = sceneRect(page + "Title");
        m_ui->window()->resize(1920, 1080);
        // The resize reaches the page through the event loop, so measuring before the page has its
        // new width could still give the old layout.
        QTRY_COMPARE(m_ui->find(page + "Details")->width(), 1920.0);
        QVERIFY(UiDriver::settled());
        const QRectF large = sceneRect(page + "Title");
        QCOMPARE(large.height(), small.height() * 1080 / 820);
        // The back button, at the column's left edge, moves right as the column is centred.
        QCOMPARE(sceneRect("backButton").left(), 24 + (1836 - 1276 * 1080.0 / 820) / 2);
        QTRY_COMPARE(m_ui->focusedName(), "playButton");
        // No resume position is stored, so "Play from start" is hidden and the favourite button is
        // the next one to the right.
        press(Qt::Key_Right);
        QTRY_COMPARE(m_ui->focusedName(), "favoriteButton");
        press(Qt::Key_Escape);
        // The page has to be gone before the next round, as both pages are searched for a
        // "backButton" by the same name.
        QTRY_VERIFY(!m_ui->find(page + "Details"));
        QVERIFY(UiDriver::settled());
    }
}

// Supplies main(). The class with Q_OBJECT stands in this source file, so the output of moc has to
// be included after it; without that include the test would not link.
QTEST_MAIN(TestDetails)
#include "tst_details.moc"
