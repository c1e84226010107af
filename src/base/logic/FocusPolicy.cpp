/*
 * Picks the next focus holder by trying rules from the most specific to the loosest and returning
 * at the first that yields a usable candidate. The two distance searches share one helper and
 * differ only in the filter they pass it.
 */
#include "base/logic/FocusPolicy.h"

#include <QLineF>
#include <limits>

namespace vesk::ui
{

namespace
{

// The usable candidate nearest to `rect` by centres, among those `accept` takes; the first in the
// list wins a tie, so the result follows reading order.
template <typename Accept> qsizetype nearest(const QRectF &rect, const QList<FocusCandidate> &candidates, Accept accept)
{
    qsizetype best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        if (!candidates[i].usable() || !accept(candidates[i]))
            continue;
        const double distance = QLineF(rect.center(), candidates[i].rect.center()).length();
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

qsizetype chooseFocus(
    const FocusMemory &memory, const QList<FocusCandidate> &candidates, qsizetype self, qsizetype areaExit)
{
    const auto usableAt = [&](qsizetype i) { return i >= 0 && i < candidates.size() && candidates[i].usable(); };
    // Two keys that were never set compare equal, so a plain control can keep the focus here. The
    // search below leaves null keys out, because the first plain control in the list would match.
    if (usableAt(self) && candidates[self].key == memory.key)
        return self;
    if (!memory.key.isNull()) {
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            if (candidates[i].usable() && candidates[i].key == memory.key)
                return i;
        }
    }
    if (memory.area >= 0) {
        const qsizetype inArea
            = nearest(memory.rect, candidates, [&](const FocusCandidate &c) { return c.area == memory.area; });
        if (inArea >= 0)
            return inArea;
        // Reached only when the area has no usable candidate left.
        if (usableAt(areaExit))
            return areaExit;
    }
    return nearest(memory.rect, candidates, [](const FocusCandidate &) { return true; });
}

} // namespace vesk::ui
