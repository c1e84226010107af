/*
 * Opens a stored guide as a memory map and answers lookups straight from it. open() checks the
 * header, the bounds of both tables and each channel's record range once, and the queries then
 * rely on those ranges. Time queries are binary searches over one channel's sorted records; they
 * return spans or pointers into the map, which hold only while the store lives. Texts stay packed
 * until asked for: texts() cuts a block out of the file and takePiece() peels its pieces off in
 * the order they were written.
 */
#include "guide/GuideStore.h"

#include "models/Exceptions.h"

#include <algorithm>

namespace vesk
{
namespace
{

QStringList splitNames(QByteArrayView joined)
{
    QStringList names;
    // Without this, an empty input would give a list with one empty name.
    if (joined.isEmpty())
        return names;
    // `from` may equal the size, which yields the empty name behind a trailing separator. For A,
    // separator, B (size 3) it runs 0, 2, 4 and stops.
    for (qsizetype from = 0; from <= joined.size();) {
        qsizetype end = joined.indexOf('\x1f', from);
        if (end < 0)
            end = joined.size();
        names.append(QString::fromUtf8(joined.sliced(from, end - from)));
        from = end + 1;
    }
    return names;
}

} // namespace

// Moves `block` past the piece, so repeated calls walk the pieces in order. Damage empties
// `block`, which makes later calls on it give empty pieces too.
QByteArrayView takePiece(QByteArrayView &block)
{
    quint64 length = 0;
    int shift = 0;
    qsizetype at = 0;
    for (;; ++at) {
        // A length takes six bytes at most: after the sixth, shift is 42 and a seventh is refused,
        // so a run of continuation bytes cannot shift past 64 bits.
        if (at >= block.size() || shift > 35) {
            block = {};
            return {};
        }
        const uchar byte = uchar(block[at]);
        // The lowest seven bits come first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
        length |= quint64(byte & 0x7F) << shift;
        shift += 7;
        if (!(byte & 0x80))
            break;
    }
    ++at;
    // Compared with what is left, in 64 bits and before the cast to qsizetype, so that a huge
    // length cannot wrap into a valid one.
    if (length > quint64(block.size() - at)) {
        block = {};
        return {};
    }
    const QByteArrayView piece = block.sliced(at, qsizetype(length));
    block = block.sliced(at + qsizetype(length));
    return piece;
}

std::shared_ptr<const GuideStore> GuideStore::open(const QString &path)
{
    std::shared_ptr<GuideStore> store(new GuideStore());
    store->m_file.setFileName(path);
    const auto fail = [&](const QString &why) {
        return GuideException(QStringLiteral("The stored programme guide %1 cannot be read: %2.").arg(path, why));
    };
    if (!store->m_file.open(QIODevice::ReadOnly))
        throw fail(store->m_file.errorString());
    store->m_size = store->m_file.size();
    // Must come before the header is copied out of the map, which reads this many bytes.
    if (store->m_size < qint64(sizeof(guidefile::Header)))
        throw fail(QStringLiteral("it is too short"));
    store->m_data = store->m_file.map(0, store->m_size);
    if (!store->m_data)
        throw fail(store->m_file.errorString());
    guidefile::Header &header = store->m_header;
    std::memcpy(&header, store->m_data, sizeof header);
    if (std::memcmp(header.magic, guidefile::magic, sizeof header.magic) != 0 || header.version != guidefile::version)
        throw fail(QStringLiteral("it is no stored guide of this version"));
    const quint64 size = quint64(store->m_size);
    const quint64 channelBytes = quint64(header.channelCount) * sizeof(guidefile::Channel);
    // The order of the tests matters: channelsOffset <= size has to hold before it is subtracted,
    // and the channel table has to fit before recordsOffset is known to be within the file.
    // Dividing the remaining bytes avoids multiplying recordCount, which could overflow.
    if (header.channelsOffset % 8 != 0 || header.channelsOffset > size || channelBytes > size - header.channelsOffset
        || header.recordsOffset != header.channelsOffset + channelBytes
        || header.recordCount > (size - header.recordsOffset) / sizeof(GuideRecord))
        throw fail(QStringLiteral("it is damaged"));
    store->m_channels = std::span(
        reinterpret_cast<const guidefile::Channel *>(store->m_data + header.channelsOffset), header.channelCount);
    store->m_records
        = std::span(reinterpret_cast<const GuideRecord *>(store->m_data + header.recordsOffset), header.recordCount);
    for (const guidefile::Channel &channel : store->m_channels) {
        // Added in 64 bits, as two large 32-bit values could wrap to a small sum and pass.
        // programmes() cuts its subspan on the strength of this check.
        if (quint64(channel.firstRecord) + channel.recordCount > header.recordCount)
            throw fail(QStringLiteral("it is damaged"));
    }
    return store;
}

// open() does not look at text offsets, so each one is checked here. One out of range gives an
// empty block, and takePiece() then yields empty texts instead of an error.
QByteArrayView GuideStore::texts(quint64 offset, quint32 length) const
{
    // Texts lie between the header and the channel table.
    if (offset < sizeof(guidefile::Header) || offset > m_header.channelsOffset
        || length > m_header.channelsOffset - offset)
        return {};
    return QByteArrayView(reinterpret_cast<const char *>(m_data + offset), length);
}

QByteArrayView GuideStore::channelId(int index) const
{
    if (index < 0 || index >= channelCount())
        return {};
    // The id is the first piece of a channel's block. The returned view points into the map.
    QByteArrayView block = texts(m_channels[size_t(index)].textOffset, m_channels[size_t(index)].textLength);
    return takePiece(block);
}

GuideChannelInfo GuideStore::channel(int index) const
{
    GuideChannelInfo info;
    if (index < 0 || index >= channelCount())
        return info;
    // The pieces must be taken in the order GuideStoreWriter::finish() appends them: id, names,
    // icon.
    QByteArrayView block = texts(m_channels[size_t(index)].textOffset, m_channels[size_t(index)].textLength);
    info.id = QString::fromUtf8(takePiece(block));
    info.names = splitNames(takePiece(block));
    info.icon = QString::fromUtf8(takePiece(block));
    return info;
}

std::span<const GuideRecord> GuideStore::programmes(int channel) const
{
    if (channel < 0 || channel >= channelCount())
        return {};
    const guidefile::Channel &entry = m_channels[size_t(channel)];
    return m_records.subspan(entry.firstRecord, entry.recordCount);
}

std::span<const GuideRecord> GuideStore::between(int channel, qint64 from, qint64 to) const
{
    // With programmes [10, 20), [20, 30) and [30, 40), asking for 20 to 30 gives the middle one
    // alone: the first stops at 20, not after it, and the third does not start before 30.
    const std::span<const GuideRecord> all = programmes(channel);
    // Programmes do not overlap, so their stops are sorted as their starts are.
    const auto first
        = std::upper_bound(all.begin(), all.end(), from, [](qint64 t, const GuideRecord &r) { return t < r.stop; });
    // Searching from `first` on keeps `last` from lying before it, so the length below cannot be
    // negative.
    const auto last
        = std::lower_bound(first, all.end(), to, [](const GuideRecord &r, qint64 t) { return r.start < t; });
    return all.subspan(size_t(first - all.begin()), size_t(last - first));
}

const GuideRecord *GuideStore::at(int channel, qint64 time) const
{
    const std::span<const GuideRecord> all = programmes(channel);
    // Finds the first start beyond `time`. Only the record before it can be on, since programmes
    // do not overlap.
    const auto after
        = std::upper_bound(all.begin(), all.end(), time, [](qint64 t, const GuideRecord &r) { return t < r.start; });
    if (after == all.begin())
        return nullptr;
    const GuideRecord &candidate = *(after - 1);
    // The stop is exclusive: with [10, 20) and [25, 30), time 20 picks the first as candidate but
    // returns null.
    return candidate.stop > time ? &candidate : nullptr;
}

const GuideRecord *GuideStore::after(int channel, qint64 time) const
{
    const std::span<const GuideRecord> all = programmes(channel);
    // A programme that starts exactly at `time` is passed over, because the comparison is strict.
    const auto found
        = std::upper_bound(all.begin(), all.end(), time, [](qint64 t, const GuideRecord &r) { return t < r.start; });
    return found == all.end() ? nullptr : &*found;
}

QString GuideStore::title(const GuideRecord &record) const
{
    // The title is the first piece, so the longer texts behind it are not decoded.
    QByteArrayView block = texts(record.textOffset, record.textLength);
    return QString::fromUtf8(takePiece(block));
}

GuideProgramme GuideStore::programme(const GuideRecord &record) const
{
    GuideProgramme programme;
    programme.start = record.start;
    programme.stop = record.stop;
    // The order of the pieces must match GuideStoreWriter::programme().
    QByteArrayView block = texts(record.textOffset, record.textLength);
    programme.title = QString::fromUtf8(takePiece(block));
    programme.episode = QString::fromUtf8(takePiece(block));
    programme.description = QString::fromUtf8(takePiece(block));
    programme.categories = splitNames(takePiece(block));
    programme.icon = QString::fromUtf8(takePiece(block));
    return programme;
}

} // namespace vesk
