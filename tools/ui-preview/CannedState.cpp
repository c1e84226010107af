/*
 * Builds an application state that runs without a server, with its answers taken from a scenario.
 * makeCannedState prepares the preference files first, then wires in a secret store held in
 * memory, a factory for generated sources and an update check. Catalogue, detail and sign-in
 * answers wait on one shared Delays object before they return or throw. When the state is
 * destroyed it ends those waits, so suspended coroutines run to their end while the base state
 * still exists.
 */
#include "CannedState.h"

#include "models/Exceptions.h"
#include "state/AppState.h"
#include "state/FilePreferenceStore.h"
#include "state/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <coroutine>
#include <memory>
#include <stdexcept>

namespace vesk::preview
{

namespace
{

class MemorySecretStore : public SecretStore
{
public:
    // With available false every call answers Unavailable, which callers can tell from NotFound,
    // the answer for an account that has no secret.
    explicit MemorySecretStore(bool available)
        : m_available(available)
    {
    }

    QCoro::Task<ReadResult> read(const QString &account) override
    {
        if (!m_available)
            co_return ReadResult { Status::Unavailable, {} };
        const auto found = m_secrets.constFind(account);
        co_return found == m_secrets.constEnd() ? ReadResult { Status::NotFound, {} }
                                                : ReadResult { Status::Ok, *found };
    }
    QCoro::Task<Status> write(const QString &account, const QString &secret) override
    {
        if (!m_available)
            co_return Status::Unavailable;
        m_secrets.insert(account, secret);
        co_return Status::Ok;
    }
    QCoro::Task<Status> remove(const QString &account) override
    {
        if (!m_available)
            co_return Status::Unavailable;
        m_secrets.remove(account);
        co_return Status::Ok;
    }

private:
    bool m_available;
    QHash<QString, QString> m_secrets;
};

// The canned answers' delays. Some never end on their own (a start that hangs); when the canned state
// goes, every delay still running ends at once, and later ones do not wait, so no coroutine of the
// run is left suspended.
class Delays
{
public:
    // The awaitable behind after(). It lives in the frame of the waiting coroutine for the length
    // of the co_await, so its address holds while m_running and the timer's callback point to it.
    class Delay
    {
    public:
        Delay(Delays &delays, std::chrono::milliseconds length)
            : m_delays(delays)
            , m_length(length)
        {
        }
        // A zero or negative length goes on without suspending, so no timer is made and nothing is
        // registered. The same holds for any delay awaited after endAll().
        bool await_ready() const { return m_length.count() <= 0 || m_delays.m_ended; }
        void await_suspend(std::coroutine_handle<> waiting)
        {
            m_waiting = waiting;
            m_delays.m_running.insert(this);
            m_timer = std::make_unique<QTimer>();
            m_timer->setSingleShot(true);
            QObject::connect(m_timer.get(), &QTimer::timeout, [this] { end(); });
            m_timer->start(m_length);
        }
        void await_resume() const { }

        // Reached from the timer or from endAll(), whichever comes first. Stopping the timer and
        // leaving the set make sure the other one cannot resume the coroutine a second time.
        void end()
        {
            m_timer->stop();
            m_delays.m_running.remove(this);
            // Must stay last: the resumed coroutine destroys this Delay as it moves past its
            // co_await, so no member may be touched afterwards.
            std::exchange(m_waiting, {}).resume();
        }

    private:
        Delays &m_delays;
        std::chrono::milliseconds m_length;
        std::unique_ptr<QTimer> m_timer;
        std::coroutine_handle<> m_waiting;
    };

    Delay after(std::chrono::milliseconds length) { return Delay(*this, length); }

    void endAll()
    {
        // Set before the loop, so that a resumed coroutine which awaits again passes straight
        // through and does not add itself to the set being emptied.
        m_ended = true;
        // Starts from begin() each time, because end() removes the entry and the code it resumes
        // may change the set too, which would invalidate a kept iterator.
        while (!m_running.isEmpty())
            (*m_running.begin())->end();
    }

private:
    QSet<Delay *> m_running;
    bool m_ended = false;
};

// The application's state, which ends the delays of its canned answers while it is still whole.
class CannedAppState : public AppState
{
public:
    explicit CannedAppState(std::shared_ptr<Delays> delays)
        : m_delays(std::move(delays))
    {
    }
    ~CannedAppState() override { m_delays->endAll(); }

private:
    std::shared_ptr<Delays> m_delays;
};

// A service whose catalogues hold the scenario's generated records.
class CannedSource : public ContentSource
{
public:
    CannedSource(Scenario scenario, std::shared_ptr<Delays> delays)
        : m_scenario(std::move(scenario))
        , m_delays(std::move(delays))
    {
    }
    QCoro::Task<SharedList<Category>> liveCategories() override { return categories(); }
    QCoro::Task<SharedList<LiveChannel>> liveStreams() override
    {
        // Ids start at 1 and names at index 0. With two names and four channels the list reads:
        // both names, then "Channel 3" and "Channel 4".
        return items<LiveChannel>(m_scenario.channels, [this](qint64 id) {
            const QString name = id <= m_scenario.channelNames.size() ? m_scenario.channelNames.at(id - 1)
                                                                      : QStringLiteral("Channel %1").arg(id);
            return LiveChannel { id, name, {}, categoryOf(id), id, {} };
        });
    }
    QCoro::Task<SharedList<Category>> vodCategories() override { return categories(); }
    QCoro::Task<SharedList<Movie>> vodStreams() override
    {
        return items<Movie>(m_scenario.movies, [this](qint64 id) {
            Movie movie;
            movie.id = id;
            movie.name = QStringLiteral("Movie %1").arg(id);
            // Without categories a movie has just its id and name. Otherwise added grows by an
            // hour per id while rating wraps, 98 for id 14 and 5 for id 15, so sorting by one or
            // the other gives different orders.
            if (m_scenario.categories > 0) {
                movie.categoryId = categoryOf(id);
                movie.rating = double(id * 7 % 100);
                movie.added = 1700000000 + id * 3600;
            }
            return movie;
        });
    }
    QCoro::Task<SharedList<Category>> seriesCategories() override { return categories(); }
    QCoro::Task<SharedList<Series>> series() override
    {
        return items<Series>(m_scenario.series, [this](qint64 id) {
            Series series;
            series.id = id;
            series.name = QStringLiteral("Series %1").arg(id);
            if (m_scenario.categories > 0) {
                series.categoryId = categoryOf(id);
                // Runs from 0 to 9 and starts again: series 9 has 9, series 10 has 0.
                series.rating = double(id % 10);
            }
            return series;
        });
    }
    QCoro::Task<Seasons> seriesEpisodes(qint64) override
    {
        // Keeps the source alive across the wait, since its members are read after the coroutine
        // resumes.
        auto self = shared_from_this();
        // Counted before the wait, so overlapping requests each get their own number. With
        // failingEpisodeRequests at 2 the first two requests fail and the third succeeds,
        // whichever series they ask for.
        const bool fails = m_episodeRequests++ < m_scenario.failingEpisodeRequests;
        co_await m_delays->after(m_scenario.detailsDelay);
        if (fails)
            throw XtreamException(m_scenario.episodesError);
        co_return m_scenario.seasons;
    }
    QCoro::Task<std::optional<MovieInfo>> vodInfo(qint64) override
    {
        auto self = shared_from_this();
        co_await m_delays->after(m_scenario.detailsDelay);
        co_return m_scenario.movieInfo;
    }
    QCoro::Task<QList<EpgEntry>> shortEpg(qint64) override { co_return {}; }
    QString liveUrl(qint64, const QString &) const override { return {}; }
    QString movieUrl(qint64 id, const QString &extension) const override
    {
        return QStringLiteral("http://tv.example.com/movie/%1.%2").arg(id).arg(extension);
    }
    QString episodeUrl(const QString &id, const QString &extension) const override
    {
        // Both strings go into one arg() call, which replaces them in a single pass, so a "%2"
        // inside the id would not be taken for a placeholder.
        return QStringLiteral("http://tv.example.com/series/%1.%2").arg(id, extension);
    }
    Headers headersFor(const QString &) const override { return {}; }
    bool hasGuide() const override { return false; }
    void close() override { }

private:
    // The gate that categories() and items() pass before building a list: one delay, then the
    // scenario's error if it has one. Details and episodes do not come through here, so a
    // catalogue error leaves them working.
    QCoro::Task<> answer() const
    {
        co_await m_delays->after(m_scenario.catalogueDelay);
        if (!m_scenario.catalogueError.isEmpty())
            throw XtreamException(m_scenario.catalogueError);
    }
    QCoro::Task<SharedList<Category>> categories() const
    {
        co_await answer();
        // The fallback's id "1" is the one categoryOf() returns when the scenario has no
        // categories, so channels still belong to a listed category.
        if (m_scenario.categories <= 0)
            co_return SharedList<Category> { share(Category { QStringLiteral("1"), QStringLiteral("General") }) };
        SharedList<Category> list;
        for (int id = 1; id <= m_scenario.categories; ++id)
            list.append(share(Category { QString::number(id), QStringLiteral("Category %1").arg(id) }));
        co_return list;
    }
    QString categoryOf(qint64 id) const
    {
        // Deals the ids out in turn. With 3 categories, ids 1 to 5 fall into 1, 2, 3, 1, 2.
        return QString::number(m_scenario.categories > 0 ? (id - 1) % m_scenario.categories + 1 : 1);
    }
    // make is taken by value because it is called after the wait, when the caller's lambda is
    // already gone; the copy lives in the coroutine frame. A count of 0 or less gives an empty
    // list.
    template <class Item, class Make> QCoro::Task<SharedList<Item>> items(int count, Make make) const
    {
        co_await answer();
        SharedList<Item> list;
        for (qint64 id = 1; id <= count; ++id)
            list.append(share(make(id)));
        co_return list;
    }

    Scenario m_scenario;
    std::shared_ptr<Delays> m_delays;
    int m_episodeRequests = 0;
};

// What a sign-in meets: the scenario's answer after its delay.
template <class Refusal>
QCoro::Task<> answer(Scenario scenario, std::shared_ptr<Delays> delays, std::shared_ptr<SignInLog> log, Session session)
{
    // Logged before the wait, so an attempt that is still pending or later refused counts as well.
    ++log->attempts;
    log->last = session;
    co_await delays->after(scenario.signInDelay);
    // A refusal takes precedence when the scenario also sets networkFailure. Its exception type is
    // the template argument, so playlist and account sign-ins each fail with their own.
    if (!scenario.refusal.isEmpty())
        throw Refusal(scenario.refusal);
    if (scenario.networkFailure)
        throw std::runtime_error("connection refused");
}

QCoro::Task<AccountInfo> login(
    Scenario scenario, std::shared_ptr<Delays> delays, std::shared_ptr<SignInLog> log, Session session)
{
    // Throws through to the caller on a refusal or network failure, so the account below is
    // returned only for a sign-in that succeeds.
    co_await answer<XtreamException>(std::move(scenario), std::move(delays), std::move(log), std::move(session));
    co_return AccountInfo { QStringLiteral("Active"), 1, 0, { QStringLiteral("m3u8"), QStringLiteral("ts") } };
}

} // namespace

std::unique_ptr<AppState> makeCannedState(
    const Scenario &scenario, const QString &folder, std::shared_ptr<SignInLog> log)
{
    // Has to happen before the store is created on this folder, so that the store meets JSON
    // broken off in the middle of a value. The folder must already exist, or the open fails and no
    // file is left.
    if (scenario.damagedSettings) {
        QFile damaged(QDir(folder).filePath(QLatin1String(FilePreferenceStore::fileName)));
        if (damaged.open(QIODevice::WriteOnly))
            damaged.write(R"({"accepted_disclaimer":tr)");
    }
    QString prefsFolder = folder;
    if (scenario.unwritableSettings) {
        // A file where the folder would be made: it reads as empty, and no write can land.
        QFile blocker(QDir(folder).filePath(QStringLiteral("blocked")));
        if (blocker.open(QIODevice::WriteOnly))
            blocker.write("not a folder");
        prefsFolder = blocker.fileName() + QStringLiteral("/profile");
    }
    auto prefs = std::make_shared<FilePreferenceStore>(prefsFolder);
    if (scenario.disclaimerAccepted)
        prefs->setBoolean(QStringLiteral("accepted_disclaimer"), true);
    // Placed in the store before the state receives it, so the session is there from the state's
    // first read.
    if (scenario.storedSession) {
        const std::string json = scenario.storedSession->toJson().dump();
        prefs->setText(QStringLiteral("session"), QString::fromStdString(json));
    }

    // Shared by the state, the sources and the callbacks. A callback that outlives the state still
    // finds the object, already ended, and does not wait.
    const auto delays = std::make_shared<Delays>();
    auto state = std::make_unique<CannedAppState>(delays);
    state->setPreferenceStore(prefs);
    state->setSecretStore(std::make_shared<MemorySecretStore>(!scenario.noCredentialStore));
    // A stored session reopens at once; only the sign-in screen meets the scenario's answer.
    state->setSourceFactory([scenario, delays, log](const Session &session) {
        SessionSource made;
        // Each call makes a new source, so the count of failed episode requests starts again at 0
        // for each session opened.
        made.source = std::make_shared<CannedSource>(scenario, delays);
        if (session.isPlaylist()) {
            made.load = [scenario, delays, log, session]() {
                // A plain lambda that passes copies on to the coroutine. The running answer
                // therefore does not depend on the captures of this callback staying alive.
                return answer<PlaylistException>(scenario, delays, log, session);
            };
            made.expire = [](std::chrono::milliseconds) {};
        } else {
            made.authenticate = [scenario, delays, log, session]() { return login(scenario, delays, log, session); };
        }
        return made;
    });
    state->setUpdateCheck([scenario, delays](AppState &target, bool initial) -> QCoro::Task<> {
        // Later checks return at once and leave the maintenance and update values as the first one
        // set them.
        if (!initial)
            co_return;
        if (scenario.startNeverEnds) {
            co_await delays->after(std::chrono::hours(24));
            // The wait can be cut short by the state's own destructor, so the coroutine leaves
            // here without touching target.
            co_return;
        }
        target.setMaintenance(scenario.maintenance);
        target.setUpdate(scenario.update);
    });
    return state;
}

} // namespace vesk::preview
