/*
 * Answers questions about a live channel through its GuideChannelRef, which names a store, a
 * channel in it and a time shift. Times asked for are moved back by the shift before the store is
 * searched, and programmes found are moved forward by it, so callers deal only in the live
 * channel's time. nowFor() hands out slots pointing into a store, which programme() turns into
 * full programmes later. span() and choices() go over the stores themselves, without matches or
 * shifts.
 */
#include "guide/TvGuide.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace vesk
{
namespace
{

// From the store's time to the live channel's: with a shift of 3600, a programme from 7200 to 9000
// becomes 10800 to 12600.
GuideProgramme shifted(GuideProgramme programme, qint64 shift)
{
    programme.start += shift;
    programme.stop += shift;
    return programme;
}

} // namespace

TvGuide::TvGuide(GuideStoreList stores, QHash<qint64, GuideChannelRef> matches)
    : m_stores(std::move(stores))
    , m_matches(std::move(matches))
{
}

std::pair<qint64, qint64> TvGuide::span() const
{
    // Found at the first call, not when the guide is made: it reads the first and the last programme
    // of every channel, which maps nearly every page of the stored records into memory.
    std::call_once(m_spanFound, [this] {
        // The limits start crossed over, so without a single programme first stays above last and
        // m_span keeps its zeros.
        qint64 first = std::numeric_limits<qint64>::max();
        qint64 last = std::numeric_limits<qint64>::min();
        for (const auto &store : m_stores) {
            for (int c = 0; c < store->channelCount(); ++c) {
                const auto records = store->programmes(c);
                if (records.empty())
                    continue;
                // Reading only the two ends relies on a channel's records being in order of time.
                first = qMin(first, records.front().start);
                last = qMax(last, records.back().stop);
            }
        }
        if (first <= last)
            m_span = { first, last };
    });
    // Needs no lock: call_once returns only when m_span has been settled, whichever thread did it.
    return m_span;
}

TvGuide::NowNext TvGuide::nowNext(qint64 liveId, qint64 at) const
{
    NowNext result;
    // An unknown id gives a default-made ref, so the check must come before ref.store is used as
    // an index.
    const GuideChannelRef ref = m_matches.value(liveId);
    if (!ref.isValid())
        return result;
    const GuideStore &store = *m_stores[ref.store];
    const qint64 guideTime = at - ref.shiftSeconds;
    if (const GuideRecord *now = store.at(ref.channel, guideTime))
        result.now = shifted(store.programme(*now), ref.shiftSeconds);
    if (const GuideRecord *next = store.after(ref.channel, guideTime))
        result.next = shifted(store.programme(*next), ref.shiftSeconds);
    return result;
}

QList<GuideProgramme> TvGuide::programmes(qint64 liveId, qint64 from, qint64 to) const
{
    QList<GuideProgramme> result;
    const GuideChannelRef ref = m_matches.value(liveId);
    if (!ref.isValid())
        return result;
    const GuideStore &store = *m_stores[ref.store];
    const auto records = store.between(ref.channel, from - ref.shiftSeconds, to - ref.shiftSeconds);
    result.reserve(qsizetype(records.size()));
    for (const GuideRecord &record : records)
        result.append(shifted(store.programme(record), ref.shiftSeconds));
    return result;
}

void TvGuide::nowFor(std::span<const qint64> liveIds, qint64 at, std::span<Slot> out) const
{
    for (size_t i = 0; i < liveIds.size() && i < out.size(); ++i) {
        // Made anew for each id, so that an unmatched channel overwrites whatever `out` held with
        // an empty slot.
        Slot slot;
        const auto found = m_matches.constFind(liveIds[i]);
        if (found != m_matches.cend()) {
            const GuideStore *store = m_stores[found->store].get();
            slot.store = store;
            slot.shiftSeconds = found->shiftSeconds;
            slot.record = store->at(found->channel, at - found->shiftSeconds);
        }
        out[i] = slot;
    }
}

GuideProgramme TvGuide::programme(const Slot &slot) const
{
    // A matched channel with nothing on has a store but no record, so the record is what decides.
    if (!slot.record)
        return {};
    return shifted(slot.store->programme(*slot.record), slot.shiftSeconds);
}

QList<TvGuide::Choice> TvGuide::choices() const
{
    QList<Choice> choices;
    QSet<QString> seen;
    for (const auto &store : m_stores) {
        for (int c = 0; c < store->channelCount(); ++c) {
            GuideChannelInfo info = store->channel(c);
            // The first store to name an id wins; later ones with the same id are passed over.
            if (info.id.isEmpty() || seen.contains(info.id))
                continue;
            seen.insert(info.id);
            choices.append(Choice { info.id, info.names.isEmpty() ? info.id : info.names.first() });
        }
    }
    // Stable, so names that differ only in case stay in the order of the stores.
    std::stable_sort(choices.begin(), choices.end(),
        [](const Choice &a, const Choice &b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    return choices;
}

} // namespace vesk
