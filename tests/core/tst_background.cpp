// The project's asynchronous form: work on a worker thread, result and failures back on the UI thread.

#include "async/Background.h"
#include "models/Exceptions.h"

#include <QCoroSignal>
#include <QTest>
#include <QThread>

using namespace vesk;

// Runs small lambdas through inBackground from a coroutine on the test's thread and checks where
// the work ran and what came back. waitFor spins the event loop until the coroutine finishes, so
// the worker's result can be delivered to the thread that is waiting.
class TestBackground : public QObject
{
    Q_OBJECT

private:
    // A task can be moved but not copied, hence the move into QCoro.
    template <class T> static T waitFor(QCoro::Task<T> task) { return QCoro::waitFor(std::move(task)); }

private slots:
    void resultComesBackOnTheCallingThread()
    {
        QThread *const uiThread = QThread::currentThread();
        QThread *workerThread = nullptr;
        auto task = [&]() -> QCoro::Task<int> {
            const int value = co_await inBackground([&] {
                workerThread = QThread::currentThread();
                return 42;
            });
            // QCOMPARE returns from its function on failure, which a coroutine body does not
            // allow. A resume on the wrong thread gives -1 instead, and the comparison with 42
            // fails outside.
            if (QThread::currentThread() != uiThread)
                co_return -1;
            co_return value;
        };
        QCOMPARE(waitFor(task()), 42);
        QVERIFY(workerThread != nullptr);
        QVERIFY(workerThread != uiThread);
    }

    void failureIsRethrownWithItsType()
    {
        auto task = []() -> QCoro::Task<QString> {
            try {
                // The return type is spelled out because a body that only throws would deduce
                // void.
                co_await inBackground([]() -> int { throw PlaylistException(QStringLiteral("Broken.")); });
            } catch (const PlaylistException &e) {
                co_return e.toString();
            }
            co_return QString();
        };
        QCOMPARE(waitFor(task()), QStringLiteral("Broken."));
    }
};

QTEST_GUILESS_MAIN(TestBackground)
#include "tst_background.moc"
