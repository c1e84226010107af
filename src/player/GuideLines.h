#pragma once
// What the live overlay says about the programme guide at a given moment.

#include "models/EpgEntry.h"

#include <QDateTime>
#include <QList>
#include <optional>

namespace vesk
{

struct GuideLines {
    // The last entry running at `now`, and the first entry starting after it.
    std::optional<EpgEntry> current;
    std::optional<EpgEntry> next;
    // Elapsed share of the current programme, 0 to 1.
    double progress = 0;

    static GuideLines at(const QList<EpgEntry> &guide, const QDateTime &now);
};

} // namespace vesk
