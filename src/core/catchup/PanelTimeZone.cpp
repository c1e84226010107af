#include "catchup/PanelTimeZone.h"

#include <QDateTime>
#include <cmath>

namespace vesk::catchup
{

namespace
{

constexpr qint64 quarterHour = 15 * 60;
// The widest offset any zone has.
constexpr qint64 widestOffset = 14 * 3600;

} // namespace

QTimeZone panelTimeZone(const QString &name, const QString &timeNow, qint64 timestampNow)
{
    const QByteArray id = name.trimmed().toUtf8();
    // Names of the zone database only: "UTC+3" or "GMT+3" mean different things to different systems
    // (POSIX reads "GMT+3" as three hours behind), so the clocks decide those.
    const bool offsetName = (id.startsWith("UTC") || id.startsWith("GMT")) && id.size() > 3;
    // A name without a '/' that the zone database does not list ("Mars", "EST-5") Qt would read as a
    // POSIX rule, which no server means.
    const bool listed = id.contains('/') || QTimeZone::isTimeZoneIdAvailable(id);
    if (!id.isEmpty() && !offsetName && listed) {
        const QTimeZone zone(id);
        if (zone.isValid())
            return zone;
    }
    if (timestampNow > 0) {
        QDateTime wall = QDateTime::fromString(timeNow.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (wall.isValid()) {
            wall.setTimeZone(QTimeZone::utc());
            const qint64 difference = wall.toSecsSinceEpoch() - timestampNow;
            const qint64 offset = qint64(std::llround(double(difference) / quarterHour)) * quarterHour;
            if (std::abs(offset) <= widestOffset)
                return offset == 0 ? QTimeZone::utc() : QTimeZone(int(offset));
        }
    }
    return QTimeZone::utc();
}

QString zoneKey(const QTimeZone &zone)
{
    return QString::fromUtf8(zone.id());
}

QTimeZone zoneFromKey(const QString &key)
{
    const QTimeZone zone(key.toUtf8());
    return zone.isValid() ? zone : QTimeZone::utc();
}

} // namespace vesk::catchup
