/*
 * Turns the "epg_listings" of a server answer into guide entries. fromAnswer walks the listed
 * objects and passes their raw fields through title and time, which fall back instead of failing:
 * a title that does not decode stays as text, and a time that cannot be read becomes the caller's
 * `now`. Nothing is kept between calls.
 */
#include "sources/XtreamGuide.h"

#include "models/Text.h"
#include "sources/XtreamAnswer.h"

#include <QStringDecoder>

namespace vesk
{
namespace
{

bool isStrictBase64(QStringView text)
{
    if (text.size() % 4 != 0)
        return false;
    qsizetype end = text.size();
    // Takes off two "=" at most, so "QQ==" leaves "QQ" to check, while "Q===" leaves "Q=", which
    // the loop below rejects.
    for (int pad = 0; pad < 2 && end > 0 && text[end - 1] == u'='; ++pad)
        --end;
    for (qsizetype i = 0; i < end; ++i) {
        const char16_t c = text[i].unicode();
        const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+'
            || c == u'/' || c == u'-' || c == u'_';
        if (!ok)
            return false;
    }
    return true; // with at most two "=" and a length of 4n, no lone data character is left
}

} // namespace

QString XtreamGuide::title(const QString &text)
{
    if (!isStrictBase64(text))
        return trimmed(text);
    QByteArray base64 = text.toLatin1();
    // The decoder is called for the standard alphabet, so the URL-safe characters are mapped
    // first; a title may even mix both.
    base64.replace('-', '+').replace('_', '/');
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return trimmed(text);
    // A plain word such as "News" happens to be valid Base64; its bytes are then no UTF-8 text.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts only when its result becomes a QString, so the text must be stored before
    // hasError() can tell anything.
    const QString result = utf8.decode(*decoded);
    if (utf8.hasError())
        return trimmed(text);
    return trimmed(result);
}

QDateTime XtreamGuide::time(const JsonValue &timestamp, const JsonValue &date, const QDateTime &now)
{
    const qint64 seconds = _i(timestamp);
    if (seconds > 0) {
        const QDateTime at = QDateTime::fromSecsSinceEpoch(seconds);
        if (at.isValid())
            return at.toLocalTime();
    }
    QString text = trimmed(_s(date));
    if (text.size() > 10 && text[10] == u' ')
        text[10] = u'T';
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid()) {
        // Text that fails as a date and time may still give a day, which then counts from its
        // first moment in local time.
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid())
            at = day.startOfDay();
    }
    return at.isValid() ? at.toLocalTime() : now;
}

QList<EpgEntry> XtreamGuide::fromAnswer(const JsonValue &answer, const QDateTime &now)
{
    QList<EpgEntry> entries;
    JsonObject root;
    if (answer.get(root) != simdjson::SUCCESS)
        return entries;
    for (const JsonObject &item : XtreamAnswer::objectsOf(root["epg_listings"])) {
        if (entries.size() == maxCatalogueEntries)
            break;
        // The title is cut after decoding, so the limit counts readable characters and not the
        // longer Base64 text.
        entries.append(EpgEntry {
            .title = cutText(title(_s(item["title"])), maxNameCharacters),
            .start = time(item["start_timestamp"], item["start"], now),
            .end = time(item["stop_timestamp"], item["end"], now),
        });
    }
    return entries;
}

} // namespace vesk
