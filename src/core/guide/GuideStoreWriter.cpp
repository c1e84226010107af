/*
 * Turns a stream of channels and programmes into one stored guide file. Each programme's texts go
 * out through m_buffer as they arrive, while a small record with their offset and length waits in
 * memory. finish() is the last call: it appends the channel texts, sorts and repairs the records,
 * writes the channel table and the records behind the texts, fills in the header and renames the
 * file. m_written is shared by these steps: it counts bytes still waiting in m_buffer too, so that
 * a text's offset is known before it reaches the file.
 */
#include "guide/GuideStoreWriter.h"

#include "models/Exceptions.h"

#include <algorithm>
#include <filesystem>

namespace vesk
{
namespace
{

constexpr size_t bufferSize = size_t(1) << 20;

// Writes seven bits a byte, lowest first, with the top bit set on each byte but the last: 300
// becomes 0xAC 0x02. takePiece() reads this form.
void appendVarint(std::string &block, quint64 value)
{
    while (value >= 0x80) {
        block += char(0x80 | (value & 0x7F));
        value >>= 7;
    }
    block += char(value);
}

// Adds the names of `more` that `names` lacks.
void mergeNames(std::string &names, std::string_view more)
{
    size_t from = 0;
    while (from <= more.size()) {
        // find() gives npos when no separator is left, and min() turns that into the end of the
        // list.
        const size_t end = std::min(more.find('\x1f', from), more.size());
        const std::string_view name = more.substr(from, end - from);
        // Empty names are treated as known and so never added.
        bool known = name.empty();
        // Names added by this call are searched as well, so a repeat within `more` is caught: A, B
        // merged with B, C, C becomes A, B, C.
        for (size_t at = 0; !known && at <= names.size();) {
            const size_t stop = std::min(names.find('\x1f', at), names.size());
            known = std::string_view(names).substr(at, stop - at) == name;
            at = stop + 1;
        }
        if (!known) {
            if (!names.empty())
                names += '\x1f';
            names += name;
        }
        from = end + 1;
    }
}

} // namespace

void appendPiece(std::string &block, std::string_view text)
{
    appendVarint(block, text.size());
    block += text;
}

GuideStoreWriter::GuideStoreWriter(QString path, qint64 keepFrom)
    : m_path(std::move(path))
    , m_file(m_path + QStringLiteral(".tmp"))
    , m_keepFrom(keepFrom)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw GuideException(QStringLiteral("The programme guide could not be stored: %1.").arg(m_file.errorString()));
    m_buffer.reserve(bufferSize);
    m_buffer.assign(sizeof(guidefile::Header), '\0'); // written for real at the end
    // Offsets count from the start of the file, so the first text lies right behind the header,
    // the lowest offset GuideStore::texts() accepts.
    m_written = sizeof(guidefile::Header);
}

GuideStoreWriter::~GuideStoreWriter()
{
    // m_finished is set only after the rename has succeeded, so an abandoned build and one that
    // threw in finish() both remove their temporary file.
    if (!m_finished) {
        m_file.close();
        m_file.remove();
    }
}

// Gives the channel's number and adds the channel on its first mention, whether that comes from
// channel() or from programme(). The numbers follow that order and become positions in the file's
// channel table.
quint32 GuideStoreWriter::channelIndex(std::string_view id)
{
    // Most guides list a channel's programmes one after another.
    if (m_lastChannel < m_channels.size() && m_channels[m_lastChannel].id == id)
        return quint32(m_lastChannel);
    // Borrows the caller's bytes for the lookup only. The insert below makes its own copy, as the
    // key must outlive this call.
    const QByteArray key = QByteArray::fromRawData(id.data(), qsizetype(id.size()));
    const auto found = m_channelIndex.constFind(key);
    if (found != m_channelIndex.cend()) {
        m_lastChannel = *found;
        return *found;
    }
    const quint32 index = quint32(m_channels.size());
    m_channelIndex.insert(QByteArray(id.data(), qsizetype(id.size())), index);
    m_channels.push_back(ChannelTexts { std::string(id), {}, {} });
    m_lastChannel = index;
    return index;
}

void GuideStoreWriter::channel(const XmltvChannel &channel)
{
    // A channel declared twice keeps every display name once and its first icon.
    ChannelTexts &texts = m_channels[channelIndex(channel.id)];
    mergeNames(texts.names, channel.names);
    if (texts.icon.empty())
        texts.icon = channel.icon;
}

// The record takes the times as they come, noStop included; finish() repairs them once the
// neighbours are known.
void GuideStoreWriter::programme(const XmltvProgramme &programme)
{
    m_block.clear();
    // The title has to stay in front, because GuideStore::title() reads the first piece alone.
    appendPiece(m_block, programme.title);
    appendPiece(m_block, programme.episode);
    appendPiece(m_block, programme.description);
    appendPiece(m_block, programme.categories);
    appendPiece(m_block, programme.icon);
    const quint64 offset = writeText(m_block);
    m_records.append(GuideRecord {
        programme.start, programme.stop, offset, quint32(m_block.size()), channelIndex(programme.channel) });
}

// Returns the offset at which the block lies in the finished file, even if its bytes are still
// buffered.
quint64 GuideStoreWriter::writeText(const std::string &block)
{
    // Flushing first keeps the bytes in the order of their offsets: a block larger than bufferSize
    // bypasses the buffer and must land behind everything buffered before it.
    if (m_buffer.size() + block.size() > bufferSize)
        flush();
    const quint64 offset = m_written;
    if (block.size() > bufferSize)
        writeAll(block.data(), qint64(block.size()));
    else
        m_buffer += block;
    m_written += block.size();
    return offset;
}

void GuideStoreWriter::flush()
{
    writeAll(m_buffer.data(), qint64(m_buffer.size()));
    m_buffer.clear();
}

void GuideStoreWriter::writeAll(const char *data, qint64 size)
{
    // A short write counts as a failure. Size 0 is skipped, so flushing an empty buffer is
    // harmless.
    if (size > 0 && m_file.write(data, size) != size)
        throw GuideException(QStringLiteral("The programme guide could not be stored: %1.").arg(m_file.errorString()));
}

// Lengths are compared first, so that the file is read only for likely duplicates. A failed read
// counts as a difference; finish() then still drops the earlier record, because its stop is cut to
// the equal start of the next one, and only the statistics differ.
bool GuideStoreWriter::sameTexts(QFile &written, const GuideRecord &a, const GuideRecord &b)
{
    if (a.textLength != b.textLength)
        return false;
    if (a.textOffset == b.textOffset)
        return true;
    QByteArray first(a.textLength, Qt::Uninitialized);
    QByteArray second(b.textLength, Qt::Uninitialized);
    return written.seek(qint64(a.textOffset)) && written.read(first.data(), first.size()) == first.size()
        && written.seek(qint64(b.textOffset)) && written.read(second.data(), second.size()) == second.size()
        && first == second;
}

GuideBuildStats GuideStoreWriter::finish(qint64 builtAt)
{
    GuideBuildStats stats;
    std::vector<guidefile::Channel> table(m_channels.size());
    for (size_t i = 0; i < m_channels.size(); ++i) {
        m_block.clear();
        appendPiece(m_block, m_channels[i].id);
        appendPiece(m_block, m_channels[i].names);
        appendPiece(m_block, m_channels[i].icon);
        // The record range starts as zero and is set in the loop over the records below; a channel
        // without programmes keeps it that way.
        table[i] = guidefile::Channel { writeText(m_block), quint32(m_block.size()), 0, 0, 0, 0 };
    }
    // Records start 8-aligned so that the mapped file can be read as records in place.
    m_block.assign((8 - m_written % 8) % 8, '\0');
    // With m_written at 1003 the remainder is 3 and five zero bytes bring it to 1008. The outer %
    // 8 makes this zero bytes, not eight, when it is aligned already.
    writeText(m_block);

    // Duplicates are rare: their texts are compared in the file, where they already are.
    flush();
    // There are two buffers to empty: flush() above hands m_buffer to m_file, and this call
    // empties QFile's own. Without it the second handle opened below could miss the last texts.
    if (!m_file.flush())
        throw GuideException(QStringLiteral("The programme guide could not be stored: %1.").arg(m_file.errorString()));
    QFile written(m_file.fileName());
    if (!written.open(QIODevice::ReadOnly))
        throw GuideException(QStringLiteral("The programme guide could not be stored: %1.").arg(written.errorString()));

    const GuideRecordBuffer::Array gathered = m_records.gather();
    const std::span<GuideRecord> pending = gathered.records();

    // In order of channel, then start, then position in the feed (the text offsets grow with it).
    std::sort(pending.begin(), pending.end(), [](const GuideRecord &a, const GuideRecord &b) {
        if (a.channel != b.channel)
            return a.channel < b.channel;
        if (a.start != b.start)
            return a.start < b.start;
        // Of programmes with the same start, the later one in the feed must sort last, as the
        // repair below leaves no length to those before it.
        return a.textOffset < b.textOffset;
    });
    size_t kept = 0; // records kept are moved to the front
    // Each round handles one channel in two passes: the first packs its records without duplicates
    // into [begin, unique), the second repairs them and moves the survivors down to `kept`. As
    // kept never exceeds i, a write cannot hit a record still to be read, such as `next`.
    for (size_t begin = 0; begin < pending.size();) {
        const quint32 channel = pending[begin].channel;
        size_t end = begin;
        size_t unique = begin; // the channel's records without exact duplicates
        for (; end < pending.size() && pending[end].channel == channel; ++end) {
            const GuideRecord &p = pending[end];
            if (unique > begin) {
                const GuideRecord &last = pending[unique - 1];
                if (last.start == p.start && last.stop == p.stop && sameTexts(written, last, p)) {
                    ++stats.duplicates;
                    continue;
                }
            }
            pending[unique++] = p;
        }
        // Set even if none of the channel's records survives. The range is then empty and still
        // within the bounds that GuideStore::open() checks.
        table[channel].firstRecord = quint32(kept);
        for (size_t i = begin; i < unique; ++i) {
            GuideRecord record = pending[i];
            const GuideRecord *next = i + 1 < unique ? &pending[i + 1] : nullptr;
            if (record.stop == XmltvProgramme::noStop) {
                // Without a next programme the stop becomes the start, so the record has no length
                // and is dropped below.
                record.stop = next ? next->start : record.start;
                if (next)
                    ++stats.filledStops;
            } else if (next && record.stop > next->start) {
                // A programme from 100 to 170 followed by one at 160 now ends at 160 and counts as
                // clamped. If both start at 100, the first ends at 100, has no length and is
                // dropped.
                record.stop = next->start;
                if (record.stop > record.start)
                    ++stats.clamped; // else counted as dropped below
            }
            if (record.stop <= record.start) {
                ++stats.dropped;
                continue;
            }
            // Judged by the repaired stop, so this has to follow the steps above. A programme that
            // ends exactly at m_keepFrom is cut too.
            if (record.stop <= m_keepFrom) {
                ++stats.cut;
                continue;
            }
            pending[kept++] = record;
        }
        table[channel].recordCount = quint32(kept - table[channel].firstRecord);
        begin = end;
    }

    flush();
    guidefile::Header header {};
    std::memcpy(header.magic, guidefile::magic, sizeof header.magic);
    header.version = guidefile::version;
    header.channelCount = quint32(table.size());
    header.recordCount = kept;
    // The padding has made m_written a multiple of 8, which open() demands. The table and the
    // records are written with writeAll(), which does not move m_written, so recordsOffset is
    // computed; open() accepts exactly this sum.
    header.channelsOffset = m_written;
    header.recordsOffset = m_written + table.size() * sizeof(guidefile::Channel);
    header.keptFrom = m_keepFrom;
    header.builtAt = builtAt;
    writeAll(reinterpret_cast<const char *>(table.data()), qint64(table.size() * sizeof(guidefile::Channel)));
    std::vector<GuideRecord> chunk;
    chunk.reserve(4096);
    for (size_t i = 0; i < kept; ++i) {
        chunk.push_back(pending[i]);
        // The second condition sends out the last batch, which is usually not full. With nothing
        // kept the loop does not run and no record is written.
        if (chunk.size() == chunk.capacity() || i + 1 == kept) {
            writeAll(reinterpret_cast<const char *>(chunk.data()), qint64(chunk.size() * sizeof(GuideRecord)));
            chunk.clear();
        }
    }
    // The header comes last because its counts and offsets are known only now. It overwrites the
    // zero bytes that the constructor reserved.
    if (!m_file.seek(0))
        throw GuideException(QStringLiteral("The programme guide could not be stored: %1.").arg(m_file.errorString()));
    writeAll(reinterpret_cast<const char *>(&header), sizeof header);
    if (!m_file.flush())
        throw GuideException(QStringLiteral("The programme guide could not be stored: %1.").arg(m_file.errorString()));
    m_file.close();

    std::error_code error;
    std::filesystem::rename(m_file.fileName().toStdU16String(), m_path.toStdU16String(), error);
    if (error)
        throw GuideException(QStringLiteral("The programme guide could not be stored: %1.")
                                 .arg(QString::fromStdString(error.message())));
    m_finished = true;
    stats.channels = qint64(table.size());
    stats.kept = qint64(kept);
    return stats;
}

} // namespace vesk
