#include "CannedState.h"

#include "models/Exceptions.h"
#include "state/AppState.h"
#include "state/FilePreferenceStore.h"
#include "state/SecretStore.h"

#include <QCoroTimer>
#include <QHash>
#include <stdexcept>

namespace vesk::preview
{

namespace
{

class MemorySecretStore : public SecretStore
{
public:
    QCoro::Task<ReadResult> read(const QString &account) override
    {
        const auto found = m_secrets.constFind(account);
        co_return found == m_secrets.constEnd() ? ReadResult { Status::NotFound, {} }
                                                : ReadResult { Status::Ok, *found };
    }
    QCoro::Task<Status> write(const QString &account, const QString &secret) override
    {
        m_secrets.insert(account, secret);
        co_return Status::Ok;
    }
    QCoro::Task<Status> remove(const QString &account) override
    {
        m_secrets.remove(account);
        co_return Status::Ok;
    }

private:
    QHash<QString, QString> m_secrets;
};

// A service with nothing in it.
class CannedSource : public ContentSource
{
public:
    QCoro::Task<SharedList<Category>> liveCategories() override { co_return {}; }
    QCoro::Task<SharedList<LiveChannel>> liveStreams() override { co_return {}; }
    QCoro::Task<SharedList<Category>> vodCategories() override { co_return {}; }
    QCoro::Task<SharedList<Movie>> vodStreams() override { co_return {}; }
    QCoro::Task<SharedList<Category>> seriesCategories() override { co_return {}; }
    QCoro::Task<SharedList<Series>> series() override { co_return {}; }
    QCoro::Task<Seasons> seriesEpisodes(qint64) override { co_return {}; }
    QCoro::Task<std::optional<MovieInfo>> vodInfo(qint64) override { co_return std::nullopt; }
    QCoro::Task<QList<EpgEntry>> shortEpg(qint64) override { co_return {}; }
    QString liveUrl(qint64, const QString &) const override { return {}; }
    QString movieUrl(qint64, const QString &) const override { return {}; }
    QString episodeUrl(const QString &, const QString &) const override { return {}; }
    Headers headersFor(const QString &) const override { return {}; }
    bool hasGuide() const override { return false; }
    void close() override { }
};

QCoro::Task<> wait(std::chrono::milliseconds delay)
{
    if (delay.count() > 0) {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(delay);
        co_await timer;
    }
}

// What a sign-in meets: the scenario's answer after its delay.
template <class Refusal> QCoro::Task<> answer(Scenario scenario, std::shared_ptr<SignInLog> log, Session session)
{
    ++log->attempts;
    log->last = session;
    co_await wait(scenario.signInDelay);
    if (!scenario.refusal.isEmpty())
        throw Refusal(scenario.refusal);
    if (scenario.networkFailure)
        throw std::runtime_error("connection refused");
}

QCoro::Task<AccountInfo> login(Scenario scenario, std::shared_ptr<SignInLog> log, Session session)
{
    co_await answer<XtreamException>(std::move(scenario), std::move(log), std::move(session));
    co_return AccountInfo { QStringLiteral("Active"), 1, 0, { QStringLiteral("m3u8"), QStringLiteral("ts") } };
}

} // namespace

std::unique_ptr<AppState> makeCannedState(
    const Scenario &scenario, const QString &folder, std::shared_ptr<SignInLog> log)
{
    auto prefs = std::make_shared<FilePreferenceStore>(folder);
    if (scenario.disclaimerAccepted)
        prefs->setBoolean(QStringLiteral("accepted_disclaimer"), true);
    if (scenario.storedSession) {
        const std::string json = scenario.storedSession->toJson().dump();
        prefs->setText(QStringLiteral("session"), QString::fromStdString(json));
    }

    auto state = std::make_unique<AppState>();
    state->setPreferenceStore(prefs);
    state->setSecretStore(std::make_shared<MemorySecretStore>());
    // A stored session reopens at once; only the sign-in screen meets the scenario's answer.
    state->setSourceFactory([scenario, log](const Session &session) {
        SessionSource made;
        made.source = std::make_shared<CannedSource>();
        if (session.isPlaylist()) {
            made.load = [scenario, log, session]() { return answer<PlaylistException>(scenario, log, session); };
            made.expire = [](std::chrono::milliseconds) {};
        } else {
            made.authenticate = [scenario, log, session]() { return login(scenario, log, session); };
        }
        return made;
    });
    state->setUpdateCheck([scenario](AppState &target, bool initial) -> QCoro::Task<> {
        if (!initial)
            co_return;
        if (scenario.startNeverEnds) {
            co_await wait(std::chrono::hours(24));
            co_return;
        }
        target.setMaintenance(scenario.maintenance);
        target.setUpdate(scenario.update);
    });
    return state;
}

} // namespace vesk::preview
