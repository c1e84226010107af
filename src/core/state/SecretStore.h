#pragma once

#include <QCoroTask>
#include <QString>

namespace vesk
{

// The operating system's credential store, where passwords are kept out of the preference file.
// Every operation completes on the UI thread and never throws.
class SecretStore
{
public:
    enum class Status {
        Ok,
        NotFound, // the store answered but holds nothing under this account
        Unavailable, // no credential store answered; the caller keeps the secret elsewhere
    };
    struct ReadResult {
        Status status = Status::Unavailable;
        QString secret;
    };

    virtual ~SecretStore() = default;

    virtual QCoro::Task<ReadResult> read(const QString &account) = 0;
    virtual QCoro::Task<Status> write(const QString &account, const QString &secret) = 0;
    virtual QCoro::Task<Status> remove(const QString &account) = 0;
};

} // namespace vesk
