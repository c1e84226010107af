// A downloaded playlist: the parser on bytes and on text, and the catalogue built from it.

#include "FuzzCheck.h"
#include "models/Limits.h"
#include "models/Text.h"
#include "sources/m3u/M3uParser.h"
#include "sources/m3u/Playlist.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace vesk;

namespace
{

bool sameEntries(const QList<M3uEntry> &a, const QList<M3uEntry> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].url != b[i].url || a[i].logo != b[i].logo || a[i].group != b[i].group
            || a[i].headers != b[i].headers)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // The fast byte parser reads exactly what the text parser reads from the decoded text.
    const QList<M3uEntry> entries = parseM3uUtf8(bytes);
    FUZZ_CHECK(sameEntries(entries, parseM3u(QString::fromUtf8(bytes))));
    for (const M3uEntry &entry : entries) {
        FUZZ_CHECK(!entry.url.isEmpty());
        FUZZ_CHECK(!trimmed(entry.name).isEmpty());
    }

    // Every entry becomes exactly one item, each under an id of its own; only an address too long to
    // keep leaves its entry out. A text with a UTF-16 byte-order mark is read as UTF-16, so its entries
    // are those of the decoded text.
    const Playlist playlist = _parseBytes(bytes);
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    QStringDecoder decode(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    const QList<M3uEntry> read = utf16 ? parseM3u(QString(decode(bytes))) : entries;
    const qsizetype kept = std::count_if(
        read.cbegin(), read.cend(), [](const M3uEntry &entry) { return entry.url.toUtf8().size() <= maxAddressBytes; });
    FUZZ_CHECK(playlist.total() == kept);
    for (const Shared<LiveChannel> &channel : playlist.live)
        FUZZ_CHECK(channel->name.toString().toUcs4().size() <= maxNameCharacters);
    FUZZ_CHECK(playlist.liveUrls.size() == playlist.live.size());
    FUZZ_CHECK(playlist.movieUrls.size() == playlist.movies.size());
    qsizetype episodes = 0;
    for (const SeasonList &seasons : playlist.episodes) {
        for (const auto &season : seasons)
            episodes += season.second.size();
    }
    FUZZ_CHECK(episodes == playlist.episodeUrls.size());
    return 0;
}
