#include "instance/SingleInstance.h"
#include "instance/ForegroundPermission.h"
#include "logging/Logging.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>

namespace vesk
{
namespace
{

// The message of a later start: the payload's length as a 32-bit big-endian number, then each argument
// in UTF-8 followed by a zero byte. The running copy answers with one byte.
constexpr qsizetype headerBytes = 4;
// Far above any command line, and small enough that a stray client cannot make the copy hold much.
constexpr quint32 maxPayloadBytes = 1024 * 1024;
constexpr char accepted = 1;
// Pause between two attempts while the running copy is between taking the lock and listening.
constexpr qint64 retryPauseMs = 50;

QByteArray messageOf(const QStringList &arguments)
{
    QByteArray payload;
    for (const QString &argument : arguments) {
        // A command line cannot hold zero characters; one would end the argument early.
        payload += argument.toUtf8().replace('\0', QByteArray());
        payload += '\0';
    }
    QByteArray message(headerBytes, Qt::Uninitialized);
    qToBigEndian(quint32(payload.size()), message.data());
    return message + payload;
}

QStringList argumentsOf(const QByteArray &payload)
{
    QStringList arguments;
    qsizetype start = 0;
    while (start < payload.size()) {
        const qsizetype end = payload.indexOf('\0', start);
        arguments.append(QString::fromUtf8(payload.constData() + start, end - start));
        start = end + 1;
    }
    return arguments;
}

QString lockFilePath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/instance.lock");
}

} // namespace

SingleInstance::SingleInstance(QString dataFolder, std::chrono::milliseconds answerLimit, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(dataFolder))
    , m_answerLimit(answerLimit)
    , m_lock(lockFilePath(m_folder))
{
    // A lock is stale only when its process is gone: the running copy never renews its file's time.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString &dataFolder)
{
    QString path = QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath());
    if (const QString canonical = QFileInfo(path).canonicalFilePath(); !canonical.isEmpty())
        path = canonical;
#ifdef Q_OS_WIN
    path = path.toLower(); // one folder, however its name is written
#endif
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("vesk-tv-") + QString::fromLatin1(hash);
}

SingleInstance::Claim SingleInstance::claim(const QStringList &arguments)
{
    QDir().mkpath(m_folder);
    const QDeadlineTimer deadline(m_answerLimit);
    bool foregroundPassed = false;
    for (;;) {
        if (becomeFirst())
            return Claim::First;
        if (m_lock.error() != QLockFile::LockFailedError) {
            // A folder that holds no lock (no rights, a full disk) must not keep the program from starting.
            qCDebug(lcPlatform) << "no instance lock in" << m_folder << "error" << m_lock.error();
            return Claim::First;
        }
        if (!foregroundPassed) {
            qint64 pid = 0;
            QString host, application;
            if (m_lock.getLockInfo(&pid, &host, &application))
                allowForegroundWindow(pid);
            foregroundPassed = true;
        }
        if (handOver(arguments, std::chrono::milliseconds(deadline.remainingTime())))
            return Claim::HandedOver;
        if (deadline.hasExpired())
            return Claim::Unanswered;
        QThread::msleep(qMin(retryPauseMs, deadline.remainingTime()));
    }
}

bool SingleInstance::becomeFirst()
{
    if (!m_lock.tryLock(0))
        return false;
    const QString name = serverName(m_folder);
    // What a crashed copy left behind; with the lock held, no running copy listens there.
    QLocalServer::removeServer(name);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(name))
        qCDebug(lcPlatform) << "later starts cannot reach this copy:" << m_server.errorString();
    return true;
}

bool SingleInstance::handOver(const QStringList &arguments, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    QLocalSocket socket;
    socket.connectToServer(serverName(m_folder));
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(messageOf(arguments));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == accepted;
}

void SingleInstance::accept()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A client that never completes its message is dropped.
        QTimer::singleShot(m_answerLimit, socket, [socket] { socket->abort(); });
        auto read = [this, socket] {
            if (socket->bytesAvailable() < headerBytes)
                return;
            const quint32 size = qFromBigEndian<quint32>(socket->peek(headerBytes).constData());
            if (size > maxPayloadBytes) {
                qCDebug(lcPlatform) << "dropped a start's message of" << size << "bytes";
                socket->abort();
                return;
            }
            if (socket->bytesAvailable() < headerBytes + qint64(size))
                return;
            socket->skip(headerBytes);
            const QByteArray payload = socket->read(size);
            if (!payload.isEmpty() && !payload.endsWith('\0')) {
                qCDebug(lcPlatform) << "dropped a start's malformed message";
                socket->abort();
                return;
            }
            socket->putChar(accepted);
            socket->flush();
            socket->disconnectFromServer();
            emit activated(argumentsOf(payload));
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        read();
    }
}

} // namespace vesk
