// The favourites and search screens, opened from the home screen and driven with the keyboard as a
// person would: favourites in catalogue order without ids the catalogue no longer holds, the header's
// spinner while a catalogue loads, the search narrowing the rows at every keystroke, the arrow keys
// along and between the strips, and a favourite channel started in the player (on the fake engine of
// the player's tests) with the favourite channels as its channel list.

#include "FakePlayerScreens.h"
#include "QmlWarnings.h"
#include "UiDriver.h"
#include "player/PlayerController.h"
#include "player/PlayerScreen.h"
#include "screens/browse/BrowseRowModel.h"
#include "state/AppState.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

using namespace vesk;
using namespace vesk::test;
using namespace vesk::ui;
using namespace std::chrono_literals;
using vesk::preview::Scenario;

namespace
{

Scenario signedIn(Scenario scenario)
{
    scenario.disclaimerAccepted = true;
    scenario.storedSession = Session { QStringLiteral("xtream"), QStringLiteral("http://tv.example.com"),
        QStringLiteral("viewer"), QStringLiteral("secret") };
    return scenario;
}

} // namespace

class TestBrowse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void rowKeepsItsCardsForTheSameItems();
    void favoritesInCatalogueOrder();
    void noFavoritesAtAll();
    void favoritesFollowChanges();
    void spinnerWhileCataloguesLoad();
    void thirdFavoriteChannelPlaysAndZapsThroughFavorites();
    void searchNarrowsAtEveryKeystroke();
    void searchIsForgottenOnLeaving();
    void searchTakesAnyPastedText_data();
    void searchTakesAnyPastedText();
    void searchWaitsForPreparedNames();
    void arrowsMoveAlongAndBetweenStrips();
    void arrowsWorkAsSoonAsFavoritesOpen();
    void keysLiveOnWhenThePlayerUnmarksTheFocusedFavorite();

private:
    // Starts the app on the scenario and waits until its catalogues have loaded.
    void start(const Scenario &scenario);
    // Opens the screen behind a home tile with Enter, as a person would.
    void openFromHome(const char *tile);
    // Waits until the three catalogues have landed with their names ready for the search.
    void waitUntilSearchable();
    void press(Qt::Key key) { QTest::keyClick(m_ui->window(), key); }
    QString text(const QString &name) const;
    bool shown(const QString &name) const;
    QStringList cardTitles(const QString &row) const;

    std::unique_ptr<UiDriver> m_ui;
    QPointer<FakeEngine> m_engine;
};

void TestBrowse::initTestCase()
{
    QmlWarnings::install();
    playOnFakeEngines(m_engine);
}

void TestBrowse::cleanup()
{
    m_ui.reset();
    VESK_VERIFY_NO_QML_WARNINGS();
}

void TestBrowse::start(const Scenario &scenario)
{
    m_ui = std::make_unique<UiDriver>(signedIn(scenario));
    QTRY_COMPARE(m_ui->rootScreen(), "homeScreen");
}

void TestBrowse::openFromHome(const char *tile)
{
    QTRY_VERIFY(m_ui->depth() == 1 && m_ui->focusedName().endsWith("Tile"));
    m_ui->find(QString::fromLatin1(tile))->forceActiveFocus();
    press(Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QCOMPARE(m_ui->depth(), 2);
}

void TestBrowse::waitUntilSearchable()
{
    const AppState &state = m_ui->state();
    const CatalogueDerivations &catalogues = state.catalogues().derivations();
    QTRY_VERIFY(state.live().loaded && state.movies().loaded && state.series().loaded && catalogues.current(Kind::Live)
        && catalogues.current(Kind::Movies) && catalogues.current(Kind::Series));
}

QString TestBrowse::text(const QString &name) const
{
    return m_ui->text(name);
}

bool TestBrowse::shown(const QString &name) const
{
    return m_ui->shown(name);
}

// The titles of the cards the strip has made, in order.
QStringList TestBrowse::cardTitles(const QString &row) const
{
    QStringList titles;
    for (int i = 0;; ++i) {
        const QQuickItem *card = m_ui->find(row + QStringLiteral("Card") + QString::number(i));
        if (!card)
            return titles;
        titles.append(card->property("title").toString());
    }
}

// A row shows the items it is given; the same items again keep its cards (and the focus on them).
void TestBrowse::rowKeepsItsCardsForTheSameItems()
{
    ui::BrowseRowModel row(Kind::Movies);
    QAbstractItemModelTester tester(&row, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&row, &QAbstractItemModel::modelReset);
    QSignalSpy counts(&row, &ui::BrowseRowModel::countChanged);
    QCOMPARE(row.title(), QStringLiteral("Movies"));
    QCOMPARE(row.count(), 0);

    const SharedList<Movie> movies { share(Movie { 1, "One", "one.jpg", "1", "mp4", 0, 0 }),
        share(Movie { 2, "Two", {}, "1", "mp4", 0, 0 }) };
    row.show(movies);
    row.show(SharedList<Movie>(movies));
    QCOMPARE(resets.size(), 1);
    QCOMPARE(counts.size(), 1);
    QCOMPARE(row.count(), 2);
    QCOMPARE(row.data(row.index(1), ui::BrowseRowModel::NameRole).toString(), QStringLiteral("Two"));
    QCOMPARE(row.data(row.index(0), ui::BrowseRowModel::ImageRole).toString(), QStringLiteral("one.jpg"));

    row.show(noItems(Kind::Movies));
    QCOMPARE(resets.size(), 2);
    QCOMPARE(row.count(), 0);
}

void TestBrowse::favoritesInCatalogueOrder()
{
    start(Scenario { .channels = 10, .movies = 5, .series = 3 });
    AppState &state = m_ui->state();
    QTRY_VERIFY(state.series().loaded);
    // Marked in another order than the catalogue's; 999 and 77 are no longer in their catalogues.
    for (qint64 id : { 7, 999, 3, 5 })
        state.toggleFavLive(id);
    state.toggleFavMovie(77);
    state.toggleFavMovie(2);
    openFromHome("favoritesTile");

    QTRY_COMPARE(cardTitles("channels"), QStringList({ "Channel 3", "Channel 5", "Channel 7" }));
    QCOMPARE(text("channelsCount"), "3");
    QCOMPARE(cardTitles("movies"), QStringList({ "Movie 2" }));
    QCOMPARE(text("moviesCount"), "1");
    QCOMPARE(text("seriesCount"), "0");
    QVERIFY(!shown("channelsEmpty"));
    QVERIFY(shown("seriesEmpty"));
    QCOMPARE(text("seriesEmpty"), "Nothing here yet.");
    QVERIFY(!shown("loadingIndicator"));
}

void TestBrowse::noFavoritesAtAll()
{
    start(Scenario { .channels = 10, .movies = 5, .series = 3 });
    openFromHome("favoritesTile");
    for (const QString row : { "channels", "movies", "series" }) {
        QTRY_COMPARE(text(row + "Count"), "0");
        QVERIFY(shown(row + "Empty"));
        QVERIFY(!m_ui->find(row + "Card0"));
    }
}

// Favourites marked or unmarked elsewhere (a details screen above this one) show up at once.
void TestBrowse::favoritesFollowChanges()
{
    start(Scenario { .channels = 10, .movies = 5, .series = 3 });
    AppState &state = m_ui->state();
    QTRY_VERIFY(state.series().loaded);
    state.toggleFavSeries(2);
    openFromHome("favoritesTile");
    QTRY_COMPARE(cardTitles("series"), QStringList({ "Series 2" }));

    m_ui->pushPage(QStringLiteral("BarePage"));
    state.toggleFavSeries(3);
    state.toggleFavSeries(2);
    state.toggleFavLive(4);
    press(Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    QCOMPARE(cardTitles("series"), QStringList({ "Series 3" }));
    QCOMPARE(cardTitles("channels"), QStringList({ "Channel 4" }));
    QCOMPARE(text("channelsCount"), "1");
}

void TestBrowse::spinnerWhileCataloguesLoad()
{
    start(Scenario { .channels = 4, .movies = 2, .series = 2, .catalogueDelay = 300ms });
    m_ui->state().toggleFavMovie(1);
    openFromHome("favoritesTile");
    QTRY_VERIFY(shown("loadingIndicator"));
    QTRY_VERIFY_WITH_TIMEOUT(m_ui->state().series().loaded, 5000);
    QTRY_VERIFY(!shown("loadingIndicator"));
    QCOMPARE(cardTitles("movies"), QStringList({ "Movie 1" }));

    // The search screen shows no spinner.
    press(Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    openFromHome("searchTile");
    m_ui->state().requestLoad(Kind::Live, true);
    QTRY_VERIFY(m_ui->state().live().loading);
    QVERIFY(!m_ui->find(QStringLiteral("loadingIndicator")));
}

void TestBrowse::thirdFavoriteChannelPlaysAndZapsThroughFavorites()
{
    start(Scenario { .channels = 12 });
    AppState &state = m_ui->state();
    QTRY_VERIFY(state.live().loaded);
    for (qint64 id : { 9, 2, 4, 6, 11 })
        state.toggleFavLive(id);
    openFromHome("favoritesTile");
    QTRY_VERIFY(m_ui->find(QStringLiteral("channelsCard2")));

    // Tab onto the first card, then along the strip to the third.
    for (int i = 0; i < 10 && m_ui->focusedName() != "channelsCard0"; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(m_ui->focusedName(), "channelsCard0");
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    QCOMPARE(m_ui->focusedName(), "channelsCard2");
    press(Qt::Key_Return);
    QVERIFY(UiDriver::settled());

    QQuickItem *screen = m_ui->find(QStringLiteral("playerScreen"));
    QVERIFY(screen);
    auto *player = screen->property("controller").value<PlayerController *>();
    QVERIFY(player);
    QCOMPARE(player->itemCount(), 5);
    QCOMPARE(player->index(), 2);
    QCOMPARE(player->headerTitle(), QStringLiteral("Channel 6  \u00B7  Live TV"));
    QTRY_COMPARE(state.recentLive().value(0), 6);

    press(Qt::Key_PageDown);
    QTRY_COMPARE(player->index(), 3);
    QCOMPARE(player->headerTitle(), QStringLiteral("Channel 9  \u00B7  Live TV"));
    QTRY_COMPARE(state.recentLive().value(0), 9);
    QCOMPARE(m_engine->opens.size(), 2);
}

void TestBrowse::searchNarrowsAtEveryKeystroke()
{
    start(Scenario { .channels = 200, .movies = 100, .series = 50 });
    waitUntilSearchable();
    openFromHome("searchTile");
    QCOMPARE(m_ui->focusedName(), "searchField");
    QCOMPARE(m_ui->find(QStringLiteral("searchField"))->property("placeholderText").toString(),
        "Channel, movie or series name");
    QVERIFY(shown("searchHint"));
    QCOMPARE(text("searchHint"), "Type at least 2 letters.");

    // Each check follows its keystroke at once: no delay between typing and the rows.
    m_ui->type(QStringLiteral(" 1"));
    QVERIFY(shown("searchHint"));
    QVERIFY(!shown("searchResults"));
    m_ui->type(QStringLiteral("2"));
    QVERIFY(!shown("searchHint"));
    QVERIFY(shown("searchResults"));
    QCOMPARE(text("channelsCount"), "12"); // 12, 112 and 120 to 129
    QCOMPARE(text("moviesCount"), "1");
    QCOMPARE(text("seriesCount"), "1");
    m_ui->type(QStringLiteral("3 "));
    QCOMPARE(text("channelsCount"), "1");
    QCOMPARE(text("moviesCount"), "0");
    QVERIFY(shown("moviesEmpty"));
    QTRY_COMPARE(cardTitles("channels"), QStringList({ "Channel 123" }));
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Backspace);
    QVERIFY(shown("searchHint"));
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    QCOMPARE(text("searchField"), "");

    // Upper case finds the same; a query matching every channel shows the first 60, in order.
    m_ui->type(QStringLiteral("HANN"));
    QCOMPARE(text("channelsCount"), "60");
    QCOMPARE(text("moviesCount"), "0");
    QTRY_VERIFY(m_ui->find(QStringLiteral("channelsCard0")));
    QCOMPARE(m_ui->find(QStringLiteral("channelsCard0"))->property("title").toString(), "Channel 1");
}

void TestBrowse::searchIsForgottenOnLeaving()
{
    start(Scenario { .channels = 20 });
    openFromHome("searchTile");
    m_ui->type(QStringLiteral("channel 1"));
    QTRY_COMPARE(text("channelsCount"), "11");
    press(Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    QCOMPARE(m_ui->depth(), 1);
    QTRY_COMPARE(m_ui->focusedName(), "searchTile");
    press(Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QCOMPARE(m_ui->focusedName(), "searchField");
    QCOMPARE(text("searchField"), "");
    QVERIFY(shown("searchHint"));
}

void TestBrowse::searchTakesAnyPastedText_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("channels");

    QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('x')) << true << "0";
    QTest::newRow("control characters") << QStringLiteral("\x01\x02\x1b") << true << "0";
    QTest::newRow("control characters around a name") << QStringLiteral("\x01 Channel 7\n") << true << "0";
    QTest::newRow("right to left") << QStringLiteral("قناة") << true << "0";
    QTest::newRow("one emoji") << QStringLiteral("📺") << false << "0";
    QTest::newRow("blanks around a name") << QStringLiteral("\u00A0\u2003CHANNEL 7\t") << true << "1";
}

// Text pasted into the field (set at once, not typed) is searched like anything typed.
void TestBrowse::searchTakesAnyPastedText()
{
    QFETCH(QString, pasted);
    QFETCH(bool, active);
    QFETCH(QString, channels);
    start(Scenario { .channels = 9 });
    waitUntilSearchable();
    openFromHome("searchTile");
    m_ui->find(QStringLiteral("searchField"))->setProperty("text", pasted);
    QCOMPARE(shown("searchResults"), active);
    QCOMPARE(shown("searchHint"), !active);
    QCOMPARE(text("channelsCount"), channels);
}

// A catalogue that lands while a search is shown joins it once its names are made off this thread;
// until then the search goes on without it.
void TestBrowse::searchWaitsForPreparedNames()
{
    m_ui = std::make_unique<UiDriver>(signedIn(Scenario { .channels = 20, .movies = 100, .catalogueDelay = 300ms }));
    auto gate = std::make_shared<QSemaphore>();
    const auto open = qScopeGuard([gate] { gate->release(1000); });
    m_ui->state().catalogues().derivations().setDerivation(
        [gate](DerivedCatalogue::Items items, SharedList<Category> categories) {
            if (std::holds_alternative<SharedList<Movie>>(items))
                gate->acquire();
            return std::make_shared<const DerivedCatalogue>(std::move(items), std::move(categories));
        });
    QTRY_COMPARE(m_ui->rootScreen(), "homeScreen");
    openFromHome("searchTile");
    m_ui->type(QStringLiteral("ovie 1"));
    QTRY_VERIFY(m_ui->state().movies().loaded);
    QCOMPARE(text("moviesCount"), "0");
    gate->release();
    QTRY_COMPARE(text("moviesCount"), "12"); // 1, 10 to 19 and 100
    QTRY_COMPARE(cardTitles("movies").value(0), "Movie 1");
}

void TestBrowse::arrowsMoveAlongAndBetweenStrips()
{
    start(Scenario { .channels = 120, .movies = 120, .series = 120 });
    waitUntilSearchable();
    openFromHome("searchTile");
    m_ui->type(QStringLiteral("11")); // 11 and 110 to 119 of each catalogue
    QCOMPARE(text("channelsCount"), "11");
    QCOMPARE(text("seriesCount"), "11");
    // Down from the field goes to the card of the first row nearest below it, Up back to the field.
    press(Qt::Key_Down);
    QVERIFY2(m_ui->focusedName().startsWith("channelsCard"), qPrintable(m_ui->focusedName()));
    QTest::qWait(250);
    press(Qt::Key_Up);
    QCOMPARE(m_ui->focusedName(), "searchField");
    for (int i = 0; i < 10 && m_ui->focusedName() != "channelsCard0"; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(m_ui->focusedName(), "channelsCard0");

    // Along the strip to its last card, which scrolls into view.
    QQuickItem *strip = m_ui->find(QStringLiteral("channelsStrip"));
    for (int i = 1; i <= 10; ++i) {
        press(Qt::Key_Right);
        QCOMPARE(m_ui->focusedName(), QStringLiteral("channelsCard%1").arg(i));
        QTest::qWait(200); // the strip scrolls the card into view
    }
    QTRY_VERIFY(strip->property("contentX").toReal() > 0);
    QQuickItem *card = m_ui->find(QStringLiteral("channelsCard10"));
    // (The focused card has grown a little beyond its box.)
    QTRY_VERIFY(strip->mapRectToScene(QRectF(-10, -10, strip->width() + 20, strip->height() + 20))
                    .contains(card->mapRectToScene(QRectF(0, 0, card->width(), card->height()))));

    // Down lands on the card of the next strip right below the focused one, and on down again.
    auto column = [](const QQuickItem *item) {
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return std::pair(rect.left(), rect.right());
    };
    for (const QString next : { "moviesCard", "seriesCard" }) {
        const auto [left, right] = column(m_ui->window()->activeFocusItem());
        press(Qt::Key_Down);
        QVERIFY2(m_ui->focusedName().startsWith(next), qPrintable(m_ui->focusedName()));
        const auto [nextLeft, nextRight] = column(m_ui->window()->activeFocusItem());
        QVERIFY(nextLeft < right && nextRight > left);
        QTest::qWait(250); // the scroll that brings the card into view
    }
    press(Qt::Key_Up);
    QVERIFY(m_ui->focusedName().startsWith("moviesCard"));
    press(Qt::Key_Left);
    QVERIFY(m_ui->focusedName().startsWith("moviesCard"));
}

void TestBrowse::arrowsWorkAsSoonAsFavoritesOpen()
{
    start(Scenario { .channels = 12 });
    QTRY_VERIFY(m_ui->state().live().loaded);
    for (qint64 id : { 2, 4 })
        m_ui->state().toggleFavLive(id);
    openFromHome("favoritesTile");
    QTRY_VERIFY(m_ui->find(QStringLiteral("channelsCard1")));
    press(Qt::Key_Down);
    QCOMPARE(m_ui->focusedName(), "channelsCard0");
    press(Qt::Key_Right);
    QCOMPARE(m_ui->focusedName(), "channelsCard1");
}

// The favourite channel playing is unmarked in the player: back on the favourites its card has gone,
// and the focus is on its neighbour, so Escape and the arrows work.
void TestBrowse::keysLiveOnWhenThePlayerUnmarksTheFocusedFavorite()
{
    start(Scenario { .channels = 12 });
    AppState &state = m_ui->state();
    QTRY_VERIFY(state.live().loaded);
    for (qint64 id : { 2, 4, 6 })
        state.toggleFavLive(id);
    openFromHome("favoritesTile");
    QTRY_VERIFY(m_ui->find(QStringLiteral("channelsCard2")));
    press(Qt::Key_Down);
    press(Qt::Key_Right);
    QCOMPARE(m_ui->focusedName(), "channelsCard1");
    press(Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QVERIFY(m_ui->find(QStringLiteral("playerScreen")));
    press(Qt::Key_F);
    QVERIFY(!state.isFavLive(4));
    press(Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    QCOMPARE(m_ui->depth(), 2);
    QTRY_VERIFY(m_ui->focusedName().startsWith("channelsCard"));
    QQuickItem *card = m_ui->window()->activeFocusItem();
    QVERIFY(card->isVisible());
    QCOMPARE(card->property("title").toString(), "Channel 6");
    press(Qt::Key_Left);
    QCOMPARE(m_ui->window()->activeFocusItem()->property("title").toString(), "Channel 2");
    press(Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    QCOMPARE(m_ui->depth(), 1);
}

QTEST_MAIN(TestBrowse)
#include "tst_browse.moc"
