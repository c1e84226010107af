// The operating system's credential store, as this machine offers it: either it keeps a password and
// gives it back, or it says it is unavailable. Either way it answers within its time limit.

#include "state/KeychainSecretStore.h"

#include <QElapsedTimer>
#include <QTest>
#include <QUuid>

using namespace vesk;

using Status = SecretStore::Status;

// Runs one write, read, remove and second read against the real credential store, then judges the
// results by the status of the write. Each call returns a coroutine task, and QCoro::waitFor runs
// an event loop until it is done, so the steps happen strictly in order.
class TestSecretStore : public QObject
{
    Q_OBJECT

private slots:
    void keepsASecretOrSaysItIsUnavailable_data()
    {
        QTest::addColumn<QString>("secret");
        // Letters beyond ASCII, a space and signs show whether the store returns the text
        // unchanged.
        QTest::newRow("password") << QStringLiteral("pä$$ word");
        QTest::newRow("playlist address") << QStringLiteral(
            "http://lists.example:8080/get.php?username=p%C3%A4t&password=s3cret&type=m3u_plus&output=ts#x");
    }

    void keepsASecretOrSaysItIsUnavailable()
    {
        QFETCH(QString, secret);
        constexpr std::chrono::milliseconds limit(3000);
        KeychainSecretStore store(QStringLiteral("Vesk TV tests"), limit);
        // A fresh UUID per run keeps the account apart from entries left by other runs, so the
        // last read can expect NotFound.
        const QString account = "tester-" + QUuid::createUuid().toString(QUuid::WithoutBraces) + "@http://127.0.0.1:1";

        QElapsedTimer clock;
        clock.start();
        const Status written = QCoro::waitFor(store.write(account, secret));
        const SecretStore::ReadResult read = QCoro::waitFor(store.read(account));
        const Status removed = QCoro::waitFor(store.remove(account));
        const SecretStore::ReadResult gone = QCoro::waitFor(store.read(account));
        // Four calls of at most 3000 ms plus 1000 ms of slack allow 13000 ms. This is checked
        // before the statuses, so it holds for an unavailable store too.
        QVERIFY2(clock.elapsed() < 4 * limit.count() + 1000,
            "a credential store that gives no answer must not hold up the caller");

        if (written == Status::Unavailable) {
            qInfo("No credential store answers on this machine: secrets stay in the preference file.");
            QCOMPARE(read.status, Status::Unavailable);
            QVERIFY(read.secret.isEmpty());
            return;
        }
        QCOMPARE(written, Status::Ok);
        QCOMPARE(read.status, Status::Ok);
        QCOMPARE(read.secret, secret);
        QCOMPARE(removed, Status::Ok);
        QCOMPARE(gone.status, Status::NotFound);
    }
};

QTEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
