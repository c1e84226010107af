#pragma once
// The short programme guide as an Xtream server writes it: Base64 titles and times given twice.

#include "models/EpgEntry.h"
#include "models/Json.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vesk
{

class XtreamGuide
{
public:
    // The entries of a get_short_epg answer; `now` stands in for times the answer does not give.
    static QList<EpgEntry> fromAnswer(const JsonValue &answer, const QDateTime &now);

    // A title in strict Base64 (standard or URL-safe alphabet, "=" only at the end, length a multiple
    // of four) whose bytes are UTF-8 is decoded; any other text is kept. Trimmed either way.
    static QString title(const QString &text);

    // Seconds since the epoch when `timestamp` reads as a positive integer, else the ISO 8601 `date`
    // ("YYYY-MM-DD HH:MM:SS" local, or with a zone), else `now`; in local time.
    static QDateTime time(const JsonValue &timestamp, const JsonValue &date, const QDateTime &now);
};

} // namespace vesk
