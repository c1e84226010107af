#pragma once
// The programme guide of the open TV service as the app keeps it: the user's own guide addresses and
// channel mapping (stored between runs), and one GuideService per open service, opened once its live
// catalogue is in and closed with the session. Browsing and playback never wait for it: the guide
// arrives through guideChanged whenever a source's guide is stored.
//
//   guide.setCacheFolder(GuideService::defaultCacheFolder());   guide.read(prefs);
//   guide.liveLoaded(source, live);   ...   guide.close();

#include "guide/GuideService.h"
#include "guide/ShortGuideQueue.h"
#include "models/LiveChannel.h"
#include "models/Shared.h"
#include "sources/ContentSource.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <memory>

namespace vesk
{

class PreferenceStore;

class SessionGuide : public QObject
{
    Q_OBJECT

public:
    explicit SessionGuide(QObject *parent = nullptr);
    ~SessionGuide() override;

    // Where the guides are kept; without one there is no guide at all (tests that need none).
    void setCacheFolder(QString folder) { m_cacheFolder = std::move(folder); }
    // Stands in for the service's clock, for tests.
    void setClock(std::function<qint64()> now) { m_clock = std::move(now); }
    // Reads the user's addresses and mapping; later changes are written through.
    void read(std::shared_ptr<PreferenceStore> store);

    // The live catalogue of `source` is (again) in: the first time for a source opens its guide, later
    // the channels are matched again (and the sources taken anew when the service announces others).
    void liveLoaded(const std::shared_ptr<ContentSource> &source, const SharedList<LiveChannel> &live);
    // The session ends or changes: what is in flight ends and the guide is empty.
    void close();

    // Null while no service is open.
    GuideService *service() const { return m_service.get(); }
    // The server's short guide for the channels the XMLTV guide does not cover; null while no service
    // with one is open.
    ShortGuideQueue *shortGuides() const { return m_shortGuides.get(); }
    // Downloads every source again at the user's request.
    void refresh();

    // The user's own guide addresses, in order; each is tried before those the service announces.
    const QStringList &userUrls() const { return m_userUrls; }
    // False for an empty address or one already there.
    bool addUserUrl(const QString &url);
    void removeUserUrl(const QString &url);

    // Live channel id to guide channel id, as the user chose.
    const QHash<qint64, QString> &mapping() const { return m_mapping; }
    // An empty guide id forgets the channel's mapping.
    void setMapping(qint64 liveId, const QString &guideId);

signals:
    // A new guide, or the empty one: AppState::setGuide.
    void guideChanged(std::shared_ptr<const TvGuide> guide);
    // The sources, their states or the user's addresses changed.
    void sourcesChanged();

private:
    void reopen();
    void writeUrls();
    void writeMapping();

    QString m_cacheFolder;
    std::function<qint64()> m_clock;
    std::shared_ptr<PreferenceStore> m_store;
    QStringList m_userUrls;
    QHash<qint64, QString> m_mapping;
    std::unique_ptr<GuideService> m_service;
    std::unique_ptr<ShortGuideQueue> m_shortGuides;
    std::weak_ptr<ContentSource> m_source;
    SharedList<LiveChannel> m_live;
    QStringList m_openUrls;
};

} // namespace vesk
