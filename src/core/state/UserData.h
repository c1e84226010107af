#pragma once

#include "catalogue/Kind.h"
#include "state/IdSet.h"
#include "state/ResumeMap.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>

namespace vesk
{

class PreferenceStore;

// What the user keeps between runs besides the session: favourites, recently watched channels, resume
// positions, the live format, the player's languages and sound, and the disclaimer. Read once from the store; every
// change is written through at once and never waited for. Without a store (before the start) changes stay in memory.
class UserData
{
public:
    // Reads every value; unusable entries are skipped, an unreadable resume map starts empty.
    void read(std::shared_ptr<PreferenceStore> store);

    // In the order they were marked.
    const IdSet &favourites(Kind kind) const { return m_favourites.at(kind); }
    void toggleFavourite(Kind kind, qint64 id);

    // Most recent first, 30 at most.
    const QList<qint64> &recentLive() const { return m_recentLive; }
    void markWatchedLive(qint64 id);

    const ResumeMap &resume() const { return m_resume; }
    // Stores the position unless it is 30 s or less; less than a minute before the end clears it.
    void saveResume(const QString &key, qint64 position, qint64 duration);

    const QString &liveFormat() const { return m_liveFormat; }
    void setLiveFormat(const QString &format);

    // The languages the player prefers for sound and subtitles, as ISO 639-2 codes; empty: automatic.
    const QString &audioLanguage() const { return m_audioLanguage; }
    void setAudioLanguage(const QString &code);
    const QString &subtitleLanguage() const { return m_subtitleLanguage; }
    void setSubtitleLanguage(const QString &code);

    // The player's volume, 0 to 100, and whether it is silenced (the volume then is the one to return to).
    int volume() const { return m_volume; }
    bool muted() const { return m_muted; }
    void setSound(int volume, bool muted);

    bool disclaimerAccepted() const { return m_disclaimerAccepted; }
    void acceptDisclaimer();

private:
    void writeIds(const QString &key, const QList<qint64> &ids);

    std::shared_ptr<PreferenceStore> m_store;
    ResumeMap m_resume;
    bool m_disclaimerAccepted = false;
    std::array<IdSet, 3> m_favourites;
    QList<qint64> m_recentLive;
    QString m_liveFormat = QStringLiteral("auto");
    QString m_audioLanguage;
    QString m_subtitleLanguage;
    int m_volume = 100;
    bool m_muted = false;
};

} // namespace vesk
