#pragma once
// One running copy of the program per profile. The first start holds a lock file in the profile's data
// folder and listens on a local socket named after that folder; a later start hands its command-line
// arguments to it over the socket and ends. The lock of a copy that crashed is taken over.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>

namespace vesk
{

class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Claim {
        First, // this start is the running copy; later starts reach it through `activated`
        HandedOver, // another copy runs and took the arguments: this start ends
        Unanswered, // another copy holds the profile but did not take the arguments within the limit
    };
    Q_ENUM(Claim)

    // dataFolder: the profile's per-user data folder (made when missing).
    // answerLimit: how long a later start tries to reach the running copy.
    explicit SingleInstance(QString dataFolder, std::chrono::milliseconds answerLimit = std::chrono::seconds(10),
        QObject *parent = nullptr);
    ~SingleInstance() override;

    // Decides this start's part; waits (blocking) up to the answer limit when another copy holds the
    // profile. Call once, before the event loop runs.
    Claim claim(const QStringList &arguments);

    // The local socket's name: the same for one folder, different for two.
    static QString serverName(const QString &dataFolder);

signals:
    // A later start handed over its arguments (without the program name).
    void activated(const QStringList &arguments);

private:
    bool becomeFirst();
    bool handOver(const QStringList &arguments, std::chrono::milliseconds limit);
    void accept();

    QString m_folder;
    std::chrono::milliseconds m_answerLimit;
    QLockFile m_lock;
    QLocalServer m_server;
};

} // namespace vesk
