// One running copy per profile, with real processes: the test program starts copies of itself as later
// starts (--second) and as a copy that is killed while it holds the profile (--hold).

#include "instance/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cstdio>

using namespace vesk;
using namespace std::chrono_literals;

namespace
{

// Exit codes of a later start run by this program.
enum HelperExit { handedOver = 0, first = 3, unanswered = 4, misused = 5 };

// --second FOLDER LIMIT_MS [ARGUMENTS...]: a later start that ends with its claim's exit code.
// --hold FOLDER: the running copy; prints "holding" once it has the profile, then serves until killed.
int runHelper(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QString mode = arguments.takeFirst();
    if (arguments.isEmpty())
        return misused;
    const QString folder = arguments.takeFirst();
    if (mode == QLatin1String("--hold")) {
        SingleInstance instance(folder);
        if (instance.claim({}) != SingleInstance::Claim::First)
            return misused;
        std::puts("holding");
        std::fflush(stdout);
        return app.exec();
    }
    if (mode != QLatin1String("--second") || arguments.isEmpty())
        return misused;
    const std::chrono::milliseconds limit(arguments.takeFirst().toLongLong());
    switch (SingleInstance(folder, limit).claim(arguments)) {
    case SingleInstance::Claim::HandedOver:
        return handedOver;
    case SingleInstance::Claim::First:
        return first;
    case SingleInstance::Claim::Unanswered:
        return unanswered;
    }
    return misused;
}

// Runs a later start for `folder` while this process's event loop keeps serving; its exit code.
int secondStart(const QString &folder, const QStringList &arguments, std::chrono::milliseconds limit = 10s)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(QCoreApplication::applicationFilePath(),
        QStringList { QStringLiteral("--second"), folder, QString::number(limit.count()) } + arguments);
    if (!finished.wait(30000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

QByteArray header(quint32 payloadBytes)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(payloadBytes, bytes.data());
    return bytes;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondStartHandsOverItsArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList();
        QTest::newRow("plain") << QStringList { QStringLiteral("--flag"), QStringLiteral("two words") };
        QTest::newRow("empty argument kept in place")
            << QStringList { QStringLiteral("a"), QString(), QStringLiteral("b") };
        QTest::newRow("beyond ASCII") << QStringList { QStringLiteral("Fernsehen für alle ✓"), QStringLiteral("日本") };
        QTest::newRow("longest Windows argument") << QStringList { QString(32767, u'x') };
    }

    void secondStartHandsOverItsArguments()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir profile;
        SingleInstance running(profile.path());
        QCOMPARE(running.claim({}), SingleInstance::Claim::First);
        QSignalSpy activated(&running, &SingleInstance::activated);

        QCOMPARE(secondStart(profile.path(), arguments), int(handedOver));
        QTRY_COMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first().toStringList(), arguments);
    }

    // A copy killed while it holds the profile leaves its lock and its socket behind; the next start
    // takes both over and is reachable by the start after it.
    void crashedCopyIsTakenOver()
    {
        QTemporaryDir profile;
        QProcess crashed;
        crashed.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        crashed.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--hold"), profile.path() });
        QVERIFY(crashed.waitForReadyRead(30000));
        QCOMPARE(crashed.readLine().trimmed(), QByteArray("holding"));
        // While it runs, the profile is taken, however old its lock is.
        QFile lock(profile.filePath(QStringLiteral("instance.lock")));
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
        lock.close();
        QCOMPARE(secondStart(profile.path(), {}), int(handedOver));
        crashed.kill();
        QVERIFY(crashed.waitForFinished(30000));
        QVERIFY(lock.exists());

        SingleInstance next(profile.path(), 5s);
        QCOMPARE(next.claim({}), SingleInstance::Claim::First);
        QSignalSpy activated(&next, &SingleInstance::activated);
        QCOMPARE(secondStart(profile.path(), { QStringLiteral("after") }), int(handedOver));
        QTRY_COMPARE(activated.size(), 1);
    }

    void endedCopyFreesTheProfile()
    {
        QTemporaryDir profile;
        {
            SingleInstance ended(profile.path());
            QCOMPARE(ended.claim({}), SingleInstance::Claim::First);
        }
        SingleInstance next(profile.path());
        QCOMPARE(next.claim({}), SingleInstance::Claim::First);
    }

    // The running copy is busy (here: this very thread waits in the later start's claim) and never
    // answers: the later start gives up at its limit instead of starting a second copy.
    void busyCopyLeavesLaterStartUnanswered()
    {
        QTemporaryDir profile;
        SingleInstance running(profile.path());
        QCOMPARE(running.claim({}), SingleInstance::Claim::First);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(SingleInstance(profile.path(), 300ms).claim({}), SingleInstance::Claim::Unanswered);
        QVERIFY(clock.elapsed() >= 250);
        QVERIFY(clock.elapsed() < 5000);
    }

    void profilesDoNotMeet()
    {
        QTemporaryDir one;
        QTemporaryDir other;
        QVERIFY(SingleInstance::serverName(one.path()) != SingleInstance::serverName(other.path()));
        QCOMPARE(SingleInstance::serverName(one.path()), SingleInstance::serverName(one.path() + QStringLiteral("/.")));

        SingleInstance first(one.path());
        SingleInstance second(other.path());
        QCOMPARE(first.claim({}), SingleInstance::Claim::First);
        QCOMPARE(second.claim({}), SingleInstance::Claim::First);
        QSignalSpy firstActivated(&first, &SingleInstance::activated);
        QSignalSpy secondActivated(&second, &SingleInstance::activated);
        QCOMPARE(secondStart(other.path(), { QStringLiteral("other") }), int(handedOver));
        QTRY_COMPARE(secondActivated.size(), 1);
        QCOMPARE(firstActivated.size(), 0);
    }

    // Anything that reaches the socket without being a later start is dropped; the copy still serves.
    void strayClientIsDropped_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("oversized") << header(64 * 1024 * 1024) + QByteArray("x");
        QTest::newRow("argument without end") << header(3) + QByteArray("abc");
        QTest::newRow("cut off, then silence") << header(10) + QByteArray("abc");
        QTest::newRow("header cut off") << QByteArray("\0\0", 2);
    }

    void strayClientIsDropped()
    {
        QFETCH(QByteArray, message);
        QTemporaryDir profile;
        SingleInstance running(profile.path(), 200ms);
        QCOMPARE(running.claim({}), SingleInstance::Claim::First);
        QSignalSpy activated(&running, &SingleInstance::activated);

        QLocalSocket stray;
        stray.connectToServer(SingleInstance::serverName(profile.path()));
        QTRY_COMPARE(stray.state(), QLocalSocket::ConnectedState);
        stray.write(message);
        QTRY_COMPARE(stray.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(stray.readAll(), QByteArray());
        QCOMPARE(activated.size(), 0);

        QCOMPARE(secondStart(profile.path(), { QStringLiteral("real") }), int(handedOver));
        QTRY_COMPARE(activated.size(), 1);
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && (qstrcmp(argv[1], "--second") == 0 || qstrcmp(argv[1], "--hold") == 0))
        return runHelper(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
