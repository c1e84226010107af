#pragma once
// What the rest of the app needs of a TV service; the Xtream client and the playlist source implement it.

#include "catchup/CatchupAddress.h"
#include "models/Category.h"
#include "models/EpgEntry.h"
#include "models/Episode.h"
#include "models/LiveChannel.h"
#include "models/Movie.h"
#include "models/MovieInfo.h"
#include "models/Series.h"

#include <QCoroTask>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace vesk
{

using Headers = QMap<QString, QString>;

// Where a TV service's XMLTV programme guides are, in order, and what its live channels say besides their
// guide id for finding theirs in them.
struct GuideHints {
    QStringList urls;
    QHash<qint64, QString> tvgNames; // a channel's "tvg-name" where it differs from its name
    QHash<qint64, qint64> shiftSeconds; // a channel's "tvg-shift" where not 0
};
using Seasons = QMap<qint64, SharedList<Episode>>; // ordered by season number

// Sources are held by std::shared_ptr; an operation in flight keeps its source alive until it ends.
class ContentSource : public std::enable_shared_from_this<ContentSource>
{
public:
    virtual ~ContentSource() = default;

    virtual QCoro::Task<SharedList<Category>> liveCategories() = 0;
    virtual QCoro::Task<SharedList<LiveChannel>> liveStreams() = 0;
    virtual QCoro::Task<SharedList<Category>> vodCategories() = 0;
    virtual QCoro::Task<SharedList<Movie>> vodStreams() = 0;
    virtual QCoro::Task<SharedList<Category>> seriesCategories() = 0;
    virtual QCoro::Task<SharedList<Series>> series() = 0;

    virtual QCoro::Task<Seasons> seriesEpisodes(qint64 seriesId) = 0;
    virtual QCoro::Task<std::optional<MovieInfo>> vodInfo(qint64 movieId) = 0;
    virtual QCoro::Task<QList<EpgEntry>> shortEpg(qint64 channelId) = 0;

    virtual QString liveUrl(qint64 id, const QString &extension) const = 0;
    virtual QString movieUrl(qint64 id, const QString &extension) const = 0;
    virtual QString episodeUrl(const QString &id, const QString &extension) const = 0;
    virtual Headers headersFor(const QString &url) const = 0;
    virtual bool hasGuide() const = 0;
    // Known once the live catalogue is loaded.
    virtual GuideHints guideHints() const { return {}; }
    // The addresses of a past programme of a live channel, in the order to try them (catchup::Target);
    // none when the channel keeps no archive. `extension` is the live extension.
    virtual catchup::Target catchupTarget(
        const LiveChannel &, const catchup::Programme &, const QString &, const QDateTime &) const
    {
        return {};
    }

    // Which of a past programme's addresses (by its place in catchup::Target) this server answered
    // last: tried first the next time.
    int workingCatchupForm() const { return m_workingCatchupForm; }
    void setWorkingCatchupForm(int form) { m_workingCatchupForm = form; }

    // Releases the HTTP client; requests still in flight end with a failure.
    virtual void close() = 0;

private:
    int m_workingCatchupForm = 0;
};

} // namespace vesk
