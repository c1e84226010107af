/*
 * Keeps the user's lasting choices in memory and mirrors their changes to the preference store.
 * read() replaces every value from the store, with a default for what is absent or unusable; the
 * changing methods then update the member first and write that value's whole text or list under
 * its key. Until read() has supplied a store the writing is skipped, and read() later overwrites
 * what was changed before it.
 */
#include "state/UserData.h"

#include "models/Languages.h"
#include "state/PreferenceStore.h"

namespace vesk
{
namespace
{

// By kind.
const std::array<QString, 3> favouritesKeys
    = { QStringLiteral("fav_live"), QStringLiteral("fav_movies"), QStringLiteral("fav_series") };
const QString recentLiveKey = QStringLiteral("recent_live");
const QString liveFormatKey = QStringLiteral("live_format");
const QString disclaimerKey = QStringLiteral("accepted_disclaimer");
const QString resumeKey = QStringLiteral("resume");
const QString audioLanguageKey = QStringLiteral("audio_language");
const QString subtitleLanguageKey = QStringLiteral("subtitle_language");
const QString volumeKey = QStringLiteral("player_volume");
const QString mutedKey = QStringLiteral("player_muted");

constexpr qsizetype recentLimit = 30;

// Ids are stored as decimal texts; an entry that is no whole number is skipped.
QList<qint64> readIds(const PreferenceStore &store, const QString &key)
{
    QList<qint64> ids;
    for (const QString &text : store.texts(key).value_or(QStringList())) {
        bool ok = false;
        const qint64 id = text.toLongLong(&ok, 10);
        if (ok)
            ids.append(id);
    }
    return ids;
}

IdSet readIdSet(const PreferenceStore &store, const QString &key)
{
    IdSet set;
    for (const qint64 id : readIds(store, key))
        set.insert(id);
    return set;
}

// A language this version knows, by its code; anything else is automatic.
QString readLanguage(const PreferenceStore &store, const QString &key)
{
    const Language *language = Languages::find(store.text(key).value_or(QString()));
    return language ? language->code : QString();
}

} // namespace

void UserData::read(std::shared_ptr<PreferenceStore> store)
{
    m_store = std::move(store);
    // The kind's number is the index both here and in favouritesKeys, so the order of those keys
    // must follow the enum.
    for (Kind kind : allKinds)
        m_favourites[kind] = readIdSet(*m_store, favouritesKeys.at(kind));
    m_recentLive = readIds(*m_store, recentLiveKey);
    m_liveFormat = m_store->text(liveFormatKey).value_or(QStringLiteral("auto"));
    m_disclaimerAccepted = m_store->boolean(disclaimerKey).value_or(false);
    m_audioLanguage = readLanguage(*m_store, audioLanguageKey);
    m_subtitleLanguage = readLanguage(*m_store, subtitleLanguageKey);
    bool isNumber = false;
    const int volume = m_store->text(volumeKey).value_or(QString()).toInt(&isNumber);
    // Out-of-range values are not clamped as in setSound(): "150", "-5" and "abc" all give 100,
    // while "0" stays 0.
    m_volume = isNumber && volume >= 0 && volume <= 100 ? volume : 100;
    m_muted = m_store->boolean(mutedKey).value_or(false);
    // The stored text of an unreadable map stays until the next saveResume replaces it.
    m_resume = ResumeMap::fromJsonText(m_store->text(resumeKey).value_or(QStringLiteral("{}")).toUtf8())
                   .value_or(ResumeMap());
}

void UserData::toggleFavourite(Kind kind, qint64 id)
{
    IdSet &set = m_favourites[kind];
    set.toggle(id);
    writeIds(favouritesKeys.at(kind), set.toList());
}

void UserData::markWatchedLive(qint64 id)
{
    // Taking the id out first moves a known channel to the front instead of adding an entry; with
    // 30 others stored, a new one makes 31 and the oldest drops off.
    m_recentLive.removeOne(id);
    m_recentLive.prepend(id);
    if (m_recentLive.size() > recentLimit)
        m_recentLive.resize(recentLimit);
    writeIds(recentLiveKey, m_recentLive);
}

void UserData::saveResume(const QString &key, qint64 position, qint64 duration)
{
    // With a duration of 3600, 3540 is still stored and 3541 clears the entry. A duration of 0 or
    // less skips this test. It comes before the 30-second one, so in an item of 80 seconds a
    // position of 25 clears the entry too.
    if (duration > 0 && position > duration - 60) {
        // Less than a minute from the end counts as watched.
        m_resume.remove(key);
    } else if (position <= 30) {
        // An earlier position survives a short restart: 20 leaves a stored 900 in place.
        return;
    } else {
        m_resume.set(key, position);
    }
    if (m_store)
        m_store->setText(resumeKey, QString::fromUtf8(m_resume.toJsonText()));
}

void UserData::setLiveFormat(const QString &format)
{
    m_liveFormat = format;
    if (m_store)
        m_store->setText(liveFormatKey, format);
}

void UserData::setAudioLanguage(const QString &code)
{
    m_audioLanguage = code;
    if (m_store)
        m_store->setText(audioLanguageKey, code);
}

void UserData::setSubtitleLanguage(const QString &code)
{
    m_subtitleLanguage = code;
    if (m_store)
        m_store->setText(subtitleLanguageKey, code);
}

void UserData::setSound(int volume, bool muted)
{
    volume = qBound(0, volume, 100);
    // Compared after bounding, so 130 at volume 100 with the same mute state counts as unchanged
    // and nothing is written.
    if (volume == m_volume && muted == m_muted)
        return;
    m_volume = volume;
    m_muted = muted;
    if (m_store) {
        m_store->setText(volumeKey, QString::number(volume));
        m_store->setBoolean(mutedKey, muted);
    }
}

void UserData::acceptDisclaimer()
{
    m_disclaimerAccepted = true;
    if (m_store)
        m_store->setBoolean(disclaimerKey, true);
}

// Rewrites the whole list under the key; readIds() gives the ids back in the same order.
void UserData::writeIds(const QString &key, const QList<qint64> &ids)
{
    if (!m_store)
        return;
    QStringList texts;
    texts.reserve(ids.size());
    for (const qint64 id : ids)
        texts.append(QString::number(id));
    m_store->setTexts(key, texts);
}

} // namespace vesk
