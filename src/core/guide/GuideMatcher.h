#pragma once
// Which guide channel belongs to which live channel of the catalogue. In order: the user's own mapping;
// the channel's guide id (tvg-id, or the Xtream server's epg_channel_id) exactly; the same id with case
// folded, a "@feed" suffix dropped and dots and blanks ignored; then the guide's display names against
// the channel's tvg-name and name (case folded, '_' as a blank, a "UK| " prefix dropped, and at last
// without a quality word such as "HD"). A guide id shared by channels of three or more different names is
// a server's placeholder and matches nothing. Several channels may share one guide channel.

#include "guide/GuideStore.h"
#include "models/LiveChannel.h"
#include "models/Utf8Text.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

namespace vesk
{

using GuideStoreList = QList<std::shared_ptr<const GuideStore>>;

// What the catalogue says about one live channel. Kept for every channel of the catalogue as long as a
// guide is open, so the texts of a catalogue's channel are its record's own, not copies (`record`).
struct GuideChannelKeys {
    qint64 liveId = 0;
    Utf8Text guideId; // tvg-id, or the Xtream server's epg_channel_id
    QString tvgName;
    Utf8Text name;
    qint64 shiftSeconds = 0; // tvg-shift: the guide's times are this much early for the channel
    // The channel whose texts guideId and name read, kept alive with them; null when they are their own.
    Shared<LiveChannel> record {};
};

// A guide channel: the store (index in the list, in order of sources) and the channel in it.
struct GuideChannelRef {
    int store = -1;
    int channel = -1;
    qint64 shiftSeconds = 0;
    bool isValid() const { return store >= 0; }
};

// liveId to the guide channel found for it; channels without one are absent. `userMapping` maps a live
// channel id to a guide channel id.
QHash<qint64, GuideChannelRef> matchGuideChannels(
    const GuideStoreList &stores, const QList<GuideChannelKeys> &channels, const QHash<qint64, QString> &userMapping);

// The forms compared, for tests and the settings' list.
QString guideIdKey(const QString &id);
QString guideNameKey(const QString &name);
QString guideNameKeyWithoutQuality(const QString &name);

} // namespace vesk
