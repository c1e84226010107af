/*
 * Checks the fields, builds a session and runs the sign-in as a coroutine whose result is a single
 * string, empty on success. The busy flag blocks a second attempt and a change of kind until that
 * string arrives.
 */
#include "screens/signin/SignInState.h"

#include "logging/Logging.h"
#include "models/Exceptions.h"
#include "models/Session.h"
#include "models/Text.h"
#include "state/AppState.h"

#include <QCoroTask>
#include <QPointer>

namespace vesk::ui
{

namespace
{

// The failure to show: the sentence of a refused sign-in, our own text for anything else.
QCoro::Task<QString> attempt(QPointer<AppState> state, Session session)
{
    try {
        co_await state->signIn(std::move(session));
        co_return QString();
    } catch (const LoginException &e) {
        // This handler must stand before the catch-all, which would otherwise hide the service's
        // own message.
        co_return e.message();
    } catch (...) {
        qCDebug(lcUi) << "sign-in failed:" << describeCurrentFailure();
        co_return SignInState::failureText();
    }
}

} // namespace

SignInState::SignInState(QObject *parent)
    : ViewModel(parent)
{
}

QString SignInState::missingAccountText()
{
    return QStringLiteral("Enter the server address, your user name and your password.");
}

QString SignInState::missingAddressText()
{
    return QStringLiteral("Enter the web address of your playlist.");
}

QString SignInState::failureText()
{
    return QStringLiteral("Could not sign in. Check the address and your internet connection, then try again.");
}

void SignInState::setPlaylist(bool playlist)
{
    // The kind cannot change under a running sign-in.
    if (m_playlist == playlist || m_busy)
        return;
    m_playlist = playlist;
    emit playlistChanged();
    // The old message was about the other kind's fields.
    setError({});
}

void SignInState::signInXtream(const QString &server, const QString &username, const QString &password)
{
    if (m_busy)
        return;
    // The password is tested untrimmed, as spaces may belong to it; "  " therefore passes.
    if (trimmed(server).isEmpty() || trimmed(username).isEmpty() || password.isEmpty()) {
        setError(missingAccountText());
        return;
    }
    run(Session { QStringLiteral("xtream"), server, username, password });
}

void SignInState::signInPlaylist(const QString &address)
{
    if (m_busy)
        return;
    const QString host = trimmed(address);
    if (host.isEmpty()) {
        setError(missingAddressText());
        return;
    }
    run(Session { QStringLiteral("playlist"), host, QString(), QString() });
}

void SignInState::run(Session session)
{
    if (!appState())
        return;
    // Clearing first lets the same failure be signalled again, since setError ignores an equal
    // text.
    setError({});
    // Must precede the coroutine, which runs at once up to its first suspension and may even
    // finish there.
    setBusy(true);
    // On success the root replaces this screen; the answer then finds no one to tell.
    QCoro::connect(attempt(appState(), std::move(session)), this, [this](const QString &failure) {
        // Busy ends on success and failure alike; an empty result then leaves the error empty.
        setBusy(false);
        setError(failure);
    });
}

void SignInState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void SignInState::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit errorChanged();
}

} // namespace vesk::ui
