// The programme guide against the floor it cannot beat: a bare libxml2 SAX pass (zlib unpacking, SAX
// callbacks that do nothing) over the same .gz file, side by side with the whole read of the app
// (unpacking, byte filter, SAX, times, texts to the file, records sorted, repaired and stored), and the
// "now" lookups of a 50,000-channel list in the stored result.
//
// The guide comes from VESK_BENCH_GUIDE (a .gz written by tools/guide-generator; scripts/bench-guide
// makes one and runs each benchmark in a process of its own, so that "peak_MB" is that benchmark's).

#include "guide/GuideBuild.h"
#include "guide/GuideMatcher.h"
#include "guide/TvGuide.h"
#include "system/PeakMemory.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <optional>
#include <zlib.h>

#include <cstdlib>

using namespace vesk;

namespace
{

QString benchGuide()
{
    return QString::fromLocal8Bit(qgetenv("VESK_BENCH_GUIDE"));
}

void reportPeak(benchmark::State &state)
{
    state.counters["peak_MB"] = double(peakMemoryBytes()) / (1 << 20);
}

// The floor: unpack and parse, nothing kept. "elements" shows that it read the whole guide.
void BM_BareSax(benchmark::State &state)
{
    const QString path = benchGuide();
    if (path.isEmpty()) {
        state.SkipWithError("set VESK_BENCH_GUIDE to a .gz guide (scripts/bench-guide)");
        return;
    }
    xmlInitParser();
    qint64 elements = 0;
    for (auto _ : state) {
        gzFile file = gzopen(path.toLocal8Bit().constData(), "rb");
        gzbuffer(file, 1 << 20);
        xmlSAXHandler handler {};
        handler.initialized = XML_SAX2_MAGIC;
        handler.startElementNs = [](void *count, const xmlChar *, const xmlChar *, const xmlChar *, int,
                                     const xmlChar **, int, int, const xmlChar **) { ++*static_cast<qint64 *>(count); };
        handler.characters = [](void *, const xmlChar *, int) {};
        xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, &elements, nullptr, 0, nullptr);
        // Real guides carry HTML entities that a strict parse stops at; the floor reads on past them.
        xmlCtxtUseOptions(context, XML_PARSE_RECOVER | XML_PARSE_NONET);
        QByteArray buffer(256 * 1024, Qt::Uninitialized);
        for (;;) {
            const int read = gzread(file, buffer.data(), unsigned(buffer.size()));
            if (read <= 0)
                break;
            xmlParseChunk(context, buffer.constData(), read, 0);
        }
        xmlParseChunk(context, nullptr, 0, 1);
        xmlFreeParserCtxt(context);
        gzclose(file);
    }
    state.counters["elements"] = double(elements) / double(state.iterations());
    reportPeak(state);
}
BENCHMARK(BM_BareSax)->Unit(benchmark::kMillisecond)->Iterations(1);

// The app's whole read into a stored guide, everything kept.
void BM_GuideBuild(benchmark::State &state)
{
    const QString path = benchGuide();
    if (path.isEmpty()) {
        state.SkipWithError("set VESK_BENCH_GUIDE to a .gz guide (scripts/bench-guide)");
        return;
    }
    QTemporaryDir dir;
    GuideBuildResult result;
    for (auto _ : state)
        result = buildGuideFile(path, dir.filePath("guide.store"), XmltvOptions(), 0);
    state.counters["programmes"] = double(result.built.kept);
    state.counters["partial"] = result.read.partial;
    state.counters["unpacked_MB"] = double(result.read.unpackedBytes) / (1 << 20);
    state.counters["store_MB"] = double(QFile(dir.filePath("guide.store")).size()) / (1 << 20);
    reportPeak(state);
    // What the memory goal allows for this many programmes.
    state.counters["goal_MB"] = 100.0 + 32.0 * double(result.built.kept) / (1 << 20);
}
// One iteration: later ones would count the memory an earlier one left to the allocator.
BENCHMARK(BM_GuideBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Now" for each of 50,000 live channels (spread over the guide's channels, several to one) at once, as a
// list's rows ask it; and the same with each title decoded.
struct NowFixture {
    QTemporaryDir dir;
    std::optional<TvGuide> guide;
    std::vector<qint64> ids;
    qint64 at = 0;

    NowFixture()
    {
        const QString store = dir.filePath("guide.store");
        buildGuideFile(benchGuide(), store, XmltvOptions(), 0);
        const GuideStoreList stores { GuideStore::open(store) };
        QList<GuideChannelKeys> channels;
        for (qint64 i = 0; i < 50000; ++i) {
            const int c = int(i % stores[0]->channelCount());
            ids.push_back(i + 1);
            channels.append(GuideChannelKeys { i + 1, QString::fromUtf8(stores[0]->channelId(c)), {}, {}, 0 });
        }
        guide.emplace(stores, matchGuideChannels(stores, channels, {}));
        const auto [first, last] = guide->span();
        at = first + (last - first) / 2;
    }
};

void BM_NowFor50000(benchmark::State &state)
{
    if (benchGuide().isEmpty()) {
        state.SkipWithError("set VESK_BENCH_GUIDE to a .gz guide (scripts/bench-guide)");
        return;
    }
    static NowFixture fixture;
    std::vector<TvGuide::Slot> rows(fixture.ids.size());
    const bool titles = state.range(0) != 0;
    qint64 found = 0;
    for (auto _ : state) {
        fixture.guide->nowFor(fixture.ids, fixture.at, rows);
        found = 0;
        for (const TvGuide::Slot &row : rows) {
            if (!row.isValid())
                continue;
            ++found;
            if (titles)
                benchmark::DoNotOptimize(fixture.guide->title(row));
        }
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_NowFor50000)->Arg(0)->Arg(1)->ArgName("titles")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
