#pragma once

#include "catalogue/Catalogues.h"
#include "guide/TvGuide.h"
#include "models/AccountInfo.h"
#include "models/Catalogue.h"
#include "models/LiveChannel.h"
#include "models/Movie.h"
#include "models/Series.h"
#include "models/Session.h"
#include "models/UpdateInfo.h"
#include "sources/ContentSource.h"
#include "state/IdSet.h"
#include "state/ResumeMap.h"
#include "state/SessionSource.h"
#include "state/UserData.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vesk
{

class PreferenceStore;
class SecretStore;
class SessionStore;

// The one state object of the application: the stored user data, the open session and its content
// source, the three catalogues (Catalogues), the Xtream account status and the update facts. It lives
// on the UI thread and tells every listener about a change through its one signal, changed(), which
// also passes on every change of the catalogues.
class AppState : public QObject
{
    Q_OBJECT

    // Start-up and the root's screen choice.
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool maintenance READ maintenance NOTIFY changed)
    Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY changed)
    Q_PROPERTY(qint64 updateVersion READ updateVersion NOTIFY changed)
    Q_PROPERTY(QString updateDescription READ updateDescription NOTIFY changed)
    Q_PROPERTY(QString updateUrl READ updateUrl NOTIFY changed)
    Q_PROPERTY(bool updateForced READ updateForced NOTIFY changed)
    Q_PROPERTY(bool updateDismissed READ updateDismissed NOTIFY changed)
    Q_PROPERTY(bool disclaimerAccepted READ disclaimerAccepted NOTIFY changed)
    Q_PROPERTY(bool hasSession READ hasSession NOTIFY changed)
    // A sentence for the user when the settings stored by an earlier run could not be read; empty
    // otherwise, and again once acknowledged.
    Q_PROPERTY(QString storedDataProblem READ storedDataProblem NOTIFY changed)
    // Likewise when no credential store could be used, so the sign-in's secret is in the settings file.
    Q_PROPERTY(QString credentialStoreProblem READ credentialStoreProblem NOTIFY changed)
    // Likewise when the settings could not be written even after retrying.
    Q_PROPERTY(QString saveProblem READ saveProblem NOTIFY changed)

    // The open session and the account (settings screen).
    Q_PROPERTY(bool isPlaylist READ isPlaylist NOTIFY changed)
    Q_PROPERTY(QString sessionHost READ sessionHost NOTIFY changed)
    Q_PROPERTY(QString sessionUsername READ sessionUsername NOTIFY changed)
    Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY changed)
    Q_PROPERTY(QString accountStatus READ accountStatus NOTIFY changed)
    Q_PROPERTY(qint64 activeConnections READ activeConnections NOTIFY changed)
    Q_PROPERTY(qint64 maxConnections READ maxConnections NOTIFY changed)

    // Playback preferences.
    Q_PROPERTY(QString liveFormat READ liveFormat WRITE setLiveFormat NOTIFY changed)
    Q_PROPERTY(QString liveExt READ liveExt NOTIFY changed)

public:
    // The update check run at start (initial true) and every four hours (initial false). It may set
    // the update facts below; it never fails.
    using UpdateCheck = std::function<QCoro::Task<>(AppState &state, bool initial)>;

    explicit AppState(QObject *parent = nullptr);
    ~AppState() override;

    // --- What tests and the application wire in before init(). -------------------------------------
    // The preference store; without one, init() opens the file store in the per-user data folder.
    void setPreferenceStore(std::shared_ptr<PreferenceStore> store);
    // Where passwords go; without one, the operating system's credential store.
    void setSecretStore(std::shared_ptr<SecretStore> store);
    // Makes the content source of a session; without one, XtreamApi or PlaylistSource.
    void setSourceFactory(SourceFactory factory);
    // How long init() waits for the Xtream login of a stored session (25 s).
    void setLoginLimit(std::chrono::milliseconds limit);
    // The update check (account server) and the period of its repeats (4 hours).
    void setUpdateCheck(UpdateCheck check);
    void setUpdateCheckPeriod(std::chrono::milliseconds period);

    // --- Start and session. -------------------------------------------------------------------------
    // Reads the stored data, runs the start-up update check, starts the periodic one and reopens the
    // stored session. Called once.
    QCoro::Task<> init();
    // Opens a new session; the open one stays until the new one has opened. Fails with LoginException
    // carrying the source's message when the server or playlist refuses.
    QCoro::Task<> signIn(Session session);
    // Forgets the stored session and closes the source; user data stays.
    QCoro::Task<> signOut();

    // --- Catalogues. -------------------------------------------------------------------------------
    // The catalogues by kind, with the favourites and what their loads derive.
    Catalogues &catalogues() { return m_catalogues; }
    const Catalogues &catalogues() const { return m_catalogues; }
    // Fills the catalogue of `kind` from the open source, unless it is loaded (and force is false) or
    // loading; with force, a playlist is downloaded again unless its download is recent. Failures land
    // in the catalogue's error and are never thrown.
    QCoro::Task<> load(Kind kind, bool force = false);
    QCoro::Task<> loadLive(bool force = false) { return load(Kind::Live, force); }
    QCoro::Task<> loadMovies(bool force = false) { return load(Kind::Movies, force); }
    QCoro::Task<> loadSeries(bool force = false) { return load(Kind::Series, force); }
    // Reloads all three, downloading a playlist afresh.
    QCoro::Task<> reloadAll();

    const Catalogue<LiveChannel> &live() const { return m_catalogues.live(); }
    const Catalogue<Movie> &movies() const { return m_catalogues.movies(); }
    const Catalogue<Series> &series() const { return m_catalogues.series(); }

    // --- Programme guide. -----------------------------------------------------------------------------
    // The guide of the open service, never null (empty while there is none). A new one notifies.
    std::shared_ptr<const TvGuide> guide() const { return m_guide; }
    void setGuide(std::shared_ptr<const TvGuide> guide);

    // --- For QML, which cannot await: each starts the operation above and returns at once. ----------
    // start() runs init() and then marks the state ready, notifying listeners.
    Q_INVOKABLE void start();
    Q_INVOKABLE void requestSignOut();
    Q_INVOKABLE void requestLoad(vesk::CatalogueKind::Kind kind, bool force = false);

    // --- Session, source, account. ------------------------------------------------------------------
    const std::optional<Session> &session() const { return m_session; }
    // The open source; null while no session is open. Holding the pointer keeps the source alive, but
    // a replaced source is closed.
    std::shared_ptr<ContentSource> source() const { return m_source.source; }
    const std::optional<AccountInfo> &account() const { return m_account; }
    bool hasSession() const { return m_session.has_value() && m_source.source != nullptr; }
    bool isPlaylist() const;
    QString sessionHost() const;
    QString sessionUsername() const;
    bool hasAccount() const { return m_account.has_value(); }
    QString accountStatus() const;
    qint64 activeConnections() const;
    qint64 maxConnections() const;

    // --- Stored user data. --------------------------------------------------------------------------
    // Favourites by kind are the catalogues' (favourites, toggleFavourite); these name each kind.
    const IdSet &favLive() const { return m_catalogues.favourites(Kind::Live); }
    const IdSet &favMovies() const { return m_catalogues.favourites(Kind::Movies); }
    const IdSet &favSeries() const { return m_catalogues.favourites(Kind::Series); }
    Q_INVOKABLE bool isFavLive(qint64 id) const { return m_catalogues.isFavourite(Kind::Live, id); }
    Q_INVOKABLE void toggleFavLive(qint64 id) { m_catalogues.toggleFavourite(Kind::Live, id); }
    Q_INVOKABLE void toggleFavMovie(qint64 id) { m_catalogues.toggleFavourite(Kind::Movies, id); }
    Q_INVOKABLE void toggleFavSeries(qint64 id) { m_catalogues.toggleFavourite(Kind::Series, id); }

    // Recently watched live channels, most recent first, 30 at most. Not notified.
    const QList<qint64> &recentLive() const { return m_catalogues.recentLive(); }
    Q_INVOKABLE void markWatchedLive(qint64 id) { m_catalogues.markWatchedLive(id); }

    // Resume positions in whole seconds by "movie:<id>" or "ep:<episode id>". Not notified.
    const ResumeMap &resume() const { return m_user.resume(); }
    Q_INVOKABLE void saveResume(const QString &key, qint64 position, qint64 duration);
    Q_INVOKABLE qint64 resumeOf(const QString &key) const { return m_user.resume().value(key); }

    // "auto", "ts" or "m3u8"; liveExt is the extension live stream addresses use.
    QString liveFormat() const { return m_user.liveFormat(); }
    Q_INVOKABLE void setLiveFormat(const QString &format);
    QString liveExt() const;

    // The player's preferred languages as ISO 639-2 codes, empty for automatic.
    QString audioLanguage() const { return m_user.audioLanguage(); }
    Q_INVOKABLE void setAudioLanguage(const QString &code);
    QString subtitleLanguage() const { return m_user.subtitleLanguage(); }
    Q_INVOKABLE void setSubtitleLanguage(const QString &code);
    // The player's volume (0 to 100) and mute, kept across items and runs. Not notified.
    int playerVolume() const { return m_user.volume(); }
    bool playerMuted() const { return m_user.muted(); }
    void setPlayerSound(int volume, bool muted) { m_user.setSound(volume, muted); }

    bool disclaimerAccepted() const { return m_user.disclaimerAccepted(); }
    Q_INVOKABLE void acceptDisclaimer();

    // Set by init() when the stored settings could not be read; the user is told once.
    QString storedDataProblem() const { return m_storedDataProblem; }
    Q_INVOKABLE void acknowledgeStoredDataProblem();
    // Set when a session's secret had to be kept in the settings file; told once a run.
    QString credentialStoreProblem() const { return m_credentialStoreProblem; }
    Q_INVOKABLE void acknowledgeCredentialStoreProblem();
    // Set when a write of the settings failed after its retries; told once a run.
    QString saveProblem() const { return m_saveProblem; }
    Q_INVOKABLE void acknowledgeSaveProblem();

    // --- Update facts, written by the update check. ------------------------------------------------
    bool ready() const { return m_ready; }
    bool maintenance() const { return m_maintenance; }
    const std::optional<UpdateInfo> &update() const { return m_update; }
    bool hasUpdate() const { return m_update.has_value(); }
    qint64 updateVersion() const;
    QString updateDescription() const;
    QString updateUrl() const;
    bool updateForced() const;
    bool updateDismissed() const { return m_updateDismissed; }
    Q_INVOKABLE void dismissUpdate();
    // Set without notifying; the check decides when listeners hear of it (notifyListeners).
    void setMaintenance(bool maintenance) { m_maintenance = maintenance; }
    void setUpdate(std::optional<UpdateInfo> update) { m_update = std::move(update); }
    void notifyListeners() { emit changed(); }

signals:
    // The one change notification: listeners re-read whatever they show.
    void changed();

private:
    QCoro::Task<> _checkForUpdate(bool initial);
    void _startUpdateTimer();
    void _open(const Session &session, std::optional<SessionSource> source = std::nullopt);
    SessionStore _sessions() const;
    SessionSource _makeSource(const Session &session) const;
    void _closeSource();
    void _resetCatalogues();
    void _expirePlaylist(bool force);
    // A session's secret is in the preference file: the user is told once a run.
    void _secretInPreferences();

    // Stored user data.
    UserData m_user;
    bool m_updateDismissed = false;
    QString m_storedDataProblem;
    QString m_credentialStoreProblem;
    bool m_credentialStoreProblemTold = false;
    QString m_saveProblem;
    bool m_saveProblemTold = false;

    // Wiring.
    std::shared_ptr<PreferenceStore> m_prefs;
    std::shared_ptr<SecretStore> m_secrets;
    SourceFactory m_sourceFactory;
    std::chrono::milliseconds m_loginLimit = std::chrono::seconds(25);
    UpdateCheck m_updateCheck;
    std::chrono::milliseconds m_updateCheckPeriod = std::chrono::hours(4);

    // Session.
    std::optional<Session> m_session;
    SessionSource m_source;
    std::optional<AccountInfo> m_account;
    // Changes whenever the session is opened, replaced or closed: work started for an earlier session
    // sees the change after each wait and leaves the current one alone.
    quint64 m_generation = 0;

    // Update facts.
    bool m_ready = false;
    bool m_maintenance = false;
    std::optional<UpdateInfo> m_update;
    std::shared_ptr<const TvGuide> m_guide = std::make_shared<const TvGuide>();
    QTimer *m_updateTimer = nullptr;

    // After the user data, which holds its favourites.
    Catalogues m_catalogues;
};

} // namespace vesk
