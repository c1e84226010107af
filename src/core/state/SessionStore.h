#pragma once

#include "models/Session.h"

#include <QCoroTask>
#include <memory>
#include <optional>

namespace vesk
{

class PreferenceStore;
class SecretStore;

// Keeps the open session between runs: its connection data under "session" in the preference store,
// its secret in the credential store: the password of an Xtream account, the address of a playlist
// (which usually carries the user name and password in its query). Only where no credential store
// answers does the secret stay in the preference file (readable by its owner alone); a secret found there
// is moved out as soon as a credential store answers.
// A copyable handle: keep a copy in the awaiting coroutine so that it outlives the wait.
class SessionStore
{
public:
    SessionStore(std::shared_ptr<PreferenceStore> prefs, std::shared_ptr<SecretStore> secrets);

    // The credential store's name for the session's secret.
    static QString secretAccount(const Session &session);

    struct Stored {
        std::optional<Session> session;
        // The secret is in the preference file because no credential store answered.
        bool secretInPreferences = false;
    };

    // The stored session with its secret, absent when none is stored. A stored value that is no JSON
    // object is removed (and the removal awaited). A playlist session whose address cannot be had is
    // absent too; it is removed when the credential store answers that it holds no address.
    QCoro::Task<Stored> read() const;
    // Stores the session and waits for the write. The secret of a previous, different account is
    // removed from the credential store. True when the secret had to go into the preference file.
    QCoro::Task<bool> save(Session session, std::optional<Session> previous) const;
    // Removes the stored session and its secret; waits for both.
    QCoro::Task<> remove(std::optional<Session> current) const;

private:
    std::shared_ptr<PreferenceStore> m_prefs;
    std::shared_ptr<SecretStore> m_secrets;
};

} // namespace vesk
