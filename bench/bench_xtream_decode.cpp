// Reading a get_vod_streams answer of 200,000 movies (about 68 MB, as large providers send) into Movie
// records, the way the Xtream client does it on its worker thread. Reports the time per answer and the
// peak memory it takes, as a multiple of the answer's size.
//
// The records themselves take about 86 MB of fresh memory. "Cold" rounds hand all freed memory back to the
// system first, so they include touching those pages, as the app's first load does; "Warm" rounds reuse
// memory already touched and show the reading alone. On Linux, run it with
// GLIBC_TUNABLES=glibc.malloc.hugetlb=1 (as scripts/run starts the app) to see cold rounds on huge pages.

#include "models/Movie.h"
#include "sources/XtreamAnswer.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <malloc.h>
#include <simdjson.h>
#include <sys/resource.h>
#include <vector>

namespace
{

qint64 peakResidentBytes();

// High-water mark of the resident memory before any answer exists.
const qint64 startupPeak = peakResidentBytes();

qint64 peakResidentBytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// Members as real panels send them: numbers as texts, nulls, long poster addresses.
QByteArray vodStreamsAnswer(int count)
{
    QByteArray body;
    body.reserve(qsizetype(count) * 350 + qsizetype(simdjson::SIMDJSON_PADDING));
    body += '[';
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (i)
            body += ',';
        body += "{\"num\":" + n + ",\"name\":\"Movie Title " + n + " (" + QByteArray::number(1960 + i % 60)
            + ")\",\"stream_type\":\"movie\",\"stream_id\":" + QByteArray::number(1000000 + i)
            + ",\"stream_icon\":\"https://image.tmdb.org/t/p/w600_and_h900_bestv2/" + QByteArray::number(i * 7919, 36)
            + "xYzAbCd.jpg\",\"rating\":" + (i % 5 ? "\"6.8\"" : "7.25") + ",\"rating_5based\":3.4,\"added\":\""
            + QByteArray::number(1600000000 + i) + "\",\"is_adult\":0,\"category_id\":\"" + QByteArray::number(i % 300)
            + "\",\"category_ids\":[" + QByteArray::number(i % 300) + "],\"container_extension\":"
            + (i % 11 ? "\"mkv\"" : "null") + ",\"custom_sid\":null,\"direct_source\":\"\"}";
    }
    body += ']';
    return body;
}

QByteArray &answer()
{
    static QByteArray body = vodStreamsAnswer(200000);
    return body;
}

void decodeRounds(benchmark::State &state, bool cold)
{
    QByteArray &body = answer();
    // Freed memory stays with the process unless a round gives it back on purpose.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    for (auto _ : state) {
        vesk::SharedList<vesk::Movie> movies = vesk::XtreamAnswer::records<vesk::Movie>(body);
        benchmark::DoNotOptimize(movies);
        // Releasing the records is no part of reading them (the app keeps them).
        state.PauseTiming();
        if (movies.size() != 200000)
            state.SkipWithError("wrong number of movies");
        movies = {};
        if (cold)
            malloc_trim(0);
        state.ResumeTiming();
    }
    // The high-water mark covers the answer, one list of records and the parser at once.
    const qint64 peak = peakResidentBytes() - startupPeak;
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
    state.counters["body_MB"] = double(body.size()) / 1e6;
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["peak_per_body"] = double(peak) / double(body.size());
}

void BM_VodStreamsDecodeCold(benchmark::State &state)
{
    decodeRounds(state, true);
}
void BM_VodStreamsDecodeWarm(benchmark::State &state)
{
    decodeRounds(state, false);
}

// The parsing alone, without building records.
void BM_VodStreamsParseOnly(benchmark::State &state)
{
    QByteArray &body = answer();
    for (auto _ : state) {
        qsizetype count = 0;
        vesk::XtreamAnswer::forEachObject(
            body, [&](const vesk::JsonObject &) { ++count; }, [&] { count = 0; });
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}

// The floor under a cold round on this machine: fresh memory of the records' size, touched once and given
// back, in the same way as the records take it (from the heap, not a separate mapping).
void BM_FreshMemoryFloor(benchmark::State &state)
{
    constexpr size_t recordBytes = 86'000'000;
    constexpr size_t blockBytes = 64 * 1024;
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    std::vector<char *> blocks;
    blocks.reserve(recordBytes / blockBytes);
    for (auto _ : state) {
        for (size_t done = 0; done < recordBytes; done += blockBytes) {
            blocks.push_back(static_cast<char *>(malloc(blockBytes)));
            memset(blocks.back(), 1, blockBytes);
        }
        benchmark::DoNotOptimize(blocks.data());
        state.PauseTiming();
        for (char *block : blocks)
            free(block);
        blocks.clear();
        malloc_trim(0);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_FreshMemoryFloor)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_VodStreamsDecodeCold)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_VodStreamsDecodeWarm)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_VodStreamsParseOnly)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_MAIN();
