// The guide screen's data work on 50,000 channels, each with its own guide channel in a generated XMLTV
// guide stored as the app stores it: what the screen's state reads when the guide opens (the channels
// of "All", the rows on screen, the ruler, the day strip, the programme under the cursor) and what it
// reads again at each key while scrolling (Down, Page Down, Right), as the rows' bindings ask it.
//
// The guide comes from VESK_BENCH_GUIDE (a .gz written by tools/guide-generator; scripts/bench-guide
// --screen makes it); its stored form is kept beside it and built again when missing or of an older
// version. The clock stands at the middle of the guide's first day.

#include "CannedState.h"
#include "guide/GuideBuild.h"
#include "guide/GuideMatcher.h"
#include "guide/TvGuide.h"
#include "models/Exceptions.h"
#include "screens/guide/GuideScreenState.h"
#include "state/AppState.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

using namespace vesk;
using namespace vesk::ui;

namespace
{

constexpr int channelCount = 50000;
constexpr int categoryCount = 400;
// The guide grid of the 1360x820 screen: 1,096 pixels of time (three hours) and the rows the view
// holds: ten on screen and five it keeps made on either side (the view's 320-pixel cache).
constexpr double viewWidth = 1096;
constexpr int pageRows = 10;
constexpr int madeRows = 20;

QString benchGuide()
{
    return QString::fromLocal8Bit(qgetenv("VESK_BENCH_GUIDE"));
}

std::shared_ptr<const GuideStore> storedGuide()
{
    const QString store = benchGuide() + QStringLiteral(".store");
    try {
        return GuideStore::open(store);
    } catch (const GuideException &) {
        buildGuideFile(benchGuide(), store, XmltvOptions(), 0);
        return GuideStore::open(store);
    }
}

struct Fixture {
    QTemporaryDir folder;
    std::unique_ptr<AppState> app;
    qint64 now = 0;

    Fixture()
    {
        preview::Scenario scenario;
        scenario.disclaimerAccepted = true;
        scenario.storedSession = Session { QStringLiteral("xtream"), QStringLiteral("http://tv.example.com"),
            QStringLiteral("viewer"), QStringLiteral("secret") };
        scenario.channels = channelCount;
        scenario.categories = categoryCount;
        scenario.archiveChannels = channelCount / 10;
        app = preview::makeCannedState(scenario, folder.path());
        app->start();
        if (!QTest::qWaitFor([&] { return app->ready() && app->hasSession(); }, 60000))
            std::abort();
        app->requestLoad(Kind::Live);
        if (!QTest::qWaitFor([&] { return app->catalogues().derivations().current(Kind::Live) != nullptr; }, 120000))
            std::abort();

        // Live channel n (ids from 1) has guide channel "ch<n - 1>.gen" by its guide id.
        const GuideStoreList stores { storedGuide() };
        QList<GuideChannelKeys> keys;
        for (qint64 id = 1; id <= channelCount; ++id)
            keys.append(GuideChannelKeys { id, QStringLiteral("ch%1.gen").arg(id - 1), {}, {}, 0 });
        auto guide = std::make_shared<const TvGuide>(stores, matchGuideChannels(stores, keys, {}));
        now = guide->span().first + 12 * 3600 + 17 * 60;
        app->setGuide(std::move(guide));
    }
};

Fixture &fixture()
{
    static Fixture made;
    return made;
}

bool skipped(benchmark::State &state)
{
    if (!benchGuide().isEmpty())
        return false;
    state.SkipWithError("set VESK_BENCH_GUIDE to a .gz guide (scripts/bench-guide --screen)");
    return true;
}

// What `count` rows from `first` read of their blocks.
qint64 readRows(const GuideScreenState &screen, int first, int count)
{
    qint64 blocks = 0;
    for (int row = first; row < first + count; ++row)
        blocks += screen.blocksOf(row).size();
    return blocks;
}

void readHeader(const GuideScreenState &screen)
{
    benchmark::DoNotOptimize(screen.ruler());
    benchmark::DoNotOptimize(screen.days());
    benchmark::DoNotOptimize(screen.nowX());
    benchmark::DoNotOptimize(screen.hasGuide());
}

// The guide opening from "All": the state made and given the app's state (the channels read, the guide
// taken), the grid's size, then everything the first frame draws.
void BM_GuideOpen(benchmark::State &state)
{
    if (skipped(state))
        return;
    Fixture &f = fixture();
    qint64 blocks = 0;
    for (auto _ : state) {
        auto screen = std::make_unique<GuideScreenState>();
        screen->setClock([&f] { return f.now; });
        screen->setAppState(f.app.get());
        screen->setViewport(viewWidth, pageRows);
        readHeader(*screen);
        blocks = readRows(*screen, 0, madeRows);
        benchmark::DoNotOptimize(screen->selected());
        // The state's end is not part of the opening.
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = fixture().app->catalogues().derivations().current(Kind::Live)->size();
    state.counters["blocks"] = double(blocks);
}

// One key while scrolling and what is read again for it: the programme under the cursor; every row's
// blocks when the window moved, else those of the rows that came into view. After `keysBeforeTop`
// keys the cursor goes back to the top and to now (not timed).
void scroll(benchmark::State &state, int key, int keysBeforeTop)
{
    if (skipped(state))
        return;
    Fixture &f = fixture();
    GuideScreenState screen;
    screen.setClock([&f] { return f.now; });
    screen.setAppState(f.app.get());
    screen.setViewport(viewWidth, pageRows);
    int first = 0;
    int pressed = 0;
    qint64 windowMoves = 0;
    qint64 rowsRead = 0;
    const QMetaObject::Connection counting
        = QObject::connect(&screen, &GuideScreenState::windowChanged, [&windowMoves] { ++windowMoves; });
    for (auto _ : state) {
        if (++pressed > keysBeforeTop) {
            state.PauseTiming();
            screen.key(Qt::Key_Home, 0);
            screen.jumpToNow();
            first = 0;
            pressed = 1;
            state.ResumeTiming();
        }
        const qint64 movesBefore = windowMoves;
        const int firstBefore = first;
        screen.key(key, 0);
        // The view keeps the cursor's row in sight.
        if (screen.cursorRow() >= first + pageRows)
            first = screen.cursorRow() - pageRows + 1;
        if (windowMoves != movesBefore) {
            readHeader(screen);
            benchmark::DoNotOptimize(readRows(screen, first, madeRows));
            rowsRead += madeRows;
        } else if (first != firstBefore) {
            const int entering = std::min(first - firstBefore, madeRows);
            benchmark::DoNotOptimize(readRows(screen, first + madeRows - entering, entering));
            rowsRead += entering;
        }
        benchmark::DoNotOptimize(screen.selected());
    }
    QObject::disconnect(counting);
    state.counters["window_moves"] = benchmark::Counter(double(windowMoves), benchmark::Counter::kAvgIterations);
    state.counters["rows_read"] = benchmark::Counter(double(rowsRead), benchmark::Counter::kAvgIterations);
}

void BM_GuideDown(benchmark::State &state)
{
    scroll(state, Qt::Key_Down, 2000);
}

void BM_GuidePageDown(benchmark::State &state)
{
    scroll(state, Qt::Key_PageDown, channelCount / pageRows - 2);
}

// Right moves the cursor half an hour; every other key or so the window follows it.
void BM_GuideRight(benchmark::State &state)
{
    scroll(state, Qt::Key_Right, 40);
}

} // namespace

BENCHMARK(BM_GuideOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuideDown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuidePageDown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuideRight)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
