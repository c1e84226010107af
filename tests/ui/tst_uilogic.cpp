// The interface's rules that need no window: the root's screen choice, the clock format, scrolling a
// focused card to the middle, where the arrow keys move the focus, where the focus goes when its element goes, picture
// addresses, fonts, glyphs, window placement, icon and shadow images, the registration of platform services and how a
// view model follows its state.

#include "app/PlatformServices.h"
#include "app/WindowOptions.h"
#include "base/images/CornerMaskProvider.h"
#include "base/images/IconProvider.h"
#include "base/images/ShadowProvider.h"
#include "base/logic/DirectionalFocus.h"
#include "base/logic/FilterKeys.h"
#include "base/logic/FocusPolicy.h"
#include "base/logic/FontChoice.h"
#include "base/logic/MaterialGlyphs.h"
#include "base/logic/ScrollMath.h"
#include "base/logic/TimeText.h"
#include "base/logic/WebAddress.h"
#include "base/state/ViewModel.h"
#include "screens/shell/RootRules.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

using namespace vesk::ui;

// Runs the interface's decision and drawing code as plain function calls and compares the results
// with values worked out beforehand. Qt Test calls the private slots of TestUiLogic one after
// another. A slot whose name ends in _data fills a table, and its partner then runs once per row,
// reading the columns with QFETCH. The test class has no fields, so no result passes from one test
// to the next. Image tests read pixels back from rendered pictures, and the last one drives a
// counting view model through changes of state. Types used as table columns must be known to Qt's
// meta-type system, hence the declarations here.
Q_DECLARE_METATYPE(vesk::ui::RootRules::Facts)
Q_DECLARE_METATYPE(vesk::ui::FocusMemory)
Q_DECLARE_METATYPE(vesk::ui::FilterKey)
Q_DECLARE_METATYPE(QList<vesk::ui::FocusCandidate>)

namespace
{

// Counts what the base calls: each state replaced (with the one before) and each refresh.
class CountingViewModel : public ViewModel
{
public:
    // Previous states in call order. The pointers are only compared, never followed, so an entry
    // may outlive the state it names.
    QList<vesk::AppState *> replaced;
    int refreshes = 0;

private:
    // Both overrides are private, but the base still reaches them through virtual dispatch. A test
    // holding a CountingViewModel cannot call them itself, so the counts come from the base's own
    // calls.
    void appStateReplaced(vesk::AppState *previous) override { replaced.append(previous); }
    void refresh() override { ++refreshes; }
};

} // namespace

// Q_OBJECT makes moc generate the slot list Qt Test looks through. Because the class lives in a
// .cpp file, the generated code has to be included at the end of it.
class TestUiLogic : public QObject
{
    Q_OBJECT

private slots:
    // The table slot must carry its partner's exact name plus _data. Qt Test pairs them by name,
    // and with a mismatch the partner would run without a table and QFETCH would fail.
    void rootScreen_data();
    void rootScreen();
    void onlyTheUpdateScreenClosesPages();
    void clock_data();
    void clock();
    void duration_data();
    void duration();
    void centredScroll_data();
    void centredScroll();
    void arrowTarget_data();
    void arrowTarget();
    void focusTarget_data();
    void focusTarget();
    void filterKey_data();
    void filterKey();
    void webAddress_data();
    void webAddress();
    void fontFamily_data();
    void fontFamily();
    void glyphs();
    void windowCentred();
    void windowFits_data();
    void windowFits();
    void iconIsTintedAndWhole();
    void iconNamesStayInTheirFolder();
    void shadowFadesFromTheBox();
    void cornerMaskCoversOnlyTheCorners_data();
    void cornerMaskCoversOnlyTheCorners();
    void wideShadowsAreDrawnWithHalfThePixels();
    void failedServiceIsLoggedAndOthersRegister();
    void viewModelFollowsItsState();
};

// Starts with every competing fact set and removes them one at a time, so each row shows which
// screen wins while the lower-ranked reasons are still present. The order proved is startup,
// maintenance, update, disclaimer, then home or sign-in.
void TestUiLogic::rootScreen_data()
{
    QTest::addColumn<RootRules::Facts>("facts");
    QTest::addColumn<RootRules::Screen>("screen");

    // Everything that could show something else at once, to prove each rule's precedence.
    RootRules::Facts all;
    all.ready = true;
    all.maintenance = true;
    all.hasUpdate = true;
    all.updateForced = true;
    all.updateDismissed = true;
    // False is the value that asks for the disclaimer screen, so here it competes like the facts
    // set to true.
    all.disclaimerAccepted = false;
    all.hasSession = true;
    all.hasSource = true;

    RootRules::Facts f = all;
    f.ready = false;
    QTest::newRow("init not completed hides everything else") << f << RootRules::Startup;
    QTest::newRow("maintenance wins over an update") << all << RootRules::Maintenance;

    f = all;
    // From here on f is changed step by step and not reset, so each row inherits the facts of the
    // row before. Moving a row changes what it tests.
    f.maintenance = false;
    QTest::newRow("required update, even when put off") << f << RootRules::Update;
    f.updateForced = false;
    f.updateDismissed = false;
    QTest::newRow("offered update not put off") << f << RootRules::Update;
    // Session and source are still set at this point, so the row also proves that an unaccepted
    // disclaimer comes before home.
    f.updateDismissed = true;
    QTest::newRow("offered update put off: disclaimer next") << f << RootRules::Disclaimer;

    f.hasUpdate = false;
    f.disclaimerAccepted = true;
    QTest::newRow("session and source: home") << f << RootRules::Home;
    // Home needs both a session and a source. This row and the next two try the other three
    // combinations, and each gives sign-in.
    f.hasSource = false;
    QTest::newRow("session without source: sign-in") << f << RootRules::SignIn;
    f.hasSession = false;
    f.hasSource = true;
    QTest::newRow("source without session: sign-in") << f << RootRules::SignIn;
    f.hasSource = false;
    QTest::newRow("nothing open: sign-in") << f << RootRules::SignIn;

    // Built from default facts instead of f, so the fields not set below keep their defaults. Only
    // hasUpdate decides whether there is an update; updateForced matters once there is one.
    RootRules::Facts forcedWithoutFlag;
    forcedWithoutFlag.ready = true;
    forcedWithoutFlag.updateForced = true;
    forcedWithoutFlag.disclaimerAccepted = true;
    QTest::newRow("forced flag without an update is no update") << forcedWithoutFlag << RootRules::SignIn;
}

void TestUiLogic::rootScreen()
{
    QFETCH(RootRules::Facts, facts);
    QFETCH(RootRules::Screen, screen);
    QCOMPARE(RootRules::choose(facts), screen);
}

void TestUiLogic::onlyTheUpdateScreenClosesPages()
{
    // Lists the remaining screens by hand. A screen added to the enum is not checked until it is
    // added here too.
    for (const auto screen :
        { RootRules::Startup, RootRules::Maintenance, RootRules::Disclaimer, RootRules::Home, RootRules::SignIn })
        QVERIFY(!RootRules::closesPages(screen));
    QVERIFY(RootRules::closesPages(RootRules::Update));
}

void TestUiLogic::clock_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("leading zeros") << QTime(9, 5) << "09:05";
    // Seconds are cut off, not rounded: 23:59:59 stays 23:59 and does not turn into 00:00.
    QTest::newRow("last minute of the day") << QTime(23, 59, 59) << "23:59";
    QTest::newRow("midnight") << QTime(0, 0) << "00:00";
    QTest::newRow("afternoon on the 24-hour clock") << QTime(13, 30) << "13:30";
}

void TestUiLogic::clock()
{
    QFETCH(QTime, time);
    QFETCH(QString, text);
    // The same expected text serves the time and the date-time form, so both must read hours and
    // minutes alike.
    QCOMPARE(fmtTime(time), text);
    // A date-time gives its fields as they are, whatever the date.
    QCOMPARE(fmtTime(QDateTime(QDate(2025, 3, 4), time)), text);
}

void TestUiLogic::duration_data()
{
    // Values streamed into a row must have exactly the column's type, which is why the plain
    // numbers below are wrapped in qint64. Text literals become QString by themselves.
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("minutes unpadded") << qint64(75) << "1:15";
    QTest::newRow("below a minute") << qint64(9) << "0:09";
    QTest::newRow("last second below the hour") << qint64(3599) << "59:59";
    // 3725 is 1 × 3600 + 2 × 60 + 5. Minutes are padded to two digits only when an hour stands
    // before them, so 75 seconds gives 1:15 and not 01:15.
    QTest::newRow("hours with padded minutes") << qint64(3725) << "1:02:05";
    QTest::newRow("long movie") << qint64(4000) << "1:06:40";
    QTest::newRow("nothing") << qint64(0) << "0:00";
    QTest::newRow("below zero counts as zero") << qint64(-5) << "0:00";
}

void TestUiLogic::duration()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(durationText(seconds), text);
}

// The wanted offset is itemStart + itemLength / 2 - viewLength / 2, then held between min and max.
// For the first row that is 1500 + 50 - 200 = 1350, inside the range and so unchanged.
void TestUiLogic::centredScroll_data()
{
    QTest::addColumn<double>("itemStart");
    QTest::addColumn<double>("itemLength");
    QTest::addColumn<double>("viewLength");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("offset");

    QTest::newRow("middle of a long list") << 1500.0 << 100.0 << 400.0 << 0.0 << 2600.0 << 1350.0;
    // The formula gives 100 + 50 - 200 = -50, which is raised to the minimum of 0. In the next row
    // 2900 + 50 - 200 = 2750 is lowered to 2600.
    QTest::newRow("near the start stays at the start") << 100.0 << 100.0 << 400.0 << 0.0 << 2600.0 << 0.0;
    QTest::newRow("near the end stays at the end") << 2900.0 << 100.0 << 400.0 << 0.0 << 2600.0 << 2600.0;
    // A negative minimum is a valid range: the raw offset of -150 stops at -24, not at 0, so the
    // space before the first item can be shown.
    QTest::newRow("leading margin reachable") << 0.0 << 100.0 << 400.0 << -24.0 << 2600.0 << -24.0;
    // Here max is below min, and min has to win. std::clamp has no defined result for such a
    // range, so the order of the two limits matters in centredOffset.
    QTest::newRow("content shorter than the view") << 100.0 << 100.0 << 400.0 << 0.0 << -100.0 << 0.0;
    QTest::newRow("item larger than the view is centred too") << 1000.0 << 600.0 << 400.0 << 0.0 << 5000.0 << 1100.0;
}

void TestUiLogic::centredScroll()
{
    QFETCH(double, itemStart);
    QFETCH(double, itemLength);
    QFETCH(double, viewLength);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, offset);
    QCOMPARE(centredOffset(itemStart, itemLength, viewLength, { min, max }), offset);
}

// Targets are indexes into the full list of cards in arrowTarget(), with -1 for no move. The
// direction travels as an int and is cast back there.
void TestUiLogic::arrowTarget_data()
{
    QTest::addColumn<QRectF>("from");
    QTest::addColumn<int>("direction");
    QTest::addColumn<qsizetype>("target");

    // 0 1 2   a row of cards, a wide bar under the first two, a card far right and lower down
    //  [3  ]        4
    const QRectF row0(0, 0, 100, 100);
    QTest::newRow("right: next on the row") << row0 << int(FocusDirection::Right) << qsizetype(1);
    QTest::newRow("left at the edge: none") << row0 << int(FocusDirection::Left) << qsizetype(-1);
    QTest::newRow("up at the top: none") << row0 << int(FocusDirection::Up) << qsizetype(-1);
    // Starts on card 2, which spans 240 to 340 across. The bar ends at 300, so a partial overlap
    // is enough to count as the same column.
    QTest::newRow("down: the bar in the column")
        << QRectF(240, 0, 100, 100) << int(FocusDirection::Down) << qsizetype(3);
    // The start spans 600 to 700, and card 4 begins at 700, so touching edges are no overlap.
    // Measured between centres, card 4 is about 412 away and the bar about 522.
    QTest::newRow("down with nothing in the column: nearest centre")
        << QRectF(600, 0, 100, 100) << int(FocusDirection::Down) << qsizetype(4);
    // The bar's centre is at 150 across and all three cards above overlap it. Their centres lie at
    // 50, 170 and 290, so card 1 is nearest with a distance of 20.
    QTest::newRow("up from the bar: in line and nearest across")
        << QRectF(0, 150, 300, 100) << int(FocusDirection::Up) << qsizetype(1);
    // This is card 1 enlarged by 3 on each side, as a focused card may be. Its centre stays at
    // (170, 50), which is how arrowTarget() recognises it.
    QTest::newRow("a scaled-up neighbour on the same row still counts")
        << QRectF(117, -3, 106, 106) << int(FocusDirection::Right) << qsizetype(2);
    // Card 4 is in line, 700 to 800 against 650 to 750, but the row at the top lies between. The
    // nearer row wins, and card 2 is the closest in it, so no row is jumped over.
    QTest::newRow("down to a row in between, though out of line")
        << QRectF(650, -200, 100, 100) << int(FocusDirection::Down) << qsizetype(2);
}

void TestUiLogic::arrowTarget()
{
    QFETCH(QRectF, from);
    QFETCH(int, direction);
    QFETCH(qsizetype, target);
    const QList<QRectF> cards { QRectF(0, 0, 100, 100), QRectF(120, 0, 100, 100), QRectF(240, 0, 100, 100),
        QRectF(0, 150, 300, 100), QRectF(700, 400, 100, 100) };
    QList<QRectF> others;
    qsizetype skipped = -1;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        // The card the focus starts on is no candidate of its own.
        if (cards[i].center() == from.center() && skipped < 0) {
            // Remembers the position of the card left out, because every later card moves down by
            // one in others. Starts that match no card leave this at -1.
            skipped = i;
            continue;
        }
        others.append(cards[i]);
    }
    qsizetype found = nearestInDirection(from, others, FocusDirection(direction));
    // Turns an index in the shortened list back into one in cards. Starting on card 2, others
    // holds 0, 1, 3, 4; the bar is found at 2, which is not below skipped, so it becomes 3. A
    // result of -1 is never shifted, since skipped is at least 0 here.
    if (skipped >= 0 && found >= skipped)
        ++found;
    QCOMPARE(found, target);
}

namespace
{

// A page as the focus rule sees it: the header's back control and filter, a grid (area 0) of two rows
// of cards showing items 1 to 5, and the selected entry of the sidebar.
enum Place { back, filter, card1, card2, card3, card4, card5, entry };

// Place values double as list indexes, so entry must stay the last name for entry + 1 to be the
// list's size, and the five cards must stay consecutive for card1 + i to work.
QList<FocusCandidate> page()
{
    QList<FocusCandidate> list(entry + 1);
    list[back] = { QRectF(24, 18, 46, 46), {} };
    list[filter] = { QRectF(900, 18, 340, 46), {} };
    // Three columns 200 apart: card1 to card3 are on the first row, card4 and card5 below card1
    // and card2. Neighbouring centres are exactly 200 apart, which creates the ties some rows rely
    // on.
    for (int i = 0; i < 5; ++i)
        list[card1 + i] = { QRectF(320 + (i % 3) * 200, 100 + (i / 3) * 200, 180, 180), qint64(i + 1), 0 };
    list[entry] = { QRectF(0, 146, 280, 44), {} };
    return list;
}

// Builds what would be remembered of a place on the unchanged page. Without a key of its own the
// memory takes the candidate's, so a card is remembered together with the item it showed.
FocusMemory heldBy(Place place, const QVariant &key = {})
{
    const FocusCandidate candidate = page().at(place);
    return { candidate.rect, key.isNull() ? candidate.key : key, candidate.area };
}

} // namespace

void TestUiLogic::focusTarget_data()
{
    QTest::addColumn<FocusMemory>("memory");
    QTest::addColumn<QList<FocusCandidate>>("candidates");
    QTest::addColumn<qsizetype>("self");
    QTest::addColumn<qsizetype>("areaExit");
    QTest::addColumn<qsizetype>("target");

    const QList<FocusCandidate> all = page();
    // Returns a changed copy and leaves all untouched. Passing the result of one call as the list
    // of another combines changes; an empty list means start from the full page.
    auto with = [&](std::initializer_list<int> places, auto change, QList<FocusCandidate> list = {}) {
        if (list.isEmpty())
            list = all;
        for (int place : places)
            change(list[place]);
        return list;
    };
    const auto hide = [](FocusCandidate &c) { c.shown = false; };
    const auto keyOf = [](qint64 key) { return [key](FocusCandidate &c) { c.key = key; }; };

    QTest::newRow("page above closes: the element it had")
        << heldBy(card2) << all << qsizetype(card2) << qsizetype(entry) << qsizetype(card2);
    QTest::newRow("a plain control it had")
        << heldBy(filter) << all << qsizetype(filter) << qsizetype(-1) << qsizetype(filter);
    // Cards 2 and 5 have swapped items and the element itself is gone. Item 2 is now on card5, and
    // following the item takes precedence over the card standing in the old place.
    QTest::newRow("element gone, its item elsewhere")
        << heldBy(card2) << with({ card5 }, keyOf(2), with({ card2 }, keyOf(5))) << qsizetype(-1) << qsizetype(entry)
        << qsizetype(card5);
    // Item 2 is nowhere, so position decides. The element now at card2 has the remembered
    // rectangle, at distance 0, and wins although it shows another item.
    QTest::newRow("element gone: nearest card")
        << heldBy(card2) << with({ card2 }, keyOf(9)) << qsizetype(-1) << qsizetype(entry) << qsizetype(card2);
    // The old element is still usable but now shows item 4. Focus follows item 2 to card4, so a
    // matching item ranks above the element that had the focus.
    QTest::newRow("refilled, its item moved") << heldBy(card2) << with({ card4 }, keyOf(2), with({ card2 }, keyOf(4)))
                                              << qsizetype(card2) << qsizetype(entry) << qsizetype(card4);
    // Differs from the row before in that item 2 is on no card, so the still usable element keeps
    // the focus.
    QTest::newRow("refilled, its item left: stays in place")
        << heldBy(card2) << with({ card2 }, keyOf(9)) << qsizetype(card2) << qsizetype(entry) << qsizetype(card2);
    // From card2 the centres of card1, card3 and card5 are each 200 away. The one earliest in the
    // list wins.
    QTest::newRow("hidden: nearest in its area")
        << heldBy(card2) << with({ card2 }, hide) << qsizetype(card2) << qsizetype(entry) << qsizetype(card1);
    // Equally near: the first in reading order.
    QTest::newRow("disabled: nearest in its area")
        << heldBy(card5) << with({ card5 }, [](FocusCandidate &c) { c.enabled = false; }) << qsizetype(card5)
        << qsizetype(entry) << qsizetype(card2);
    // Card2 is 200 away and card5 about 283, so there is no tie here. A recycled element is passed
    // over even though it is still in the list.
    QTest::newRow("recycled: nearest in its area")
        << heldBy(card3) << with({ card3 }, [](FocusCandidate &c) { c.recycled = true; }) << qsizetype(card3)
        << qsizetype(entry) << qsizetype(card2);
    QTest::newRow("scrolled out of sight: nearest in sight")
        << heldBy(card1) << with({ card1, card2, card3 }, hide) << qsizetype(card1) << qsizetype(entry)
        << qsizetype(card4);
    // No card is left in area 0, so the given exit is taken. An exit is asked only after the area
    // itself has nothing to offer.
    QTest::newRow("last of its area: the area's exit")
        << heldBy(card4) << with({ card1, card2, card3, card4, card5 }, hide) << qsizetype(-1) << qsizetype(entry)
        << qsizetype(entry);
    // Without an exit the search widens to the whole page. From card1 the sidebar entry is about
    // 271 away, the back control 392 and the filter 677.
    QTest::newRow("last of its area, no exit: nearest of the page")
        << heldBy(card1) << with({ card1, card2, card3, card4, card5 }, hide) << qsizetype(-1) << qsizetype(-1)
        << qsizetype(entry);
    // The change leaves card3, of area 0, in the page and takes out the filter, for which page()
    // sets no area. The filter is still shown and had the focus, yet focus must move to card3, the
    // nearest card, about 300 away.
    QTest::newRow("never outside the page's BackKey")
        << heldBy(filter) << with({ filter, card3 }, [](FocusCandidate &c) { c.inPage = c.area == 0; })
        << qsizetype(filter) << qsizetype(-1) << qsizetype(card3);
    // An exit has to be usable like any other target. With it hidden the nearest of the page is
    // taken: from card4 the back control is about 504 away, the filter 747.
    QTest::newRow("an invisible exit is passed over")
        << heldBy(card4) << with({ card1, card2, card3, card4, card5, entry }, hide) << qsizetype(-1)
        << qsizetype(entry) << qsizetype(back);
    // With no usable candidate the answer is -1, and the caller must be ready for it.
    QTest::newRow("nothing usable: the page's focus point")
        << heldBy(card1) << with({ back, filter, card1, card2, card3, card4, card5, entry }, hide) << qsizetype(card1)
        << qsizetype(entry) << qsizetype(-1);
}

void TestUiLogic::focusTarget()
{
    QFETCH(FocusMemory, memory);
    QFETCH(QList<FocusCandidate>, candidates);
    QFETCH(qsizetype, self);
    QFETCH(qsizetype, areaExit);
    QFETCH(qsizetype, target);
    // The argument self is -1 when the element that had the focus no longer exists, and areaExit
    // is -1 when the area has none; otherwise both are indexes into candidates.
    QCOMPARE(chooseFocus(memory, candidates, self, areaExit), target);
}

void TestUiLogic::filterKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<FilterKey>("action");
    // With Ctrl held the text is a control character, so this shortcut has to be recognised by key
    // and modifier, not by text.
    QTest::newRow("Ctrl+F") << int(Qt::Key_F) << int(Qt::ControlModifier) << "\x06" << FilterKey::Focus;
    QTest::newRow("a letter") << int(Qt::Key_N) << 0 << "n" << FilterKey::Type;
    QTest::newRow("a capital") << int(Qt::Key_N) << int(Qt::ShiftModifier) << "N" << FilterKey::Type;
    // Shift and the keypad modifier must not block typing; a test for no modifiers at all would
    // lose capitals and keypad digits.
    QTest::newRow("a keypad digit") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "7" << FilterKey::Type;
    QTest::newRow("a letter beyond ASCII") << int(Qt::Key_Eacute) << 0 << "\u00E9" << FilterKey::Type;
    QTest::newRow("Ctrl with a letter") << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01" << FilterKey::None;
    // The text alone would pass as a letter here, so the modifiers have to be looked at as well.
    QTest::newRow("Alt with a letter") << int(Qt::Key_A) << int(Qt::AltModifier) << "a" << FilterKey::None;
    // Space and the plus sign below are printable but neither letters nor digits, so they start no
    // filtering.
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << " " << FilterKey::None;
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "\r" << FilterKey::None;
    QTest::newRow("an arrow") << int(Qt::Key_Down) << 0 << "" << FilterKey::None;
    QTest::newRow("a sign") << int(Qt::Key_Plus) << 0 << "+" << FilterKey::None;
}

void TestUiLogic::filterKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(FilterKey, action);
    QCOMPARE(filterKeyAction(key, modifiers, text), action);
}

void TestUiLogic::webAddress_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("fetched");
    QTest::newRow("http") << "http://img.example.com/a.png" << true;
    QTest::newRow("https") << "https://img.example.com/a.png" << true;
    QTest::newRow("empty") << "" << false;
    // The prefix is compared by exact case. Together with the leading-space row this shows that
    // the address is neither lowered nor trimmed first.
    QTest::newRow("scheme in capitals") << "HTTP://img.example.com/a.png" << false;
    QTest::newRow("ftp") << "ftp://img.example.com/a.png" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("no scheme") << "img.example.com/a.png" << false;
    QTest::newRow("leading space") << " http://img.example.com/a.png" << false;
}

void TestUiLogic::webAddress()
{
    QFETCH(QString, url);
    QFETCH(bool, fetched);
    QCOMPARE(isWebAddress(url), fetched);
}

void TestUiLogic::fontFamily_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("chosen");
    // The order of preference decides, not the order of installation: Arial comes first in the
    // list and is still not chosen, and Segoe UI goes before Noto Sans.
    QTest::newRow("Windows") << QStringList { "Arial", "Segoe UI", "Noto Sans" } << "Segoe UI";
    QTest::newRow("Debian") << QStringList { "DejaVu Sans", "Noto Sans" } << "Noto Sans";
    // Family names are matched whole, so DejaVu Serif does not count as DejaVu Sans.
    QTest::newRow("only DejaVu") << QStringList { "DejaVu Sans", "DejaVu Serif" } << "DejaVu Sans";
    QTest::newRow("none known") << QStringList { "Comic Neue" } << "";
}

void TestUiLogic::fontFamily()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, chosen);
    QCOMPARE(chooseFontFamily(installed), chosen);
}

void TestUiLogic::glyphs()
{
    // Three of the six lines are dropped without spoiling the rest: one has no code, one is not
    // hexadecimal, and 110000 lies just past the last Unicode code point, 10FFFF.
    const auto table = parseGlyphTable("live_tv e639\nmovie e02c\nbroken\nnot_hex zz\nbig 110000\nemoji 1f600\n");
    QCOMPARE(table.size(), 3);
    QCOMPARE(materialGlyph(table, QStringLiteral("live_tv")), QString(QChar(0xe639)));
    // The table knows only movie, so the lookup has to manage without the _outlined ending.
    QCOMPARE(materialGlyph(table, QStringLiteral("movie_outlined")), QString(QChar(0xe02c)));
    // Code points above FFFF need two UTF-16 units. A single QChar cannot hold this one, so the
    // glyph is returned as a string.
    QCOMPARE(materialGlyph(table, QStringLiteral("emoji")), QStringLiteral("\U0001F600"));
    QCOMPARE(materialGlyph(table, QStringLiteral("unknown")), QString());

    // The bundled font's table holds every glyph the screens name.
    for (const char *name : { "live_tv", "movie_outlined", "tv", "cloud_off", "refresh", "error_outline" })
        QVERIFY2(!materialGlyph(bundledGlyphTable(), QLatin1String(name)).isEmpty(), name);
}

void TestUiLogic::windowCentred()
{
    QCOMPARE(centredOrigin(QRect(0, 0, 1920, 1040), QSize(1360, 820)), QPoint(280, 110));
    // The screen's own origin is added: 1920 + (2560 - 1360) / 2 = 2520 and 30 + (1410 - 820) / 2
    // = 325. Leaving it out would put the window on another screen.
    QCOMPARE(centredOrigin(QRect(1920, 30, 2560, 1410), QSize(1360, 820)), QPoint(2520, 325));
    // A screen smaller than the window: centred all the same, the frame reaching beyond both edges.
    QCOMPARE(centredOrigin(QRect(0, 0, 1280, 720), QSize(1360, 820)), QPoint(-40, -50));
}

// Sizes follow from the default WindowOptions, which the first row shows to be 1360 by 820 with a
// minimum of 1000 by 640. Changing those defaults means working these rows out again.
void TestUiLogic::windowFits_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QSize>("minimum");
    const QMargins none;
    const QMargins titleBar(1, 30, 1, 1);
    QTest::newRow("large screen") << QRect(0, 0, 1920, 1040) << none << QRect(280, 110, 1360, 820) << QSize(1000, 640);
    QTest::newRow("second screen") << QRect(1920, 30, 2560, 1410) << none << QRect(2520, 325, 1360, 820)
                                   << QSize(1000, 640);
    // Width and height are limited separately: 1360 fits and is centred at (1366 - 1360) / 2 = 3,
    // while 820 is cut to 738.
    QTest::newRow("1366 by 768 with a panel")
        << QRect(0, 0, 1366, 738) << none << QRect(3, 0, 1360, 738) << QSize(1000, 640);
    QTest::newRow("1024 by 640") << QRect(0, 0, 1024, 640) << none << QRect(0, 0, 1024, 640) << QSize(1000, 640);
    // The minimum shrinks with the screen. Kept at 1000 by 640, it would force the window beyond
    // the 900 by 576 available.
    QTest::newRow("smaller than the minimum")
        << QRect(0, 24, 900, 576) << none << QRect(0, 24, 900, 576) << QSize(900, 576);
    // The frame is taken off first: 1024 - 2 = 1022 wide and 640 - 31 = 609 high, starting at (1,
    // 30). The minimum height drops to 609 too, while its width of 1000 still fits.
    QTest::newRow("the frame inside the screen")
        << QRect(0, 0, 1024, 640) << titleBar << QRect(1, 30, 1022, 609) << QSize(1000, 609);
}

void TestUiLogic::windowFits()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QRect, geometry);
    QFETCH(QSize, minimum);
    const WindowPlacement placement = placeWindow(available, WindowOptions {}, frame);
    QCOMPARE(placement.geometry, geometry);
    QCOMPARE(placement.minimumSize, minimum);
    // Holds for each row whatever its numbers: the window with its frame around it stays within
    // the available area.
    QVERIFY(available.contains(placement.geometry.marginsAdded(frame)));
}

void TestUiLogic::iconIsTintedAndWhole()
{
    const QColor orange = QColor::fromRgba(0xFFFF9F00);
    const QImage icon = IconProvider::render(QStringLiteral("heart"), orange, QSize(48, 48));
    QCOMPARE(icon.size(), QSize(48, 48));
    int painted = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QColor pixel = icon.pixelColor(x, y);
            // Partly transparent edge pixels are skipped, since their colour may be off by
            // rounding; solid ones must match the tint exactly.
            if (pixel.alpha() < 255)
                continue;
            ++painted;
            QCOMPARE(pixel.rgb(), orange.rgb());
        }
    }
    // At least a quarter of the square, more than 576 pixels, must be solid. Without this an empty
    // picture would pass the loop above with nothing compared.
    QVERIFY(painted > 48 * 48 / 4);
    // Kept inside the square: the border rows and columns stay clear.
    for (int i = 0; i < 48; ++i) {
        QCOMPARE(icon.pixelColor(i, 0).alpha(), 0);
        QCOMPARE(icon.pixelColor(0, i).alpha(), 0);
    }
}

// A name that climbs out of the folder, an unknown one and a missing one each give a picture of
// the requested size, clear at its centre, so callers get a valid image instead of a null one.
void TestUiLogic::iconNamesStayInTheirFolder()
{
    for (const char *name : { "../images/logo", "nope", "" }) {
        const QImage icon = IconProvider::render(QLatin1String(name), Qt::white, QSize(16, 16));
        QCOMPARE(icon.size(), QSize(16, 16));
        QVERIFY2(icon.pixelColor(8, 8).alpha() == 0, name);
    }
}

void TestUiLogic::shadowFadesFromTheBox()
{
    const QColor glow = QColor::fromRgba(0x66FF4B2B);
    const int margin = ShadowProvider::shadowMargin(22);
    const QImage shadow = ShadowProvider::render(glow, 22, 12, QSize(200, 120));
    // The picture is larger than the box by the margin on each side, leaving room for the blur to
    // run out.
    QCOMPARE(shadow.size(), QSize(200 + 2 * margin, 120 + 2 * margin));

    // Under the middle of a box larger than the blur: the colour at its own opacity.
    const int midX = shadow.width() / 2;
    const int midY = shadow.height() / 2;
    // The small tolerances here allow for rounding in the blur and in reading colours back from a
    // translucent pixel.
    const QColor centre = shadow.pixelColor(midX, midY);
    QVERIFY(qAbs(centre.alpha() - glow.alpha()) <= 3);
    QVERIFY(qAbs(centre.red() - glow.red()) <= 3 && qAbs(centre.green() - glow.green()) <= 3
        && qAbs(centre.blue() - glow.blue()) <= 3);
    // It fades steadily towards each edge, is gone there, and is the same on both sides.
    int previous = 256;
    // Walks from the centre to the left edge. Starting previous at 256, above the highest alpha of
    // 255, lets the first pixel pass.
    for (int x = midX; x >= 0; --x) {
        const int alpha = shadow.pixelColor(x, midY).alpha();
        QVERIFY(alpha <= previous);
        previous = alpha;
    }
    QVERIFY(shadow.pixelColor(0, midY).alpha() <= 1);
    QCOMPARE(shadow.pixelColor(0, 0).alpha(), 0);
    // Compares the two columns at the box's left and right edges, which mirror each other: margin
    // from the left and width - 1 - margin from the right.
    QVERIFY(qAbs(shadow.pixelColor(margin, midY).alpha() - shadow.pixelColor(shadow.width() - 1 - margin, midY).alpha())
        <= 1);

    // Drawn for a screen with two device pixels per logical pixel: twice the pixels, the same look.
    const QImage sharp = ShadowProvider::render(glow, 22, 12, QSize(200, 120), 2);
    QCOMPARE(sharp.size(), shadow.size() * 2);
    // The same logical point lies at doubled coordinates in the sharp picture. The tolerance is
    // wider because the two blurs run over different pixel grids.
    QVERIFY(qAbs(sharp.pixelColor(2 * margin, 2 * midY).alpha() - shadow.pixelColor(margin, midY).alpha()) <= 4);
}

void TestUiLogic::cornerMaskCoversOnlyTheCorners_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("point"); // in logical pixels of a 180 by 264 box with corners of radius 12
    QTest::addColumn<bool>("covered");
    // Repeats the eight points at both scales, and the suffix keeps the row names distinct in the
    // output.
    for (const double scale : { 1.0, 2.0 }) {
        const QByteArray at = scale > 1 ? " (2 device pixels each)" : "";
        QTest::newRow("top-left corner" + at) << scale << QPoint(0, 0) << true;
        QTest::newRow("top-right corner" + at) << scale << QPoint(179, 1) << true;
        QTest::newRow("bottom-left corner" + at) << scale << QPoint(1, 263) << true;
        QTest::newRow("bottom-right corner" + at) << scale << QPoint(178, 262) << true;
        QTest::newRow("middle" + at) << scale << QPoint(90, 132) << false;
        QTest::newRow("left edge, below the corner" + at) << scale << QPoint(0, 40) << false;
        QTest::newRow("bottom edge, past the corner" + at) << scale << QPoint(40, 263) << false;
        // The corner's circle is centred at (12, 12). The middle of pixel (6, 6) is about 7.8 from
        // it, within the radius of 12 and so clear; for (0, 0) it is about 16.3, which is covered.
        QTest::newRow("inside the curve" + at) << scale << QPoint(6, 6) << false;
    }
}

void TestUiLogic::cornerMaskCoversOnlyTheCorners()
{
    QFETCH(double, scale);
    QFETCH(QPoint, point);
    QFETCH(bool, covered);
    const QColor page = QColor::fromRgba(0xFF05061A);
    const QImage mask = CornerMaskProvider::render(page, 12, QSize(180, 264), scale);
    QCOMPARE(mask.size(), QSize(180, 264) * scale);
    // Points are given in logical pixels and scaled here: (179, 1) is read at (358, 2) when the
    // scale is 2. The radius passed to render stays logical.
    const QColor pixel = mask.pixelColor(int(point.x() * scale), int(point.y() * scale));
    if (covered) {
        // Exact equality works because the chosen points lie well away from the curve, where
        // smoothing would mix in transparency. For clear pixels only alpha is compared, as their
        // colour means nothing.
        QCOMPARE(pixel.rgba(), page.rgba());
    } else {
        QCOMPARE(pixel.alpha(), 0);
    }
}

void TestUiLogic::wideShadowsAreDrawnWithHalfThePixels()
{
    ShadowProvider provider;
    const int margin = ShadowProvider::shadowMargin(22);
    const QSize logical(200 + 2 * margin, 120 + 2 * margin);
    QSize reported;
    // The id carries colour, blur, 12, width and height of the box, in the order render takes
    // them. The size passed last includes the margins.
    const QImage half = provider.requestImage(QStringLiteral("66FF4B2B/22/12/200/120"), &reported, logical);
    QCOMPARE(reported, half.size());
    // Half is rounded up for odd sizes, and one pixel of slack leaves the exact rounding to the
    // provider.
    QVERIFY(qAbs(half.width() - (logical.width() + 1) / 2) <= 1);
    QVERIFY(qAbs(half.height() - (logical.height() + 1) / 2) <= 1);
    // Scaled back up, it is the shadow drawn with every pixel, within a few levels of opacity.
    const QImage full = ShadowProvider::render(QColor::fromRgba(0x66FF4B2B), 22, 12, QSize(200, 120));
    const QImage up = half.scaled(full.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int worst = 0;
    // Looking at every third pixel each way is enough for a smooth shadow and reads about a ninth
    // of them. The largest difference is kept so a failure can report it.
    for (int y = 0; y < full.height(); y += 3) {
        for (int x = 0; x < full.width(); x += 3)
            worst = std::max(worst, qAbs(up.pixelColor(x, y).alpha() - full.pixelColor(x, y).alpha()));
    }
    QVERIFY2(worst <= 6, qPrintable(QString::number(worst)));
    // A narrow blur keeps every pixel.
    const QImage sharp = provider.requestImage(QStringLiteral("66FF4B2B/4/4/200/120"), nullptr, {});
    // Also shows that the provider accepts a null pointer for the reported size and an unset
    // requested size.
    QCOMPARE(sharp.size(), QSize(200 + 2 * ShadowProvider::shadowMargin(4), 120 + 2 * ShadowProvider::shadowMargin(4)));
}

void TestUiLogic::failedServiceIsLoggedAndOthersRegister()
{
    // Records each step that was started, also those that go on to throw, so it can differ from
    // the list of services that registered.
    QStringList ran;
    const QList<PlatformService> services {
        { QStringLiteral("first"), [&] { ran << "first"; } },
        { QStringLiteral("second"),
            [&] {
                ran << "second";
                throw std::runtime_error("no such thing");
            } },
        { QStringLiteral("third"),
            [&] {
                ran << "third";
                // Not derived from std::exception, so a handler for that type alone would let it
                // through and the fourth service would never run.
                throw 42;
            } },
        { QStringLiteral("fourth"), [&] { ran << "fourth"; } },
    };
    // The category's debug output must be on before registering. An expected message that never
    // arrives makes the test fail, and so does announcing it only after the call.
    QLoggingCategory::setFilterRules(QStringLiteral("vesk.ui.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, "Could not register second: no such thing");
    QTest::ignoreMessage(QtDebugMsg, "Could not register third: a failure of unknown type");
    // Only services that finished are returned, in their original order; the next line shows that
    // all four were tried.
    QCOMPARE(registerPlatformServices(services), (QStringList { "first", "fourth" }));
    QCOMPARE(ran, (QStringList { "first", "second", "third", "fourth" }));
    // Logging rules apply to the whole process, so they are cleared again for the tests that
    // follow.
    QLoggingCategory::setFilterRules(QString());
}

// The view model reads a state when it is given one and on each of its notifications, and stops
// hearing a state it was given before; setting the same state again changes nothing.
void TestUiLogic::viewModelFollowsItsState()
{
    vesk::AppState first;
    // Held by pointer so that it can be destroyed further down while the view model still exists.
    auto second = std::make_unique<vesk::AppState>();
    CountingViewModel model;
    // Set up before the first state is given, otherwise that first change would be missed.
    QSignalSpy changes(&model, &ViewModel::appStateChanged);

    model.setAppState(&first);
    QCOMPARE(model.appState(), &first);
    // The first replacement reports a null previous state, so an override of appStateReplaced must
    // cope with null.
    QCOMPARE(model.replaced, QList<vesk::AppState *> { nullptr });
    QCOMPARE(model.refreshes, 1);
    first.notifyListeners();
    QCOMPARE(model.refreshes, 2);
    model.setAppState(&first);
    QCOMPARE(model.refreshes, 2);
    QCOMPARE(changes.size(), 1);

    model.setAppState(second.get());
    QCOMPARE(model.replaced, QList<vesk::AppState *>({ nullptr, &first }));
    QCOMPARE(model.refreshes, 3);
    // The refresh count has to stay at 3, which proves the old state was disconnected and not
    // merely replaced.
    first.notifyListeners();
    QCOMPARE(model.refreshes, 3);
    second->notifyListeners();
    QCOMPARE(model.refreshes, 4);
    QCOMPARE(changes.size(), 2);

    // A state that goes away leaves the view model with none.
    second.reset();
    QCOMPARE(model.appState(), nullptr);
}

// Supplies main() with an application object and runs the slots. The moc output below must come
// after the class, because it needs the complete definition.
QTEST_MAIN(TestUiLogic)
#include "tst_uilogic.moc"
