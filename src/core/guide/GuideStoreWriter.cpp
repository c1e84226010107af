#include "guide/GuideStoreWriter.h"

#include "models/Exceptions.h"

#include <algorithm>
#include <filesystem>

namespace vesk
{
namespace
{

constexpr size_t bufferSize = size_t(1) << 20;
// Records are kept in blocks of this many while the guide is read.
constexpr size_t pendingBlock = 65536;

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
        const size_t end = std::min(more.find('\x1f', from), more.size());
        const std::string_view name = more.substr(from, end - from);
        bool known = name.empty();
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
    m_written = sizeof(guidefile::Header);
}

GuideStoreWriter::~GuideStoreWriter()
{
    if (!m_finished) {
        m_file.close();
        m_file.remove();
    }
}

quint32 GuideStoreWriter::channelIndex(std::string_view id)
{
    // Most guides list a channel's programmes one after another.
    if (m_lastChannel < m_channels.size() && m_channels[m_lastChannel].id == id)
        return quint32(m_lastChannel);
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

void GuideStoreWriter::programme(const XmltvProgramme &programme)
{
    m_block.clear();
    appendPiece(m_block, programme.title);
    appendPiece(m_block, programme.episode);
    appendPiece(m_block, programme.description);
    appendPiece(m_block, programme.categories);
    appendPiece(m_block, programme.icon);
    const quint64 offset = writeText(m_block);
    Pending pending;
    pending.record = GuideRecord { programme.start, programme.stop, offset, quint32(m_block.size()),
        channelIndex(programme.channel) };
    pending.hash = std::hash<std::string_view>()(m_block);
    if (m_blocks.empty() || m_blocks.back().size() == pendingBlock) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(pendingBlock);
    }
    m_blocks.back().push_back(pending);
}

quint64 GuideStoreWriter::writeText(const std::string &block)
{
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
    if (size > 0 && m_file.write(data, size) != size)
        throw GuideException(QStringLiteral("The programme guide could not be stored: %1.").arg(m_file.errorString()));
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
        table[i] = guidefile::Channel { writeText(m_block), quint32(m_block.size()), 0, 0, 0, 0 };
    }
    // Records start 8-aligned so that the mapped file can be read as records in place.
    m_block.assign((8 - m_written % 8) % 8, '\0');
    writeText(m_block);

    // One array of the exact size, filled block by block as the blocks go: memory never holds the records
    // twice, as a growing array would while it moves.
    size_t count = 0;
    for (const auto &block : m_blocks)
        count += block.size();
    std::vector<Pending> pending;
    pending.reserve(count);
    for (auto &block : m_blocks) {
        pending.insert(pending.end(), block.begin(), block.end());
        std::vector<Pending>().swap(block);
    }
    m_blocks.clear();

    // In order of channel, then start, then position in the feed (the text offsets grow with it).
    std::sort(pending.begin(), pending.end(), [](const Pending &a, const Pending &b) {
        if (a.record.channel != b.record.channel)
            return a.record.channel < b.record.channel;
        if (a.record.start != b.record.start)
            return a.record.start < b.record.start;
        return a.record.textOffset < b.record.textOffset;
    });
    size_t kept = 0; // records kept are moved to the front
    for (size_t begin = 0; begin < pending.size();) {
        const quint32 channel = pending[begin].record.channel;
        size_t end = begin;
        size_t unique = begin; // the channel's records without exact duplicates
        for (; end < pending.size() && pending[end].record.channel == channel; ++end) {
            const Pending &p = pending[end];
            if (unique > begin) {
                const Pending &last = pending[unique - 1];
                if (last.record.start == p.record.start && last.record.stop == p.record.stop && last.hash == p.hash) {
                    ++stats.duplicates;
                    continue;
                }
            }
            pending[unique++] = p;
        }
        table[channel].firstRecord = quint32(kept);
        for (size_t i = begin; i < unique; ++i) {
            GuideRecord record = pending[i].record;
            const GuideRecord *next = i + 1 < unique ? &pending[i + 1].record : nullptr;
            if (record.stop == XmltvProgramme::noStop) {
                record.stop = next ? next->start : record.start;
                if (next)
                    ++stats.filledStops;
            } else if (next && record.stop > next->start) {
                record.stop = next->start;
                if (record.stop > record.start)
                    ++stats.clamped; // else counted as dropped below
            }
            if (record.stop <= record.start) {
                ++stats.dropped;
                continue;
            }
            if (record.stop <= m_keepFrom) {
                ++stats.cut;
                continue;
            }
            pending[kept++].record = record;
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
    header.channelsOffset = m_written;
    header.recordsOffset = m_written + table.size() * sizeof(guidefile::Channel);
    header.keptFrom = m_keepFrom;
    header.builtAt = builtAt;
    writeAll(reinterpret_cast<const char *>(table.data()), qint64(table.size() * sizeof(guidefile::Channel)));
    std::vector<GuideRecord> chunk;
    chunk.reserve(4096);
    for (size_t i = 0; i < kept; ++i) {
        chunk.push_back(pending[i].record);
        if (chunk.size() == chunk.capacity() || i + 1 == kept) {
            writeAll(reinterpret_cast<const char *>(chunk.data()), qint64(chunk.size() * sizeof(GuideRecord)));
            chunk.clear();
        }
    }
    if (!m_file.seek(0))
        throw GuideException(QStringLiteral("The programme guide could not be stored: %1.").arg(m_file.errorString()));
    writeAll(reinterpret_cast<const char *>(&header), sizeof header);
    if (!m_file.flush())
        throw GuideException(QStringLiteral("The programme guide could not be stored: %1.").arg(m_file.errorString()));
    m_file.close();
    std::vector<Pending>().swap(pending);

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
