#pragma once
// The texts of the home screen: the date line, the greeting by hour, how long ago a catalogue was
// updated, and each catalogue tile's status and count badge.

#include <QLocale>
#include <QString>
#include <QtGlobal>

class QDate;

namespace vesk::ui::home
{

// What a catalogue tile shows of its catalogue.
struct CatalogueFacts {
    bool loading = false;
    bool loaded = false;
    bool failed = false; // the last load ended with an error
    qint64 loadedAt = 0; // milliseconds since the Unix epoch; 0 before the first load
    qsizetype count = 0;
};

// "Tue, 4 Mar 2025": English names, whatever the system's language.
QString dateLine(const QDate &date);
// "Good morning" (0 to 11), "Good afternoon" (12 to 17), "Good evening" (18 to 23).
QString greeting(int hour);
// "Updated just now", "Updated 5 min ago", "Updated 2 h ago"; empty for a time of 0 (never loaded).
QString ago(qint64 loadedAtMs, qint64 nowMs);
// "Loading…", the update time, or the invitation to retry after a failed load; empty when there is
// nothing to say.
QString tileStatus(const CatalogueFacts &facts, qint64 nowMs);
// "1,520 channels" ("1 channel" for one) once the catalogue has loaded; empty before.
QString badgeText(
    const CatalogueFacts &facts, const QString &one, const QString &many, const QLocale &locale = QLocale());

} // namespace vesk::ui::home
