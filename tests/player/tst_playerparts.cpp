// The parts of the player on their own, on a fake engine and a fake source: each signals only what
// changed, and the clock's tick reaches only the clock and the guide lines.

#include "PlayerFakes.h"
#include "player/PlayerController.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>
#include <map>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;

namespace
{

// A spy on every signal of an object, by name.
class AllSignals
{
public:
    explicit AllSignals(QObject *object)
    {
        const QMetaObject *meta = object->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                m_spies.emplace(QString::fromLatin1(method.name()), std::make_unique<QSignalSpy>(object, method));
        }
    }
    // The signals emitted since the last call, with how often.
    QMap<QString, int> take()
    {
        QMap<QString, int> emitted;
        for (const auto &[name, spy] : m_spies) {
            if (!spy->isEmpty())
                emitted.insert(name, int(spy->size()));
            spy->clear();
        }
        return emitted;
    }

private:
    std::map<QString, std::unique_ptr<QSignalSpy>> m_spies;
};

QList<PlayItem> channels(int count)
{
    QList<PlayItem> items;
    for (int i = 0; i < count; ++i)
        items.append(liveItem(100 + i, i + 1));
    return items;
}

struct Parts {
    std::shared_ptr<FakeState> state = std::make_shared<FakeState>();
    std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
    QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(20, 15));
    FakeEngine *engine = nullptr;
    std::unique_ptr<PlayerController> controller;

    explicit Parts(QList<PlayItem> items, std::chrono::milliseconds clock = 20s)
    {
        state->currentSource = source;
        PlayerTimings timings;
        timings.clock = clock;
        timings.zap = 30ms;
        timings.digits = 30ms;
        controller = std::make_unique<PlayerController>(
            std::move(items), 0, state,
            [this] {
                auto made = std::make_unique<FakeEngine>();
                engine = made.get();
                return made;
            },
            timings, [this] { return now; });
        controller->start();
    }
    ~Parts()
    {
        controller.reset();
        source->answerAll();
    }
    Parts(const Parts &) = delete;
    Parts &operator=(const Parts &) = delete;
};

using Emitted = QMap<QString, int>;

} // namespace

class PlayerPartsTest : public QObject
{
    Q_OBJECT

private slots:
    void clockTickReachesOnlyTheClockAndTheGuide();
    void sequenceSignalsEachChangeOnItsOwn();
    void overlaySignalsEachChangeOnItsOwn();
    void onDemandSignalsEachChangeOnItsOwn();
    void clockShowsTheLocalTime();
};

void PlayerPartsTest::clockTickReachesOnlyTheClockAndTheGuide()
{
    Parts player(channels(2), 40ms);
    PlayerController *controller = player.controller.get();
    AllSignals sequence(controller->sequence());
    AllSignals overlay(controller->overlay());
    AllSignals onDemand(controller->onDemand());
    AllSignals screen(controller);
    QSignalSpy ticks(controller->clock(), &PlayerClock::ticked);

    // Without a guide a tick changes nothing but the clock.
    QVERIFY(ticks.wait());
    QCOMPARE(sequence.take(), Emitted());
    QCOMPARE(overlay.take(), Emitted());
    QCOMPARE(onDemand.take(), Emitted());
    QCOMPARE(screen.take(), Emitted());

    // With one, the lines move on with it.
    player.source->guides.insert(100,
        { { QStringLiteral("News"), QDateTime(QDate(2024, 5, 1), QTime(20, 0)),
            QDateTime(QDate(2024, 5, 1), QTime(21, 0)) } });
    player.source->answer(100);
    QTRY_VERIFY(controller->overlay()->hasCurrentProgramme());
    QCOMPARE(controller->overlay()->programmeProgress(), 0.25);
    overlay.take();
    ticks.clear();
    player.now = player.now.addSecs(15 * 60);
    QVERIFY(ticks.wait());
    QCOMPARE(overlay.take(), Emitted({ { QStringLiteral("guideLinesChanged"), int(ticks.size()) } }));
    QCOMPARE(controller->overlay()->programmeProgress(), 0.5);
    QCOMPARE(sequence.take(), Emitted());
    QCOMPARE(onDemand.take(), Emitted());
}

void PlayerPartsTest::sequenceSignalsEachChangeOnItsOwn()
{
    Parts player(channels(4));
    PlaySequence *sequence = player.controller->sequence();
    AllSignals emitted(sequence);

    sequence->zapBy(1);
    QCOMPARE(sequence->shown(), 1);
    QCOMPARE(emitted.take(), Emitted({ { QStringLiteral("shownChanged"), 1 } }));
    QTRY_COMPARE(sequence->index(), 1);
    QCOMPARE(emitted.take(), Emitted({ { QStringLiteral("indexChanged"), 1 }, { QStringLiteral("opened"), 1 } }));

    sequence->typeDigit(3);
    QCOMPARE(emitted.take(), Emitted({ { QStringLiteral("digitsChanged"), 1 } }));
    QTRY_COMPARE(sequence->index(), 2);
    QCOMPARE(emitted.take(),
        Emitted({ { QStringLiteral("digitsChanged"), 1 }, { QStringLiteral("indexChanged"), 1 },
            { QStringLiteral("shownChanged"), 1 }, { QStringLiteral("opened"), 1 } }));

    // Buffering ends: the spinner goes. An error: the spinner stays hidden, the error shows, once.
    sequence->setBuffering(false);
    QCOMPARE(emitted.take(), Emitted({ { QStringLiteral("spinnerVisibleChanged"), 1 } }));
    emit player.engine->errorOccurred({});
    emit player.engine->errorOccurred({});
    QCOMPARE(emitted.take(), Emitted({ { QStringLiteral("errorChanged"), 1 } }));
    QCOMPARE(sequence->error(), PlaySequence::errorText);

    // Opening again clears the error and shows the spinner; the index stays.
    sequence->play();
    QCOMPARE(emitted.take(),
        Emitted({ { QStringLiteral("errorChanged"), 1 }, { QStringLiteral("spinnerVisibleChanged"), 1 },
            { QStringLiteral("opened"), 1 } }));
    QCOMPARE(player.engine->opens.size(), 4);
}

void PlayerPartsTest::overlaySignalsEachChangeOnItsOwn()
{
    Parts player(channels(3));
    LiveOverlayState *overlay = player.controller->overlay();
    QVERIFY(overlay->overlayVisible());
    AllSignals emitted(overlay);

    overlay->toggleDrawer();
    QCOMPARE(emitted.take(), Emitted({ { QStringLiteral("drawerOpenChanged"), 1 } }));
    overlay->toggleFavourite();
    QCOMPARE(overlay->nowPlaying(), QStringLiteral("NOW PLAYING   ♥"));
    QCOMPARE(emitted.take(), Emitted({ { QStringLiteral("nowPlayingChanged"), 1 } }));

    // A zap step moves the panel to the preview and hides the guide lines until the switch.
    player.controller->sequence()->zapBy(1);
    QCOMPARE(overlay->shownName(), QStringLiteral("Channel 101"));
    QVERIFY(!overlay->guideVisible());
    QCOMPARE(
        emitted.take(), Emitted({ { QStringLiteral("shownChanged"), 1 }, { QStringLiteral("nowPlayingChanged"), 1 } }));

    // An error hides the overlay; so does its time running out once the list is closed.
    emit player.engine->errorOccurred({});
    QVERIFY(!overlay->overlayVisible());
    QCOMPARE(emitted.take()[QStringLiteral("overlayVisibleChanged")], 1);
}

void PlayerPartsTest::onDemandSignalsEachChangeOnItsOwn()
{
    Parts player({ movieItem(1) });
    OnDemandState *controls = player.controller->onDemand();
    AllSignals emitted(controls);

    controls->showControls();
    controls->showControls();
    QCOMPARE(emitted.take(), Emitted({ { QStringLiteral("controlsShownChanged"), 1 } }));
    controls->togglePause();
    QCOMPARE(emitted.take(), Emitted({ { QStringLiteral("pausedChanged"), 1 } }));
    controls->toggleMute();
    QCOMPARE(controls->volume(), 0.0);
    QCOMPARE(emitted.take(), Emitted({ { QStringLiteral("volumeChanged"), 1 } }));
    emit player.engine->positionChanged(5000);
    QCOMPARE(emitted.take(), Emitted({ { QStringLiteral("timeChanged"), 1 } }));

    // Stopped with the player: the controls act no more.
    player.controller->tearDown();
    controls->togglePause();
    controls->showControls();
    QCOMPARE(emitted.take(), Emitted());
}

void PlayerPartsTest::clockShowsTheLocalTime()
{
    QDateTime now(QDate(2024, 5, 1), QTime(9, 5, 59));
    PlayerClock clock([&now] { return now; }, 20s);
    QCOMPARE(clock.text(), QStringLiteral("09:05"));
    now = now.addSecs(1);
    QCOMPARE(clock.text(), QStringLiteral("09:06"));
}

QTEST_MAIN(PlayerPartsTest)
#include "tst_playerparts.moc"
