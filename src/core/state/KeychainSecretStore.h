#pragma once

#include "state/SecretStore.h"

#include <chrono>

namespace vesk
{

// Passwords in the operating system's credential store (Windows Credential Manager, the Secret Service
// on Linux, the macOS keychain), under one service name. A store that gives no answer within the time
// limit counts as unavailable; its job is left to finish on its own.
class KeychainSecretStore : public SecretStore
{
public:
    explicit KeychainSecretStore(
        QString service = QStringLiteral("Vesk TV"), std::chrono::milliseconds limit = std::chrono::seconds(5));

    QCoro::Task<ReadResult> read(const QString &account) override;
    QCoro::Task<Status> write(const QString &account, const QString &secret) override;
    QCoro::Task<Status> remove(const QString &account) override;

    // Whether this build has a credential store library at all.
    static bool isBuiltIn();

private:
    QString m_service;
    std::chrono::milliseconds m_limit;
};

} // namespace vesk
