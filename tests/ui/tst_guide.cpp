// The programme guide: the grid's arithmetic by table, and the real screen driven by keys over a stored
// guide made from a small XMLTV text, with the player on the fake engine.

#include "../core/GuideFixture.h"
#include "FakePlayerScreens.h"
#include "QmlWarnings.h"
#include "UiDriver.h"
#include "base/navigation/Navigation.h"
#include "screens/guide/GuideBlockModel.h"
#include "screens/guide/GuideLayout.h"
#include "screens/guide/GuideScreenState.h"
#include "screens/home/HomeState.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QTest>

using namespace vesk;
using namespace vesk::ui;
using preview::Scenario;
using test::UiDriver;

// Checks the programme guide at two levels. The table tests call the layout functions and the
// block model directly with made-up times, so their results do not depend on the clock. The screen
// tests start the interface over three channels, build a guide store from XMLTV text timed around
// the present moment, attach it to the channels by id, then press keys and read back titles,
// focus, screen depth and the address the fake engine was given. They have to run in that order,
// because the ids exist only once the live list is loaded. The metatype lets programme lists
// travel through QtTest's data columns.
Q_DECLARE_METATYPE(QList<vesk::GuideProgramme>)

namespace
{

GuideProgramme on(qint64 start, qint64 stop, const QString &title)
{
    GuideProgramme programme;
    programme.start = start;
    programme.stop = stop;
    programme.title = title;
    return programme;
}

// Writes the seconds as an XMLTV timestamp. The digits are formatted in UTC, so the fixed +0000
// offset is true; formatting in local time here would shift each programme by the machine's own
// offset.
QByteArray xmltvTime(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()).toString(QStringLiteral("yyyyMMddHHmmss")).toUtf8()
        + " +0000";
}

// The account and catalogue that the screen tests start with. The stored session and the accepted
// disclaimer let the tests expect the home screen first, and one of the three channels keeps an
// archive, which the catch-up steps rely on.
Scenario channels()
{
    Scenario scenario { .channels = 3, .categories = 1 };
    scenario.archiveChannels = 1;
    scenario.disclaimerAccepted = true;
    // The server and the login given here come back in the timeshift address that
    // keysMoveThroughTheGrid expects, so a change here must be made there too.
    scenario.storedSession = Session { QStringLiteral("xtream"), QStringLiteral("http://tv.example.com"),
        QStringLiteral("viewer"), QStringLiteral("secret") };
    return scenario;
}

// An item drawn inside `item` by its name, also inside what loaders made.
QQuickItem *drawnChild(QQuickItem *item, const char *name)
{
    // Walks childItems, the visual tree, because an item made by a loader or a view need not be a
    // QObject child of the item it is drawn in, and findChild could miss it. The search goes depth
    // first: a child is tested before its own children, the first match wins, and null means no
    // match.
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == QLatin1String(name))
            return child;
        if (QQuickItem *found = drawnChild(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

// Each private slot is a test that QtTest runs in order of declaration, and a slot ending in _data
// fills the table for the slot it is named after. The screen tests each make their own UiDriver,
// so no screen state passes from one to the next through this class.
class TestGuide : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::QmlWarnings::install(); }
    // QtTest calls this after each test function and each data row, so a QML warning fails the
    // test that caused it instead of surfacing at the end of the run.
    void cleanup() { VESK_VERIFY_NO_QML_WARNINGS(); }

    void blocks_data()
    {
        QTest::addColumn<QList<GuideProgramme>>("programmes");
        QTest::addColumn<QStringList>("shown");
        // The window: 1000 to 4600, at 0.1 pixel a second.
        QTest::newRow("inside") << QList<GuideProgramme> { on(1000, 2800, "A"), on(2800, 4600, "B") }
                                << QStringList { "A 0 180 -", "B 180 180 -" };
        // Clipping at the left edge: the programme runs from 100 to 1900, but 1000 is the first
        // second shown, so 900 seconds remain, which is 90 pixels from x 0, and the block is
        // marked as continued.
        QTest::newRow("begun before the edge")
            << QList<GuideProgramme> { on(100, 1900, "A") } << QStringList { "A 0 90 continued" };
        // Clipping at the right edge: 4000 is 3000 seconds into the window, so x is 300, and the
        // 600 seconds left before 4600 give 60 pixels. A programme cut on this side gets no mark.
        QTest::newRow("ends after the edge")
            << QList<GuideProgramme> { on(4000, 9000, "A") } << QStringList { "A 300 60 -" };
        // Both programmes only touch the window: one stops exactly at 1000 and the other starts
        // exactly at 4600. Neither counts as inside, and a single filler block covers the full 360
        // pixels so that the row is never empty.
        QTest::newRow("outside") << QList<GuideProgramme> { on(0, 1000, "A"), on(4600, 5000, "B") }
                                 << QStringList { "No information 0 360 none" };
        QTest::newRow("nothing") << QList<GuideProgramme> {} << QStringList { "No information 0 360 none" };
        // A programme that starts and stops at the same second lies inside the window but has no
        // width to draw, so it is dropped and the filler takes the row.
        QTest::newRow("zero length") << QList<GuideProgramme> { on(2000, 2000, "A") }
                                     << QStringList { "No information 0 360 none" };
    }
    void blocks()
    {
        QFETCH(QList<GuideProgramme>, programmes);
        QFETCH(QStringList, shown);
        QStringList lines;
        for (const guide::Block &block : guide::blocks(programmes, 1000, 3600, 0.1)) {
            // Each block is flattened to "title x width mark" so that a failed comparison prints
            // readable text. The filler's mark is tested first and so wins over the continued one.
            lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(block.title)
                         .arg(block.x)
                         .arg(block.width)
                         .arg(block.noInformation  ? "none"
                                 : block.continued ? "continued"
                                                   : "-");
        }
        QCOMPARE(lines, shown);
    }

    // A row's blocks as its model shows them when the window moves: a programme that stays keeps its row
    // (and so its item); the rest come and go, unless none stays. Blocks are "start-stop" (x from the
    // start), or "none".
    void blockModel_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("changes");
        // Row numbers are those at the moment of each signal. Once 10-20 is removed, the two
        // programmes that stay are rows 0 and 1; they report a change because their x moved, and
        // 40-50 then arrives as row 2.
        QTest::newRow("the window moves on")
            << QStringList { "10-20", "20-30", "30-40" } << QStringList { "20-30", "30-40", "40-50" }
            << QStringList { "removed 0-0", "changed 0", "changed 1", "inserted 2-2" };
        QTest::newRow("the same, moved along") << QStringList { "10-20", "20-30" } << QStringList { "10-20", "20-30" }
                                               << QStringList { "changed 0", "changed 1" };
        QTest::newRow("back") << QStringList { "20-30", "30-40" } << QStringList { "10-20", "20-30" }
                              << QStringList { "inserted 0-0", "changed 1", "removed 2-2" };
        // The new 20-25 goes in at row 1 before the old 20-30 is taken out, which by then stands
        // at row 2. After the removal 30-40 is row 2 again and gets its change. The start alone
        // does not make two blocks the same programme: the stop differs here.
        QTest::newRow("a programme replaced")
            << QStringList { "10-20", "20-30", "30-40" } << QStringList { "10-20", "20-25", "30-40" }
            << QStringList { "changed 0", "inserted 1-1", "removed 2-2", "changed 2" };
        // No block is shared between the two lists, so the existing rows are filled again from the
        // top and the surplus is removed, rather than all rows going and new ones coming.
        QTest::newRow("nothing left in the window")
            << QStringList { "10-20", "20-30" } << QStringList { "none" } << QStringList { "changed 0", "removed 1-1" };
        QTest::newRow("no information, moved along")
            << QStringList { "none" } << QStringList { "none" } << QStringList { "changed 0" };
        QTest::newRow("programmes come in") << QStringList { "none" } << QStringList { "10-20", "20-30" }
                                            << QStringList { "changed 0", "inserted 1-1" };
        // Another channel (the view reused the row's item): its items are filled again.
        QTest::newRow("another channel") << QStringList { "10-20", "20-30", "30-40" }
                                         << QStringList { "12-22", "22-32" }
                                         << QStringList { "changed 0", "changed 1", "removed 2-2" };
    }
    void blockModel()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QStringList, changes);
        // Each list drawn at a new place of the window, as when it moves.
        const auto blocksOf = [](const QStringList &blocks, double shift) {
            QList<GuideBlockView> out;
            for (const QString &block : blocks) {
                const bool none = block == u"none";
                // The filler stands for the window itself, so its start and stop move with the
                // shift: 0 to 100 becomes 5 to 105. A programme keeps its times and only its x
                // moves, which is why "the same, moved along" still expects a change for both
                // rows.
                const qint64 start = none ? 0 : block.section(u'-', 0, 0).toLongLong();
                const qint64 stop = none ? 100 : block.section(u'-', 1, 1).toLongLong();
                out.append(GuideBlockView { .start = start + qint64(none ? shift : 0),
                    .stop = stop + qint64(none ? shift : 0),
                    .x = double(start) + shift,
                    .width = double(stop - start),
                    .title = block,
                    .times = {},
                    .noInformation = none });
            }
            return out;
        };
        GuideBlockModel model;
        // Attached while the model is still empty, so the tester also checks the first fill. It
        // fails the test when the model breaks the rules of QAbstractItemModel, such as a row
        // count that does not agree with the signals sent.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.show(blocksOf(before, 0));
        // The recording starts after the first show, so the list holds only what the second show
        // reports. The signals are compared in order, as the view would receive them.
        QStringList seen;
        connect(&model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first, int last) {
            seen << QStringLiteral("inserted %1-%2").arg(first).arg(last);
        });
        connect(&model, &QAbstractItemModel::rowsRemoved, this, [&](const QModelIndex &, int first, int last) {
            seen << QStringLiteral("removed %1-%2").arg(first).arg(last);
        });
        connect(&model, &QAbstractItemModel::dataChanged, this, [&](const QModelIndex &from, const QModelIndex &) {
            seen << QStringLiteral("changed %1").arg(from.row());
        });
        const QList<GuideBlockView> shown = blocksOf(after, 5);
        model.show(shown);
        QCOMPARE(seen, changes);
        // The right signals could still leave wrong contents, so the final blocks are compared in
        // full, including the shifted x.
        QCOMPARE(model.blocks(), shown);
    }

    void dayStrip()
    {
        const QTimeZone zone = QTimeZone::utc();
        // A fixed Wednesday evening in UTC keeps the labels independent of the day and the zone of
        // the machine. Two days either way give five entries: the neighbours of today are named in
        // words, and those further out by weekday and day of the month.
        const qint64 now = QDateTime(QDate(2027, 1, 6), QTime(20, 0), zone).toSecsSinceEpoch();
        QStringList labels;
        for (const guide::Day &day : guide::days(now - 2 * guide::daySeconds, now + 2 * guide::daySeconds, now, zone))
            labels << day.label;
        QCOMPARE(labels, QStringList({ "Mon 4", "Yesterday", "Today", "Tomorrow", "Fri 8" }));
        // No guide: today alone.
        QCOMPARE(guide::days(0, 0, now, zone).size(), 1);
        // The expected value is simply now, which is 20:00 exactly: one second short of half an
        // hour later still floors back to 20:00.
        QCOMPARE(guide::floorToStep(now + 1799), now + 1800 - 1800);
    }

    void openedFromTheLiveListAndHome()
    {
        UiDriver ui(channels());
        QTRY_COMPARE(ui.rootScreen(), "homeScreen");
        ui.click(ui.find("guideIcon"));
        QTRY_VERIFY(ui.find("guideScreen"));
        QVERIFY(UiDriver::settled());
        QTRY_COMPARE(ui.find("guideRows")->property("count").toInt(), 3);
        QTRY_COMPARE(ui.focusedName(), "guideRow");
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 1);

        Navigation::instance().push(HomeState::routeTo(HomeState::LiveTv).page,
            HomeState::routeTo(HomeState::LiveTv).properties, Navigation::Fade);
        QVERIFY(UiDriver::settled());
        QTRY_VERIFY(ui.find("grid") && ui.find("grid")->property("count").toInt() == 3);
        QQuickItem *card = nullptr;
        // The view may not have created the card yet, in which case itemAtIndex gives null. The
        // macro repeats the whole expression, so the call is made again until a card comes back.
        QTRY_VERIFY(
            QMetaObject::invokeMethod(ui.find("grid"), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card), Q_ARG(int, 0))
            && card);
        card->forceActiveFocus();
        QTest::keyClick(ui.window(), Qt::Key_G);
        QTRY_VERIFY(ui.find("guideScreen"));
        QVERIFY(UiDriver::settled());
        QCOMPARE(ui.find("guideScreen")->property("category").toString(), "all");
        // Home, the live list and the guide make three. Escape must then take off the guide alone
        // and give the focus back to the very card that had it, not just to the list.
        QCOMPARE(ui.depth(), 3);
        QTRY_COMPARE(ui.focusedName(), "guideRow");
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 2);
        QTRY_VERIFY(card->hasActiveFocus());
    }

    void keysMoveThroughTheGrid()
    {
        // A QPointer turns null when its engine is destroyed, so the checks further down wait for
        // it to be set before they read from it.
        QPointer<test::FakeEngine> engine;
        test::playOnFakeEngines(engine);
        UiDriver ui(channels());
        QTRY_COMPARE(ui.rootScreen(), "homeScreen");
        ui.state().requestLoad(Kind::Live);
        QTRY_VERIFY(ui.state().live().loaded);
        QTRY_VERIFY(ui.state().catalogues().derivations().current(Kind::Live));

        // Channel 1: A until half an hour from the step on now, then B; channel 2: C; channel 3 nothing.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // The programmes are laid out from the half-hour step rather than from now. Since now lies
        // less than 1800 seconds after the step, A, which ends at step + 1800, is the one running.
        const qint64 step = guide::floorToStep(now);
        QTemporaryDir folder;
        const QByteArray xml = test::tv(test::programme(xmltvTime(step - 7200), xmltvTime(step - 3600), "Z", "c1")
            + test::programme(xmltvTime(step - 3600), xmltvTime(step + 1800), "A", "c1")
            + test::programme(xmltvTime(step + 1800), xmltvTime(step + 7200), "B", "c1")
            + test::programme(xmltvTime(step - 1800), xmltvTime(step + 3600), "C", "c2"));
        const test::BuiltGuide built = test::buildGuide(folder.filePath("guide"), xml);
        const qint64 first = ui.state().live().items.at(0)->id;
        const qint64 second = ui.state().live().items.at(1)->id;
        // The refs tie the first two channels to c1 and c2. The third channel is left out on
        // purpose: with no match, its row shows "No information".
        QHash<qint64, GuideChannelRef> matches {
            { first, GuideChannelRef { 0, 0, 0 } },
            { second, GuideChannelRef { 0, 1, 0 } },
        };
        ui.state().setGuide(std::make_shared<const TvGuide>(GuideStoreList { built.store }, matches));

        Navigation::instance().push(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/GuideScreen.qml")), {});
        QVERIFY(UiDriver::settled());
        QTRY_COMPARE(ui.focusedName(), "guideRow");
        auto *guideState = ui.find("guideScreen")->findChild<GuideScreenState *>();
        QVERIFY(guideState);
        const auto selectedTitle = [&] { return guideState->selected().value("title").toString(); };
        QCOMPARE(selectedTitle(), "A");
        // A began before the window's left edge: its title is drawn from the edge, marked.
        QCOMPARE(guideState->blocksOf(0).first().title, "‹ A");
        QVERIFY(ui.shown("guideNowLine"));

        QTest::keyClick(ui.window(), Qt::Key_Down);
        QCOMPARE(guideState->cursorRow(), 1);
        QCOMPARE(selectedTitle(), "C");
        QTest::keyClick(ui.window(), Qt::Key_Down);
        QCOMPARE(selectedTitle(), "No information");
        // A further Down on the last row must leave the cursor at row 2 and not wrap to the top.
        QTest::keyClick(ui.window(), Qt::Key_Down);
        QCOMPARE(guideState->cursorRow(), 2);
        QTest::keyClick(ui.window(), Qt::Key_Home);
        QCOMPARE(guideState->cursorRow(), 0);
        // Home changed the row but not the time, so Right starts from now and lands on now + 1800.
        // That is at or past step + 1800, where B begins.
        QTest::keyClick(ui.window(), Qt::Key_Right);
        QCOMPARE(selectedTitle(), "B");
        const qint64 viewBefore = guideState->viewStart();
        QTest::keyClick(ui.window(), Qt::Key_Right, Qt::ControlModifier);
        // Control with Right adds a whole day to the cursor's time, which Right had already put
        // 1800 seconds after now. The view has to follow, so the line for the present time is no
        // longer in the window.
        QCOMPARE(guideState->cursorTime(), now + 1800 + guide::daySeconds);
        QVERIFY(guideState->viewStart() > viewBefore);
        QVERIFY(!ui.shown("guideNowLine"));
        QTest::keyClick(ui.window(), Qt::Key_N);
        QCOMPARE(selectedTitle(), "A");
        // N must bring back the cursor and also the same left edge as before the jump.
        QCOMPARE(guideState->viewStart(), viewBefore);

        // I: the programme in full; Escape closes it and the grid has the keys again.
        QTest::keyClick(ui.window(), Qt::Key_I);
        QObject *details = ui.window()->contentItem()->findChild<QObject *>(QStringLiteral("programmeDetails"));
        QVERIFY(details);
        QTRY_VERIFY(details->property("opened").toBool());
        QCOMPARE(details->property("title").toString(), "A");
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!details->property("visible").toBool());
        QTRY_COMPARE(ui.focusedName(), "guideRow");
        // The depth is still 2, home and guide, so the details are shown over the guide and not
        // pushed as a screen of their own.
        QCOMPARE(ui.depth(), 2);

        // Channel 1 keeps an archive: its past programme is marked, Enter plays it from its start and
        // S the running one; Enter on the running one plays live.
        QTest::keyClick(ui.window(), Qt::Key_Left);
        QTest::keyClick(ui.window(), Qt::Key_Left);
        QTest::keyClick(ui.window(), Qt::Key_Left);
        QTest::keyClick(ui.window(), Qt::Key_Left);
        QCOMPARE(selectedTitle(), "Z");
        QVERIFY(guideState->blocksOf(0).first().archived);
        QVERIFY(!guideState->blocksOf(1).first().archived);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.find("playerScreen"));
        QTRY_VERIFY(engine);
        // Z lasts 3600 seconds, which is 60 minutes, while the address asks for 65, five more than
        // the programme itself. The start is written in UTC to the minute, and the channel's id
        // names the stream.
        const QString past = QStringLiteral("http://tv.example.com/timeshift/viewer/secret/65/")
            + QDateTime::fromSecsSinceEpoch(step - 7200, QTimeZone::utc()).toString("yyyy-MM-dd:HH-mm") + "/"
            + QString::number(first) + ".m3u8";
        QCOMPARE(engine->opens.constLast().url, past);
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 2);
        QTest::keyClick(ui.window(), Qt::Key_N);
        QTest::keyClick(ui.window(), Qt::Key_S);
        QTRY_VERIFY(ui.find("playerScreen"));
        QTRY_VERIFY(engine);
        // Only A's start, step - 3600, is looked for, and the check is repeated until the latest
        // opened address contains it.
        QTRY_VERIFY(engine->opens.constLast().url.contains(
            QDateTime::fromSecsSinceEpoch(step - 3600, QTimeZone::utc()).toString("yyyy-MM-dd:HH-mm")));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 2);

        // Enter plays the channel, in the guide's list of channels.
        QTest::keyClick(ui.window(), Qt::Key_Down);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.find("playerScreen"));
        QTRY_VERIFY(engine);
        QCOMPARE(ui.depth(), 3);
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 2);
        QTRY_COMPARE(ui.focusedName(), "guideRow");
        // The guide was kept under the player, so it comes back with its cursor on channel 2,
        // where Enter was pressed.
        QCOMPARE(guideState->cursorRow(), 1);
        // Escape goes back where the guide was opened from.
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 1);
    }

    // The programme on now on the live list's cards, in the player's overlay and channel list; G in the
    // player opens the guide in its place.
    void nowEverywhereAndGFromThePlayer()
    {
        QPointer<test::FakeEngine> engine;
        test::playOnFakeEngines(engine);
        UiDriver ui(channels());
        QTRY_COMPARE(ui.rootScreen(), "homeScreen");
        ui.state().requestLoad(Kind::Live);
        QTRY_VERIFY(ui.state().live().loaded);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QTemporaryDir folder;
        // Late Show began 3000 seconds ago and runs for 3600, so about 0.83 of it has passed. That
        // is what lets the progress bar be expected to fill more than 0.8 of the card's width
        // below.
        const QByteArray xml = test::tv(test::programme(xmltvTime(now - 600), xmltvTime(now + 1800), "Morning", "c1")
            + test::programme(xmltvTime(now - 3000), xmltvTime(now + 600), "Late Show", "c2"));
        const test::BuiltGuide built = test::buildGuide(folder.filePath("guide"), xml);
        const qint64 first = ui.state().live().items.at(0)->id;
        const qint64 second = ui.state().live().items.at(1)->id;
        ui.state().setGuide(std::make_shared<const TvGuide>(GuideStoreList { built.store },
            QHash<qint64, GuideChannelRef> { { first, { 0, 0, 0 } }, { second, { 0, 1, 0 } } }));

        Navigation::instance().push(HomeState::routeTo(HomeState::LiveTv).page,
            HomeState::routeTo(HomeState::LiveTv).properties, Navigation::Fade);
        QVERIFY(UiDriver::settled());
        QTRY_VERIFY(ui.find("grid") && ui.find("grid")->property("count").toInt() == 3);
        const auto card = [&](int index) {
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(
                ui.find("grid"), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
            return item;
        };
        // Gives an empty string when the card, its title item or the title's visibility is
        // missing. An empty result alone would not show that the card exists, so card(2) is waited
        // for before its title is compared with empty.
        const auto nowOn = [](QQuickItem *item) {
            QQuickItem *title = item ? drawnChild(item, "nowTitle") : nullptr;
            return title && title->isVisible() ? title->property("text").toString() : QString();
        };
        QTRY_VERIFY(card(2));
        QTRY_COMPARE(nowOn(card(0)), "Morning");
        QCOMPARE(nowOn(card(1)), "Late Show");
        QCOMPARE(nowOn(card(2)), QString());
        QQuickItem *progress = drawnChild(card(1), "nowProgress");
        QVERIFY(progress && progress->width() > 0.8 * card(1)->width());

        // The overlay takes the XMLTV programme; the channel list shows each row's.
        card(0)->forceActiveFocus();
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.find("playerScreen"));
        QVERIFY(UiDriver::settled());
        // The overlay is reached through the properties of the player screen and its controller,
        // so the names in this chain must match those that the screen exposes.
        QObject *overlay = ui.find("playerScreen")
                               ->property("controller")
                               .value<QObject *>()
                               ->property("overlay")
                               .value<QObject *>();
        QTRY_COMPARE(overlay->property("programmeTitle").toString(), "Morning");
        QTest::keyClick(ui.window(), Qt::Key_L);
        QTRY_VERIFY(ui.find("channelRow1"));
        // Row 1 is the second channel, not the one playing, so its title has to come from the
        // guide's own match for that row.
        QTRY_COMPARE(
            ui.find("channelRow1")->findChild<QQuickItem *>("channelRowNow")->property("text").toString(), "Late Show");

        QTest::keyClick(ui.window(), Qt::Key_G);
        QTRY_VERIFY(ui.find("guideScreen"));
        QVERIFY(UiDriver::settled());
        QTRY_VERIFY(!ui.find("playerScreen"));
        // The depth stays at 3 because the guide took the player's place above the live list. Had
        // it been pushed on top, the depth would be 4 and Escape would lead back to the player.
        QCOMPARE(ui.depth(), 3);
        QTRY_COMPARE(ui.focusedName(), "guideRow");
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 2);
    }
};

// The class carries Q_OBJECT inside a source file, so moc's output has to be included after it;
// without that include the meta-object code is absent and the program does not link.
QTEST_MAIN(TestGuide)
#include "tst_guide.moc"
