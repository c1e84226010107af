// The short guide asked for the rows a list draws: the newest asks first, old ones dropped beyond the
// bound, one request at a time spaced out, answers kept and failures not asked again at once.

#include "AwaitTask.h"
#include "QuietSource.h"
#include "guide/ShortGuideQueue.h"
#include "models/Exceptions.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace vesk;
using namespace std::chrono_literals;

namespace
{

class CountingSource : public test::QuietSource
{
public:
    QCoro::Task<QList<EpgEntry>> shortEpg(qint64 channelId) override
    {
        asked.append(channelId);
        startedAt.append(clock.elapsed());
        ++inFlight;
        maxInFlight = std::max(maxInFlight, inFlight);
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(10ms);
        co_await qCoro(&wait, &QTimer::timeout);
        --inFlight;
        if (channelId == failing)
            throw XtreamException(QStringLiteral("The guide is not available."));
        const QDateTime now = QDateTime::currentDateTime();
        co_return QList<EpgEntry> { { QStringLiteral("On %1").arg(channelId), now.addSecs(-60), now.addSecs(600) } };
    }
    bool hasGuide() const override { return true; }

    QList<qint64> asked;
    QList<qint64> startedAt;
    int inFlight = 0;
    int maxInFlight = 0;
    qint64 failing = -1;
    QElapsedTimer clock;
};

} // namespace

class TestShortGuideQueue : public QObject
{
    Q_OBJECT

private slots:
    void newestFirstSpacedOutOneAtATime()
    {
        auto source = std::make_shared<CountingSource>();
        source->clock.start();
        ShortGuideQueue queue(source);
        queue.setLimits({ .spacing = 40ms, .waiting = 3, .keep = 60s });
        QSignalSpy arrived(&queue, &ShortGuideQueue::arrived);
        // The first is asked at once; of the next five only the newest three wait, and go newest first.
        for (qint64 id : { 1, 2, 3, 4, 5, 6 })
            queue.ask(id);
        queue.ask(5); // asked again: moves to the front
        QCOMPARE(queue.waitingCount(), 3);
        QTRY_COMPARE(arrived.size(), 4);
        QCOMPARE(source->asked, QList<qint64>({ 1, 5, 6, 4 }));
        QCOMPARE(source->maxInFlight, 1);
        for (qsizetype i = 1; i < source->startedAt.size(); ++i)
            QVERIFY(source->startedAt.at(i) - source->startedAt.at(i - 1) >= 35);

        QCOMPARE(queue.nowOf(5, QDateTime::currentDateTime())->title, "On 5");
        QVERIFY(!queue.nowOf(2, QDateTime::currentDateTime())); // dropped, never asked
        QVERIFY(!queue.nowOf(5, QDateTime::currentDateTime().addSecs(3600)));
        // Known answers are not asked again while they are kept.
        queue.ask(5);
        QTest::qWait(60);
        QCOMPARE(source->asked.size(), 4);
    }

    void failuresAreKeptAndCloseDropsWhatComes()
    {
        auto source = std::make_shared<CountingSource>();
        source->failing = 7;
        ShortGuideQueue queue(source);
        queue.setLimits({ .spacing = 5ms, .waiting = 10, .keep = 60s });
        QSignalSpy arrived(&queue, &ShortGuideQueue::arrived);
        queue.ask(7);
        QTRY_COMPARE(arrived.size(), 1);
        QVERIFY(!queue.nowOf(7, QDateTime::currentDateTime()));
        queue.ask(7);
        QTest::qWait(30);
        QCOMPARE(source->asked, QList<qint64>({ 7 }));

        queue.ask(8);
        queue.close();
        QTest::qWait(30);
        QCOMPARE(arrived.size(), 1);
        queue.ask(9);
        QTest::qWait(20);
        QCOMPARE(source->asked, QList<qint64>({ 7, 8 }));
    }
};

QTEST_GUILESS_MAIN(TestShortGuideQueue)
#include "tst_shortguidequeue.moc"
