#pragma once
// The programme guide of the open TV service: owns its sources (the user's guide addresses first, then
// those the service announces), keeps their guides in the cache folder, refreshes a guide when it is older
// than the age limit (12 hours) or when asked, and swaps a new TvGuide in as each guide is stored. Reading
// and matching run on a worker; the previous guide stays in use until a new one is complete, and a source
// that fails keeps its last good guide and says why. Lives on the UI thread.
//
//   service.open(GuideService::sourceUrls(userUrls, source->guideHints()),
//                GuideService::channelKeys(live, source->guideHints()), userMapping);
//   connect(&service, &GuideService::guideChanged, ...);   service.guide()->nowNext(id, now)

#include "guide/GuideCache.h"
#include "guide/GuideDownload.h"
#include "guide/TvGuide.h"
#include "guide/XmltvReader.h"
#include "models/LiveChannel.h"
#include "models/Shared.h"
#include "sources/ContentSource.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>

namespace vesk
{

class HttpClient;

class GuideService : public QObject
{
    Q_OBJECT

public:
    struct SourceState {
        QString url;
        QString shownUrl; // without the query, which may hold a password
        bool loading = false;
        qint64 bytes = 0; // read so far, or in all
        qint64 programmes = 0;
        bool partial = false;
        QString error; // the last failure's message, empty after a success
        qint64 fetchedAt = 0; // milliseconds since the epoch
    };

    struct Limits {
        std::chrono::seconds maxAge = std::chrono::hours(12);
        // How often a service left open looks whether a guide has grown older than maxAge.
        std::chrono::milliseconds checkInterval = std::chrono::hours(1);
        int catchUpDays = 0; // programmes are kept from now - max(this, 1) days on
        GuideDownloadLimits download;
        XmltvOptions reading; // keepFrom is set at each read
    };

    explicit GuideService(QString cacheFolder, QObject *parent = nullptr);
    ~GuideService() override;

    void setLimits(Limits limits);
    // Stands in for the clock (seconds since the epoch), for tests.
    void setClock(std::function<qint64()> now) { m_now = std::move(now); }

    // Where the app keeps its guides: "guide" in the per-user cache folder.
    static QString defaultCacheFolder();

    // The guide addresses in order, each once: the user's own, then the service's.
    static QStringList sourceUrls(const QStringList &userUrls, const GuideHints &hints);
    // What each live channel says for finding its guide channel.
    static QList<GuideChannelKeys> channelKeys(const SharedList<LiveChannel> &live, const GuideHints &hints);

    // Takes the sources and channels of the service now open: the cached guides are used at once, then
    // those older than the age limit are downloaded again. Replaces whatever was open.
    void open(QStringList urls, QList<GuideChannelKeys> channels, QHash<qint64, QString> userMapping);
    // New channels or mapping for the same sources (a reloaded catalogue, a mapping the user made).
    void rematch(QList<GuideChannelKeys> channels, QHash<qint64, QString> userMapping);
    // Ends what is in flight; the guide is empty afterwards.
    void close();
    // Downloads and reads every source that needs it (all with `force`), one after another.
    QCoro::Task<> refresh(bool force = false);

    // Never null; empty until a guide is in.
    std::shared_ptr<const TvGuide> guide() const { return m_guide; }
    const QList<SourceState> &sources() const { return m_states; }
    bool isRefreshing() const { return m_refreshing; }
    // The live channels that no guide covers, in catalogue order.
    QList<qint64> unmatchedChannels() const;

signals:
    // A new guide is in place: screens ask guide() again.
    void guideChanged();
    // A source's state changed (loading, progress, a failure, done).
    void sourcesChanged();

private:
    QCoro::Task<> loadCached(quint64 generation);
    QCoro::Task<> refreshSource(quint64 generation, int index, bool force);
    QCoro::Task<> rebuild(quint64 generation);
    qint64 now() const;

    GuideCache m_cache;
    Limits m_limits;
    std::function<qint64()> m_now;
    std::unique_ptr<HttpClient> m_client;
    QTimer *m_checkTimer;
    quint64 m_generation = 0; // each open or close starts a new one; work of an older one is dropped
    QStringList m_urls;
    QList<GuideChannelKeys> m_channels;
    QHash<qint64, QString> m_mapping;
    QList<SourceState> m_states;
    QList<std::shared_ptr<const GuideStore>> m_stores; // per source, null while it has none
    std::shared_ptr<const TvGuide> m_guide;
    bool m_refreshing = false;
};

} // namespace vesk
