#pragma once
// The layout of a stored guide file, written by GuideStoreWriter and mapped by GuideStore:
//
//   header | texts (written while parsing) | channels | records (sorted by channel, then start)
//
// All numbers little-endian, as the machines that run the app are. A programme's texts are one block of
// five length-prefixed pieces (title, episode, description, categories joined by '\x1f', icon); a
// channel's are three (id, display names joined by '\x1f', icon). Lengths are LEB128 varints.

#include <QtGlobal>
#include <cstring>

namespace vesk::guidefile
{

constexpr char magic[8] = { 'V', 'E', 'S', 'K', 'E', 'P', 'G', '1' };
constexpr quint32 version = 1;

struct Header {
    char magic[8];
    quint32 version;
    quint32 channelCount;
    quint64 recordCount;
    quint64 channelsOffset;
    quint64 recordsOffset;
    qint64 keptFrom; // seconds since the epoch: nothing that ends before this is kept
    qint64 builtAt;
    quint64 reserved;
};
static_assert(sizeof(Header) == 64);

struct Channel {
    quint64 textOffset;
    quint32 textLength;
    quint32 firstRecord;
    quint32 recordCount;
    quint32 reserved;
    quint64 reserved2;
};
static_assert(sizeof(Channel) == 32);

} // namespace vesk::guidefile

namespace vesk
{

// One programme: when, which channel, and where its texts are. Times in seconds since the epoch (UTC).
struct GuideRecord {
    qint64 start;
    qint64 stop;
    quint64 textOffset;
    quint32 textLength;
    quint32 channel;
};
static_assert(sizeof(GuideRecord) == 32);

} // namespace vesk
