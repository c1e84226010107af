/*
 * Runs each secret operation as one QtKeychain job that is awaited under a time limit. The public
 * methods build and key a job, pass it to the shared run() coroutine, and turn the optional error
 * it returns into a Status. Where the library's header is not found at compile time, the same
 * methods answer Unavailable at once.
 */
#include "state/KeychainSecretStore.h"

#if __has_include(<qt6keychain/keychain.h>)
#include <QCoroSignal>
#include <QPointer>
#include <qt6keychain/keychain.h>
#define VESK_HAS_KEYCHAIN 1
#endif

namespace vesk
{

#ifdef VESK_HAS_KEYCHAIN
namespace
{

// Runs the job and waits for it at most `limit`; absent when it gave no answer in time.
QCoro::Task<std::optional<QKeychain::Error>> run(QKeychain::Job *job, std::chrono::milliseconds limit)
{
    // Jobs delete themselves after finishing by default; here the error and the text are still
    // read after that, so deletion is taken over below.
    job->setAutoDelete(false);
    QPointer<QKeychain::Job> guard(job);
    // Waiting is set up before start(), so that a job finishing at once is not missed.
    auto finished = qCoro(job, &QKeychain::Job::finished, limit);
    job->start();
    const auto answer = co_await std::move(finished);
    // The job may be destroyed during the wait; checking the guard first avoids touching a
    // dangling pointer.
    if (!guard)
        co_return std::nullopt;
    if (!answer) {
        // Still running: it deletes itself whenever it ends.
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        co_return std::nullopt;
    }
    // Deletion is deferred to the event loop, which lets read() still fetch textData() right after
    // this returns.
    job->deleteLater();
    co_return job->error();
}

} // namespace
#endif

KeychainSecretStore::KeychainSecretStore(QString service, std::chrono::milliseconds limit)
    : m_service(std::move(service))
    , m_limit(limit)
{
}

bool KeychainSecretStore::isBuiltIn()
{
#ifdef VESK_HAS_KEYCHAIN
    return true;
#else
    return false;
#endif
}

QCoro::Task<SecretStore::ReadResult> KeychainSecretStore::read(const QString &account)
{
#ifdef VESK_HAS_KEYCHAIN
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(account);
    QPointer<QKeychain::ReadPasswordJob> guard(job);
    const auto error = co_await run(job, m_limit);
    if (!error || !guard)
        co_return ReadResult { Status::Unavailable, {} };
    if (*error == QKeychain::NoError)
        co_return ReadResult { Status::Ok, guard->textData() };
    co_return ReadResult { *error == QKeychain::EntryNotFound ? Status::NotFound : Status::Unavailable, {} };
#else
    Q_UNUSED(account);
    co_return ReadResult { Status::Unavailable, {} };
#endif
}

QCoro::Task<SecretStore::Status> KeychainSecretStore::write(const QString &account, const QString &secret)
{
#ifdef VESK_HAS_KEYCHAIN
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(account);
    job->setTextData(secret);
    const auto error = co_await run(job, m_limit);
    // An absent error (time ran out) never equals NoError, so it becomes Unavailable too.
    co_return error == QKeychain::NoError ? Status::Ok : Status::Unavailable;
#else
    Q_UNUSED(account);
    Q_UNUSED(secret);
    co_return Status::Unavailable;
#endif
}

QCoro::Task<SecretStore::Status> KeychainSecretStore::remove(const QString &account)
{
#ifdef VESK_HAS_KEYCHAIN
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(account);
    const auto error = co_await run(job, m_limit);
    // An entry that does not exist counts as removed, so removing twice gives Ok both times.
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        co_return Status::Ok;
    co_return Status::Unavailable;
#else
    Q_UNUSED(account);
    co_return Status::Unavailable;
#endif
}

} // namespace vesk
