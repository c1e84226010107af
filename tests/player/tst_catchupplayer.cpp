// A live channel's archive in the player, on a fake engine: the forms tried in order and the one that
// plays remembered, the seek bar over the programme and its keys, the next programme at the end, "Watch
// from start" and the way back to live.

#include "PlayerFakes.h"
#include "player/PlayerController.h"

#include <QKeyEvent>
#include <QTest>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;

namespace
{

const QDateTime now = QDateTime(QDate(2027, 1, 2), QTime(20, 0, 40), QTimeZone::utc());
const QString liveAddress = QStringLiteral("http://tv.test/live/100.ts");
const QString pathForm = QStringLiteral("http://tv.test/timeshift/u/p%40ss%2F%231/");

// Channel 100 keeps a week of archive; its guide has a past programme, the one after it and the one on now.
struct ArchivePlayer {
    std::shared_ptr<FakeState> state = std::make_shared<FakeState>();
    std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
    FakeEngine *engine = nullptr;
    QDateTime clock = now;
    std::unique_ptr<PlayerController> controller;

    explicit ArchivePlayer(std::optional<CatchupProgramme> programme, bool archive = true)
    {
        state->currentSource = source;
        state->programmesOf.insert(100,
            { guideProgramme("News", "18:00", "18:30"), guideProgramme("Film", "18:30", "19:45"),
                guideProgramme("Late show", "19:45", "21:00") });
        QList<PlayItem> items = { liveItem(100, 1), liveItem(101, 2) };
        if (archive) {
            LiveChannel channel = *items[0].channel;
            channel.archive = catchup::ChannelArchive { catchup::Mode::Xtream, 0, 7 };
            items[0].channel = share(std::move(channel));
        }
        items[0].catchup = programme;
        controller = std::make_unique<PlayerController>(
            std::move(items), 0, state,
            [this] {
                auto made = std::make_unique<FakeEngine>();
                engine = made.get();
                return made;
            },
            PlayerTimings {}, [this] { return clock; });
        controller->start();
    }
    ~ArchivePlayer()
    {
        controller.reset();
        source->answerAll();
    }
    ArchivePlayer(const ArchivePlayer &) = delete;
    ArchivePlayer &operator=(const ArchivePlayer &) = delete;

    static GuideProgramme guideProgramme(const QString &title, const char *start, const char *stop)
    {
        const auto at = [](const char *time) {
            return QDateTime(now.date(), QTime::fromString(QString::fromLatin1(time), u"HH:mm"), QTimeZone::utc())
                .toSecsSinceEpoch();
        };
        return GuideProgramme { at(start), at(stop), title, {}, {}, {}, {} };
    }
    static CatchupProgramme programme(const QString &title, const char *start, const char *stop)
    {
        const GuideProgramme made = guideProgramme(title, start, stop);
        return { title, QDateTime::fromSecsSinceEpoch(made.start, QTimeZone::utc()),
            QDateTime::fromSecsSinceEpoch(made.stop, QTimeZone::utc()) };
    }

    PlayerController *operator->() const { return controller.get(); }
    CatchupState *catchup() const { return controller->catchup(); }
    QString lastUrl() const { return engine->opens.constLast().url; }
    std::optional<qint64> lastStart() const { return engine->opens.constLast().start; }
    // The open form plays: a picture with a length.
    void plays(qint64 durationMs = 80 * 60 * 1000)
    {
        engine->duration = durationMs;
        emit engine->bufferingChanged(false);
    }
    bool key(int key, const QString &text = {})
    {
        const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        return controller->handleKey(event);
    }
};

} // namespace

class CatchupPlayerTest : public QObject
{
    Q_OBJECT

private slots:
    // A refused form (an engine error, as a 500 gives) or live video where the archive was asked moves
    // on to the next; the one that plays is tried first the next time.
    void formsAreTriedInOrder()
    {
        ArchivePlayer player(ArchivePlayer::programme("News", "18:00", "18:30"));
        QVERIFY(player.catchup()->active());
        QVERIFY(!player->live());
        QCOMPARE(player.engine->opens.size(), 1);
        QCOMPARE(player.lastUrl(), pathForm + "35/2027-01-02:18-00/100.ts");
        QCOMPARE(player.lastStart(), std::nullopt);
        QCOMPARE(player.state->watched, QList<qint64> { 100 });

        emit player.engine->errorOccurred(QStringLiteral("HTTP error 500"));
        QVERIFY(!player->hasError());
        QCOMPARE(player.lastUrl(),
            QStringLiteral("http://tv.test/timeshift.php?username=u&password=p%40ss%2F%231&stream=100&start=2027-01-02:"
                           "18-00&duration=35"));
        player.plays(0); // no end: the live stream, once it has played a while
        emit player.engine->positionChanged(1000);
        QVERIFY(player.lastUrl().startsWith(u"http://tv.test/timeshift.php?"));
        emit player.engine->positionChanged(2000);
        QVERIFY(player.lastUrl().startsWith(u"http://tv.test/streaming/timeshift.php?"));
        player.plays();
        QVERIFY(!player->hasError());
        QCOMPARE(player.source->workingCatchupForm(), 2);

        // The next programme starts with the form that worked.
        player.catchup()->watch(ArchivePlayer::programme("Film", "18:30", "19:45"));
        QVERIFY(player.lastUrl().startsWith(u"http://tv.test/streaming/timeshift.php?"));
        QVERIFY(player.lastUrl().contains(u"start=2027-01-02:18-30&duration=80"));
    }

    // Every form refused: the programme is not available, and the live stream is a key away.
    void everyFormRefused()
    {
        ArchivePlayer player(ArchivePlayer::programme("News", "18:00", "18:30"));
        for (int i = 0; i < 4; ++i)
            emit player.engine->errorOccurred(QStringLiteral("HTTP error 404"));
        QCOMPARE(player.engine->opens.size(), 4);
        QCOMPARE(player->error(), QStringLiteral("This programme is not available to watch again."));

        player->retry(); // every form again
        QCOMPARE(player.engine->opens.size(), 5);
        QVERIFY(!player->hasError());
        for (int i = 0; i < 4; ++i)
            emit player.engine->errorOccurred({});
        QVERIFY(player.key(Qt::Key_End));
        QVERIFY(!player.catchup()->active());
        QVERIFY(player->live());
        QCOMPARE(player.lastUrl(), liveAddress);
        QVERIFY(!player->hasError());
    }

    // Without an archive nothing is offered: the item plays live.
    void channelWithoutArchivePlaysLive()
    {
        ArchivePlayer player(ArchivePlayer::programme("News", "18:00", "18:30"), false);
        QVERIFY(!player.catchup()->active());
        QVERIFY(!player.catchup()->canWatchFromStart());
        QCOMPARE(player.lastUrl(), liveAddress);
        QVERIFY(player.key(Qt::Key_S));
        QCOMPARE(player.engine->opens.size(), 1);
    }

    // The seek bar is over the programme; a seek opens the archive on the minute and skips the seconds.
    void keysSeekOverTheProgramme()
    {
        ArchivePlayer player(ArchivePlayer::programme("News", "18:00", "18:30"));
        player.plays();
        QCOMPARE(player.catchup()->title(), QStringLiteral("News"));
        QCOMPARE(player.catchup()->duration(), 1800.0);
        player.engine->position = 125'000;
        emit player.engine->positionChanged(125'000);
        QCOMPARE(player.catchup()->position(), 125.0);

        QVERIFY(player.key(Qt::Key_Right));
        QVERIFY(player->controlsShown());
        QCOMPARE(player.lastUrl(), pathForm + "33/2027-01-02:18-02/100.ts");
        QCOMPARE(player.lastStart(), std::optional<qint64>(15));
        QCOMPARE(player.catchup()->position(), 135.0);
        player.plays();

        player.controller->seekProgrammeTo(600.5);
        QCOMPARE(player.lastUrl(), pathForm + "25/2027-01-02:18-10/100.ts");
        QCOMPARE(player.lastStart(), std::nullopt);
        player.plays();
        QVERIFY(player.key(Qt::Key_Left));
        QCOMPARE(player.lastUrl(), pathForm + "26/2027-01-02:18-09/100.ts");
        QCOMPARE(player.lastStart(), std::optional<qint64>(50));

        QVERIFY(player.key(Qt::Key_S)); // the programme's start again
        QCOMPARE(player.lastUrl(), pathForm + "35/2027-01-02:18-00/100.ts");
        QVERIFY(player.key(Qt::Key_Space));
        QVERIFY(player.engine->isPaused);
        QVERIFY(player.key(Qt::Key_End));
        QCOMPARE(player.lastUrl(), liveAddress);
        QVERIFY(player->live());
    }

    // At the end of a programme the next one of the guide follows from its start.
    void goesOnWithTheNextProgramme()
    {
        ArchivePlayer player(ArchivePlayer::programme("News", "18:00", "18:30"));
        player.plays();
        player.engine->position = 30 * 60 * 1000;
        emit player.engine->positionChanged(player.engine->position);
        QCOMPARE(player.catchup()->title(), QStringLiteral("Film"));
        QCOMPARE(player.lastUrl(), pathForm + "80/2027-01-02:18-30/100.ts");

        // The stream ending does so too, and the programme on now follows from its start.
        player.plays();
        emit player.engine->completedChanged(true);
        QCOMPARE(player.catchup()->title(), QStringLiteral("Late show"));
        QCOMPARE(player.lastUrl(), pathForm + "80/2027-01-02:19-45/100.ts");
    }

    // "Watch from start" restarts the running programme; reaching the live edge goes on live.
    void fromStartReachesTheLiveEdge()
    {
        ArchivePlayer player(std::nullopt);
        QCOMPARE(player.lastUrl(), liveAddress);
        QVERIFY(player.catchup()->canWatchFromStart());
        QVERIFY(player.key(Qt::Key_S));
        QCOMPARE(player.catchup()->title(), QStringLiteral("Late show"));
        QCOMPARE(player.lastUrl(), pathForm + "80/2027-01-02:19-45/100.ts");
        player.plays();

        // A seek to within a few seconds of now is the live stream.
        player.controller->seekProgrammeTo(15 * 60 + 30);
        QVERIFY(player->live());
        QCOMPARE(player.lastUrl(), liveAddress);

        // So is playback that catches up with now, and an archive that ends where the live stream is.
        player.controller->watchFromStart();
        player.plays();
        player.clock = now.addSecs(600);
        player.engine->position = (25 * 60 + 30) * 1000;
        emit player.engine->positionChanged(player.engine->position);
        QVERIFY(player->live());
        player.controller->watchFromStart();
        player.plays();
        emit player.engine->completedChanged(true);
        QVERIFY(player->live());
        QCOMPARE(player.lastUrl(), liveAddress);
    }

    // Zapping leaves the archive for the other channel's live stream.
    void zappingGoesLive()
    {
        ArchivePlayer player(ArchivePlayer::programme("News", "18:00", "18:30"));
        player.plays();
        QVERIFY(player.key(Qt::Key_Down));
        QTRY_COMPARE(player->index(), 1);
        QVERIFY(!player.catchup()->active());
        QVERIFY(player->live());
        QCOMPARE(player.lastUrl(), QStringLiteral("http://tv.test/live/101.ts"));
    }
};

QTEST_MAIN(CatchupPlayerTest)
#include "tst_catchupplayer.moc"
