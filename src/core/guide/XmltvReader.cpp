#include "guide/XmltvReader.h"

#include "logging/Logging.h"
#include "models/Exceptions.h"
#include "net/ByteSize.h"

#include "guide/XmltvParser.h"

#include <libxml/parser.h>

#include <mutex>

namespace vesk
{
namespace
{

// The parser gets the cleaned bytes in pieces of this size, so that a fatal error is found near the
// place where reading goes on.
constexpr qsizetype parsePiece = 64 * 1024;
// What a restarted parser is given before the bytes from the next programme on.
constexpr QByteArrayView restartPrefix("<tv>");

// The parser may report an error a little past the "<" that begins the next programme.
constexpr qint64 resyncBackoff = 10;

void initialiseLibxml()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

} // namespace

XmltvReader::XmltvReader(XmltvSink &sink, XmltvOptions options)
    : m_sink(sink)
    , m_options(std::move(options))
    , m_unpacker([this](QByteArrayView bytes) { unpacked(bytes); })
{
    initialiseLibxml();
    std::vector<std::string> languages;
    for (const QString &language : std::as_const(m_options.languages))
        languages.push_back(language.toLower().toStdString());
    m_context.reset(new XmltvParseContext { sink, m_stats, m_options, GuideTimeReader(), std::move(languages) });
}

XmltvReader::~XmltvReader() = default;

void XmltvReader::feed(QByteArrayView bytes)
{
    m_stats.bytes += bytes.size();
    if (m_stats.bytes > m_options.maxBytes)
        throw GuideException(
            QStringLiteral("The programme guide is larger than %1.").arg(byteSizeText(m_options.maxBytes)));
    m_unpacker.feed(bytes);
}

void XmltvReader::unpacked(QByteArrayView bytes)
{
    m_stats.unpackedBytes += bytes.size();
    if (m_stats.unpackedBytes > m_options.maxUnpackedBytes)
        throw GuideException(QStringLiteral("The programme guide is larger than %1 once unpacked.")
                                 .arg(byteSizeText(m_options.maxUnpackedBytes)));
    m_filtered.resize(0);
    m_filter.feed(bytes, m_filtered);
    parse(m_filtered, false);
}

void XmltvReader::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_unpacker.finish();
    m_filtered.resize(0);
    m_filter.finish(m_filtered);
    parse(m_filtered, true);
    if (m_unpacker.damaged())
        m_stats.partial = true;
    if (!m_filter.inDocument())
        throw GuideException(QStringLiteral("This is no XMLTV programme guide."));
}

void XmltvReader::startParser()
{
    m_parser = std::make_unique<XmltvParser>(*m_context);
    if (!m_parser->context)
        throw std::bad_alloc();
}

void XmltvReader::checkLimits()
{
    if (m_parser && m_parser->stop)
        throw GuideException(
            QStringLiteral("The programme guide has more than %1 programmes.").arg(m_options.maxProgrammes));
}

void XmltvReader::parse(QByteArrayView filtered, bool last)
{
    QByteArray joined;
    QByteArrayView view = filtered;
    qsizetype at = 0;
    for (;;) {
        if (m_resyncing) {
            if (!m_resyncTail.isEmpty()) {
                joined = m_resyncTail + view.sliced(at).toByteArray();
                m_resyncTail.clear();
                view = joined;
                at = 0;
            }
            const qsizetype programme = view.indexOf("<programme", at);
            const qsizetype channel = view.indexOf("<channel", at);
            const qsizetype found = programme < 0 ? channel : channel < 0 ? programme : qMin(programme, channel);
            if (found < 0) {
                // Keep what may be the start of a "<programme" cut by the end of the piece.
                const qsizetype keep = qMin<qsizetype>(view.size() - at, 9);
                m_resyncTail = last ? QByteArray() : view.last(keep).toByteArray();
                return;
            }
            m_resyncing = false;
            ++m_stats.resyncs;
            startParser();
            m_parser->feed(restartPrefix, false);
            m_parser->restarted = true;
            at = found;
        } else if (!m_parser) {
            if (view.isEmpty())
                return;
            startParser();
        }
        const qsizetype feedStart = at;
        const qint64 fedAtStart = m_parser->fed;
        bool failed = false;
        while (at < view.size()) {
            const qsizetype piece = qMin(parsePiece, view.size() - at);
            m_parser->feed(view.sliced(at, piece), false);
            at += piece;
            checkLimits();
            if (m_parser->fatal) {
                failed = true;
                break;
            }
        }
        if (!failed && last) {
            m_parser->feed({}, true);
            checkLimits();
            failed = m_parser->fatal;
        }
        if (!failed) {
            keepHistory(view.sliced(feedStart));
            return;
        }
        if (!m_parser->rootClosed)
            m_stats.partial = true;
        // Go on from the error (or from the "<programme" it was found in), but after the "<programme" this
        // parser began with, so that every restart moves on. Positions count the bytes fed to the parser.
        qint64 from = m_parser->errorAt - resyncBackoff;
        if (m_parser->restarted)
            from = qMax<qint64>(from, restartPrefix.size() + 1);
        from = qBound(fedAtStart - m_history.size(), from, m_parser->fed);
        if (from >= fedAtStart)
            joined = view.sliced(feedStart + qsizetype(from - fedAtStart)).toByteArray();
        else
            joined = m_history.last(qsizetype(fedAtStart - from)) + view.sliced(feedStart).toByteArray();
        view = joined;
        at = 0;
        m_history.clear();
        m_parser.reset();
        m_resyncing = true;
    }
}

void XmltvReader::keepHistory(QByteArrayView fed)
{
    // The parser may report an error in bytes of an earlier call; a piece's worth is kept for that.
    if (fed.size() >= parsePiece) {
        m_history = fed.last(parsePiece).toByteArray();
        return;
    }
    m_history.append(fed);
    if (m_history.size() > 2 * parsePiece)
        m_history = m_history.last(parsePiece);
}

} // namespace vesk
