#pragma once
// One stored guide, memory-mapped and read in place: immutable once open, so any thread may ask it
// anything at the same time. Channels are numbered in the order the guide named them; each one's
// programmes are sorted by start and do not overlap.

#include "guide/GuideFormat.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <span>

namespace vesk
{

struct GuideChannelInfo {
    QString id;
    QStringList names; // display names in the guide's order
    QString icon;
};

// A programme with its texts.
struct GuideProgramme {
    qint64 start = 0; // seconds since the epoch (UTC)
    qint64 stop = 0;
    QString title;
    QString episode; // "S2 E5" from xmltv_ns, or the guide's own on-screen form
    QString description;
    QStringList categories;
    QString icon;
};

class GuideStore
{
public:
    // Maps a file that GuideStoreWriter wrote. Throws GuideException when it cannot be read or is no
    // stored guide of this version.
    static std::shared_ptr<const GuideStore> open(const QString &path);

    int channelCount() const { return int(m_channels.size()); }
    GuideChannelInfo channel(int index) const;
    // The channel's id alone, without decoding its names.
    QByteArrayView channelId(int index) const;
    qint64 keptFrom() const { return m_header.keptFrom; }
    qint64 builtAt() const { return m_header.builtAt; }
    qint64 programmeCount() const { return qint64(m_records.size()); }
    QString path() const { return m_file.fileName(); }

    std::span<const GuideRecord> programmes(int channel) const;
    // The channel's programmes that overlap [from, to).
    std::span<const GuideRecord> between(int channel, qint64 from, qint64 to) const;
    // The programme on at `time`, or null.
    const GuideRecord *at(int channel, qint64 time) const;
    // The first programme that starts after `time`, or null.
    const GuideRecord *after(int channel, qint64 time) const;

    GuideProgramme programme(const GuideRecord &record) const;
    QString title(const GuideRecord &record) const;

private:
    GuideStore() = default;
    QByteArrayView texts(quint64 offset, quint32 length) const;

    QFile m_file;
    const uchar *m_data = nullptr;
    qint64 m_size = 0;
    guidefile::Header m_header {};
    std::span<const guidefile::Channel> m_channels;
    std::span<const GuideRecord> m_records;
};

// Reads the next length-prefixed piece of a text block; empty at its end or on damage.
QByteArrayView takePiece(QByteArrayView &block);

} // namespace vesk
