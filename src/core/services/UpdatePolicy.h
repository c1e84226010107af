#pragma once
// What the account server's application details mean for this build: maintenance, and whether a new
// version is offered or required. A pure decision, so that every case can be checked without a server.

#include "models/UpdateInfo.h"
#include "services/PanelRow.h"

#include <BuildSettings.h>

#include <optional>

namespace vesk
{

// The update facts the application holds.
struct UpdateFacts {
    bool maintenance = false;
    std::optional<UpdateInfo> update;

    friend bool operator==(const UpdateFacts &, const UpdateFacts &) = default;
};

struct UpdateDecision {
    UpdateFacts facts;
    // Listeners must hear of the change: only a periodic check that found a newly required update.
    bool notify = false;
};

// The facts after one check. `initial` marks the check at start: only it decides maintenance, and
// it takes any offered update. A periodic check only ever brings in a required update of another
// version, so an update the user put off stays put off unless it became a different, required one.
// Unusable details leave the facts as they were (after the maintenance decision of a start check).
UpdateDecision decideUpdate(
    const UpdateFacts &current, const PanelRow &details, bool initial, qint64 currentBuild = build::buildNumber);

} // namespace vesk
