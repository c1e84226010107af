#pragma once
// The player's view of the one AppState. It holds the state weakly: a player that outlives the state
// (while the application ends) reads nothing and saves nothing.

#include "player/PlayerState.h"

#include <QPointer>

namespace vesk
{

class AppState;

class AppStateAccess : public PlayerState
{
public:
    explicit AppStateAccess(AppState *state);

    std::shared_ptr<ContentSource> source() const override;
    qint64 resumeOf(const QString &key) const override;
    void saveResume(const QString &key, qint64 position, qint64 duration) override;
    bool isFavLive(qint64 channelId) const override;
    void toggleFavLive(qint64 channelId) override;
    QString liveExt() const override;
    void markWatchedLive(qint64 channelId) override;
    QList<GuideProgramme> guideProgrammes(qint64 channelId, qint64 from, qint64 to) const override;
    QString audioLanguage() const override;
    QString subtitleLanguage() const override;
    int volume() const override;
    bool muted() const override;
    void saveSound(int volume, bool muted) override;
    Picture pictureOf(const QString &itemKey) const override;
    void savePicture(const QString &itemKey, const Picture &picture) override;
    std::shared_ptr<const TvGuide> guide() const override;
    ShortGuideQueue *shortGuides() const override;

private:
    QPointer<AppState> m_state;
};

} // namespace vesk
