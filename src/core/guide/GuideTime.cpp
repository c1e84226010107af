/*
 * Parses one XMLTV time digit by digit and turns it into UTC seconds. read() checks the fields,
 * gets local seconds through daysFromCivil() and subtracts an offset, which comes from the text
 * itself or, for a zone name, from inZone(). inZone() keeps the last zone and offset in m_zone, so
 * a reader changes as it reads and must not be shared between threads without a lock.
 */
#include "guide/GuideTime.h"

#include <limits>

namespace vesk
{
namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number in `count` digits at `at`, or -1 when one is no digit.
int digits(QByteArrayView text, qsizetype at, int count)
{
    // The caller must make sure that `count` characters exist from `at` on; nothing is checked
    // here.
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (!isDigit(c))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The month must be 1 to 12, as it indexes the table. Century years are leap years only when 400
// divides them: 2000 is one, 1900 is not.
int daysInMonth(int year, int month)
{
    static constexpr int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

// For 2024-01-31 the year becomes 2023, era 5 and year 23 of it; the day of the year is 336 and
// the day of the era 8736, so the result is 730485 + 8736 - 719468 = 19753.
qint64 daysFromCivil(int year, int month, int day)
{
    // Howard Hinnant's days_from_civil: eras of 400 years, March-based years.
    year -= month <= 2;
    // Division truncates towards zero, so negative years are shifted first: January of year 0
    // counts as year -1 and must fall in era -1, not 0.
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::optional<qint64> GuideTimeReader::read(QByteArrayView text)
{
    qsizetype size = text.size();
    while (size > 0 && isBlank(text[size - 1]))
        --size;
    text = text.first(size);
    qsizetype length = 0;
    // Counting goes one past 14, so that a longer run of digits is refused and not read as a time
    // with something behind it.
    while (length < text.size() && length < 15 && isDigit(text[length]))
        ++length;
    if (length != 14 && length != 12)
        return std::nullopt;
    const int year = digits(text, 0, 4);
    const int month = digits(text, 4, 2);
    const int day = digits(text, 6, 2);
    const int hour = digits(text, 8, 2);
    const int minute = digits(text, 10, 2);
    const int second = length == 14 ? digits(text, 12, 2) : 0;
    // The month is tested before daysInMonth() uses it as an index. A leap second (60) is let
    // through here and counted as 59 below.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    // 20240131203000 gives 19753 * 86400 + 73800 = 1706733000.
    const qint64 local = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + qMin(second, 59);

    qsizetype at = length;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    const QByteArrayView zone = text.sliced(at);
    if (zone.isEmpty() || zone == "Z" || zone == "UTC" || zone == "GMT")
        return local;
    if (zone[0] != '+' && zone[0] != '-')
        return inZone(local, zone);
    // Both stay -1 when the zone has neither form, and digits() gives -1 for a non-digit; the
    // range check below refuses either.
    int hours = -1;
    int minutes = -1;
    if (zone.size() == 5) {
        hours = digits(zone, 1, 2);
        minutes = digits(zone, 3, 2);
    } else if (zone.size() == 6 && zone[3] == ':') {
        hours = digits(zone, 1, 2);
        minutes = digits(zone, 4, 2);
    }
    if (hours < 0 || minutes < 0 || hours > 14 || minutes > 59)
        return std::nullopt;
    // Zones with a plus are ahead of UTC, so their offset is taken off: +0100 turns 1706733000
    // into 1706729400.
    const int offset = (hours * 3600 + minutes * 60) * (zone[0] == '-' ? -1 : 1);
    return local - offset;
}

std::optional<qint64> GuideTimeReader::inZone(qint64 localSeconds, QByteArrayView name)
{
    // An unknown name is remembered too, with an invalid zone, so repeating it costs only this
    // comparison.
    if (name != QByteArrayView(m_zone.name)) {
        m_zone = Zone();
        m_zone.name = name.toByteArray();
        if (QTimeZone::isTimeZoneIdAvailable(m_zone.name))
            m_zone.zone = QTimeZone(m_zone.name);
    }
    if (!m_zone.zone.isValid())
        return std::nullopt;
    // The offset in force at the last lookup usually holds again; only near a change of offset (twice a
    // year) is the zone asked again.
    qint64 utc = localSeconds - m_zone.offset;
    // A fresh Zone has from = 1 and to = 0, a range that holds no second, so its first time is
    // looked up.
    if (utc < m_zone.from || utc >= m_zone.to) {
        // The zone is asked by UTC instant, so the local time first stands in for one and the
        // offset is asked again at the result. On the day New York's clocks go forward at 07:00
        // UTC, 03:30 local is first taken at -5 hours, giving 08:30; there -4 hours holds, and the
        // answer is 07:30.
        const QDateTime guess = QDateTime::fromSecsSinceEpoch(localSeconds, Qt::UTC);
        const int offset = m_zone.zone.offsetFromUtc(guess);
        utc = localSeconds - offset;
        const QDateTime at = QDateTime::fromSecsSinceEpoch(utc, Qt::UTC);
        const int settled = m_zone.zone.offsetFromUtc(at);
        utc = localSeconds - settled;
        const QDateTime exact = QDateTime::fromSecsSinceEpoch(utc, Qt::UTC);
        // previousTransition() looks strictly before its argument, so the added second lets a
        // transition at exactly this time count.
        const QTimeZone::OffsetData previous = m_zone.zone.previousTransition(exact.addSecs(1));
        const QTimeZone::OffsetData next = m_zone.zone.nextTransition(exact);
        m_zone.offset = settled;
        m_zone.from = previous.atUtc.isValid() ? previous.atUtc.toSecsSinceEpoch() : utc;
        m_zone.to = next.atUtc.isValid() ? next.atUtc.toSecsSinceEpoch() : std::numeric_limits<qint64>::max();
        // A guess that leaves the interval (a local time in a gap or an overlap) is kept for itself only.
        if (utc < m_zone.from || utc >= m_zone.to) {
            m_zone.from = 1;
            m_zone.to = 0;
        }
    }
    return utc;
}

} // namespace vesk
