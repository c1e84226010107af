#include "state/SessionStore.h"

#include "models/Json.h"
#include "state/PreferenceStore.h"
#include "state/SecretStore.h"

namespace vesk
{
namespace
{

const QString sessionKey = QStringLiteral("session");

bool hasSecret(const Session &session)
{
    return !session.isPlaylist();
}

QString jsonText(const Session &session)
{
    return QString::fromStdString(session.toJson().dump());
}

} // namespace

SessionStore::SessionStore(std::shared_ptr<PreferenceStore> prefs, std::shared_ptr<SecretStore> secrets)
    : m_prefs(std::move(prefs))
    , m_secrets(std::move(secrets))
{
}

QString SessionStore::secretAccount(const Session &session)
{
    return session.username + u'@' + session.host;
}

QCoro::Task<std::optional<Session>> SessionStore::read() const
{
    const auto prefs = m_prefs;
    const auto secrets = m_secrets;
    const std::optional<QString> text = prefs->text(sessionKey);
    if (!text)
        co_return std::nullopt;

    std::optional<Session> session;
    if (const auto doc = parseJson(text->toUtf8())) {
        simdjson::dom::object object;
        if (doc->root().get_object().get(object) == simdjson::SUCCESS)
            session = Session::fromJson(object);
    }
    if (!session) {
        prefs->remove(sessionKey);
        co_await prefs->written();
        co_return std::nullopt;
    }
    if (!hasSecret(*session))
        co_return session;

    const QString account = secretAccount(*session);
    if (!session->password.isEmpty()) {
        // Written by an earlier version, or kept here while no credential store answered.
        if (co_await secrets->write(account, session->password) == SecretStore::Status::Ok) {
            Session withoutPassword = *session;
            withoutPassword.password.clear();
            prefs->setText(sessionKey, jsonText(withoutPassword));
        }
        co_return session;
    }
    const SecretStore::ReadResult secret = co_await secrets->read(account);
    if (secret.status == SecretStore::Status::Ok)
        session->password = secret.secret;
    co_return session;
}

QCoro::Task<> SessionStore::save(Session session, std::optional<Session> previous) const
{
    // Coroutines of the credential store take their texts by reference: keep them named while they run.
    const auto prefs = m_prefs;
    const auto secrets = m_secrets;
    const QString account = secretAccount(session);
    Session stored = session;
    if (hasSecret(session) && !session.password.isEmpty()
        && co_await secrets->write(account, session.password) == SecretStore::Status::Ok)
        stored.password.clear();
    prefs->setText(sessionKey, jsonText(stored));
    if (previous && hasSecret(*previous)) {
        const QString previousAccount = secretAccount(*previous);
        if (!hasSecret(session) || previousAccount != account)
            co_await secrets->remove(previousAccount);
    }
    co_await prefs->written();
}

QCoro::Task<> SessionStore::remove(std::optional<Session> current) const
{
    const auto prefs = m_prefs;
    const auto secrets = m_secrets;
    prefs->remove(sessionKey);
    if (current && hasSecret(*current)) {
        const QString account = secretAccount(*current);
        co_await secrets->remove(account);
    }
    co_await prefs->written();
}

} // namespace vesk
