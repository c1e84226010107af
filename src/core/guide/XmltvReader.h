#pragma once
// One streaming pass over an XMLTV guide: unpacked (GuideUnpacker), cleaned (XmltvFilter) and read by
// libxml2's push parser with SAX callbacks, so no document is ever built and memory stays flat. Channels
// and programmes go to a sink as soon as each is complete. After a fatal error the parse starts again at
// the next "<programme" or "<channel", keeping everything before; the guide is then partial.

#include "guide/GuideUnpacker.h"
#include "guide/XmltvFilter.h"

#include <QByteArray>
#include <QStringList>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vesk
{

struct XmltvParseContext;
struct XmltvParser;

// One <channel>: its id, display names (joined by '\x1f', in order) and icon.
struct XmltvChannel {
    std::string_view id;
    std::string_view names;
    std::string_view icon;
};

// One <programme> with its texts in the language chosen (see XmltvOptions::languages). Categories are
// joined by '\x1f'. `stop` is noStop when the feed gave none (or one that is not after the start).
struct XmltvProgramme {
    static constexpr qint64 noStop = std::numeric_limits<qint64>::min();

    std::string_view channel;
    qint64 start = 0;
    qint64 stop = noStop;
    std::string_view title;
    std::string_view episode;
    std::string_view description;
    std::string_view categories;
    std::string_view icon;
};

class XmltvSink
{
public:
    virtual ~XmltvSink() = default;
    virtual void channel(const XmltvChannel &channel) = 0;
    virtual void programme(const XmltvProgramme &programme) = 0;
};

struct XmltvOptions {
    // Largest guide taken as it arrives (packed), and once unpacked: a decompression bomb stops here.
    qint64 maxBytes = qint64(2) << 30;
    qint64 maxUnpackedBytes = qint64(4) << 30;
    // Most programmes read.
    qint64 maxProgrammes = 5'000'000;
    // Programmes that end at or before this (seconds since the epoch, UTC) are skipped at once.
    qint64 keepFrom = std::numeric_limits<qint64>::min();
    // Languages in order of preference ("de", "en"), lower case; a text in none of them gives way to one
    // in any of them, and the first text of a kind is taken when none matches.
    QStringList languages;
};

struct XmltvStats {
    qint64 bytes = 0; // as they arrived
    qint64 unpackedBytes = 0;
    qint64 channels = 0;
    qint64 programmes = 0; // read, including those skipped as too old
    qint64 skipped = 0; // too old, or without a usable start
    qint64 resyncs = 0;
    bool partial = false; // something was lost: a fatal error, a cut or damaged file
};

class XmltvReader
{
public:
    XmltvReader(XmltvSink &sink, XmltvOptions options);
    ~XmltvReader();
    XmltvReader(const XmltvReader &) = delete;
    XmltvReader &operator=(const XmltvReader &) = delete;

    // The guide's next bytes as they arrived. Throws GuideException when a limit is passed (the message
    // names it) or when, at finish, no guide at all was found.
    void feed(QByteArrayView bytes);
    void finish();

    const XmltvStats &stats() const { return m_stats; }

private:
    void unpacked(QByteArrayView bytes);
    void parse(QByteArrayView filtered, bool last);
    void startParser();
    void checkLimits();
    void keepHistory(QByteArrayView fed);

    XmltvSink &m_sink;
    XmltvOptions m_options;
    XmltvStats m_stats;
    std::unique_ptr<XmltvParseContext> m_context;
    std::unique_ptr<XmltvParser> m_parser;
    GuideUnpacker m_unpacker;
    XmltvFilter m_filter;
    QByteArray m_filtered;
    QByteArray m_history; // the last bytes fed to the parser before the current piece
    bool m_resyncing = false;
    QByteArray m_resyncTail;
    bool m_finished = false;
};

} // namespace vesk
