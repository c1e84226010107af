#pragma once
// The programme guide of the open TV service as screens ask it: by live channel id, over every stored
// guide of its sources and the channels matched to them. Immutable once made (a new one replaces it when
// a guide is refreshed), so it may be read from any thread; no Qt objects.
//
//   const TvGuide::NowNext on = guide.nowNext(channel.id, now);       // the player's overlay
//   guide.nowFor(visibleIds, now, slots);  guide.title(slots[i])      // a list's rows
//   guide.programmes(channel.id, from, to)                            // a guide grid's row

#include "guide/GuideMatcher.h"
#include "guide/GuideStore.h"

#include <QHash>
#include <mutex>
#include <optional>
#include <span>

namespace vesk
{

class TvGuide
{
public:
    struct NowNext {
        std::optional<GuideProgramme> now;
        std::optional<GuideProgramme> next;
    };

    // The programme on now for one channel, without its texts: cheap enough for every row of a list.
    struct Slot {
        const GuideStore *store = nullptr;
        const GuideRecord *record = nullptr;
        qint64 shiftSeconds = 0;
        bool isValid() const { return record != nullptr; }
        qint64 start() const { return record ? record->start + shiftSeconds : 0; }
        qint64 stop() const { return record ? record->stop + shiftSeconds : 0; }
        // The elapsed share of the programme at `at`, in whole seconds, from 0 to 1 (0 without one).
        double progress(qint64 at) const
        {
            if (!record || stop() <= start())
                return 0.0;
            return qBound(0.0, double(at - start()) / double(stop() - start()), 1.0);
        }
    };

    // A guide channel a live channel may be mapped to, for the user's choice.
    struct Choice {
        QString id;
        QString name; // its first display name, or the id
    };

    TvGuide() = default;
    TvGuide(GuideStoreList stores, QHash<qint64, GuideChannelRef> matches);

    // The channel has a guide channel (it may still have no programme at a given time).
    bool covers(qint64 liveId) const { return m_matches.contains(liveId); }
    GuideChannelRef channelOf(qint64 liveId) const { return m_matches.value(liveId); }
    qsizetype coveredChannels() const { return m_matches.size(); }

    NowNext nowNext(qint64 liveId, qint64 at) const;
    // The channel's programmes that overlap [from, to), in order, with their texts.
    QList<GuideProgramme> programmes(qint64 liveId, qint64 from, qint64 to) const;
    // One slot per id, in order; `out` has room for as many as `liveIds`.
    void nowFor(std::span<const qint64> liveIds, qint64 at, std::span<Slot> out) const;
    QString title(const Slot &slot) const { return slot.record ? slot.store->title(*slot.record) : QString(); }
    GuideProgramme programme(const Slot &slot) const;

    // The first and the last second the stored guides cover (for a day strip); 0 and 0 when empty.
    std::pair<qint64, qint64> span() const;

    const GuideStoreList &stores() const { return m_stores; }
    // Every guide channel of every source once (the first source's where ids repeat), by name.
    QList<Choice> choices() const;

private:
    GuideStoreList m_stores;
    QHash<qint64, GuideChannelRef> m_matches;
    // Found once: the guide screen's day strip asks at every move of its window.
    mutable std::once_flag m_spanFound;
    mutable std::pair<qint64, qint64> m_span { 0, 0 };
};

} // namespace vesk
