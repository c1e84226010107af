// Cost of reading catalogue records from a server answer with the lenient readers.

#include "models/LiveChannel.h"

#include <benchmark/benchmark.h>

namespace
{

QByteArray liveStreamsAnswer(int count)
{
    QByteArray body = "[";
    for (int i = 0; i < count; ++i) {
        if (i)
            body += ',';
        // Mixes the JSON types the reader must accept: a plain number, numbers as text, a null,
        // and a name padded with spaces. For i = 41 the record has num 42, stream_id "100041" and
        // category_id "1".
        body += "{\"num\":" + QByteArray::number(i + 1) + ",\"name\":\" Channel " + QByteArray::number(i)
            + " HD \",\"stream_type\":\"live\",\"stream_id\":\"" + QByteArray::number(100000 + i)
            + "\",\"stream_icon\":\"http://logos.example.invalid/" + QByteArray::number(i)
            + ".png\",\"epg_channel_id\":null,\"added\":\"1600000000\",\"category_id\":\"" + QByteArray::number(i % 40)
            + "\",\"tv_archive\":0}";
    }
    return body + "]";
}

void BM_LiveChannelsFromJson(benchmark::State &state)
{
    // Built once, outside the loop, so generating the text is not timed.
    const QByteArray body = liveStreamsAnswer(int(state.range(0)));
    for (auto _ : state) {
        // Parsed afresh each round; the elements read below point into this document, so it must
        // outlive the loop over them.
        auto doc = vesk::parseJson(body);
        vesk::SharedList<vesk::LiveChannel> channels;
        for (const simdjson::dom::element item : doc->root().get_array())
            channels.append(vesk::share(vesk::LiveChannel::fromJson(item.get_object())));
        // Freeing the list and the document at the end of the round is timed too.
        benchmark::DoNotOptimize(channels);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}

} // namespace

BENCHMARK(BM_LiveChannelsFromJson)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
