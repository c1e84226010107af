#pragma once
// Season and episode tags in titles (Show S01E02, Show.s2.e10, Show - 3x07).

#include <QString>
#include <QStringView>

namespace vesk
{

struct EpisodeParts {
    QString show;
    qint64 season = 1;
    qint64 episode = 0; // 0 when the title carries no tag
};

// True when the title matches, with ECMAScript semantics,
//   ^(.*?)[\s._\-|:]*\b(?:S(\d{1,3})[\s._-]*E(\d{1,4})|(\d{1,2})x(\d{2,3}))\b(.*)$   (case-insensitive)
bool hasEpisodeTag(QStringView title);

// Splits a title at its first tag; a title without one is the show itself, season 1, episode 0.
EpisodeParts episodeParts(QStringView title);

} // namespace vesk
