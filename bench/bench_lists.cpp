// Cost of what a list screen recomputes on a redraw, on generated catalogues of 50,000 channels and
// 150,000 movies: the sidebar's entries, the shown list of "All", "Recently added" and a category, one
// keystroke of the name filter (the first letter, which scans the whole entry, and a further letter,
// which narrows what is shown), and the redraw after a favourite toggle, through the application state
// as the screen meets it. BM_Derive is what a catalogue load costs once: the counts, the newest movies,
// the positions of the ids and the lower-case names.

#include "CannedState.h"
#include "catalogue/DerivedCatalogue.h"
#include "screens/list/ListGridModel.h"
#include "screens/list/ListRows.h"
#include "screens/list/ListState.h"
#include "state/AppState.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

using namespace vesk;
using namespace vesk::ui;

namespace
{

constexpr int channelCount = 50000;
constexpr int movieCount = 150000;
constexpr int categoryCount = 400;

const QStringList words { "News", "Sport", "Movies", "Kids", "Music", "Cinema", "Action", "Drama", "World", "Nature",
    "History", "Comedy", "Family", "Documentary", "Series", "Premium" };

QString generatedName(QRandomGenerator &random, qint64 id)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(words.at(random.bounded(words.size())), words.at(random.bounded(words.size())))
        .arg(id)
        .arg(random.bounded(2) ? QStringLiteral("HD") : QStringLiteral("FHD"));
}

SharedList<Category> generatedCategories()
{
    SharedList<Category> list;
    for (int id = 1; id <= categoryCount; ++id)
        list.append(share(Category { QString::number(id), QStringLiteral("Category %1").arg(id) }));
    return list;
}

const SharedList<LiveChannel> &channels()
{
    static const SharedList<LiveChannel> list = [] {
        QRandomGenerator random(7);
        SharedList<LiveChannel> made;
        for (qint64 id = 1; id <= channelCount; ++id)
            made.append(
                share(LiveChannel { id, generatedName(random, id), QStringLiteral("http://logo.example/%1.png").arg(id),
                    QString::number(random.bounded(categoryCount) + 1), id, {} }));
        return made;
    }();
    return list;
}

const SharedList<Movie> &movies()
{
    static const SharedList<Movie> list = [] {
        QRandomGenerator random(11);
        SharedList<Movie> made;
        for (qint64 id = 1; id <= movieCount; ++id) {
            made.append(
                share(Movie { id, generatedName(random, id), QStringLiteral("http://poster.example/%1.jpg").arg(id),
                    QString::number(random.bounded(categoryCount) + 1), QStringLiteral("mp4"),
                    double(random.bounded(100)), 1600000000 + random.bounded(100000000) }));
        }
        return made;
    }();
    return list;
}

std::shared_ptr<const DerivedCatalogue> catalogue(bool live)
{
    static const auto liveCatalogue = std::make_shared<const DerivedCatalogue>(channels(), generatedCategories());
    static const auto movieCatalogue = std::make_shared<const DerivedCatalogue>(movies(), generatedCategories());
    return live ? liveCatalogue : movieCatalogue;
}

const char *label(bool live)
{
    return live ? "50k channels" : "150k movies";
}

void BM_Derive(benchmark::State &state)
{
    const bool live = state.range(0) != 0;
    const SharedList<Category> categories = generatedCategories();
    for (auto _ : state) {
        // A reload brings new lists: copy the list so the lower-case names are made afresh too.
        state.PauseTiming();
        DerivedCatalogue::Items items = live
            ? DerivedCatalogue::Items(SharedList<LiveChannel>(channels().cbegin(), channels().cend()))
            : DerivedCatalogue::Items(SharedList<Movie>(movies().cbegin(), movies().cend()));
        state.ResumeTiming();
        DerivedCatalogue derived(std::move(items), categories);
        benchmark::DoNotOptimize(derived.size());
    }
    state.SetLabel(label(live));
}

void BM_Sidebar(benchmark::State &state)
{
    const bool live = state.range(0) != 0;
    const auto derived = catalogue(live);
    ListSidebarModel model;
    for (auto _ : state) {
        model.setEntries(list::sidebarEntries(*derived, 12, 30));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetLabel(label(live));
}

// The shown list of an entry as the grid takes it (no filter).
void shownList(benchmark::State &state, bool live, const QString &entry)
{
    const auto derived = catalogue(live);
    ListGridModel model;
    IdSet favourites;
    for (qint64 id = 1; id <= 50; ++id)
        favourites.insert(id * 97);
    for (auto _ : state) {
        QList<int> rows = list::entryRows(*derived, entry, favourites, {});
        rows = list::filterRows(*derived, rows, {});
        model.show(derived, std::move(rows), list::inCatalogueOrder(derived->kind(), entry));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetLabel(label(live));
}

void BM_ShownAll(benchmark::State &state)
{
    shownList(state, state.range(0) != 0, QStringLiteral("all"));
}
void BM_ShownNew(benchmark::State &state)
{
    shownList(state, false, QStringLiteral("new"));
}
void BM_ShownCategory(benchmark::State &state)
{
    shownList(state, state.range(0) != 0, QStringLiteral("17"));
}
void BM_ShownFavorites(benchmark::State &state)
{
    shownList(state, state.range(0) != 0, QStringLiteral("fav"));
}

// One keystroke in "All": the first letter scans every name; a further letter narrows the shown rows.
void BM_FilterFirstLetter(benchmark::State &state)
{
    const bool live = state.range(0) != 0;
    const auto derived = catalogue(live);
    const QList<int> all = list::entryRows(*derived, QStringLiteral("all"), {}, {});
    ListGridModel model;
    for (auto _ : state) {
        model.show(derived, list::filterRows(*derived, all, QStringLiteral("s")), true);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetLabel(label(live));
}

void BM_FilterNextLetter(benchmark::State &state)
{
    const bool live = state.range(0) != 0;
    const auto derived = catalogue(live);
    const QList<int> all = list::entryRows(*derived, QStringLiteral("all"), {}, {});
    const QList<int> shown = list::filterRows(*derived, all, QStringLiteral("s"));
    ListGridModel model;
    for (auto _ : state) {
        model.show(derived, list::filterRows(*derived, shown, QStringLiteral("sp")), true);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetLabel(label(live));
}

// The application state of a signed-in user with generated catalogues loaded, as the screen meets it.
AppState &loadedState()
{
    static QTemporaryDir folder;
    static std::unique_ptr<AppState> state = [] {
        preview::Scenario scenario;
        scenario.disclaimerAccepted = true;
        scenario.storedSession = Session { QStringLiteral("xtream"), QStringLiteral("http://tv.example.com"),
            QStringLiteral("viewer"), QStringLiteral("secret") };
        scenario.channels = channelCount;
        scenario.movies = movieCount;
        scenario.categories = categoryCount;
        auto made = preview::makeCannedState(scenario, folder.path());
        made->start();
        if (!QTest::qWaitFor([&] { return made->ready() && made->hasSession(); }, 60000))
            std::abort();
        made->requestLoad(Kind::Live);
        made->requestLoad(Kind::Movies);
        if (!QTest::qWaitFor([&] { return made->live().loaded && made->movies().loaded; }, 120000))
            std::abort();
        return made;
    }();
    return *state;
}

// A favourite toggle on a card of "All" (or, in "Favorites", one card leaving and coming back), from
// the state's change notification to the models' change signals.
void BM_ToggleRedraw(benchmark::State &state)
{
    const bool live = state.range(0) != 0;
    const bool inFavorites = state.range(1) != 0;
    AppState &app = loadedState();
    ListState screen;
    screen.setAppState(&app);
    screen.setKind(live ? Kind::Live : Kind::Movies);
    const qint64 id = live ? channelCount / 2 : movieCount / 2;
    const auto toggle = [&] { live ? app.toggleFavLive(id) : app.toggleFavMovie(id); };
    for (qint64 other = 1; other <= 40; ++other)
        live ? app.toggleFavLive(other * 101) : app.toggleFavMovie(other * 101);
    if (inFavorites) {
        toggle();
        screen.selectCategory(QStringLiteral("fav"));
    }
    for (auto _ : state) {
        toggle();
        benchmark::DoNotOptimize(screen.gridModel()->rowCount());
    }
    state.SetLabel(std::string(label(live)) + (inFavorites ? ", in Favorites" : ", in All"));
}

} // namespace

BENCHMARK(BM_Derive)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sidebar)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShownAll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShownNew)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShownCategory)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShownFavorites)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterFirstLetter)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterNextLetter)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToggleRedraw)
    ->Args({ 1, 0 })
    ->Args({ 0, 0 })
    ->Args({ 1, 1 })
    ->Args({ 0, 1 })
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
