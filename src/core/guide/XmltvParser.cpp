/*
 * Turns the element and text events of libxml2 into finished channels and programmes. The depth
 * counter tells the root (1), a channel or programme (2) and its fields (3) apart, while place and
 * field remember which of them is open. A field's text gathers in one buffer until its end tag,
 * then goes into strings that later elements overwrite. The sink gets views of those strings, so
 * it must copy what it keeps before its call returns. Counters and options are shared, so they
 * carry on when another parser takes over.
 */
#include "guide/XmltvParser.h"

#include "logging/Logging.h"

#include <libxml/parserInternals.h>

#include <cstring>

namespace vesk
{
namespace
{

// XML 1.0 allows no such character in text, so it cannot clash with a name or category it joins.
constexpr char separator = '\x1f';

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

// SAX2 passes five pointers per attribute: local name, prefix, namespace, start and end of the
// value. The value has no terminating null, hence the view from a[3] to a[4]. A missing attribute
// looks the same as an empty one.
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
            // What follows is a total, not a position: "1/12.3/10." gives "S2 E4". The next dot
            // turns counting on again.
            counting = false;
        } else if (c >= '0' && c <= '9' && counting) {
            int &value = fields[field];
            // The cap keeps a long run of digits from overflowing: at most 1'000'000 * 10 + 9 is
            // computed, which fits an int.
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

} // namespace

XmltvParser::XmltvParser(XmltvParseContext &read)
    : shared(read)
{
    // Without this mark libxml2 ignores the namespace-aware element callbacks and the structured
    // error one.
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &XmltvParser::onStart;
    handler.endElementNs = &XmltvParser::onEnd;
    handler.characters = &XmltvParser::onText;
    handler.cdataBlock = &XmltvParser::onText;
    handler.serror = &XmltvParser::onError;
    // Only the five XML entities exist here: the filter has made every other one a character.
    handler.getEntity = [](void *, const xmlChar *name) { return xmlGetPredefinedEntity(name); };
    context = xmlCreatePushParserCtxt(&handler, this, nullptr, 0, nullptr);
    if (context)
        // NOENT only makes attribute values come decoded: no DTD is read, and no entity but the five exists.
        xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOENT);
}

XmltvParser::~XmltvParser()
{
    if (context)
        xmlFreeParserCtxt(context);
}

void XmltvParser::feed(QByteArrayView bytes, bool last)
{
    // After a fatal error nothing more is read or counted, so errorAt and fed stay fit for working
    // out where to restart.
    if (!context || fatal)
        return;
    xmlParseChunk(context, bytes.data(), int(bytes.size()), last ? 1 : 0);
    fed += bytes.size();
}

// Lower is better. Only the part before '-' or '_' counts: with "de" and "en" wanted, "de-AT"
// gives 0, "en" gives 1, and "fr" or no language gives 2.
int XmltvParser::rank(std::string_view lang) const
{
    const std::vector<std::string> &languages = shared.languages;
    const std::string_view code = lang.substr(0, lang.find_first_of("-_"));
    for (size_t i = 0; i < languages.size() && !code.empty(); ++i) {
        const std::string &wanted = languages[i];
        if (wanted.size() == code.size() && std::equal(code.begin(), code.end(), wanted.begin(), [](char a, char b) {
                return (a >= 'A' && a <= 'Z' ? char(a + 32) : a) == b;
            }))
            return int(i);
    }
    return int(languages.size());
}

void XmltvParser::startProgramme(const xmlChar **attributes, int count)
{
    place = Place::programme;
    XmltvStats &stats = shared.stats;
    ++stats.programmes;
    // The count is shared by all parsers of one read, so a restart does not reset the limit. The
    // flag lets the reader tell this stop from an error.
    if (stats.programmes > shared.options.maxProgrammes) {
        stop = true;
        xmlStopParser(context);
        return;
    }
    const std::optional<qint64> start = shared.times.read(toView(attribute(attributes, count, "start")));
    const std::string_view stopText = attribute(attributes, count, "stop");
    const std::optional<qint64> end = stopText.empty() ? std::nullopt : shared.times.read(toView(stopText));
    // A programme without a readable end is never too old. With keepFrom 1000, an end of 1000 is
    // skipped and 1001 is kept.
    skip = !start || (end && *end <= shared.options.keepFrom);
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
    // Worse than any result of rank(), so the first text that isn't empty is taken whatever its
    // language.
    titleRank = descRank = categoryRank = std::numeric_limits<int>::max();
}

void XmltvParser::startField(const xmlChar *name, const xmlChar **attributes, int count)
{
    if (place == Place::channel) {
        // In a skipped programme field stays none, so onText gathers nothing and endField stores
        // nothing.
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

void XmltvParser::endField()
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
        // Strictly less, so the first of two titles in the same language stays. With "de" before
        // "en", an "en" title gives way to a later "de" one, not the reverse.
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
        // A better language discards the list so far, an equal one adds to it: "en" Film, "de"
        // Krimi, "de" Drama leaves Krimi and Drama.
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

void XmltvParser::endProgramme()
{
    place = Place::outside;
    if (skip)
        return;
    // The views are set only now, when the strings no longer change; an earlier view could dangle
    // once a string grew.
    programme.channel = programmeChannel;
    programme.title = title;
    programme.episode = episodeOnscreen.empty() ? episodeNs : episodeOnscreen;
    programme.description = description;
    programme.categories = categories;
    programme.icon = programmeIcon;
    shared.sink.programme(programme);
}

void XmltvParser::endChannel()
{
    place = Place::outside;
    ++shared.stats.channels;
    shared.sink.channel(XmltvChannel { channelId, names, icon });
}

void XmltvParser::onStart(void *self, const xmlChar *name, const xmlChar *, const xmlChar *, int, const xmlChar **,
    int count, int, const xmlChar **attributes)
{
    auto *p = static_cast<XmltvParser *>(self);
    // Raised first here and lowered last in onEnd, so both see the same depth for one element.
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

void XmltvParser::onEnd(void *self, const xmlChar *, const xmlChar *, const xmlChar *)
{
    auto *p = static_cast<XmltvParser *>(self);
    if (p->depth == 3 && p->place != Place::outside) {
        p->endField();
    } else if (p->depth == 2) {
        if (p->place == Place::programme)
            p->endProgramme();
        else if (p->place == Place::channel)
            p->endChannel();
    } else if (p->depth == 1) {
        // An error after this point loses no programmes, so the reader does not call the guide
        // partial for it.
        p->rootClosed = true;
    }
    --p->depth;
}

void XmltvParser::onText(void *self, const xmlChar *characters, int length)
{
    auto *p = static_cast<XmltvParser *>(self);
    // Text may come in several pieces, so it is appended. Text of elements nested inside a field
    // is left out.
    if (p->field != Field::none && p->depth == 3)
        p->text.append(reinterpret_cast<const char *>(characters), size_t(length));
}

void XmltvParser::onError(void *self, xmlError *error)
{
    auto *p = static_cast<XmltvParser *>(self);
    // Warnings and recoverable errors pass. Only the first fatal error sets the position.
    if (error->level != XML_ERR_FATAL || p->fatal)
        return;
    p->fatal = true;
    // feed() adds a piece to fed only after parsing it, so the fallback is the start of the
    // current piece.
    p->errorAt = p->context ? qint64(xmlByteConsumed(p->context)) : p->fed;
    qCDebug(lcGuide) << "XMLTV error at byte" << p->errorAt << "line" << error->line << ":"
                     << QByteArray(error->message ? error->message : "").trimmed();
}

} // namespace vesk
