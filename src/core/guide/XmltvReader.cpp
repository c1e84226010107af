#include "guide/XmltvReader.h"

#include "logging/Logging.h"
#include "models/Exceptions.h"
#include "net/ByteSize.h"

#include <QFile>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstring>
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

constexpr char separator = '\x1f';

// The parser may report an error a little past the "<" that begins the next programme.
constexpr qint64 resyncBackoff = 10;

std::string_view trimmedView(const std::string &text)
{
    std::string_view view(text);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!view.empty() && blank(view.front()))
        view.remove_prefix(1);
    while (!view.empty() && blank(view.back()))
        view.remove_suffix(1);
    return view;
}

std::string_view attribute(const xmlChar **attributes, int count, const char *name)
{
    for (int i = 0; i < count; ++i) {
        const xmlChar **a = attributes + i * 5;
        if (std::strcmp(reinterpret_cast<const char *>(a[0]), name) == 0)
            return std::string_view(reinterpret_cast<const char *>(a[3]), size_t(a[4] - a[3]));
    }
    return {};
}

bool is(const xmlChar *name, const char *expected)
{
    return std::strcmp(reinterpret_cast<const char *>(name), expected) == 0;
}

// "S.E.P/T" counted from zero, blanks anywhere: "S3 E5" for "2.4.", "E5" for ".4.", "S3" for "2..".
std::string episodeFromXmltvNs(std::string_view text)
{
    int fields[2] = { -1, -1 };
    int field = 0;
    bool counting = true; // before a '/'
    for (const char c : text) {
        if (c == '.') {
            if (++field > 1)
                break;
            counting = true;
        } else if (c == '/') {
            counting = false;
        } else if (c >= '0' && c <= '9' && counting) {
            int &value = fields[field];
            value = qMin((value < 0 ? 0 : value) * 10 + (c - '0'), 1'000'000);
        }
    }
    std::string result;
    if (fields[0] >= 0)
        result += 'S' + std::to_string(fields[0] + 1);
    if (fields[1] >= 0)
        result += (result.empty() ? "E" : " E") + std::to_string(fields[1] + 1);
    return result;
}

void initialiseLibxml()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

} // namespace

struct XmltvReader::Parser {
    enum class Place { outside, channel, programme };
    enum class Field { none, displayName, title, desc, category, episodeOnscreen, episodeNs };

    XmltvReader *reader = nullptr;
    xmlParserCtxtPtr context = nullptr;
    xmlSAXHandler handler {};
    qint64 fed = 0; // bytes given to this parser
    bool restarted = false; // began after an error, with a "<programme" of the middle of the guide
    bool fatal = false;
    qint64 errorAt = -1; // where the first fatal error was, counted in bytes fed
    bool rootClosed = false;
    bool stop = false; // a limit was passed

    int depth = 0;
    Place place = Place::outside;
    Field field = Field::none;
    int fieldRank = 0;
    std::string text;

    std::string channelId, names, icon;
    XmltvProgramme programme;
    bool skip = false;
    std::string programmeChannel, title, episodeOnscreen, episodeNs, description, categories, programmeIcon;
    int titleRank = 0, descRank = 0, categoryRank = 0;

    explicit Parser(XmltvReader *owner)
        : reader(owner)
    {
        handler.initialized = XML_SAX2_MAGIC;
        handler.startElementNs = &Parser::onStart;
        handler.endElementNs = &Parser::onEnd;
        handler.characters = &Parser::onText;
        handler.cdataBlock = &Parser::onText;
        handler.serror = &Parser::onError;
        // Only the five XML entities exist here: the filter has made every other one a character.
        handler.getEntity = [](void *, const xmlChar *name) { return xmlGetPredefinedEntity(name); };
        context = xmlCreatePushParserCtxt(&handler, this, nullptr, 0, nullptr);
        if (context)
            // NOENT only makes attribute values come decoded: no DTD is read, and no entity but the five exists.
            xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOENT);
    }
    ~Parser()
    {
        if (context)
            xmlFreeParserCtxt(context);
    }

    void feed(QByteArrayView bytes, bool last)
    {
        if (!context || fatal)
            return;
        xmlParseChunk(context, bytes.data(), int(bytes.size()), last ? 1 : 0);
        fed += bytes.size();
    }

    int rank(std::string_view lang) const
    {
        const std::vector<std::string> &languages = reader->m_languages;
        const std::string_view code = lang.substr(0, lang.find_first_of("-_"));
        for (size_t i = 0; i < languages.size() && !code.empty(); ++i) {
            const std::string &wanted = languages[i];
            if (wanted.size() == code.size()
                && std::equal(code.begin(), code.end(), wanted.begin(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? char(a + 32) : a) == b; }))
                return int(i);
        }
        return int(languages.size());
    }

    void startProgramme(const xmlChar **attributes, int count)
    {
        place = Place::programme;
        XmltvStats &stats = reader->m_stats;
        ++stats.programmes;
        if (stats.programmes > reader->m_options.maxProgrammes) {
            stop = true;
            xmlStopParser(context);
            return;
        }
        const std::optional<qint64> start = reader->m_times.read(toView(attribute(attributes, count, "start")));
        const std::string_view stopText = attribute(attributes, count, "stop");
        const std::optional<qint64> end = stopText.empty() ? std::nullopt : reader->m_times.read(toView(stopText));
        skip = !start || (end && *end <= reader->m_options.keepFrom);
        if (skip) {
            ++stats.skipped;
            return;
        }
        programme = XmltvProgramme();
        programme.start = *start;
        programme.stop = end && *end >= *start ? *end : XmltvProgramme::noStop;
        programmeChannel.assign(attribute(attributes, count, "channel"));
        title.clear();
        episodeOnscreen.clear();
        episodeNs.clear();
        description.clear();
        categories.clear();
        programmeIcon.clear();
        titleRank = descRank = categoryRank = std::numeric_limits<int>::max();
    }

    static QByteArrayView toView(std::string_view text) { return QByteArrayView(text.data(), qsizetype(text.size())); }

    void startField(const xmlChar *name, const xmlChar **attributes, int count)
    {
        if (place == Place::channel) {
            if (is(name, "display-name"))
                field = Field::displayName;
            else if (is(name, "icon") && icon.empty())
                icon.assign(attribute(attributes, count, "src"));
        } else if (!skip) {
            const std::string_view lang = attribute(attributes, count, "lang");
            if (is(name, "title")) {
                field = Field::title;
            } else if (is(name, "desc")) {
                field = Field::desc;
            } else if (is(name, "category")) {
                field = Field::category;
            } else if (is(name, "episode-num")) {
                const std::string_view system = attribute(attributes, count, "system");
                field = system == "onscreen" ? Field::episodeOnscreen
                    : system == "xmltv_ns"   ? Field::episodeNs
                                             : Field::none;
            } else if (is(name, "icon") && programmeIcon.empty()) {
                programmeIcon.assign(attribute(attributes, count, "src"));
            }
            fieldRank = rank(lang);
        }
        text.clear();
    }

    void endField()
    {
        const std::string_view value = trimmedView(text);
        switch (field) {
        case Field::none:
            break;
        case Field::displayName:
            if (!value.empty()) {
                if (!names.empty())
                    names += separator;
                names += value;
            }
            break;
        case Field::title:
            if (fieldRank < titleRank && !value.empty()) {
                title.assign(value);
                titleRank = fieldRank;
            }
            break;
        case Field::desc:
            if (fieldRank < descRank && !value.empty()) {
                description.assign(value);
                descRank = fieldRank;
            }
            break;
        case Field::category:
            if (value.empty())
                break;
            if (fieldRank < categoryRank) {
                categories.assign(value);
                categoryRank = fieldRank;
            } else if (fieldRank == categoryRank) {
                categories += separator;
                categories += value;
            }
            break;
        case Field::episodeOnscreen:
            if (episodeOnscreen.empty())
                episodeOnscreen.assign(value);
            break;
        case Field::episodeNs:
            if (episodeNs.empty())
                episodeNs = episodeFromXmltvNs(value);
            break;
        }
        field = Field::none;
    }

    void endProgramme()
    {
        place = Place::outside;
        if (skip)
            return;
        programme.channel = programmeChannel;
        programme.title = title;
        programme.episode = episodeOnscreen.empty() ? episodeNs : episodeOnscreen;
        programme.description = description;
        programme.categories = categories;
        programme.icon = programmeIcon;
        reader->m_sink.programme(programme);
    }

    void endChannel()
    {
        place = Place::outside;
        ++reader->m_stats.channels;
        reader->m_sink.channel(XmltvChannel { channelId, names, icon });
    }

    static void onStart(void *self, const xmlChar *name, const xmlChar *, const xmlChar *, int, const xmlChar **,
        int count, int, const xmlChar **attributes)
    {
        auto *p = static_cast<Parser *>(self);
        ++p->depth;
        if (p->depth == 2) {
            if (is(name, "programme")) {
                p->startProgramme(attributes, count);
            } else if (is(name, "channel")) {
                p->place = Place::channel;
                p->channelId.assign(attribute(attributes, count, "id"));
                p->names.clear();
                p->icon.clear();
            }
        } else if (p->depth == 3 && p->place != Place::outside) {
            p->startField(name, attributes, count);
        }
    }

    static void onEnd(void *self, const xmlChar *, const xmlChar *, const xmlChar *)
    {
        auto *p = static_cast<Parser *>(self);
        if (p->depth == 3 && p->place != Place::outside) {
            p->endField();
        } else if (p->depth == 2) {
            if (p->place == Place::programme)
                p->endProgramme();
            else if (p->place == Place::channel)
                p->endChannel();
        } else if (p->depth == 1) {
            p->rootClosed = true;
        }
        --p->depth;
    }

    static void onText(void *self, const xmlChar *characters, int length)
    {
        auto *p = static_cast<Parser *>(self);
        if (p->field != Field::none && p->depth == 3)
            p->text.append(reinterpret_cast<const char *>(characters), size_t(length));
    }

    static void onError(void *self, xmlError *error)
    {
        auto *p = static_cast<Parser *>(self);
        if (error->level != XML_ERR_FATAL || p->fatal)
            return;
        p->fatal = true;
        p->errorAt = p->context ? qint64(xmlByteConsumed(p->context)) : p->fed;
        qCDebug(lcGuide) << "XMLTV error at byte" << p->errorAt << "line" << error->line << ":"
                         << QByteArray(error->message ? error->message : "").trimmed();
    }
};

XmltvReader::XmltvReader(XmltvSink &sink, XmltvOptions options)
    : m_sink(sink)
    , m_options(std::move(options))
    , m_unpacker([this](QByteArrayView bytes) { unpacked(bytes); })
{
    initialiseLibxml();
    for (const QString &language : std::as_const(m_options.languages))
        m_languages.push_back(language.toLower().toStdString());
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
    m_parser = std::make_unique<Parser>(this);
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

XmltvStats XmltvReader::readFile(const QString &path, XmltvSink &sink, const XmltvOptions &options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw GuideException(QStringLiteral("Cannot read %1.").arg(path));
    XmltvReader reader(sink, options);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(buffer.data(), buffer.size());
        if (read < 0)
            throw GuideException(QStringLiteral("Cannot read %1.").arg(path));
        if (read == 0)
            break;
        reader.feed(QByteArrayView(buffer.constData(), read));
    }
    reader.finish();
    return reader.stats();
}

} // namespace vesk
