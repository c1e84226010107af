/*
 * Holds the current session and drives start, sign-in, sign-out and catalogue loading around it.
 * init() restores the stored session and signIn() tries out a new one; both install it through
 * _open(), which closes the old source and resets the catalogues. m_generation rises whenever the
 * session is opened or signed out, so that an answer meant for an earlier session can be told
 * apart. The coroutines here may outlive the object: they keep a QPointer to it and check that
 * before using members after a wait. Views learn of new state through changed().
 */
#include "state/AppState.h"
#include "logging/Logging.h"

#include "models/Exceptions.h"
#include "state/FilePreferenceStore.h"
#include "state/KeychainSecretStore.h"
#include "state/PreferenceStore.h"
#include "state/ResultWithin.h"
#include "state/SessionStore.h"

#include <QPointer>

namespace vesk
{
namespace
{

// A forced load downloads a playlist again only when the last download is at least this old, so that
// reloading all three catalogues downloads it once.
constexpr std::chrono::seconds playlistReuse(30);

const QString unreadableSettings = QStringLiteral(
    "Your saved settings could not be read, so some favourites, resume positions or your sign-in may be "
    "missing. The unreadable settings file has been kept, not deleted.");

const QString secretInSettings = QStringLiteral(
    "No credential store could be used on this computer, so your sign-in details are kept in Vesk TV's "
    "settings file, which only your user account can read.");

const QString settingsNotSaved = QStringLiteral(
    "Your settings could not be saved, so recent changes may be lost when Vesk TV closes. Check that the disk "
    "is not full or read-only.");

// A SessionSource with no source in it, as before the first sign-in or after a sign-out, is left
// alone.
void closeSource(const SessionSource &made)
{
    if (made.source)
        made.source->close();
}

} // namespace

AppState::AppState(QObject *parent)
    : QObject(parent)
    , m_catalogues(m_user)
{
    connect(&m_catalogues, &Catalogues::changed, this, &AppState::changed);
}

AppState::~AppState()
{
    _closeSource();
}

// Stores given before init() are kept; init() creates the default ones only where none is set.
void AppState::setPreferenceStore(std::shared_ptr<PreferenceStore> store)
{
    m_prefs = std::move(store);
}
void AppState::setSecretStore(std::shared_ptr<SecretStore> store)
{
    m_secrets = std::move(store);
}
void AppState::setSourceFactory(SourceFactory factory)
{
    m_sourceFactory = std::move(factory);
}
void AppState::setLoginLimit(std::chrono::milliseconds limit)
{
    m_loginLimit = limit;
}
void AppState::setUpdateCheck(UpdateCheck check)
{
    m_updateCheck = std::move(check);
}
// Read once, when init() creates the timer; a period set after that does not change the running
// timer.
void AppState::setUpdateCheckPeriod(std::chrono::milliseconds period)
{
    m_updateCheckPeriod = period;
}

// --- Start ---------------------------------------------------------------------------------------------

QCoro::Task<> AppState::init()
{
    // Becomes null when the object is destroyed while this coroutine is suspended; each wait below
    // is followed by a check of it.
    QPointer<AppState> self(this);
    if (!m_prefs)
        m_prefs = std::make_shared<FilePreferenceStore>(PreferenceStore::defaultFolder());
    if (!m_secrets)
        m_secrets = std::make_shared<KeychainSecretStore>();
    m_user.read(m_prefs);
    if (m_prefs->couldNotRead())
        m_storedDataProblem = unreadableSettings;
    // The handler sits in a shared store that may outlive this object, hence the guarded pointer.
    // Only the first failed write is told, and acknowledging it does not arm the message again.
    m_prefs->setWriteFailureHandler([self] {
        if (!self || self->m_saveProblemTold)
            return;
        self->m_saveProblemTold = true;
        self->m_saveProblem = settingsNotSaved;
        emit self->changed();
    });

    // The start waits for this check before it reads the stored session, but a failed check does
    // not stop it.
    co_await _checkForUpdate(true);
    if (!self)
        co_return;
    _startUpdateTimer();

    // A named local, so the store object stays in the coroutine frame while its read() is
    // suspended.
    const SessionStore sessions = _sessions();
    const SessionStore::Stored read = co_await sessions.read();
    if (!self)
        co_return;
    const std::optional<Session> &stored = read.session;
    if (read.secretInPreferences)
        _secretInPreferences();
    if (!stored) {
        // No changed() here: start() emits it when init() ends without a session.
        m_ready = true;
        co_return;
    }
    _open(*stored);
    if (m_source.authenticate) {
        // A login that takes too long is left running; its late answer is dropped.
        const quint64 generation = m_generation;
        std::optional<AccountInfo> account = co_await resultWithin(m_source.authenticate(), m_loginLimit);
        if (!self)
            co_return;
        // If _open() left the generation at 5 and the user signs out during the wait, it is now 6,
        // and the old session's account is dropped.
        if (generation == m_generation)
            m_account = std::move(account);
    }
    // Reached whether or not the login gave an account, so a slow server cannot hold up the start
    // beyond the login limit.
    m_ready = true;
    emit changed();
}

void AppState::start()
{
    QPointer<AppState> self(this);
    QCoro::connect(init(), this, [self] {
        // init() notifies only when it opened a session; the root waits for the end of the start.
        if (self && !self->hasSession())
            emit self->changed();
    });
}

QCoro::Task<> AppState::_checkForUpdate(bool initial)
{
    if (!m_updateCheck)
        co_return;
    // A copy, so the callable outlives its own run even if setUpdateCheck() replaces it or this
    // object is destroyed meanwhile.
    const UpdateCheck check = m_updateCheck;
    try {
        co_await check(*this, initial);
    } catch (...) {
        // The check is background work: the next one tries again.
        qCDebug(lcState) << "update check failed:" << describeCurrentFailure();
    }
}

void AppState::_startUpdateTimer()
{
    if (m_updateTimer)
        return;
    // Owned by this object and destroyed with it, so the callback cannot run on a dead AppState.
    m_updateTimer = new QTimer(this);
    m_updateTimer->setInterval(m_updateCheckPeriod);
    connect(m_updateTimer, &QTimer::timeout, this, [this] { _checkForUpdate(false); });
    m_updateTimer->start();
}

SessionStore AppState::_sessions() const
{
    return SessionStore(m_prefs, m_secrets);
}

// --- Session -------------------------------------------------------------------------------------------

SessionSource AppState::_makeSource(const Session &session) const
{
    return m_sourceFactory ? m_sourceFactory(session) : makeSessionSource(session);
}

// Installs a session without emitting changed() or touching m_account; both are left to the
// callers. signIn() passes the source it has already logged in with, so that no second one is
// made.
void AppState::_open(const Session &session, std::optional<SessionSource> source)
{
    _closeSource();
    m_session = session;
    m_source = source ? std::move(*source) : _makeSource(session);
    ++m_generation;
    _resetCatalogues();
}

void AppState::_closeSource()
{
    closeSource(m_source);
    // Emptied after closing, so closing again does nothing and no function of the old source can
    // be called through m_source.
    m_source = SessionSource();
}

void AppState::_resetCatalogues()
{
    m_catalogues.reset();
}

QCoro::Task<> AppState::signIn(Session session)
{
    QPointer<AppState> self(this);
    // The new source is tried in full before the current one is touched, so a refused login leaves
    // the user in the present session. Until _open() takes it over, every early exit has to close
    // it here.
    SessionSource made = _makeSource(session);
    std::optional<AccountInfo> account;
    try {
        if (made.authenticate)
            account = co_await made.authenticate();
        if (made.load)
            co_await made.load();
    } catch (const XtreamException &e) {
        closeSource(made);
        // Source-specific failures become one LoginException with the same message; other
        // exceptions pass through unchanged.
        throw LoginException(e.message());
    } catch (const PlaylistException &e) {
        closeSource(made);
        throw LoginException(e.message());
    } catch (...) {
        closeSource(made);
        throw;
    }
    if (!self) {
        closeSource(made);
        co_return;
    }
    m_account = std::move(account);
    const SessionStore sessions = _sessions();
    // Must come before _open(): the second argument is the session being replaced, and _open()
    // overwrites m_session.
    const bool secretInPreferences = co_await sessions.save(session, m_session);
    if (!self) {
        closeSource(made);
        co_return;
    }
    if (secretInPreferences)
        _secretInPreferences();
    _open(session, std::move(made));
    emit changed();
}

QCoro::Task<> AppState::signOut()
{
    QPointer<AppState> self(this);
    if (m_prefs) {
        const SessionStore sessions = _sessions();
        // Runs while m_session still names the stored session; it is reset only afterwards. Before
        // init(), with no preference store set, this step is skipped.
        co_await sessions.remove(m_session);
        if (!self)
            co_return;
    }
    _closeSource();
    m_session.reset();
    m_account.reset();
    // Makes a login answer still on its way in init() count as stale.
    ++m_generation;
    _resetCatalogues();
    emit changed();
}

void AppState::requestSignOut()
{
    // The returned task is dropped on purpose; a QCoro task starts at once and runs on without
    // being awaited.
    signOut();
}

bool AppState::isPlaylist() const
{
    return m_session && m_session->isPlaylist();
}

QString AppState::sessionHost() const
{
    return m_session ? m_session->host : QString();
}
QString AppState::sessionUsername() const
{
    return m_session ? m_session->username : QString();
}
QString AppState::accountStatus() const
{
    return m_account ? m_account->status : QString();
}
qint64 AppState::activeConnections() const
{
    // 0 also stands for an account that is not known, such as after a login that timed out.
    return m_account ? m_account->activeConnections : 0;
}
qint64 AppState::maxConnections() const
{
    return m_account ? m_account->maxConnections : 0;
}

// --- Catalogues ----------------------------------------------------------------------------------------

QCoro::Task<> AppState::load(Kind kind, bool force)
{
    // Before the load, because a load joins whatever download is still remembered.
    _expirePlaylist(force);
    return m_catalogues.load(kind, m_source.source, force);
}

void AppState::_expirePlaylist(bool force)
{
    if (force && m_source.expire)
        m_source.expire(playlistReuse);
}

QCoro::Task<> AppState::reloadAll()
{
    QPointer<AppState> self(this);
    // With a minimum age of 0 even a playlist fetched 10 seconds ago is forgotten, which a single
    // forced load would have reused. The three loads then run in turn: the first downloads, and
    // the others share its result while it is under 30 seconds old.
    if (m_source.expire)
        m_source.expire(std::chrono::milliseconds(0));
    co_await loadLive(true);
    if (!self)
        co_return;
    co_await loadMovies(true);
    if (!self)
        co_return;
    co_await loadSeries(true);
}

void AppState::requestLoad(Kind kind, bool force)
{
    load(kind, force);
}

// --- Stored user data ----------------------------------------------------------------------------------

void AppState::saveResume(const QString &key, qint64 position, qint64 duration)
{
    // Unlike the setters below, this emits no changed().
    m_user.saveResume(key, position, duration);
}

// The user's own choice wins. For "auto", an account allowing only "ts" and "rtmp" gives "ts"; one
// that also allows "m3u8", an empty list or no account gives "m3u8".
QString AppState::liveExt() const
{
    if (m_user.liveFormat() != QLatin1String("auto"))
        return m_user.liveFormat();
    const QStringList allowed = m_account ? m_account->allowedOutputFormats : QStringList();
    if (!allowed.isEmpty() && !allowed.contains(QLatin1String("m3u8")))
        return QStringLiteral("ts");
    return QStringLiteral("m3u8");
}

void AppState::setLiveFormat(const QString &format)
{
    m_user.setLiveFormat(format);
    emit changed();
}

void AppState::setAudioLanguage(const QString &code)
{
    m_user.setAudioLanguage(code);
    emit changed();
}

void AppState::setSubtitleLanguage(const QString &code)
{
    m_user.setSubtitleLanguage(code);
    emit changed();
}

void AppState::acceptDisclaimer()
{
    m_user.acceptDisclaimer();
    emit changed();
}

// Told once in the life of this object. It emits nothing itself: init(), start() and signIn() emit
// changed() after it.
void AppState::_secretInPreferences()
{
    if (m_credentialStoreProblemTold)
        return;
    m_credentialStoreProblemTold = true;
    m_credentialStoreProblem = secretInSettings;
}

// Clears the text but not the flag that it was told, so the message does not return. With nothing
// to acknowledge, no signal is sent.
void AppState::acknowledgeCredentialStoreProblem()
{
    if (m_credentialStoreProblem.isEmpty())
        return;
    m_credentialStoreProblem.clear();
    emit changed();
}

void AppState::acknowledgeSaveProblem()
{
    if (m_saveProblem.isEmpty())
        return;
    m_saveProblem.clear();
    emit changed();
}

void AppState::acknowledgeStoredDataProblem()
{
    if (m_storedDataProblem.isEmpty())
        return;
    m_storedDataProblem.clear();
    emit changed();
}

// --- Update facts --------------------------------------------------------------------------------------

qint64 AppState::updateVersion() const
{
    return m_update ? m_update->version : 0;
}
QString AppState::updateDescription() const
{
    return m_update ? m_update->description : QString();
}
QString AppState::updateUrl() const
{
    return m_update ? m_update->url : QString();
}
bool AppState::updateForced() const
{
    return m_update && m_update->force;
}

void AppState::dismissUpdate()
{
    // Only the flag changes; the update's version, text and address can still be read.
    m_updateDismissed = true;
    emit changed();
}

void AppState::setGuide(std::shared_ptr<const TvGuide> guide)
{
    // A null guide is replaced by an empty one, so m_guide is never null after this call.
    m_guide = guide ? std::move(guide) : std::make_shared<const TvGuide>();
    emit changed();
}

} // namespace vesk
