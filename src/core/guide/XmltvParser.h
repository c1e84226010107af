#pragma once
// One libxml2 push parser with the SAX callbacks that make XMLTV elements channels and programmes for a
// sink: texts gathered per field, the language chosen, times read, programmes too old skipped. It stops
// at its first fatal error and says where it was (XmltvReader then starts a new one further on).

#include "guide/GuideTime.h"
#include "guide/XmltvReader.h"

#include <libxml/parser.h>

#include <string>
#include <string_view>
#include <vector>

namespace vesk
{

// What the parsers of one read share.
struct XmltvParseContext {
    XmltvSink &sink;
    XmltvStats &stats;
    const XmltvOptions &options;
    GuideTimeReader times;
    std::vector<std::string> languages; // of the options, in lower case
};

struct XmltvParser {
    enum class Place { outside, channel, programme };
    enum class Field { none, displayName, title, desc, category, episodeOnscreen, episodeNs };

    XmltvParseContext &shared;
    // The libxml2 parser; null when it could not be made.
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

    explicit XmltvParser(XmltvParseContext &read);
    ~XmltvParser();

    void feed(QByteArrayView bytes, bool last);

    int rank(std::string_view lang) const;

    void startProgramme(const xmlChar **attributes, int count);

    static QByteArrayView toView(std::string_view text) { return QByteArrayView(text.data(), qsizetype(text.size())); }

    void startField(const xmlChar *name, const xmlChar **attributes, int count);

    void endField();

    void endProgramme();

    void endChannel();

    static void onStart(void *self, const xmlChar *name, const xmlChar *, const xmlChar *, int, const xmlChar **,
        int count, int, const xmlChar **attributes);

    static void onEnd(void *self, const xmlChar *, const xmlChar *, const xmlChar *);

    static void onText(void *self, const xmlChar *characters, int length);

    static void onError(void *self, xmlError *error);

    XmltvParser(const XmltvParser &) = delete;
    XmltvParser &operator=(const XmltvParser &) = delete;
};

} // namespace vesk
