#include "state/SessionStore.h"

#include "models/Json.h"
#include "state/PreferenceStore.h"
#include "state/SecretStore.h"

namespace vesk
{
namespace
{

const QString sessionKey = QStringLiteral("session");

// The part of a session that is kept in the credential store: the password of an Xtream account, the
// address of a playlist (which usually carries the user name and password in its query).
QString &secretOf(Session &session)
{
    return session.isPlaylist() ? session.host : session.password;
}

Session withoutSecret(Session session)
{
    secretOf(session).clear();
    return session;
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
    // One playlist at a time; its address is the secret, so it cannot be part of the name.
    if (session.isPlaylist())
        return QStringLiteral("playlist");
    return session.username + u'@' + session.host;
}

QCoro::Task<SessionStore::Stored> SessionStore::read() const
{
    const auto prefs = m_prefs;
    const auto secrets = m_secrets;
    const std::optional<QString> text = prefs->text(sessionKey);
    if (!text)
        co_return Stored {};

    std::optional<Session> session;
    if (const auto doc = parseJson(text->toUtf8())) {
        simdjson::dom::object object;
        if (doc->root().get_object().get(object) == simdjson::SUCCESS)
            session = Session::fromJson(object);
    }
    if (!session) {
        prefs->remove(sessionKey);
        co_await prefs->written();
        co_return Stored {};
    }
    const QString account = secretAccount(*session);
    if (!secretOf(*session).isEmpty()) {
        // Written by an earlier version, or kept here while no credential store answered.
        if (co_await secrets->write(account, secretOf(*session)) == SecretStore::Status::Ok) {
            prefs->setText(sessionKey, jsonText(withoutSecret(*session)));
            co_return Stored { session, false };
        }
        co_return Stored { session, true };
    }
    const SecretStore::ReadResult secret = co_await secrets->read(account);
    if (secret.status == SecretStore::Status::Ok) {
        secretOf(*session) = secret.secret;
    } else if (session->isPlaylist()) {
        // A playlist session without its address cannot open. It stays stored while the credential store
        // does not answer (it may next time), and goes when the store no longer holds the address.
        if (secret.status == SecretStore::Status::NotFound) {
            prefs->remove(sessionKey);
            co_await prefs->written();
        }
        co_return Stored {};
    }
    co_return Stored { session, false };
}

QCoro::Task<bool> SessionStore::save(Session session, std::optional<Session> previous) const
{
    // Coroutines of the credential store take their texts by reference: keep them named while they run.
    const auto prefs = m_prefs;
    const auto secrets = m_secrets;
    const QString account = secretAccount(session);
    const QString secret = secretOf(session);
    Session stored = session;
    bool inPreferences = !secret.isEmpty();
    if (inPreferences && co_await secrets->write(account, secret) == SecretStore::Status::Ok) {
        stored = withoutSecret(session);
        inPreferences = false;
    }
    prefs->setText(sessionKey, jsonText(stored));
    if (previous) {
        const QString previousAccount = secretAccount(*previous);
        if (previousAccount != account)
            co_await secrets->remove(previousAccount);
    }
    co_await prefs->written();
    co_return inPreferences;
}

QCoro::Task<> SessionStore::remove(std::optional<Session> current) const
{
    const auto prefs = m_prefs;
    const auto secrets = m_secrets;
    prefs->remove(sessionKey);
    if (current) {
        const QString account = secretAccount(*current);
        co_await secrets->remove(account);
    }
    co_await prefs->written();
}

} // namespace vesk
