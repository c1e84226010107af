#pragma once
// The texts of the programme guide's settings: one line per source (its failure, its progress while it
// loads, what it holds once read), the summary of the settings row, and the guide channels a user may
// map an unmatched channel to, filtered by what they type.

#include "guide/GuideService.h"
#include "guide/TvGuide.h"

#include <QList>
#include <QString>

namespace vesk::ui::settings
{

// "The programme guide at … could not be read: …"; "Loading … (12.4 MB, 3,210 programmes)";
// "… · 3,210 programmes · updated 14:05" (with "partly read" when the parse stopped early).
QString guideSourceLine(const GuideService::SourceState &source);
// The settings row's value: "No guide addresses", "Loading…", "2 sources · 40 of 52 channels",
// or "1 source could not be read" first when one failed.
QString guideSummary(const QList<GuideService::SourceState> &sources, qsizetype covered, qsizetype channels);
// The choices whose name or id holds every word of `filter` (case-insensitive), at most `limit`.
QList<TvGuide::Choice> filterChoices(const QList<TvGuide::Choice> &choices, const QString &filter, qsizetype limit);

} // namespace vesk::ui::settings
