/*
 * Turns the state of guide sources into display lines and narrows the list of guide channels by
 * typed words. A source's line is chosen by the first case that holds: failure, loading, never
 * fetched, then read. The summary looks at all sources together, so it can report a failure and a
 * running load side by side. Numbers and dates go through the default locale; nothing is kept
 * between calls.
 */
#include "screens/settings/GuideSettingsTexts.h"

#include <QDateTime>
#include <QLocale>

namespace vesk::ui::settings
{
namespace
{

QString bytesText(qint64 bytes)
{
    // SI units count in thousands: 12,400,000 bytes reads as 12.4 MB.
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

QString programmesText(qint64 count)
{
    return QLocale().toString(count) + (count == 1 ? QStringLiteral(" programme") : QStringLiteral(" programmes"));
}

} // namespace

QString guideSourceLine(const GuideService::SourceState &source)
{
    // An error wins even while the source is loading again. Both values go into one arg() call,
    // which substitutes in a single pass; chained calls would take a "%2F" inside the address for
    // the second placeholder.
    if (!source.error.isEmpty())
        return QStringLiteral("The programme guide at %1 could not be read: %2").arg(source.shownUrl, source.error);
    if (source.loading)
        return QStringLiteral("Loading %1 (%2, %3)")
            .arg(source.shownUrl, bytesText(source.bytes), programmesText(source.programmes));
    // Zero means no fetch has completed; without this case the line below would show a date in
    // 1970.
    if (source.fetchedAt == 0)
        return QStringLiteral("%1 · waiting").arg(source.shownUrl);
    const QDateTime fetched = QDateTime::fromMSecsSinceEpoch(source.fetchedAt).toLocalTime();
    QString line = QStringLiteral("%1 · %2 · updated %3")
                       .arg(source.shownUrl, programmesText(source.programmes),
                           QLocale().toString(fetched, QStringLiteral("d MMM, HH:mm")));
    if (source.partial)
        line += QStringLiteral(" · partly read");
    return line;
}

QString guideSummary(const QList<GuideService::SourceState> &sources, qsizetype covered, qsizetype channels)
{
    if (sources.isEmpty())
        return QStringLiteral("No guide addresses");
    qsizetype failed = 0;
    bool loading = false;
    for (const GuideService::SourceState &source : sources) {
        failed += source.error.isEmpty() ? 0 : 1;
        loading = loading || source.loading;
    }
    // The parts run from most to least urgent. Three sources with one failed and one loading give
    // "1 source could not be read · Loading… · 3 sources · 40 of 52 channels".
    QStringList parts;
    if (failed > 0)
        parts.append(failed == 1 ? QStringLiteral("1 source could not be read")
                                 : QStringLiteral("%1 sources could not be read").arg(failed));
    if (loading)
        parts.append(QStringLiteral("Loading…"));
    parts.append(sources.size() == 1 ? QStringLiteral("1 source") : QStringLiteral("%1 sources").arg(sources.size()));
    parts.append(QStringLiteral("%1 of %2 channels").arg(QLocale().toString(covered), QLocale().toString(channels)));
    return parts.join(QStringLiteral(" · "));
}

QList<TvGuide::Choice> filterChoices(const QList<TvGuide::Choice> &choices, const QString &filter, qsizetype limit)
{
    // An empty or blank filter yields no words, so every choice passes and the first `limit` are
    // returned.
    const QStringList words = filter.split(u' ', Qt::SkipEmptyParts);
    QList<TvGuide::Choice> kept;
    for (const TvGuide::Choice &choice : choices) {
        // Tested before matching, so the scan ends as soon as the list is full, and a limit of 0
        // keeps nothing.
        if (kept.size() >= limit)
            break;
        bool all = true;
        for (const QString &word : words) {
            // Each word may match in a different place: "news uk" keeps a channel named "News 24"
            // whose id is "news24.uk".
            if (!choice.name.contains(word, Qt::CaseInsensitive) && !choice.id.contains(word, Qt::CaseInsensitive)) {
                all = false;
                break;
            }
        }
        if (all)
            kept.append(choice);
    }
    return kept;
}

} // namespace vesk::ui::settings
