/*
 * Picks the running and the following entry from a guide in one pass and works out the progress.
 */
#include "player/GuideLines.h"

namespace vesk
{

GuideLines GuideLines::at(const QList<EpgEntry> &guide, const QDateTime &now)
{
    GuideLines lines;
    for (const EpgEntry &entry : guide) {
        // The end is exclusive: at 21:00 a 20:00–21:00 entry is over and a 21:00–22:00 one runs.
        if (entry.start <= now && entry.end > now)
            lines.current = entry;
        if (!lines.next && entry.start > now)
            lines.next = entry;
    }
    if (lines.current) {
        const qint64 length = lines.current->start.secsTo(lines.current->end);
        const qint64 elapsed = lines.current->start.secsTo(now);
        lines.progress = length > 0 ? qBound(0.0, double(elapsed) / double(length), 1.0) : 0.0;
    }
    return lines;
}

} // namespace vesk
