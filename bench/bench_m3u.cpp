// Cost of turning a downloaded playlist into its catalogue: a real-world playlist of 100,000 entries and a
// generated one in the shape Xtream panels write (live, movie and series addresses, logos, groups).
// The "playlist_MB" counter is the heap the finished Playlist holds. BM_RepeatedAddress builds a playlist
// whose every line is the same address, the worst case for giving each entry an id of its own.

#include "sources/m3u/M3uParser.h"
#include "sources/m3u/Playlist.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace vesk;

namespace
{

QByteArray unpackedCorpusPlaylist()
{
    static const QByteArray body = [] {
        QProcess xz;
        xz.start(
            QStringLiteral("xz"), { QStringLiteral("-dc"), QStringLiteral(VESK_CORPUS_DIR "/bench/big-100k.m3u.xz") });
        if (!xz.waitForFinished(120000) || xz.exitCode() != 0) {
            std::fprintf(stderr, "cannot unpack the benchmark playlist with xz\n");
            std::exit(1);
        }
        return xz.readAllStandardOutput();
    }();
    return body;
}

QByteArray generatedXtreamPlaylist()
{
    static const QByteArray body = [] {
        const QByteArray server = "http://tv.example.invalid:8080";
        QByteArray out = "#EXTM3U\n";
        for (int i = 0; i < 100000; ++i) {
            const QByteArray n = QByteArray::number(i);
            QByteArray name, logo, group, url;
            if (i < 40000) {
                name = "US: Channel " + n + " HD";
                logo = "http://logos.example.invalid/channels/" + n + ".png";
                group = "US | News " + QByteArray::number(i / 400);
                url = server + "/live/user123/pass456/" + QByteArray::number(100000 + i) + ".ts";
            } else if (i < 75000) {
                name = "Movie " + n + " (" + QByteArray::number(1980 + i % 45) + ")";
                logo = "http://img.example.invalid/t/p/w600_and_h900_bestv2/poster" + n + ".jpg";
                group = "VOD | Genre " + QByteArray::number(i / 500);
                url = server + "/movie/user123/pass456/" + QByteArray::number(200000 + i) + (i % 3 ? ".mkv" : ".mp4");
            } else {
                const int show = (i - 75000) / 25;
                const int episode = (i - 75000) % 25;
                name = "Show " + QByteArray::number(show) + " S0" + QByteArray::number(1 + episode / 10) + " E"
                    + QByteArray::number(1 + episode % 10);
                logo = "http://img.example.invalid/t/p/w600_and_h900_bestv2/show" + QByteArray::number(show) + ".jpg";
                group = "SERIES | Genre " + QByteArray::number(show / 40);
                url = server + "/series/user123/pass456/" + QByteArray::number(300000 + i) + ".mp4";
            }
            out += "#EXTINF:-1 tvg-id=\"\" tvg-name=\"" + name + "\" tvg-logo=\"" + logo + "\" group-title=\"" + group
                + "\"," + name + "\n" + url + "\n";
        }
        return out;
    }();
    return body;
}

QByteArray playlistBody(const benchmark::State &state)
{
    return state.range(0) == 0 ? unpackedCorpusPlaylist() : generatedXtreamPlaylist();
}

qint64 heapInUse()
{
#ifdef __GLIBC__
    return qint64(mallinfo2().uordblks);
#else
    return 0;
#endif
}

// Whole parses of `body`. The app keeps the playlist; freeing it is no part of the parse.
void timeParses(benchmark::State &state, const QByteArray &body)
{
    for (auto _ : state) {
        Playlist playlist = _parseBytes(body);
        benchmark::DoNotOptimize(playlist);
        state.PauseTiming();
        playlist = Playlist();
        state.ResumeTiming();
    }
}

void BM_ParseBytes(benchmark::State &state)
{
    const QByteArray body = playlistBody(state);
    const qint64 before = heapInUse();
    const Playlist kept = _parseBytes(body);
    state.counters["playlist_MB"] = double(heapInUse() - before) / 1e6;
    state.counters["entries"] = double(kept.total());
    timeParses(state, body);
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}

void BM_ParseM3u(benchmark::State &state)
{
    const QByteArray body = playlistBody(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(parseM3uUtf8(body));
}

void BM_FromEntries(benchmark::State &state)
{
    const QList<M3uEntry> entries = parseM3uUtf8(playlistBody(state));
    for (auto _ : state) {
        Playlist playlist = Playlist::fromEntries(entries);
        benchmark::DoNotOptimize(playlist);
        state.PauseTiming();
        playlist = Playlist();
        state.ResumeTiming();
    }
}

void BM_RepeatedAddress(benchmark::State &state)
{
    QByteArray body = "#EXTM3U\n";
    for (qint64 i = 0; i < state.range(0); ++i)
        body += "http://tv.example.invalid/live/u/p/1.ts\n";
    timeParses(state, body);
    state.counters["entries"] = double(state.range(0));
}

void playlists(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgName("generated")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_ParseBytes)->Apply(playlists);
BENCHMARK(BM_ParseM3u)->Apply(playlists);
BENCHMARK(BM_FromEntries)->Apply(playlists);
BENCHMARK(BM_RepeatedAddress)->ArgName("lines")->Arg(20000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
#ifdef __GLIBC__
    // Keep freed memory in the process between iterations: page faults are costly on virtual machines and
    // would otherwise measure the host rather than the parser.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
#endif
    QCoreApplication app(argc, argv); // for QProcess
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
