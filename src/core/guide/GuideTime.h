#pragma once
// XMLTV times ("20240131203000 +0100") to seconds since the Unix epoch (UTC).

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QTimeZone>
#include <optional>

namespace vesk
{

// Reads the times of one guide. Keeps the zones it was named (a feed names the same one throughout), so
// that a time with a zone name costs about what one with an offset costs.
class GuideTimeReader
{
public:
    // 14 digits (YYYYMMDDhhmmss) or 12 (no seconds), then, after optional blanks: "+HHMM", "-HHMM",
    // "+HH:MM", "Z", an IANA zone name ("Europe/London"), or nothing (UTC). A date or an offset out of
    // range, a zone nobody knows or trailing junk gives nothing.
    std::optional<qint64> read(QByteArrayView text);

private:
    struct Zone {
        QByteArray name;
        QTimeZone zone;
        // UTC seconds in which the zone keeps `offset` (from the last lookup).
        qint64 from = 1;
        qint64 to = 0;
        int offset = 0;
    };

    std::optional<qint64> inZone(qint64 localSeconds, QByteArrayView name);

    Zone m_zone;
};

// Days from 1970-01-01 to the given day (proleptic Gregorian); month 1-12.
qint64 daysFromCivil(int year, int month, int day);

} // namespace vesk
