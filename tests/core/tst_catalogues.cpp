// Catalogues: each kind's load fills its own catalogue and no other, favourites by kind, a reset that
// drops the load of the session before, and the derivation that follows every new list.

#include "AwaitTask.h"
#include "QuietSource.h"
#include "catalogue/Catalogues.h"
#include "state/Latch.h"
#include "state/UserData.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

using namespace vesk;
using vesk::test::awaitTask;

namespace
{

// Two categories and one or two items of each kind; the items can be held back until a gate opens.
class ListingSource : public test::QuietSource
{
public:
    // Every kind answers with these same two categories, so it is the item ids, 1 and 2, 10 or 20,
    // that tell the kinds apart.
    SharedList<Category> categories { share(Category { "1", "News" }), share(Category { "2", "Sport" }) };
    SharedList<LiveChannel> live { share(LiveChannel { 1, "One", {}, "1", 1, {} }),
        share(LiveChannel { 2, "Two", {}, "2", 2, {} }) };
    SharedList<Movie> movies { share(Movie { 10, "Film", {}, "1", "mp4", 0, 0 }) };
    SharedList<Series> shows { share(Series { 20, "Show", {}, "2", {}, {}, 0, {} }) };
    // Null means the items are given at once. It must be set before the load starts, since held()
    // copies it as it begins.
    std::shared_ptr<Latch> itemsGate;

    QCoro::Task<SharedList<Category>> liveCategories() override { co_return categories; }
    QCoro::Task<SharedList<LiveChannel>> liveStreams() override { return held(live); }
    QCoro::Task<SharedList<Category>> vodCategories() override { co_return categories; }
    QCoro::Task<SharedList<Movie>> vodStreams() override { return held(movies); }
    QCoro::Task<SharedList<Category>> seriesCategories() override { co_return categories; }
    QCoro::Task<SharedList<Series>> series() override { return held(shows); }

private:
    template <class Item> QCoro::Task<SharedList<Item>> held(SharedList<Item> items)
    {
        // Keeps the source alive until the coroutine ends, even if the caller lets go of it
        // meanwhile. The source must therefore be owned by a shared_ptr.
        const auto self = shared_from_this();
        const std::shared_ptr<Latch> gate = itemsGate;
        // The latch is asked first, because awaiting a signal that was already emitted would not
        // resume.
        if (gate && !gate->isOpen())
            co_await qCoro(gate.get(), &Latch::opened);
        co_return items;
    }
};

} // namespace

class TestCatalogues : public QObject
{
    Q_OBJECT

private slots:
    // Rows shared by the tests that run once per kind. The enum travels as int, and firstId is the
    // id of the first item ListingSource gives for that kind. Qt Test does not run this slot as a
    // test, because its name ends in _data.
    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qsizetype>("items");
        QTest::addColumn<qint64>("firstId");
        QTest::newRow("live") << int(Kind::Live) << qsizetype(2) << qint64(1);
        QTest::newRow("movies") << int(Kind::Movies) << qsizetype(1) << qint64(10);
        QTest::newRow("series") << int(Kind::Series) << qsizetype(1) << qint64(20);
    }

    void loadFillsOnlyItsKind_data() { kinds_data(); }
    void loadFillsOnlyItsKind()
    {
        QFETCH(int, kind);
        QFETCH(qsizetype, items);
        QFETCH(qint64, firstId);
        // Declared before the catalogues built on it, so that it is destroyed after them.
        UserData user;
        Catalogues catalogues(user);
        // Both spies are connected before the load, or its first signals would be missed.
        QSignalSpy changes(&catalogues, &Catalogues::changed);
        QSignalSpy derived(&catalogues.derivations(), &CatalogueDerivations::derived);

        awaitTask(catalogues.load(Kind(kind), std::make_shared<ListingSource>(), false));
        QCOMPARE(changes.size(), 2);
        for (Kind other : allKinds) {
            const bool loaded = other == Kind(kind);
            const Catalogues::Status status = catalogues.statusOf(other);
            QCOMPARE(status.loaded, loaded);
            QCOMPARE(status.count, loaded ? items : 0);
            QCOMPARE(status.loadedAt > 0, loaded);
            QCOMPARE(sizeOf(catalogues.itemsOf(other)), loaded ? items : 0);
            QCOMPARE(catalogues.categoriesOf(other).size(), loaded ? 2 : 0);
        }
        // The alternatives of the variant must stand in the order of the Kind values for the index
        // to match.
        QCOMPARE(int(catalogues.itemsOf(Kind(kind)).index()), kind);

        // The lists are derived off this thread, then stand for the catalogue loaded.
        QTRY_VERIFY(catalogues.derivations().current(Kind(kind)));
        QCOMPARE(derived.size(), 1);
        QCOMPARE(derived.at(0).at(0).value<Kind>(), Kind(kind));
        const auto made = catalogues.derivations().current(Kind(kind));
        QCOMPARE(made->kind(), Kind(kind));
        QCOMPARE(made->size(), int(items));
        QCOMPARE(made->idAt(0), firstId);
    }

    void favouritesByKind_data() { kinds_data(); }
    void favouritesByKind()
    {
        QFETCH(int, kind);
        QFETCH(qint64, firstId);
        UserData user;
        Catalogues catalogues(user);
        QSignalSpy changes(&catalogues, &Catalogues::changed);

        catalogues.toggleFavourite(Kind(kind), firstId);
        // 99 is in no list, and nothing has been loaded at all: marking a favourite needs no
        // catalogue.
        catalogues.toggleFavourite(Kind(kind), 99);
        QCOMPARE(changes.size(), 2);
        for (Kind other : allKinds) {
            const bool marked = other == Kind(kind);
            QCOMPARE(catalogues.isFavourite(other, firstId), marked);
            QCOMPARE(catalogues.favourites(other).toList(), marked ? QList<qint64>({ firstId, 99 }) : QList<qint64>());
        }
        // The second toggle takes the mark away, leaves 99 in place and notifies once more, 2 + 1
        // = 3.
        catalogues.toggleFavourite(Kind(kind), firstId);
        QCOMPARE(catalogues.favourites(Kind(kind)).toList(), QList<qint64> { 99 });
        QCOMPARE(changes.size(), 3);
    }

    // A reset between the start of a load and its answer: the answer fills nothing, the catalogue stays
    // empty and not loading, and no notification follows the reset.
    void resetDropsTheLoadBefore()
    {
        UserData user;
        Catalogues catalogues(user);
        auto source = std::make_shared<ListingSource>();
        source->itemsGate = std::make_shared<Latch>();
        QSignalSpy changes(&catalogues, &Catalogues::changed);

        // The task is kept rather than awaited: the load stops at the closed gate, and awaiting it
        // here would never return.
        QCoro::Task<> loading = catalogues.load(Kind::Movies, source, false);
        QVERIFY(catalogues.statusOf(Kind::Movies).loading);
        catalogues.reset();
        QVERIFY(!catalogues.statusOf(Kind::Movies).loading);
        // Lets the held answer arrive after the reset; the load is then awaited so that the checks
        // below see its full effect.
        source->itemsGate->open();
        awaitTask(std::move(loading));
        QCOMPARE(changes.size(), 1);
        QVERIFY(!catalogues.statusOf(Kind::Movies).loaded);
        QCOMPARE(sizeOf(catalogues.itemsOf(Kind::Movies)), 0);
        // After a reset there is still a derivation to read, one of size 0 rather than null.
        QVERIFY(catalogues.derivations().current(Kind::Movies));
        QCOMPARE(catalogues.derivations().current(Kind::Movies)->size(), 0);
    }

    void recentlyWatchedChannels()
    {
        UserData user;
        Catalogues catalogues(user);
        QSignalSpy changes(&catalogues, &Catalogues::changed);
        catalogues.markWatchedLive(3);
        catalogues.markWatchedLive(4);
        // Watching 3 again moves it to the front instead of listing it twice: 3, then 4 3, then 3
        // 4.
        catalogues.markWatchedLive(3);
        QCOMPARE(catalogues.recentLive(), QList<qint64>({ 3, 4 }));
        QCOMPARE(changes.size(), 0);
    }
};

// Gives the tests a QCoreApplication, without a GUI. The moc output is included below because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
