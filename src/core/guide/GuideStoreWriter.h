#pragma once
// Builds a stored guide from a reader's channels and programmes: texts go to the file as they come, the
// small fixed records stay in memory and are sorted, repaired and written at the end, and the finished
// file replaces the target in one rename. Programmes that end before `keepFrom` are not kept.
//
// Repairs, per channel in order of start: an exact duplicate (same times and texts) is dropped; a missing
// stop is filled from the next start; a programme that overlaps the next one is cut at its start; what is
// left with no length (or, with no stop, has nothing after it) is dropped. Of programmes that start
// together, the last one in the feed stays.

#include "guide/GuideFormat.h"
#include "guide/GuideRecordBuffer.h"
#include "guide/XmltvReader.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <string>
#include <vector>

namespace vesk
{

struct GuideBuildStats {
    qint64 channels = 0; // declared or named by a programme
    qint64 kept = 0;
    qint64 duplicates = 0;
    qint64 filledStops = 0;
    qint64 clamped = 0;
    qint64 dropped = 0; // left with no length
    qint64 cut = 0; // too old once its stop was known
    qint64 repaired() const { return duplicates + filledStops + clamped + dropped; }
};

class GuideStoreWriter final : public XmltvSink
{
public:
    // Writes to `path` + ".tmp" until finish(). Throws GuideException when the file cannot be written.
    GuideStoreWriter(QString path, qint64 keepFrom);
    ~GuideStoreWriter() override;

    void channel(const XmltvChannel &channel) override;
    void programme(const XmltvProgramme &programme) override;

    // Sorts, repairs and writes the records, then renames the file into place.
    GuideBuildStats finish(qint64 builtAt);

private:
    quint32 channelIndex(std::string_view id);
    quint64 writeText(const std::string &block);
    void flush();
    void writeAll(const char *data, qint64 size);
    bool sameTexts(QFile &written, const GuideRecord &a, const GuideRecord &b);

    QString m_path;
    QFile m_file;
    qint64 m_keepFrom;
    quint64 m_written = 0; // offset of the next byte
    std::string m_buffer;
    std::string m_block;
    QHash<QByteArray, quint32> m_channelIndex;
    struct ChannelTexts {
        std::string id, names, icon;
    };
    std::vector<ChannelTexts> m_channels;
    size_t m_lastChannel = 0;
    GuideRecordBuffer m_records;
    bool m_finished = false;
};

// Appends `text` to `block` behind its length.
void appendPiece(std::string &block, std::string_view text);

} // namespace vesk
