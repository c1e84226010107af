// The list screens: their rules by table on small catalogues (sidebar entries and counts, the shown list
// of each entry, the filter, the texts of a card), and the real QML on a canned state driven by keys:
// the filter, favourites marked in place, playing a channel from a filtered list, a failed first load.

#include "PlayerFakes.h"
#include "QmlWarnings.h"
#include "UiDriver.h"
#include "base/navigation/Navigation.h"
#include "catalogue/DerivedCatalogue.h"
#include "player/PlayItems.h"
#include "player/PlayerController.h"
#include "player/PlayerScreen.h"
#include "screens/home/HomeState.h"
#include "screens/list/ListGridModel.h"
#include "screens/list/ListRows.h"
#include "screens/list/ListSidebarModel.h"
#include "screens/list/ListState.h"
#include "screens/list/ListTexts.h"
#include "state/AppState.h"

#include <QAbstractAnimation>
#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <limits>

using namespace vesk;
using namespace vesk::ui;
using vesk::preview::Scenario;
using vesk::test::UiDriver;

namespace
{

// The order and position of these names matter: the tests address a channel by id, and ids run
// from 1 in this order, so "Sports One" is 2 and "The News Hour" is 8. Six of the twelve contain
// "news" in one case or another, which is the count the filter tests expect. Adding, moving or
// renaming one changes those numbers.
const QStringList channelNames { "World News HD", "Sports One", "news 24", "Kids Zone", "Business News", "Movie Max",
    "Local News", "The News Hour", "Music Hits", "Nature", "Newsroom", "Cooking" };

// Takes the scenario by value and overwrites just the disclaimer and the session, so a test sets
// its own catalogue and still starts past the disclaimer and the login, on the home screen.
Scenario signedIn(Scenario scenario = {})
{
    scenario.disclaimerAccepted = true;
    scenario.storedSession = Session { QStringLiteral("xtream"), QStringLiteral("http://tv.example.com"),
        QStringLiteral("viewer"), QStringLiteral("secret") };
    return scenario;
}

// The channel count comes from the name list, so the two cannot drift apart. With three categories
// the channels are dealt out in turn: category 1 gets channels 1, 4, 7 and 10.
Scenario channels()
{
    return signedIn(Scenario { .channels = int(channelNames.size()), .categories = 3, .channelNames = channelNames });
}

SharedList<Category> categories(const QStringList &ids)
{
    SharedList<Category> list;
    for (const QString &id : ids)
        list.append(share(Category { id, QStringLiteral("Category ") + id }));
    return list;
}

// Ids run from 1 in list order, so the item at position p has id p + 1. Tests that give favourites
// or recently watched channels by id, and read back positions, depend on this shift by one.
SharedList<LiveChannel> liveList(const QList<std::pair<QString, QString>> &nameAndCategory)
{
    SharedList<LiveChannel> list;
    qint64 id = 1;
    for (const auto &[name, category] : nameAndCategory) {
        list.append(share(LiveChannel { id, name, {}, category, id, {} }));
        ++id;
    }
    return list;
}

// Writes each entry as "id=count", so that a single comparison checks the order, the ids and the
// counts, and a failure prints something readable.
QStringList ids(const QList<list::SidebarEntry> &entries)
{
    QStringList list;
    for (const auto &entry : entries)
        list << QStringLiteral("%1=%2").arg(entry.id).arg(entry.count);
    return list;
}

// Turns catalogue positions into names, keeping their order, so that expected lists can be written
// as names.
QStringList names(const DerivedCatalogue &catalogue, const QList<int> &rows)
{
    QStringList list;
    for (int row : rows)
        list << catalogue.nameAt(row);
    return list;
}

// Holds the worker threads back: work handed to them waits, in order, until release().
class HeldWorkers
{
public:
    // The old thread limit is saved before it is lowered to one. The blocker then occupies that
    // one thread by waiting on a semaphore that starts at zero, so whatever is handed to the
    // global pool afterwards queues behind it.
    HeldWorkers()
        : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        m_blocker = QtConcurrent::run([this] { m_gate.acquire(); });
    }
    // The order matters: the blocker uses m_gate through this, so it must have finished before the
    // members go away, and it finishes only once the gate is open. The thread limit is put back
    // last, because the pool is shared by the whole process and later tests would otherwise run
    // with one worker.
    ~HeldWorkers()
    {
        release();
        m_blocker.waitForFinished();
        QThreadPool::globalInstance()->setMaxThreadCount(m_threads);
    }
    // May be called more than once: the test calls it in its middle and the destructor calls it
    // again, also when a failed check has left the test early. Only the first call adds a permit.
    // The thread limit stays at one until destruction, so the queued work still runs one after the
    // other.
    void release()
    {
        if (!m_released)
            m_gate.release();
        m_released = true;
    }

private:
    int m_threads;
    QSemaphore m_gate;
    QFuture<void> m_blocker;
    bool m_released = false;
};

IdSet idSet(const QList<qint64> &list)
{
    IdSet set;
    for (qint64 id : list)
        set.insert(id);
    return set;
}

} // namespace

// QtTest runs the private slots in the order declared, pairing each function with its _data
// function where there is one. The helpers stand in a plain private section so that they are not
// taken for tests. The first group works on models and catalogues without a window; in the second,
// each test builds its own UiDriver with its own canned state, and most of them start through
// openList().
class TestList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest calls this after every test function and after every data row, so a QML warning fails
    // the very test that caused it. closingWhileCardsAreMade() has no final check of its own and
    // relies on this one.
    void cleanup() { VESK_VERIFY_NO_QML_WARNINGS(); }

    void ratingText_data();
    void ratingText();
    void footerCount_data();
    void footerCount();
    void channelCaption_data();
    void channelCaption();
    void columns_data();
    void columns();
    void sidebarPerKind();
    void entryRows();
    void newestTwoHundred();
    void positionsById();
    void filter_data();
    void filter();
    void gridUpdateRemovesAndInserts();
    void gridRefillsInPlace_data();
    void gridRefillsInPlace();
    void sidebarChangesInPlace();
    void derivedOffTheUiThread();
    void replacedListsDerivationDropped();

    void eachKindDrawsItsOwnCards();
    void filterNarrowsGridAndCount();
    void filterRefillsTheCards();
    void closingWhileCardsAreMade();
    void favouriteMarksInPlace();
    void favouriteLeavesFavorites();
    void fInTheFilterOnlyTypes();
    void enterPlaysFilteredList();
    void failedLoadRetries();
    void moviesShowRatingAndResume();
    void loadingUntilDerived();
    // The focus never dead, never on another item than the user chose.
    void sidebarClickKeepsTheArrowsAlive();
    void wheelKeepsTheFocusOnItsItem();
    void recentlyWatchedFocusFollowsTheChannel();
    void arrowsLeaveTheGridWhereExpected();
    void pageKeysMoveByAScreenful();
    void typingGoesToTheFilter();
    void heldDownDropsNoKey();
    void leftFindsTheSelectedCategoryOutOfSight();

private:
    // Opens the list screen of `kind` from the home and waits until its catalogue has loaded.
    ListState *openList(UiDriver &ui, HomeState::Destination destination);
    // Scrolls the grid with the mouse wheel, `steps` notches down (up when negative), and waits until
    // it stands still.
    void wheel(UiDriver &ui, int steps);
    QQuickItem *focusedItem(UiDriver &ui) const { return ui.window()->activeFocusItem(); }
    // Whether the item shows, at least half of it, inside the grid.
    bool inGrid(UiDriver &ui, const QQuickItem *item) const;
    QString focused(UiDriver &ui) const { return ui.focusedName(); }
};

void TestList::initTestCase()
{
    // Must come before the first window is made, as cleanup() judges each test by the warnings
    // collected from here on.
    test::QmlWarnings::install();
    // Set once for all tests: a player opened by Enter gets the fake engine, so nothing is really
    // played and the tests look only at the controller's list and index.
    PlayerScreen::setEngineFactory([] { return std::unique_ptr<PlayerEngine>(std::make_unique<test::FakeEngine>()); });
}

// The rows fix the rule: a rating above 10 counts as out of 100 and is divided by ten, and the
// text has one decimal. Whatever is not a positive finite number gives an empty text.
void TestList::ratingText_data()
{
    QTest::addColumn<double>("rating");
    QTest::addColumn<QString>("text");
    QTest::newRow("out of 100") << 85.0 << "8.5";
    QTest::newRow("whole") << 6.0 << "6.0";
    // The boundary: exactly 10 is still a rating out of 10. Dividing it as well would show 1.0.
    QTest::newRow("ten") << 10.0 << "10.0";
    QTest::newRow("none") << 0.0 << "";
    QTest::newRow("negative") << -3.0 << "";
    // Divided by ten once, 1e9 to 1e8, and written out in full: the value is neither capped at 10
    // nor put in exponent form.
    QTest::newRow("huge") << 1e9 << "100000000.0";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "";
}

void TestList::ratingText()
{
    QFETCH(double, rating);
    QFETCH(QString, text);
    QCOMPARE(list::ratingText(rating), text);
}

// The noun depends on the kind and on whether the count is exactly one; zero takes the plural.
void TestList::footerCount_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("no channels") << int(Kind::Live) << qsizetype(0) << english << "0 channels";
    QTest::newRow("one channel") << int(Kind::Live) << qsizetype(1) << english << "1 channel";
    QTest::newRow("one movie") << int(Kind::Movies) << qsizetype(1) << english << "1 movie";
    // "series" is its own plural, so a rule that just adds or drops an "s" would fail on one of
    // these two rows.
    QTest::newRow("one series") << int(Kind::Series) << qsizetype(1) << english << "1 series";
    QTest::newRow("two series") << int(Kind::Series) << qsizetype(2) << english << "2 series";
    QTest::newRow("grouped in English") << int(Kind::Live) << qsizetype(50000) << english << "50,000 channels";
    // The locale changes only the grouping of the digits; the noun stays English.
    QTest::newRow("grouped in German") << int(Kind::Movies) << qsizetype(150000)
                                       << QLocale(QLocale::German, QLocale::Germany) << "150.000 movies";
    QTest::newRow("the C locale groups nothing")
        << int(Kind::Live) << qsizetype(50000) << QLocale::c() << "50000 channels";
}

void TestList::footerCount()
{
    // The kind travels through the table as an int and is turned back into the enum at the call.
    QFETCH(int, kind);
    QFETCH(qsizetype, count);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(list::footerCount(count, Kind(kind), locale), text);
}

void TestList::channelCaption_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shownNumber");
    QTest::addColumn<QString>("shownName");
    // Number 0 stands for no number: its text is empty, not "0".
    QTest::newRow("number 0: the name alone") << qint64(0) << "Arte"
                                              << ""
                                              << "Arte";
    QTest::newRow("numbered") << qint64(12) << "Arte"
                              << "12"
                              << "Arte";
    // The name is escaped, so that a text item that understands markup shows these characters as
    // they were written instead of making the name bold.
    QTest::newRow("markup in the name stays text") << qint64(0) << "<b>A&B</b>"
                                                   << ""
                                                   << "&lt;b&gt;A&amp;B&lt;/b&gt;";
}

void TestList::channelCaption()
{
    QFETCH(qint64, number);
    QFETCH(QString, name);
    QFETCH(QString, shownNumber);
    QFETCH(QString, shownName);
    QCOMPARE(list::channelNumber(number), shownNumber);
    QCOMPARE(list::channelName(name), shownName);
}

// The column count is rounded up, so that a width slightly over a whole number of cards gets one
// column more: 1030 holds five live cards exactly, and 1070 already gives six. The result is at
// least 1, also for a width of 0 before the first layout, so nothing divides by zero columns.
void TestList::columns_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("live, rounded up") << int(Kind::Live) << 1070.0 << 6;
    QTest::newRow("live, exact") << int(Kind::Live) << 1030.0 << 5;
    QTest::newRow("posters") << int(Kind::Movies) << 1070.0 << 6;
    QTest::newRow("narrow") << int(Kind::Series) << 100.0 << 1;
    QTest::newRow("no width") << int(Kind::Live) << 0.0 << 1;
}

void TestList::columns()
{
    QFETCH(int, kind);
    QFETCH(double, width);
    QFETCH(int, columns);
    QCOMPARE(list::columnCount(width, Kind(kind)), columns);
}

void TestList::sidebarPerKind()
{
    // Channel 4's category is unknown and category 9 has no items; favourite 77 is no longer there.
    const DerivedCatalogue live(
        liveList({ { "a", "1" }, { "b", "2" }, { "c", "1" }, { "d", "x" } }), categories({ "1", "2", "9" }));
    // The fixed entries come first, then the categories in the order given. "all" counts channel d
    // although its category x has no entry, hence 4 against 2 + 1 + 0 below. The favourite and
    // recent counts are the numbers passed in, not counted from the catalogue, and an empty
    // category keeps its entry.
    QCOMPARE(ids(list::sidebarEntries(live, 2, 5)), QStringList({ "all=4", "fav=2", "recent=5", "1=2", "2=1", "9=0" }));
    QCOMPARE(list::sidebarEntries(live, 0, 0).at(0).icon, "tv");

    SharedList<Movie> movieList;
    for (qint64 id = 1; id <= 3; ++id)
        movieList.append(share(Movie { id, QStringLiteral("m"), {}, QStringLiteral("1"), {}, 0, id }));
    const DerivedCatalogue movies(movieList, categories({ "1" }));
    // Movies have a "new" entry where channels have "recent": the 5 passed for recently watched
    // appears nowhere. With only three movies all of them are among the newest.
    QCOMPARE(ids(list::sidebarEntries(movies, 0, 5)), QStringList({ "all=3", "fav=0", "new=3", "1=3" }));

    const DerivedCatalogue series(SharedList<Series> {}, categories({ "1" }));
    // Series have neither "new" nor "recent". The favourite count is shown as passed even though
    // the catalogue is empty.
    QCOMPARE(ids(list::sidebarEntries(series, 1, 5)), QStringList({ "all=0", "fav=1", "1=0" }));
}

void TestList::entryRows()
{
    const DerivedCatalogue live(
        liveList({ { "a", "1" }, { "b", "2" }, { "c", "1" }, { "d", "x" } }), categories({ "1", "2", "9" }));
    // Out of catalogue order and with 77 missing from it, so the result shows that the catalogue
    // decides both the order and what is there.
    const IdSet favourites = idSet({ 3, 77, 1 });
    const QList<qint64> recent { 4, 99, 2 };
    // The favourites and the recent list are passed for every entry; only "fav" and "recent" may
    // let them change the result.
    const auto rows
        = [&](const QString &entry) { return names(live, list::entryRows(live, entry, favourites, recent)); };
    QCOMPARE(rows("all"), QStringList({ "a", "b", "c", "d" }));
    // Favourites in catalogue order; recently watched most recent first; missing ids skipped.
    QCOMPARE(rows("fav"), QStringList({ "a", "c" }));
    // The recent list is 4, 99, 2: id 4 is d, 99 is skipped, id 2 is b. Here the order is that of
    // the recent list, not of the catalogue.
    QCOMPARE(rows("recent"), QStringList({ "d", "b" }));
    QCOMPARE(rows("1"), QStringList({ "a", "c" }));
    // An empty category and an entry that does not exist both give an empty list, so a caller
    // needs no check before asking.
    QCOMPARE(rows("9"), QStringList());
    QCOMPARE(rows("unknown"), QStringList());
}

void TestList::newestTwoHundred()
{
    SharedList<Movie> movies;
    for (qint64 id = 1; id <= 250; ++id) {
        // Times added out of order: 131, 262, … modulo 250.
        movies.append(share(Movie { id, QStringLiteral("m%1").arg(id), {}, {}, {}, 0, id * 131 % 250 }));
    }
    // Since 131 and 250 share no factor, the 250 ids get each time from 0 to 249 exactly once: id
    // 1 gets 131, id 2 gets 262 - 250 = 12, id 250 gets 0. Without ties the newest 200 are exactly
    // the times 50 to 249, whatever the sort does with equal ones.
    const DerivedCatalogue catalogue(movies, {});
    // Index 2 is the "new" entry, after "all" and "fav". Its count is capped like the list itself,
    // so the sidebar and the grid agree.
    QCOMPARE(list::sidebarEntries(catalogue, 0, 0).at(2).count, 200);
    const QList<int> rows = list::entryRows(catalogue, QStringLiteral("new"), {}, {});
    QCOMPARE(rows.size(), 200);
    // Starts at the largest value so that the first row passes; after that each time must be
    // strictly below the one before, which also rules out a row listed twice.
    qint64 previous = std::numeric_limits<qint64>::max();
    for (int row : rows) {
        const qint64 added = movies.at(row)->added;
        QVERIFY(added < previous);
        QVERIFY(added >= 50); // the 50 oldest (0 to 49) are left out
        previous = added;
    }
}

// Ids out of order and repeated (a playlist may list one stream twice): each id finds all its positions,
// ascending; an id not there finds none.
void TestList::positionsById()
{
    SharedList<Movie> movies;
    const QList<qint64> ids { 5, 2, 9, 2, 7, 5, 5 };
    for (qint64 id : ids)
        movies.append(share(Movie { id, QStringLiteral("m%1").arg(id), {}, QStringLiteral("1"), {}, 0, 0 }));
    const DerivedCatalogue catalogue(movies, categories({ "1" }));
    // Repeated ids are kept as separate items: seven went in and seven positions come out, each
    // with its own id.
    QCOMPARE(catalogue.size(), ids.size());
    for (int position = 0; position < ids.size(); ++position)
        QCOMPARE(catalogue.idAt(position), ids.at(position));
    QCOMPARE(catalogue.positionsOf(5), QList<int>({ 0, 5, 6 }));
    QCOMPARE(catalogue.positionsOf(2), QList<int>({ 1, 3 }));
    QCOMPARE(catalogue.positionsOf(9), QList<int>({ 2 }));
    QCOMPARE(catalogue.positionsOf(7), QList<int>({ 4 }));
    // The absent ids lie between present ones (4), above the largest (10) and below the smallest
    // (1), the three places where a search in sorted ids can run past its neighbours or its ends.
    QCOMPARE(catalogue.positionsOf(4), QList<int>());
    QCOMPARE(catalogue.positionsOf(10), QList<int>());
    QCOMPARE(catalogue.positionsOf(1), QList<int>());
    QCOMPARE(catalogue.inCategory(QStringLiteral("1")), QList<int>({ 0, 1, 2, 3, 4, 5, 6 }));
}

void TestList::filter_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("case-insensitive") << "NEWS"
                                      << QStringList({ "World News HD", "news 24", "Business News", "Local News",
                                             "The News Hour", "Newsroom" });
    // The space is part of the query: "news 24" and "Newsroom" begin with the word and drop out,
    // the four names with a space before it stay.
    QTest::newRow("not trimmed") << " news"
                                 << QStringList({ "World News HD", "Business News", "Local News", "The News Hour" });
    // An empty query matches every name, so clearing the field brings the whole entry back.
    QTest::newRow("empty") << "" << channelNames;
    QTest::newRow("nothing") << "zzz" << QStringList();
}

void TestList::filter()
{
    QFETCH(QString, query);
    QFETCH(QStringList, shown);
    QList<std::pair<QString, QString>> items;
    for (const QString &name : channelNames)
        items.append({ name, QStringLiteral("1") });
    // The catalogue has no categories at all; "all" still holds every item, because it does not
    // depend on them.
    const DerivedCatalogue catalogue(liveList(items), {});
    const QList<int> all = list::entryRows(catalogue, QStringLiteral("all"), {}, {});
    // The caller lowers the query, since filterRows() compares it with names that the catalogue
    // holds in lower case. An upper-case query passed as it is would find nothing.
    QCOMPARE(names(catalogue, list::filterRows(catalogue, all, query.toLower())), shown);
}

void TestList::gridUpdateRemovesAndInserts()
{
    auto catalogue = std::make_shared<const DerivedCatalogue>(
        liveList({ { "a", "1" }, { "b", "1" }, { "c", "1" }, { "d", "1" }, { "e", "1" } }), categories({ "1" }));
    ListGridModel model;
    // The tester watches the model's signals and checks after each change that rows, indexes and
    // announcements agree; a violation fails the test even where no line below looks for it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.show(catalogue, { 0, 2, 3 }, true);
    // The spies are attached after the first show(), so they count only what update() announces.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // The change from 0, 2, 3 to 0, 1, 3, 4 takes one removal and two insertions, with positions 0
    // and 3 kept. Keeping them matters to the grid, whose cards and focus stay with rows that are
    // not removed.
    model.update({ 0, 1, 3, 4 });
    QCOMPARE(model.rows(), QList<int>({ 0, 1, 3, 4 }));
    QCOMPARE(removed.size(), 1);
    // The removal is announced at row 2, not 1: position 1 has been inserted before it by then, so
    // the model reads 0, 1, 2, 3 at that moment. Rows in these signals refer to the model as it is
    // during the walk, not as it was at the start.
    QCOMPARE(removed.at(0).at(1).toInt(), 2);
    QCOMPARE(inserted.size(), 2);
    QCOMPARE(reset.size(), 0);
    // rowsOf() takes an item id and answers with grid rows: id 4 is catalogue position 3, now in
    // row 2. Id 3 is position 2, which has just been removed, so it has no row.
    QCOMPARE(model.rowsOf(4), QList<int>({ 2 }));
    QCOMPARE(model.rowsOf(3), QList<int>());
}

// The last two columns are the number of rows that go or come, which is just the difference in
// length: this path does not compare the items as update() does.
void TestList::gridRefillsInPlace_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("inserted");
    QTest::newRow("fewer") << QList<int> { 0, 1, 2, 3, 4 } << QList<int> { 3, 4 } << 3 << 0;
    // Position 4 is in both lists, yet two rows are inserted at the tail and the old row changes
    // from 4 to 0. A comparison of the items would have put the new rows in front.
    QTest::newRow("more") << QList<int> { 4 } << QList<int> { 0, 2, 4 } << 0 << 2;
    // Equal lengths: no row goes or comes, and both rows change what they show.
    QTest::newRow("as many") << QList<int> { 0, 1 } << QList<int> { 3, 4 } << 0 << 0;
    QTest::newRow("none left") << QList<int> { 0, 1 } << QList<int> {} << 2 << 0;
    QTest::newRow("from none") << QList<int> {} << QList<int> { 1, 2 } << 0 << 2;
}

// A new entry or filter of the same catalogue fills the cards the grid has: the tail goes or comes
// while the other rows keep their items, which then change in place; never a reset.
void TestList::gridRefillsInPlace()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QFETCH(int, removed);
    QFETCH(int, inserted);
    auto catalogue = std::make_shared<const DerivedCatalogue>(
        liveList({ { "a", "1" }, { "b", "1" }, { "c", "1" }, { "d", "1" }, { "e", "1" } }), categories({ "1" }));
    ListGridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.show(catalogue, before, true);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy refills(&model, &ListGridModel::refilled);
    model.show(catalogue, after, true);
    QCOMPARE(model.rows(), after);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(refills.size(), 1);
    // Arguments 1 and 2 of these signals are the first and last row, both included, so their
    // distance plus one is the number of rows. For "fewer" the tail 2 to 4 goes: 4 - 2 + 1 = 3.
    QCOMPARE(removals.isEmpty() ? 0 : removals.at(0).at(2).toInt() - removals.at(0).at(1).toInt() + 1, removed);
    QCOMPARE(insertions.isEmpty() ? 0 : insertions.at(0).at(2).toInt() - insertions.at(0).at(1).toInt() + 1, inserted);
    // The names are read back through the model, because a kept row must now deliver its new item
    // and not the one it had before.
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown.append(model.data(model.index(row), ListGridModel::NameRole).toString());
    QCOMPARE(shown, names(*catalogue, after));
}

// Counts that change leave the entries in place and change only their rows; other entries replace
// them; the selection mark moves from one row to the other.
void TestList::sidebarChangesInPlace()
{
    // Only the favourite count differs between two calls, so any signal for another row would be a
    // needless repaint.
    const auto entries = [](qsizetype favourites) {
        return QList<list::SidebarEntry> { { "all", "All", 5, "tv" }, { "fav", "Favorites", favourites, "heart" },
            { "1", "News", 5, {} } };
    };
    ListSidebarModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setEntries(entries(0));
    model.select(QStringLiteral("all"));
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    model.setEntries(entries(2));
    QCOMPARE(resets.size(), 0);
    // One signal for one row: the entries with unchanged counts are not announced.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(0).value<QModelIndex>().row(), 1);
    QCOMPARE(model.data(model.index(1), ListSidebarModel::CountRole).toLongLong(), 2);

    changes.clear();
    model.select(QStringLiteral("1"));
    // Both rows must be announced, the one that loses the mark first and then the one that gets
    // it. With only one of them the sidebar would show two marks or none.
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(0).at(0).value<QModelIndex>().row(), 0);
    QCOMPARE(changes.at(1).at(0).value<QModelIndex>().row(), 2);
    QCOMPARE(model.selectedName(), QStringLiteral("News"));

    // The selected entry "1" is dropped here. A different set of entries is the one case where the
    // model resets, and the selection then has to fall back to an entry that exists.
    QList<list::SidebarEntry> other = entries(2);
    other.removeLast();
    model.setEntries(other);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(model.rowCount(), 2);
    // The marked entry is gone: the first is marked.
    QCOMPARE(model.selectedName(), QStringLiteral("All"));
}

// A load's catalogue is derived on a worker thread: not there yet when the load lands, then the same as
// one derived in place.
void TestList::derivedOffTheUiThread()
{
    QTemporaryDir folder;
    // 260 movies, more than the 200 that "new" may hold, so that the comparison below also covers
    // the cut.
    auto state = preview::makeCannedState(signedIn({ .movies = 260, .categories = 3 }), folder.path());
    state->start();
    QTRY_VERIFY(state->ready() && state->hasSession());
    CatalogueDerivations &catalogues = state->catalogues().derivations();
    QSignalSpy derived(&catalogues, &CatalogueDerivations::derived);
    // Turns false, and stays false, at the first change signal that finds movies loaded but no
    // catalogue yet. The check further down wants it false, which proves that the load landed
    // before its derivation was finished.
    bool readyOnLanding = true;
    connect(state.get(), &AppState::changed, this, [&] {
        if (state->movies().loaded && !state->movies().items.isEmpty())
            readyOnLanding = readyOnLanding && catalogues.current(Kind::Movies) != nullptr;
    });
    state->requestLoad(Kind::Movies);
    QTRY_VERIFY(catalogues.current(Kind::Movies));
    QVERIFY(!readyOnLanding);
    // One load gives exactly one announcement, carrying its kind.
    QCOMPARE(derived.size(), 1);
    QCOMPARE(derived.at(0).at(0).value<Kind>(), Kind::Movies);

    const auto made = catalogues.current(Kind::Movies);
    const DerivedCatalogue inPlace(state->movies().items, state->movies().categories);
    // isOf() ties the catalogue to the lists it was made from, which is how a result for older
    // lists can be told from the current one.
    QVERIFY(made->isOf(state->movies().items, state->movies().categories));
    QCOMPARE(made->size(), 260);
    QCOMPARE(ids(list::sidebarEntries(*made, 0, 0)), ids(list::sidebarEntries(inPlace, 0, 0)));
    QCOMPARE(made->newest(), inPlace.newest());
    QCOMPARE(made->newest().size(), 200);
    QCOMPARE(made->positionsOf(7), inPlace.positionsOf(7));
    QCOMPARE(made->lowerNames().name(0).toString(), QStringLiteral("movie 1"));
    QCOMPARE(list::filterRows(*made, list::entryRows(*made, "all", {}, {}), QStringLiteral("movie 2")),
        list::filterRows(inPlace, list::entryRows(inPlace, "all", {}, {}), QStringLiteral("movie 2")));
    // The search finds the same names ready.
    QCOMPARE(LowerNames::of(state->movies().items).get(), &made->lowerNames());
}

// Lists replaced while their derivation ran: the late catalogue never shows; their successor's does.
void TestList::replacedListsDerivationDropped()
{
    QTemporaryDir folder;
    auto state = preview::makeCannedState(signedIn({ .channels = 40, .categories = 2 }), folder.path());
    state->start();
    QTRY_VERIFY(state->ready() && state->hasSession());
    CatalogueDerivations &catalogues = state->catalogues().derivations();
    QSignalSpy derived(&catalogues, &CatalogueDerivations::derived);
    // Made after the state and therefore destroyed before it, so the workers are running again
    // when the state is torn down, even if a check fails halfway. Created only now, because it is
    // the derivations after this line that have to wait.
    HeldWorkers workers;
    state->requestLoad(Kind::Live);
    QTRY_VERIFY(state->live().loaded);
    const SharedList<LiveChannel> first = state->live().items;
    // The flag asks for a fresh load although the channels are already there. The first derivation
    // is still waiting in the queue at this point.
    state->requestLoad(Kind::Live, true);
    // The reload may bring equal channels, so the new list is recognised by the address of its
    // data and not by comparing the contents.
    QTRY_VERIFY(state->live().loaded && state->live().items.constData() != first.constData());
    // Both derivations are held: neither the old nor the new catalogue may be on show yet.
    QVERIFY(!catalogues.current(Kind::Live));
    workers.release();
    QTRY_VERIFY(catalogues.current(Kind::Live));
    // Gives a late announcement of the dropped derivation time to arrive. Without the wait the
    // count of one could be read too early and prove nothing.
    QTest::qWait(50);
    QCOMPARE(derived.size(), 1);
    QVERIFY(catalogues.current(Kind::Live)->isOf(state->live().items, state->live().categories));
}

// Returns null as soon as one step fails, so callers must check the result before using it. It
// waits for at least one card, and so suits only lists that load and are not empty; the tests of
// the failed load and of the loading state push the route themselves.
ListState *TestList::openList(UiDriver &ui, HomeState::Destination destination)
{
    if (!QTest::qWaitFor([&] { return ui.rootScreen() == QLatin1String("homeScreen"); }))
        return nullptr;
    const HomeState::Route route = HomeState::routeTo(destination);
    Navigation::instance().push(route.page, route.properties, Navigation::Fade);
    if (!UiDriver::settled())
        return nullptr;
    QQuickItem *screen = ui.find(QStringLiteral("listScreen"));
    // The state belongs to the screen it is found under. A pointer from an earlier visit is of no
    // use once that screen is closed, so it has to be fetched again after reopening.
    auto *state = screen ? screen->findChild<ListState *>(QStringLiteral("listState")) : nullptr;
    if (!state || !QTest::qWaitFor([state] { return state->loaded(); }))
        return nullptr;
    // The cards are laid out.
    if (!QTest::qWaitFor([&] { return ui.find(QStringLiteral("grid"))->property("count").toInt() > 0; }))
        return nullptr;
    return state;
}

// The screen tells the kinds apart in QML too: channels draw channel tiles and offer the guide,
// movies draw posters.
void TestList::eachKindDrawsItsOwnCards()
{
    UiDriver ui(signedIn(Scenario { .channels = 4, .movies = 4, .categories = 1 }));
    QVERIFY(openList(ui, HomeState::LiveTv));
    // The card's parts tell the kinds apart: the caption is looked for on channel tiles and the
    // rating badge on posters. Waiting is needed as the cards are drawn in the background.
    QTRY_VERIFY(ui.find("caption"));
    QVERIFY(!ui.find("ratingBadge"));
    QVERIFY(ui.shown("listGuideIcon"));
    // The channel list is closed and the transition finished before the movies open, so that the
    // next lookups meet items of the movie screen.
    Navigation::instance().popToRoot();
    QVERIFY(UiDriver::settled());
    QVERIFY(openList(ui, HomeState::Movies));
    QTRY_VERIFY(ui.find("ratingBadge"));
    QVERIFY(!ui.shown("listGuideIcon"));
}

void TestList::filterNarrowsGridAndCount()
{
    UiDriver ui(channels());
    ListState *list = openList(ui, HomeState::LiveTv);
    QVERIFY(list);
    QCOMPARE(ui.find("footerCount")->property("text").toString(), "12 channels");
    QCOMPARE(list->subtitle(), "All");
    ui.click(ui.find("filterField"));
    ui.type(QStringLiteral("NEWS"));
    QCOMPARE(list->query(), "NEWS");
    // The query is set at once while the grid may follow a little later, so the query is compared
    // directly and the count is waited for.
    QTRY_COMPARE(ui.find("grid")->property("count").toInt(), 6);
    QCOMPARE(ui.find("footerCount")->property("text").toString(), "6 channels");
    // The filter applies within the chosen entry, and stays when the entry changes.
    ui.click(ui.find("entry_1"));
    QCOMPARE(list->subtitle(), "Category 1");
    QCOMPARE(list->query(), "NEWS");
    // Category 1 holds channels 1, 4, 7, 10: World News HD and Local News.
    QTRY_COMPARE(ui.find("footerCount")->property("text").toString(), "2 channels");
    // Typed right after the click on the category, without going back to the field: the letters
    // still reach the filter, and no name contains them.
    ui.type(QStringLiteral("zz"));
    QTRY_VERIFY(ui.find("emptyText")->isVisible());
    QCOMPARE(ui.find("emptyText")->property("text").toString(), "Nothing here.");
    QCOMPARE(ui.find("footerCount")->property("text").toString(), "0 channels");
}

// A filter or entry change fills the grid's cards again instead of building new ones, and shows the
// grid from its first card as a fresh list would.
void TestList::filterRefillsTheCards()
{
    UiDriver ui(signedIn(Scenario { .movies = 90, .categories = 3 }));
    ListState *list = openList(ui, HomeState::Movies);
    QVERIFY(list);
    QQuickItem *grid = ui.find("grid");
    // Asks the grid itself for the card at a row; the result is null when the grid has made no
    // card there.
    const auto cardAt = [grid](int row) {
        QQuickItem *card = nullptr;
        QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card), Q_ARG(int, row));
        return card;
    };
    // The resting position is recorded instead of assumed to be 0, since a margin or header can
    // shift it.
    const qreal top = grid->property("contentY").toReal();
    // A QPointer becomes null when its card is destroyed, so the comparison after filtering can
    // only succeed if the very same card is still in use.
    QPointer<QQuickItem> first = cardAt(0);
    QVERIFY(first);
    QSignalSpy resets(list->gridModel(), &QAbstractItemModel::modelReset);

    ui.click(ui.find("filterField"));
    ui.type(QStringLiteral("movie 2"));
    QTRY_COMPARE(grid->property("count").toInt(), 11); // Movie 2 and Movie 20 to 29
    QCOMPARE(cardAt(0), first.data());
    QCOMPARE(first->property("name").toString(), "Movie 2");
    QCOMPARE(cardAt(1)->property("name").toString(), "Movie 20");

    // Scrolled down, a wider filter comes back to the top, with every card filled right.
    ui.type(QStringLiteral("\b\b\b\b\b\b\b"));
    // The seven backspaces take back the seven characters of "movie 2", so all 90 movies return.
    QTRY_COMPARE(grid->property("count").toInt(), 90);
    // This first Down only goes from the field to the first card; the twelve in the loop then move
    // down the rows.
    QTest::keyClick(ui.window(), Qt::Key_Down);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(ui.window(), Qt::Key_Down);
    // The focused card has scrolled the grid to itself.
    QTRY_VERIFY(grid->property("contentY").toReal() > top && !grid->findChild<QAbstractAnimation *>());
    ui.click(ui.find("entry_1"));
    QTRY_COMPARE(grid->property("contentY").toReal(), top);
    QCOMPARE(cardAt(0)->property("name").toString(), "Movie 1");
    // Three categories take the movies in turn, so category 1 holds 1, 4, 7 and so on, and its
    // second card is Movie 4.
    QCOMPARE(cardAt(1)->property("name").toString(), "Movie 4");
    QCOMPARE(resets.size(), 0);
}

// The cards are drawn in the background; closing the app meanwhile leaves nothing half made behind
// (the engine would warn).
void TestList::closingWhileCardsAreMade()
{
    // Held by pointer so that the window and its engine can be destroyed in the middle of the
    // test, at a moment it chooses.
    auto ui = std::make_unique<UiDriver>(signedIn(Scenario { .movies = 90, .categories = 3 }));
    QTRY_COMPARE(ui->rootScreen(), "homeScreen");
    QQmlIncubationController *incubation = qmlEngine(ui->find("rootGate"))->incubationController();
    QVERIFY(incubation);
    const HomeState::Route route = HomeState::routeTo(HomeState::Movies);
    Navigation::instance().push(route.page, route.properties, Navigation::Fade);
    // Waits only until something is being made, not until the screen has settled as openList()
    // would; by then there would be nothing half made left to close on.
    QTRY_VERIFY(incubation->incubatingObjectCount() > 0);
    // The whole check is that this raises no QML warning, which cleanup() looks at afterwards.
    ui.reset();
}

void TestList::favouriteMarksInPlace()
{
    UiDriver ui(channels());
    ListState *list = openList(ui, HomeState::LiveTv);
    QVERIFY(list);
    QSignalSpy resets(list->gridModel(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(list->gridModel(), &QAbstractItemModel::dataChanged);
    QTRY_COMPARE(ui.window()->activeFocusItem()->property("name").toString(), "World News HD"); // the first card
    QTest::keyClick(ui.window(), Qt::Key_Right);
    QQuickItem *card = ui.window()->activeFocusItem();
    QCOMPARE(card->property("name").toString(), "Sports One");
    QTest::keyClick(ui.window(), Qt::Key_F);
    QVERIFY(ui.state().isFavLive(2));
    // The same item, not just an equal name: marking must neither rebuild the card nor move the
    // focus.
    QCOMPARE(ui.window()->activeFocusItem(), card);
    QVERIFY(card->property("favorite").toBool());
    QCOMPARE(ui.find("entry_fav")->property("count").toInt(), 1);
    QTest::keyClick(ui.window(), Qt::Key_F);
    QVERIFY(!ui.state().isFavLive(2));
    QVERIFY(!card->property("favorite").toBool());
    QCOMPARE(ui.window()->activeFocusItem(), card);
    // A right click marks too; the grid was never rebuilt.
    ui.click(card, Qt::RightButton);
    QVERIFY(ui.state().isFavLive(2));
    QCOMPARE(resets.size(), 0);
    // Three toggles, F twice and one right click, each announced with a single change.
    QCOMPARE(changes.size(), 3);
}

void TestList::favouriteLeavesFavorites()
{
    UiDriver ui(channels());
    // Ids 2, 5 and 9 are Sports One, Business News and Music Hits, in the order in which the
    // favourites list shows them.
    for (qint64 id : { 2, 5, 9 })
        ui.state().toggleFavLive(id);
    ListState *list = openList(ui, HomeState::LiveTv);
    QVERIFY(list);
    ui.click(ui.find("entry_fav"));
    QTRY_COMPARE(ui.find("grid")->property("count").toInt(), 3);
    // Attached only after the switch to the favourites, which itself takes the grid from twelve
    // rows to three and would be counted as a removal.
    QSignalSpy resets(list->gridModel(), &QAbstractItemModel::modelReset);
    QSignalSpy removals(list->gridModel(), &QAbstractItemModel::rowsRemoved);
    // The focused first card now shows the first favourite.
    QTRY_COMPARE(ui.window()->activeFocusItem()->property("name").toString(), "Sports One");
    QTest::keyClick(ui.window(), Qt::Key_Right);
    QCOMPARE(ui.window()->activeFocusItem()->property("name").toString(), "Business News");
    QTest::keyClick(ui.window(), Qt::Key_F);
    // The card leaves; its neighbour has the focus.
    QCOMPARE(removals.size(), 1);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(ui.find("footerCount")->property("text").toString(), "2 channels");
    // Music Hits moves up into the freed second place and takes the focus. At the next F it is the
    // last card, so the focus goes back to the one before it; after the last favourite there is no
    // card left and the focus falls to the selected sidebar entry.
    QTRY_COMPARE(ui.window()->activeFocusItem()->property("name").toString(), "Music Hits");
    QTest::keyClick(ui.window(), Qt::Key_F);
    QTRY_COMPARE(ui.window()->activeFocusItem()->property("name").toString(), "Sports One");
    QTest::keyClick(ui.window(), Qt::Key_F);
    QTRY_VERIFY(ui.find("emptyText")->isVisible());
    QCOMPARE(ui.find("emptyText")->property("text").toString(),
        "No favorites yet. Right-click an item (or press F) to add it.");
    QCOMPARE(focused(ui), "entry_fav");
}

void TestList::fInTheFilterOnlyTypes()
{
    UiDriver ui(channels());
    ListState *list = openList(ui, HomeState::LiveTv);
    QVERIFY(list);
    ui.click(ui.find("filterField"));
    ui.type(QStringLiteral("f"));
    QCOMPARE(list->query(), "f");
    // On a card the same key would have marked a favourite; while the field has the focus the
    // letter must stop there.
    QVERIFY(ui.state().favLive().isEmpty());
}

void TestList::enterPlaysFilteredList()
{
    UiDriver ui(channels());
    ListState *list = openList(ui, HomeState::LiveTv);
    QVERIFY(list);
    // Leaving the screen forgets the filter of the last visit.
    list->setQuery(QStringLiteral("sports"));
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    QCOMPARE(ui.depth(), 1);
    // The screen is opened a second time with a state of its own, so the pointer is fetched again
    // and its query is empty.
    list = openList(ui, HomeState::LiveTv);
    QVERIFY(list);
    QCOMPARE(list->query(), "");
    ui.click(ui.find("filterField"));
    ui.type(QStringLiteral("news"));
    QTRY_COMPARE(ui.find("grid")->property("count").toInt(), 6);
    QTest::keyClick(ui.window(), Qt::Key_Down); // from the field to the first card
    QCOMPARE(ui.window()->activeFocusItem()->property("name").toString(), "World News HD");
    // The filtered cards are World News HD, news 24, Business News, Local News, The News Hour and
    // Newsroom; four steps to the right reach the fifth, index 4, which is also where the player
    // has to start.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(ui.window(), Qt::Key_Right);
    QCOMPARE(ui.window()->activeFocusItem()->property("name").toString(), "The News Hour");
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QQuickItem *player = ui.find(QStringLiteral("playerScreen"));
    QVERIFY(player);
    auto *controller = player->property("controller").value<PlayerController *>();
    // The player gets the six filtered channels and not all twelve, so that going to the next
    // channel stays within what the user saw.
    QCOMPARE(controller->itemCount(), 6);
    QCOMPARE(controller->index(), 4);
    QCOMPARE(controller->shownName(), "The News Hour");
    // The News Hour is the eighth name and so has id 8. value(0) gives 0 while the list is still
    // empty, which lets the wait go on instead of failing on a missing element.
    QTRY_COMPARE(ui.state().recentLive().value(0), 8);
    // Back on the grid: same entry and filter, and "Recently watched" counts the channel.
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    QCOMPARE(list->query(), "news");
    QCOMPARE(ui.find("footerCount")->property("text").toString(), "6 channels");
    QTRY_COMPARE(ui.find("entry_recent")->property("count").toInt(), 1);
    QCOMPARE(ui.window()->activeFocusItem()->property("name").toString(), "The News Hour");
}

void TestList::failedLoadRetries()
{
    UiDriver ui(signedIn(Scenario { .catalogueError = QStringLiteral("The server did not answer."),
        .catalogueDelay = std::chrono::milliseconds(200) }));
    QTRY_COMPARE(ui.rootScreen(), "homeScreen");
    // The first load has to have failed before the list opens, so that the screen meets a finished
    // failure and not a load under way.
    QTRY_VERIFY(!ui.state().live().loading && ui.state().live().error);
    Navigation::instance().push(
        HomeState::routeTo(HomeState::LiveTv).page, HomeState::routeTo(HomeState::LiveTv).properties);
    QVERIFY(UiDriver::settled());
    QQuickItem *loadState = ui.find("loadState");
    QTRY_VERIFY(!loadState->property("loading").toBool());
    QCOMPARE(loadState->property("message").toString(), "The server did not answer.");
    // Empty and not "0 channels": after a failed load nothing is known about the number.
    QCOMPARE(ui.find("footerCount")->property("text").toString(), "");
    // Tab is pressed at most ten times, so a button that cannot be reached ends in a failed
    // comparison below and not in an endless loop.
    for (int i = 0; i < 10 && ui.window()->activeFocusItem()->property("label").toString() != "Try again"; ++i)
        QTest::keyClick(ui.window(), Qt::Key_Tab);
    QCOMPARE(ui.window()->activeFocusItem()->property("label").toString(), "Try again");
    QTest::keyClick(ui.window(), Qt::Key_Return);
    // Loading must have begun by the time the key has been handled. The 200 ms delay of the
    // scenario keeps it going long enough for the screen to be seen in that state before it fails
    // again.
    QVERIFY(ui.state().live().loading);
    QTRY_VERIFY(loadState->property("loading").toBool());
    QTRY_VERIFY(!ui.state().live().loading);
    QTRY_VERIFY(!loadState->property("loading").toBool());
}

void TestList::moviesShowRatingAndResume()
{
    UiDriver ui(signedIn(Scenario { .movies = 30, .categories = 3 }));
    // Saved before the screen opens, so this test covers a mark that is there from the start, not
    // one that appears later.
    ui.state().saveResume(movieResumeKey(1), 600, 6000);
    ListState *list = openList(ui, HomeState::Movies);
    QVERIFY(list);
    QCOMPARE(ui.find("entry_new")->property("count").toInt(), 30);
    // The list opens with its first card focused.
    QTRY_COMPARE(ui.window()->activeFocusItem()->property("name").toString(), "Movie 1");
    QQuickItem *card = ui.window()->activeFocusItem();
    QCOMPARE(card->property("name").toString(), "Movie 1");
    // Movie 1 is rated 7 and has a resume position.
    QCOMPARE(card->property("rating").toString(), "7.0");
    QVERIFY(card->property("resume").toBool());
    // The poster, the caption and the resume bar are cut to the card's rounded corners.
    QQuickItem *corners = nullptr;
    // Looked up again on every try, because this part of the card may not exist yet when the card
    // gets the focus.
    QTRY_VERIFY((corners = card->findChild<QQuickItem *>(QStringLiteral("cardCorners"))));
    QVERIFY(corners->isVisible());
    constexpr int imageReady = 1; // Image.Ready
    // Being visible is not enough: the corners are an image and cover nothing until it is ready.
    QTRY_COMPARE(corners->property("status").toInt(), imageReady);
    QCOMPARE(corners->size(), card->size());
    QTest::keyClick(ui.window(), Qt::Key_Right);
    // Movie 2 is rated 14, out of 100.
    QCOMPARE(ui.window()->activeFocusItem()->property("rating").toString(), "1.4");
    QVERIFY(!ui.window()->activeFocusItem()->property("resume").toBool());
}

// A list opened before its catalogue is derived shows the loading state, not an empty grid or a count
// of nothing, until the derivation lands.
void TestList::loadingUntilDerived()
{
    UiDriver ui(channels());
    QTRY_COMPARE(ui.rootScreen(), "homeScreen");
    QTRY_VERIFY(ui.state().live().loaded);
    // The next derivation waits for the gate; the other worker threads stay free for the window.
    auto gate = std::make_shared<QSemaphore>();
    // A failed check returns from the test at once. The guard then still opens the gate, without
    // which a worker would wait in acquire() for ever. It hands out many permits so that
    // derivations started later pass too, and sharing the semaphore keeps it alive for a worker
    // that outlasts the test.
    const auto open = qScopeGuard([gate] { gate->release(1000); });
    ui.state().catalogues().derivations().setDerivation(
        [gate](DerivedCatalogue::Items items, SharedList<Category> categories) {
            gate->acquire();
            return std::make_shared<const DerivedCatalogue>(std::move(items), std::move(categories));
        });
    // Loaded again, because the first load may already have been derived without the gate.
    ui.state().requestLoad(Kind::Live, true);
    QTRY_VERIFY(ui.state().live().loaded && !ui.state().live().loading);
    const HomeState::Route route = HomeState::routeTo(HomeState::LiveTv);
    // Pushed directly: openList() would wait for the loaded state, which cannot come while the
    // gate is shut.
    Navigation::instance().push(route.page, route.properties, Navigation::Fade);
    QVERIFY(UiDriver::settled());
    auto *list = ui.find(QStringLiteral("listScreen"))->findChild<ListState *>(QStringLiteral("listState"));
    QVERIFY(list);
    // The channels themselves have arrived, yet the list counts as loaded only when their derived
    // catalogue is there as well.
    QVERIFY(!list->loaded());
    QVERIFY(ui.find("loadState")->isVisible());
    QVERIFY(ui.find("loadState")->property("loading").toBool());
    QVERIFY(!ui.find("grid")->isVisible());
    QVERIFY(!ui.find("emptyText")->isVisible());
    QCOMPARE(ui.find("footerCount")->property("text").toString(), "");
    // A single permit lets the one waiting derivation finish.
    gate->release();
    QTRY_VERIFY(list->loaded());
    QVERIFY(!ui.find("loadState")->isVisible());
    QTRY_COMPARE(ui.find("grid")->property("count").toInt(), 12);
    QCOMPARE(ui.find("footerCount")->property("text").toString(), "12 channels");
}

// The event goes to the middle of the grid and straight to the window, so no real pointer is
// involved. The wait at the end sits in a helper: if it fails, it returns only from here, and the
// calling test goes on with its failure recorded.
void TestList::wheel(UiDriver &ui, int steps)
{
    QQuickItem *grid = ui.find("grid");
    const QPointF at = grid->mapToScene(QPointF(grid->width() / 2, grid->height() / 2));
    for (int i = 0; i < std::abs(steps); ++i) {
        // 120 is the angle of one wheel notch; a negative value turns the wheel towards the user
        // and scrolls down, which is why positive steps are negated.
        QWheelEvent event(at, ui.window()->mapToGlobal(at), QPoint(), QPoint(0, steps > 0 ? -120 : 120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        // The window drops a wheel event with the time of the one before.
        static quint64 time = 1000;
        // The clock is shared by all calls and only goes forward, so that the first event of a
        // call also differs from the last one of the call before.
        event.setTimestamp(time += 50);
        QGuiApplication::sendEvent(ui.window(), &event);
        QTest::qWait(10);
    }
    QTRY_VERIFY(!grid->property("moving").toBool());
    QTest::qWait(50);
}

// Both rectangles are taken to scene coordinates, since the card moves with the grid's content and
// the grid does not. At least half must show in height and in width: of a card 100 high, 50
// visible pixels are enough and 49 are not. Without any overlap the seen part is empty and the
// answer is no.
bool TestList::inGrid(UiDriver &ui, const QQuickItem *item) const
{
    const QQuickItem *grid = ui.find("grid");
    const QRectF area = grid->mapRectToScene(QRectF(0, 0, grid->width(), grid->height()));
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF seen = rect.intersected(area);
    return item->isVisible() && seen.height() * 2 >= rect.height() && seen.width() * 2 >= rect.width();
}

// A click on a category while a card far down the grid has the focus: the grid refills and goes back
// to its top; the focus lands on a card in sight, and the arrows and Enter go on working.
void TestList::sidebarClickKeepsTheArrowsAlive()
{
    UiDriver ui(signedIn(Scenario { .channels = 240, .categories = 3 }));
    ListState *list = openList(ui, HomeState::LiveTv);
    QVERIFY(list);
    QTRY_COMPARE(focusedItem(ui)->property("name").toString(), "Channel 1");
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(ui.window(), Qt::Key_Down);
        QTest::qWait(20);
    }
    // Makes sure that the grid really is far from its top; otherwise going back to the top would
    // show nothing.
    QTRY_VERIFY(ui.find("grid")->property("contentY").toReal() > 1000);
    ui.click(ui.find("entry_2"));
    QTRY_COMPARE(ui.find("footerCount")->property("text").toString(), "80 channels");
    // Only cards have an itemKey, so a valid one means that the focus is on a card. Both
    // conditions are waited for together, as the refill and the scroll back to the top may end at
    // different moments.
    QTRY_VERIFY(focusedItem(ui)->property("itemKey").isValid() && inGrid(ui, focusedItem(ui)));
    QQuickItem *card = focusedItem(ui);
    QTest::keyClick(ui.window(), Qt::Key_Right);
    QVERIFY(focusedItem(ui) != card);
    QVERIFY(focusedItem(ui)->property("itemKey").isValid());
    QTRY_VERIFY(inGrid(ui, focusedItem(ui)));
    // Read before Enter, because afterwards the focus belongs to the player.
    const QString name = focusedItem(ui)->property("name").toString();
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QQuickItem *player = ui.find(QStringLiteral("playerScreen"));
    QVERIFY(player);
    QCOMPARE(player->property("controller").value<PlayerController *>()->shownName(), name);
}

// Scrolling with the wheel moves the focus onto no other item: once its card has left the view the
// focus waits on the screen (Enter plays nothing), and the next arrow brings the card back.
void TestList::wheelKeepsTheFocusOnItsItem()
{
    UiDriver ui(signedIn(Scenario { .channels = 240, .categories = 3 }));
    ListState *list = openList(ui, HomeState::LiveTv);
    QVERIFY(list);
    QTRY_COMPARE(focusedItem(ui)->property("name").toString(), "Channel 1");
    wheel(ui, 25);
    // More than three rows have gone by, so the first card is well out of sight and not just cut
    // off at the edge.
    QVERIFY(ui.find("grid")->property("contentY").toReal() > 3 * ui.find("grid")->property("cellHeight").toReal());
    // No card showing another channel holds the focus.
    QVERIFY2(!focusedItem(ui)->property("itemKey").isValid(), qPrintable(focusedItem(ui)->property("name").toString()));
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QVERIFY(!ui.find(QStringLiteral("playerScreen")));
    // The first arrow only brings the focus back to Channel 1. It does not also move it a row
    // down, which would skip past the item the user had chosen.
    QTest::keyClick(ui.window(), Qt::Key_Down);
    QTRY_COMPARE(focusedItem(ui)->property("name").toString(), "Channel 1");
    QTRY_VERIFY(inGrid(ui, focusedItem(ui)));

    // A scroll that leaves the card in sight leaves the focus on it.
    wheel(ui, 1);
    QCOMPARE(focusedItem(ui)->property("name").toString(), "Channel 1");
}

// Back from the player on "Recently watched": the list has a new order, and the focus is on the
// channel just watched, wherever it is now.
void TestList::recentlyWatchedFocusFollowsTheChannel()
{
    UiDriver ui(channels());
    // Each channel goes to the front when marked, so marking 3, 2, 1 gives the order 1, 2, 3:
    // World News HD, Sports One, news 24.
    for (qint64 id : { 3, 2, 1 })
        ui.state().markWatchedLive(id);
    ListState *list = openList(ui, HomeState::LiveTv);
    QVERIFY(list);
    ui.click(ui.find("entry_recent"));
    QTRY_COMPARE(ui.find("footerCount")->property("text").toString(), "3 channels");
    QTRY_COMPARE(focusedItem(ui)->property("name").toString(), "World News HD");
    QTest::keyClick(ui.window(), Qt::Key_Right);
    QTest::keyClick(ui.window(), Qt::Key_Right);
    QCOMPARE(focusedItem(ui)->property("name").toString(), "news 24");
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QVERIFY(ui.find(QStringLiteral("playerScreen")));
    // Watching news 24 moves it from the last place to the first, so the order is now 3, 1, 2. A
    // focus that stayed at its old index 2 would land on Sports One.
    QTRY_COMPARE(ui.state().recentLive().value(0), 3);
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    QTRY_COMPARE(focusedItem(ui)->property("name").toString(), "news 24");
    QCOMPARE(focusedItem(ui)->property("index").toInt(), 0);
}

// Up from the top row to the filter, Down from the filter to the first card, Left from the first
// column to the selected category; Escape in the filter leaves the screen, as everywhere on it.
void TestList::arrowsLeaveTheGridWhereExpected()
{
    UiDriver ui(channels());
    ListState *list = openList(ui, HomeState::LiveTv);
    QVERIFY(list);
    QTRY_COMPARE(focusedItem(ui)->property("name").toString(), "World News HD");
    QTest::keyClick(ui.window(), Qt::Key_Up);
    QCOMPARE(focused(ui), "filterField");
    ui.type(QStringLiteral("news"));
    QTRY_COMPARE(ui.find("grid")->property("count").toInt(), 6);
    QTest::keyClick(ui.window(), Qt::Key_Down);
    QCOMPARE(focusedItem(ui)->property("name").toString(), "World News HD");
    QTest::keyClick(ui.window(), Qt::Key_Left);
    QCOMPARE(focused(ui), "entry_all");
    QTest::keyClick(ui.window(), Qt::Key_Right);
    QVERIFY(focusedItem(ui)->property("itemKey").isValid());
    // One card left: the filter is still one key away.
    ui.find("filterField")->forceActiveFocus();
    // Added to the "news" already there, which makes "news hd"; only World News HD matches.
    ui.type(QStringLiteral(" hd"));
    QTRY_COMPARE(ui.find("grid")->property("count").toInt(), 1);
    QTest::keyClick(ui.window(), Qt::Key_Down);
    QCOMPARE(focusedItem(ui)->property("name").toString(), "World News HD");
    QTest::keyClick(ui.window(), Qt::Key_Up);
    QCOMPARE(focused(ui), "filterField");
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    QVERIFY(UiDriver::settled());
    QCOMPARE(ui.depth(), 1);
}

void TestList::pageKeysMoveByAScreenful()
{
    UiDriver ui(signedIn(Scenario { .channels = 240, .categories = 3 }));
    ListState *list = openList(ui, HomeState::LiveTv);
    QVERIFY(list);
    QTRY_COMPARE(focusedItem(ui)->property("name").toString(), "Channel 1");
    QQuickItem *grid = ui.find("grid");
    // Both divisions are cut to whole numbers, so only full columns and rows count. This keeps the
    // test independent of the window's size.
    const int columns = int(grid->width() / grid->property("cellWidth").toReal());
    const int rows = int(grid->height() / grid->property("cellHeight").toReal());
    QTest::keyClick(ui.window(), Qt::Key_PageDown);
    // Starting from index 0, a page is exactly the cards of the full rows in view, and the column
    // stays the same.
    QCOMPARE(focusedItem(ui)->property("index").toInt(), columns * rows);
    QTest::keyClick(ui.window(), Qt::Key_End);
    QCOMPARE(focusedItem(ui)->property("name").toString(), "Channel 240");
    QTRY_VERIFY(inGrid(ui, focusedItem(ui)));
    QTest::keyClick(ui.window(), Qt::Key_PageUp);
    // End put the focus on index 239, the last of 240 counted from 0, and one page up takes off
    // the same number of cards.
    QCOMPARE(focusedItem(ui)->property("index").toInt(), 239 - columns * rows);
    QTest::keyClick(ui.window(), Qt::Key_Home);
    QCOMPARE(focusedItem(ui)->property("name").toString(), "Channel 1");
    QTRY_VERIFY(inGrid(ui, focusedItem(ui)));
}

void TestList::typingGoesToTheFilter()
{
    UiDriver ui(channels());
    ListState *list = openList(ui, HomeState::LiveTv);
    QVERIFY(list);
    QTRY_COMPARE(focusedItem(ui)->property("name").toString(), "World News HD");
    // Typed while a card has the focus. The word has no "f", which on a card would mark a
    // favourite instead of starting the filter.
    ui.type(QStringLiteral("news"));
    QCOMPARE(focused(ui), "filterField");
    QCOMPARE(list->query(), "news");
    QTRY_COMPARE(ui.find("grid")->property("count").toInt(), 6);
    QTest::keyClick(ui.window(), Qt::Key_Down);
    QVERIFY(focusedItem(ui)->property("itemKey").isValid());
    // F stays the favourite key on a card; Ctrl+F goes to the filter.
    QTest::keyClick(ui.window(), Qt::Key_F);
    // The first card of the filtered list is World News HD, id 1. The query checked next must be
    // unchanged, so the letter did not reach the field as well.
    QVERIFY(ui.state().isFavLive(1));
    QCOMPARE(list->query(), "news");
    QTest::keyClick(ui.window(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(focused(ui), "filterField");
    QCOMPARE(list->query(), "news");
}

// A held key outruns the scrolling: every repeat still moves the focus one row on.
void TestList::heldDownDropsNoKey()
{
    // Large enough for 200 steps down: the furthest index used is 200 rows plus 3, which fits in
    // 2400 channels as long as a row has at most 11 cards.
    UiDriver ui(signedIn(Scenario { .channels = 2400, .categories = 3 }));
    ListState *list = openList(ui, HomeState::LiveTv);
    QVERIFY(list);
    QTRY_COMPARE(focusedItem(ui)->property("name").toString(), "Channel 1");
    QQuickItem *grid = ui.find("grid");
    const int columns = int(grid->width() / grid->property("cellWidth").toReal());
    // Presses without a release in between and without waiting, as a held key sends them, so the
    // scrolling has no time to catch up.
    for (int i = 0; i < 200; ++i)
        QTest::keyPress(ui.window(), Qt::Key_Down, Qt::NoModifier);
    QTest::keyRelease(ui.window(), Qt::Key_Down);
    // Compared at once and not waited for: the focus has to have moved with each key. Only the
    // scrolling may lag, which is why the check that the card is in sight does wait.
    QCOMPARE(focusedItem(ui)->property("index").toInt(), 200 * columns);
    QTRY_VERIFY(inGrid(ui, focusedItem(ui)));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(ui.window(), Qt::Key_Right);
    QCOMPARE(focusedItem(ui)->property("index").toInt(), 200 * columns + 3);
    QTest::keyClick(ui.window(), Qt::Key_Up);
    QCOMPARE(focusedItem(ui)->property("index").toInt(), 199 * columns + 3);
}

void TestList::leftFindsTheSelectedCategoryOutOfSight()
{
    // 200 channels over 40 categories make 5 in each, and 40 entries are more than the sidebar can
    // show at once.
    UiDriver ui(signedIn(Scenario { .channels = 200, .categories = 40 }));
    ListState *list = openList(ui, HomeState::LiveTv);
    QVERIFY(list);
    // Selected from code, so that no click has brought the entry into view or given it the focus.
    list->selectCategory(QStringLiteral("38"));
    QTRY_COMPARE(ui.find("footerCount")->property("text").toString(), "5 channels");
    QQuickItem *sidebar = ui.find("sidebar");
    // Puts the sidebar back to its top, so that the selected entry is out of sight when Left is
    // pressed. The key must scroll to it and not take the nearest visible entry.
    sidebar->setProperty("contentY", 0);
    QTRY_VERIFY(focusedItem(ui)->property("itemKey").isValid());
    QTest::keyClick(ui.window(), Qt::Key_Left);
    QCOMPARE(focused(ui), "entry_38");
    QTRY_VERIFY(sidebar->property("contentY").toReal() > 0);
}

// Supplies main() and runs the class. The include after it brings in the code that moc makes for
// Q_OBJECT, needed here because the class is declared in a source file and not in a header.
QTEST_MAIN(TestList)
#include "tst_list.moc"
