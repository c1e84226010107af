#include "models/Limits.h"
#include "logging/Logging.h"

namespace vesk
{

void logEntriesLeftOut(qsizetype leftOut, const char *what)
{
    if (leftOut > 0)
        qCDebug(lcSources) << leftOut << what << "past the first" << maxCatalogueEntries << "left out";
}

std::string_view cutUtf8(std::string_view utf8, qsizetype maxCharacters, std::string &storage)
{
    // Most texts are shorter than the limit in bytes already, which bounds their characters.
    if (qsizetype(utf8.size()) <= maxCharacters)
        return utf8;
    qsizetype characters = 0;
    size_t cut = utf8.size();
    for (size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)
            continue; // a continuation byte
        if (characters == maxCharacters - 1)
            cut = i;
        if (++characters > maxCharacters)
            break;
    }
    if (characters <= maxCharacters)
        return utf8;
    storage.assign(utf8.substr(0, cut));
    storage += "\xE2\x80\xA6";
    return storage;
}

QString cutText(QString text, qsizetype maxCharacters)
{
    if (text.size() <= maxCharacters)
        return text;
    qsizetype cut = maxCharacters - 1;
    // Never between the two halves of a surrogate pair.
    if (cut > 0 && text[cut - 1].isHighSurrogate())
        --cut;
    text.truncate(cut);
    text += QChar(0x2026);
    return text;
}

} // namespace vesk
