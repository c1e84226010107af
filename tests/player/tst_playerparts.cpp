// The parts of the player on their own, on a fake engine and a fake source: each signals only what
// changed, and the clock's tick reaches only the clock and the guide lines. Then each control of the
// tracks panel, the picture, the stream information and the remembered sound.

#include "PlayerFakes.h"
#include "player/PlayerController.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <map>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;

// Runs a real PlayerController against a fake engine, source and state, and checks what it
// signals, passes to the engine and stores. Each test that needs a whole player builds a Parts,
// which starts the controller at the first item, then acts on one of the controller's parts and
// reads the result from the part, the fake engine or the fake state. Delayed work such as a zap or
// a save needs the event loop, so a test sees it only after a QTRY macro or a wait; checks made
// before that see the state still pending. The metatype declarations let the two structs serve as
// columns of test data.
Q_DECLARE_METATYPE(vesk::TrackLanguages)
Q_DECLARE_METATYPE(vesk::StreamDetails)

namespace
{

// A spy on every signal of an object, by name.
class AllSignals
{
public:
    // Spies are connected here, so whatever the object emitted earlier is not counted. Built after
    // Parts has started the player, they leave out the signals of the start.
    explicit AllSignals(QObject *object)
    {
        const QMetaObject *meta = object->metaObject();
        // Starting past QObject's own methods leaves out destroyed and objectNameChanged, which
        // would otherwise appear in the counts.
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            // The map is keyed by bare name, so of several overloads of one signal the first
            // listed keeps its spy and emplace drops the later ones.
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                m_spies.emplace(QString::fromLatin1(method.name()), std::make_unique<QSignalSpy>(object, method));
        }
    }
    // The signals emitted since the last call, with how often.
    QMap<QString, int> take()
    {
        // Silent signals are left out, so comparing with an empty map proves that nothing was
        // emitted, and comparing with a filled one also proves that nothing else was.
        QMap<QString, int> emitted;
        for (const auto &[name, spy] : m_spies) {
            if (!spy->isEmpty())
                emitted.insert(name, int(spy->size()));
            // Clearing makes the next call count from here, so a forgotten take() lets the signals
            // of one step leak into the next comparison.
            spy->clear();
        }
        return emitted;
    }

private:
    std::map<QString, std::unique_ptr<QSignalSpy>> m_spies;
};

// Live items with ids from 100 and second arguments from 1: channels(3) gives 100, 101, 102 with
// 1, 2, 3. Tests rely on both, as typing the digit 3 lands on index 2 and the item at index 1 is
// shown as "Channel 101".
QList<PlayItem> channels(int count)
{
    QList<PlayItem> items;
    for (int i = 0; i < count; ++i)
        items.append(liveItem(100 + i, i + 1));
    return items;
}

// One running player with its fakes. The factory and the clock function given to the controller
// capture this, so a Parts must stay where it was built; the deleted copy operations also rule out
// moves.
struct Parts {
    std::shared_ptr<FakeState> state = std::make_shared<FakeState>();
    std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
    // The player's idea of the present, read anew through a lambda at each request. A test moves
    // time on by assigning to it.
    QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(20, 15));
    // Borrowed: the controller owns the engine. Don't use it once the controller has been reset.
    FakeEngine *engine = nullptr;
    std::unique_ptr<PlayerController> controller;

    // The before hook prepares stored settings and tracks while the engine is being made, so they
    // are in place by the time the controller receives it.
    explicit Parts(QList<PlayItem> items, std::chrono::milliseconds clock = 20s,
        std::function<void(FakeState &, FakeEngine &)> before = {})
    {
        state->currentSource = source;
        // Delays are cut to tens of milliseconds so that waits stay short. The clock keeps 20 s by
        // default, long enough that its ticks stay out of tests that are not about them.
        PlayerTimings timings;
        timings.streamInfo = 60ms;
        timings.soundSave = 60ms;
        timings.clock = clock;
        timings.zap = 30ms;
        timings.digits = 30ms;
        controller = std::make_unique<PlayerController>(
            std::move(items), 0, state,
            [this, before] {
                auto made = std::make_unique<FakeEngine>();
                // The address is noted before ownership passes to the controller with the return,
                // because afterwards the test has no other way to reach the engine.
                engine = made.get();
                if (before)
                    before(*state, *made);
                return made;
            },
            timings, [this] { return now; });
        // Starting opens the first item, so tests that count opens begin at 1.
        controller->start();
    }
    ~Parts()
    {
        // The controller goes first, so the source is told to answer with no player left to
        // receive it. Swapping the two lines would deliver the answers to a live controller
        // instead.
        controller.reset();
        source->answerAll();
    }
    Parts(const Parts &) = delete;
    Parts &operator=(const Parts &) = delete;
};

using Emitted = QMap<QString, int>;

// Rows as text, with "* " before a checked one. Headings are included, so a position in this list
// is also the row number that choose() takes.
QStringList labelsOf(const TracksPanelState &panel)
{
    QStringList labels;
    for (const auto &row : panel.rowList())
        labels.append((row.checked ? "* " : "") + row.label);
    return labels;
}

} // namespace

// Qt Test runs the private slots as tests, and pairs a slot with the one of the same name ending
// in _data, whose rows it runs one by one.
class PlayerPartsTest : public QObject
{
    Q_OBJECT

private slots:
    void clockTickReachesOnlyTheClockAndTheGuide();
    void sequenceSignalsEachChangeOnItsOwn();
    void overlaySignalsEachChangeOnItsOwn();
    void onDemandSignalsEachChangeOnItsOwn();
    void clockShowsTheLocalTime();
    void tracksPanelListsAndSwitches();
    void failedSwitchLeavesPlaybackAsItWas();
    void tracksWithoutNamesOrPlentyListSensibly_data();
    void tracksWithoutNamesOrPlentyListSensibly();
    void chosenLanguageCarriesOn_data();
    void chosenLanguageCarriesOn();
    void pictureFollowsItsKeysAndEachItem();
    void streamInfoFollowsTheEngineOnceASecond();
    void streamInfoLines_data();
    void streamInfoLines();
    void soundIsKeptAcrossItemsAndRuns();
};

void PlayerPartsTest::clockTickReachesOnlyTheClockAndTheGuide()
{
    // A tick every 40 ms, in place of the usual 20 s, so that several can be awaited here.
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
    // The answer for item 100, the channel playing. The programme runs from 20:00 to 21:00 and the
    // fake time is 20:15, hence a progress of 15/60 = 0.25.
    player.source->answer(100);
    QTRY_VERIFY(controller->overlay()->hasCurrentProgramme());
    QCOMPARE(controller->overlay()->programmeProgress(), 0.25);
    // Both counters are emptied with no event loop in between, so no tick can be counted by one
    // and missed by the other.
    overlay.take();
    ticks.clear();
    player.now = player.now.addSecs(15 * 60);
    QVERIFY(ticks.wait());
    // The wait may see more than one tick on a slow machine, so the guide's signals are compared
    // with the ticks counted rather than with 1. The time is now 20:30, which makes the progress
    // 30/60 = 0.5.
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

    // A zap has two stages: the shown channel moves at once, while the index and the opening
    // follow after the zap delay. Several quick steps can thus pass by without opening each
    // channel.
    sequence->zapBy(1);
    QCOMPARE(sequence->shown(), 1);
    QCOMPARE(emitted.take(), Emitted({ { QStringLiteral("shownChanged"), 1 } }));
    QTRY_COMPARE(sequence->index(), 1);
    QCOMPARE(emitted.take(), Emitted({ { QStringLiteral("indexChanged"), 1 }, { QStringLiteral("opened"), 1 } }));

    // The digit is announced when typed. Once the digits delay has passed, digitsChanged comes a
    // second time along with the switch from index 1 to index 2, where channel number 3 sits.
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
    // One open each for the start, the zap, the typed number and the repeated play.
    QCOMPARE(player.engine->opens.size(), 4);
}

void PlayerPartsTest::overlaySignalsEachChangeOnItsOwn()
{
    Parts player(channels(3));
    LiveOverlayState *overlay = player.controller->overlay();
    QVERIFY(overlay->overlayVisible());
    // The overlay is already visible from the start, so that change is not among the signals
    // counted.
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
    // Only this one signal is looked up, so others may accompany the error. A signal that was not
    // emitted reads as 0 from the map and fails the check.
    QCOMPARE(emitted.take()[QStringLiteral("overlayVisibleChanged")], 1);
}

void PlayerPartsTest::onDemandSignalsEachChangeOnItsOwn()
{
    Parts player({ movieItem(1) });
    OnDemandState *controls = player.controller->onDemand();
    AllSignals emitted(controls);

    controls->showControls();
    // The second call finds the controls already shown, so the two together must give one signal.
    controls->showControls();
    QCOMPARE(emitted.take(), Emitted({ { QStringLiteral("controlsShownChanged"), 1 } }));
    controls->togglePause();
    QCOMPARE(emitted.take(), Emitted({ { QStringLiteral("pausedChanged"), 1 } }));
    controls->toggleMute();
    // Muting shows as volume 0, so the slider's signal covers it and no separate mute signal is
    // expected.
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
    // Declared before the clock, which holds a reference to it through the lambda.
    QDateTime now(QDate(2024, 5, 1), QTime(9, 5, 59));
    PlayerClock clock([&now] { return now; }, 20s);
    QCOMPARE(clock.text(), QStringLiteral("09:05"));
    now = now.addSecs(1);
    // No tick has run since the last check, so text() has to work out the time when called.
    // Seconds are cut off, not rounded: 09:05:59 still reads 09:05.
    QCOMPARE(clock.text(), QStringLiteral("09:06"));
}

void PlayerPartsTest::tracksPanelListsAndSwitches()
{
    Parts player({ movieItem(1) }, 20s, [](FakeState &, FakeEngine &engine) { engine.trackList = filmTracks(); });
    TracksPanelState *panel = player.controller->tracks();
    // The row numbers used below come from this list: 0 is the Audio heading, 2 German, 4 Off, 5
    // the subtitle track, 9 the 4:3 shape and 11 the zoom.
    QCOMPARE(labelsOf(*panel),
        QStringList({ "Audio", "* English · AC-3 5.1", "German · Commentary · AAC stereo", "Subtitles", "* Off",
            "Track 1 · SRT", "Picture", "* Automatic", "16:9", "4:3", "Fill", "Zoom 100%" }));

    panel->toggle();
    QVERIFY(panel->isOpen());
    QCOMPARE(panel->cursor(), 1); // the first row that can be chosen
    // Row 0 is a heading, so the cursor stays on row 1 instead of landing there or wrapping round
    // to the end.
    panel->moveCursor(-1);
    QCOMPARE(panel->cursor(), 1);
    panel->moveCursor(1);
    panel->chooseAtCursor();
    QCOMPARE(player.engine->selections.constLast(), std::pair(MediaTrack::Kind::audio, qint64(2)));
    panel->choose(5);
    // Row 5 asks for subtitle id 1: a row number is not a track id. Ids are passed with their
    // kind, and id 0 of the subtitle kind stands for Off, as the next choice shows.
    QCOMPARE(player.engine->selections.constLast(), std::pair(MediaTrack::Kind::subtitle, qint64(1)));
    QCOMPARE(labelsOf(*panel).mid(1, 5),
        QStringList(
            { "English · AC-3 5.1", "* German · Commentary · AAC stereo", "Subtitles", "Off", "* Track 1 · SRT" }));
    panel->choose(4);
    QCOMPARE(player.engine->selections.constLast(), std::pair(MediaTrack::Kind::subtitle, qint64(0)));
    QCOMPARE(labelsOf(*panel)[4], "* Off");
    // Headings and a track already playing ask nothing of the engine.
    const qsizetype asked = player.engine->selections.size();
    panel->choose(0);
    // Row 2 is German, chosen through the cursor above and still playing.
    panel->choose(2);
    QCOMPARE(player.engine->selections.size(), asked);

    // From the panel the picture changes too.
    panel->choose(9);
    QCOMPARE(player.engine->aspect, Aspect::standard);
    // Two zoom steps of 10 turn 100 into 120. The zoom row is checked while the zoom differs from
    // 100, and choosing it goes back to 100.
    player.controller->zoomBy(2);
    QCOMPARE(labelsOf(*panel).constLast(), "* Zoom 120%");
    panel->choose(11);
    QCOMPARE(player.engine->zoom, 100);
}

void PlayerPartsTest::failedSwitchLeavesPlaybackAsItWas()
{
    Parts player({ movieItem(1) }, 20s, [](FakeState &, FakeEngine &engine) {
        engine.trackList = filmTracks();
        // The engine refuses track id 2, the German sound track, which also happens to sit on row
        // 2.
        engine.failingIds = { 2 };
    });
    TracksPanelState *panel = player.controller->tracks();
    const QStringList before = labelsOf(*panel);
    const TrackLanguages languages = player.engine->languages;
    panel->choose(2);
    // The refused request is still recorded, so a size of 1 shows that it was made once and not
    // repeated.
    QCOMPARE(player.engine->selections.size(), 1);
    QCOMPARE(labelsOf(*panel), before);
    // A language that could not be played must not be carried on to later items either.
    QCOMPARE(player.engine->languages, languages);
    QVERIFY(!player.controller->hasError());
}

void PlayerPartsTest::tracksWithoutNamesOrPlentyListSensibly_data()
{
    using Kind = MediaTrack::Kind;
    // Values streamed into a row must match the column types exactly, since Qt Test checks them at
    // run time. Plain literals are fine for QString columns.
    QTest::addColumn<QList<MediaTrack>>("tracks");
    QTest::addColumn<QStringList>("tracksListed");

    QTest::newRow("nothing known yet") << QList<MediaTrack>()
                                       << QStringList({ "Audio", "No audio", "Subtitles", "* Off" });
    // Video tracks are not listed, so this reads the same as no tracks at all.
    QTest::newRow("no audio") << QList<MediaTrack> { track(Kind::video, 1, {}, {}, "h264", 0, true) }
                              << QStringList({ "Audio", "No audio", "Subtitles", "* Off" });
    // A missing codec leaves just the name, 3 channels have no name of their own and read "3 ch",
    // a blank title is ignored, and unfamiliar language codes are shown as they are.
    QTest::newRow("no video, unnamed tracks")
        << QList<MediaTrack> { track(Kind::audio, 1, {}, {}, "mp2", 1, true), track(Kind::audio, 2, {}, {}, {}),
               track(Kind::audio, 3, "und", {}, "aac", 3), track(Kind::subtitle, 4, "xx", " ", {}) }
        << QStringList({ "Audio", "* Track 1 · MP2 mono", "Track 2", "und · AAC 3 ch", "Subtitles", "* Off", "xx" });
    // The title "french" matches the language name "French" regardless of case, so it is not
    // repeated after it. 8 channels read as 7.1.
    QTest::newRow("a title that repeats the language")
        << QList<MediaTrack> { track(Kind::audio, 1, "fr", "french", "eac3", 8, true) }
        << QStringList({ "Audio", "* French · E-AC-3 7.1", "Subtitles", "* Off" });
    QList<MediaTrack> dozens;
    QStringList listed { "Audio", "No audio", "Subtitles", "* Off" };
    // Odd tracks have a language and even ones don't, so the list alternates between "English ·
    // DVB" and "Track 2 · DVB", "Track 4 · DVB" and so on. Rows with the same label are neither
    // merged nor cut short.
    for (int i = 1; i <= 40; ++i) {
        dozens.append(track(Kind::subtitle, i, i % 2 ? "eng" : "", {}, "dvb_subtitle"));
        listed.append(i % 2 ? QStringLiteral("English · DVB") : QStringLiteral("Track %1 · DVB").arg(i));
    }
    QTest::newRow("dozens of subtitles") << dozens << listed;
}

void PlayerPartsTest::tracksWithoutNamesOrPlentyListSensibly()
{
    QFETCH(QList<MediaTrack>, tracks);
    QFETCH(QStringList, tracksListed);
    Parts player({ movieItem(1) }, 20s, [&tracks](FakeState &, FakeEngine &engine) { engine.trackList = tracks; });
    const QStringList labels = labelsOf(*player.controller->tracks());
    // The picture rows come after the tracks and are the same in each case, so the comparison
    // stops before their heading.
    QCOMPARE(labels.mid(0, labels.indexOf("Picture")), tracksListed);
}

void PlayerPartsTest::chosenLanguageCarriesOn_data()
{
    QTest::addColumn<QString>("preferredAudio");
    QTest::addColumn<QString>("preferredSubtitles");
    // A row of the tracks panel, numbered as in labelsOf, or -1 to choose nothing.
    QTest::addColumn<int>("chosenRow");
    QTest::addColumn<TrackLanguages>("next");

    QTest::newRow("automatic, nothing chosen") << ""
                                               << "" << -1 << TrackLanguages();
    // One language setting becomes each code a stream might use for it: "ger" gives ger, deu and
    // de. The last field tells whether subtitles were turned off.
    QTest::newRow("the settings' languages")
        << "ger"
        << "eng" << -1 << TrackLanguages { { "ger", "deu", "de" }, { "eng", "en" }, false };
    // The chosen German comes first and the French of the settings stays behind it as a fallback
    // for items without German.
    QTest::newRow("a chosen sound track before the setting")
        << "fre"
        << "" << 2 << TrackLanguages { { "ger", "deu", "de", "fre", "fra", "fr" }, {}, false };
    // Off keeps the English codes and sets the flag, so the preference is not lost while subtitles
    // are off.
    QTest::newRow("subtitles turned off stay off") << ""
                                                   << "eng" << 4 << TrackLanguages { {}, { "eng", "en" }, true };
    QTest::newRow("a track without a language carries nothing") << ""
                                                                << "" << 5 << TrackLanguages();
}

void PlayerPartsTest::chosenLanguageCarriesOn()
{
    QFETCH(QString, preferredAudio);
    QFETCH(QString, preferredSubtitles);
    QFETCH(int, chosenRow);
    QFETCH(TrackLanguages, next);
    using Kind = MediaTrack::Kind;
    Parts player(channels(3), 20s, [&](FakeState &state, FakeEngine &engine) {
        state.preferredAudio = preferredAudio;
        state.preferredSubtitles = preferredSubtitles;
        engine.trackList = filmTracks();
        // The subtitle track plays, so that "Off" is a choice.
        engine.trackList[3].selected = true;
    });
    if (chosenRow >= 0)
        player.controller->tracks()->choose(chosenRow);
    // Checked before the zap as well, so the choice has to reach the engine at once and not just
    // with the next open.
    QCOMPARE(player.engine->languages, next);
    // The zap to the next channel opens it with them.
    player.controller->sequence()->zapBy(1);
    QTRY_COMPARE(player.engine->opens.size(), 2);
    QCOMPARE(player.engine->languages, next);
    Q_UNUSED(Kind::audio);
}

void PlayerPartsTest::pictureFollowsItsKeysAndEachItem()
{
    Parts player({ movieItem(1), movieItem(2) });
    PictureState *picture = player.controller->picture();
    QSignalSpy changes(picture, &PictureState::changed);
    QStringList shapes;
    for (int i = 0; i < 4; ++i) {
        picture->nextAspect();
        shapes.append(picture->aspectName());
    }
    QCOMPARE(shapes, QStringList({ "16:9", "4:3", "Fill", "Automatic" }));
    // One signal for each of the four steps, including the one that wraps from Fill back to
    // Automatic.
    QCOMPARE(changes.size(), 4);
    picture->setAspect(Aspect::fill);
    QCOMPARE(player.engine->aspect, Aspect::fill);
    // Steps are 10 each, so 20 of them from 100 aim at 300 and stop at the maximum.
    picture->zoomBy(20);
    QCOMPARE(picture->zoom(), PictureState::maxZoom);
    picture->zoomBy(-30);
    QCOMPARE(picture->zoom(), PictureState::minZoom);
    // Three steps up from the minimum give 80, so the steps beyond the limit were dropped and not
    // remembered.
    picture->zoomBy(3);
    QCOMPARE(player.engine->zoom, 80);

    // The next item starts as it is; the first gets its picture back.
    player.controller->next();
    QCOMPARE(picture->aspect(), Aspect::automatic);
    QCOMPARE(player.engine->zoom, 100);
    player.controller->previous();
    QCOMPARE(picture->aspect(), Aspect::fill);
    QCOMPARE(player.engine->zoom, 80);
    // The picture is stored under the item's own key, which is how the second item could start
    // with the defaults.
    QCOMPARE(player.state->pictures.value("movie:1"), (Picture { Aspect::fill, 80 }));
}

void PlayerPartsTest::streamInfoFollowsTheEngineOnceASecond()
{
    Parts player({ movieItem(1) }, 20s, [](FakeState &, FakeEngine &engine) { engine.trackList = filmTracks(); });
    StreamInfoState *info = player.controller->streamInfo();
    QSignalSpy updates(info, &StreamInfoState::rowsChanged);
    emit player.engine->detailsChanged();
    // Longer than the 60 ms between readings, so a reading that was due would have been seen.
    QTest::qWait(100);
    QCOMPARE(updates.size(), 0); // hidden: nothing is read

    info->toggle();
    // Opening the panel reads at once, without waiting for the engine to report.
    QCOMPARE(updates.size(), 1);
    // Twenty reports without the event loop running collapse into a single later update, which
    // reads the details as they are then: 20 dropped frames, not 1.
    for (int frame = 1; frame <= 20; ++frame) {
        player.engine->streamDetails.droppedFrames = frame;
        emit player.engine->detailsChanged();
    }
    QCOMPARE(updates.size(), 1);
    QTRY_COMPARE(updates.size(), 2);
    QCOMPARE(info->rows().constLast().toMap().value("value"), "20");
    QTest::qWait(100);
    QCOMPARE(updates.size(), 2); // no reports, no reading

    info->toggle();
    QVERIFY(!info->isVisible());
}

void PlayerPartsTest::streamInfoLines_data()
{
    QTest::addColumn<StreamDetails>("details");
    QTest::addColumn<bool>("hasVideo");
    QTest::addColumn<bool>("hasAudio");
    QTest::addColumn<QStringList>("values");

    // The fields are width, height, frame rate, video codec, audio codec, channels, bits per
    // second, seconds buffered and dropped frames.
    StreamDetails full { 1920, 1080, 25.0, "h264", "ac3", 6, 4'200'000, 12.34, 3 };
    QTest::newRow("everything known") << full << true << true
                                      << QStringList({ "1920 × 1080", "25 fps", "H.264", "AC-3 5.1", "4.2 Mbit/s",
                                             "12.3 s", "3" });
    // Below a million bits per second the unit changes: 850,400 reads "850 kbit/s", while
    // 4,200,000 above reads "4.2 Mbit/s".
    StreamDetails film { 720, 576, 29.97, "mpeg2video", "mp2", 2, 850'400, 0, 0 };
    QTest::newRow("a slower stream") << film << true << true
                                     << QStringList({ "720 × 576", "29.97 fps", "MPEG-2", "MP2 stereo", "850 kbit/s",
                                            "0.0 s", "0" });
    // A dash means not known yet, while "None" below means that there is no such track. The codec
    // is empty in both cases, so the two flags decide. Buffer and dropped frames are shown as
    // zero, not as a dash.
    QTest::newRow("not known yet") << StreamDetails() << true << true
                                   << QStringList({ "–", "–", "–", "–", "–", "0.0 s", "0" });
    QTest::newRow("radio: no picture") << StreamDetails { 0, 0, 0, {}, "aac", 2, 128'000, 5,
        0 } << false << true << QStringList({ "None", "–", "None", "AAC stereo", "128 kbit/s", "5.0 s", "0" });
    // A negative buffer of -1 is shown as "0.0 s".
    QTest::newRow("no sound") << StreamDetails { 640, 360, 10, "h264", {}, 0, 0, -1, 0 } << true << false
                              << QStringList({ "640 × 360", "10 fps", "H.264", "None", "–", "0.0 s", "0" });
}

void PlayerPartsTest::streamInfoLines()
{
    QFETCH(StreamDetails, details);
    QFETCH(bool, hasVideo);
    QFETCH(bool, hasAudio);
    QFETCH(QStringList, values);
    QStringList labels;
    QStringList shown;
    for (const auto &[label, value] : StreamInfoState::lines(details, hasVideo, hasAudio)) {
        labels.append(label);
        shown.append(value);
    }
    QCOMPARE(labels,
        QStringList({ "Resolution", "Frame rate", "Video", "Audio", "Bitrate", "Buffer ahead", "Dropped frames" }));
    QCOMPARE(shown, values);
}

void PlayerPartsTest::soundIsKeptAcrossItemsAndRuns()
{
    Parts player({ movieItem(1), movieItem(2) }, 20s, [](FakeState &state, FakeEngine &) {
        state.soundVolume = 40;
        state.soundMuted = true;
    });
    // Muted sends level 0 to the engine while the stored 40 is kept, so unmuting can return to it.
    QCOMPARE(player.engine->level, 0.0);
    player.controller->toggleMute();
    QCOMPARE(player.engine->level, 40.0);
    // Storing waits for the 60 ms save delay, hence the retrying check.
    QTRY_VERIFY(!player.state->soundMuted);

    // A dragged slider is stored once it rests.
    for (int step = 1; step <= 10; ++step)
        player.controller->setVolume(40 + step * 2.54);
    // The event loop has not run since the drag, so the old value must still be stored.
    QCOMPARE(player.state->soundVolume, 40);
    QTRY_COMPARE(player.state->soundVolume, 65);
    player.controller->next();
    QCOMPARE(player.engine->level, 65.4); // the engine keeps it from item to item
    // Closing stores what has not rested yet.
    player.controller->toggleMute();
    // No wait follows the mute, so the stored flag below can only come from tearDown() itself.
    player.controller->tearDown();
    QCOMPARE(player.state->soundVolume, 65);
    QVERIFY(player.state->soundMuted);

    // The next player starts with it.
    Parts again({ movieItem(3) }, 20s, [&player](FakeState &state, FakeEngine &) {
        state.soundVolume = player.state->soundVolume;
        state.soundMuted = player.state->soundMuted;
    });
    QCOMPARE(again.engine->level, 0.0);
    again.controller->toggleMute();
    // 65 and not 65.4, because the whole number is what was stored.
    QCOMPARE(again.engine->level, 65.0);
}

QTEST_MAIN(PlayerPartsTest)
#include "tst_playerparts.moc"
