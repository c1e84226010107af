// The player screen inside the app, as a person drives it with the keyboard: the real PlayerScreen.qml
// on the fake engine of the player's tests. The player keeps the keyboard focus (arrows zap while the
// channel list is open, Enter after L closes the list, "Retry" does not take the focus), its removal
// from the stack tears it down once, and the page that opened it gets its focus back.

#include "PlayerFakes.h"
#include "QmlWarnings.h"
#include "UiDriver.h"
#include "base/navigation/Navigation.h"
#include "player/PlayerController.h"
#include "player/PlayerScreen.h"
#include "state/AppState.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;
using vesk::preview::Scenario;

namespace
{

Scenario signedIn()
{
    return Scenario { .disclaimerAccepted = true,
        .storedSession = Session { QStringLiteral("xtream"), QStringLiteral("http://tv.example.com"),
            QStringLiteral("viewer"), QStringLiteral("secret") } };
}

QList<PlayItem> channels(int count)
{
    QList<PlayItem> items;
    for (int i = 0; i < count; ++i)
        items.append(liveItem(100 + i, i + 1));
    return items;
}

} // namespace

class TestPlayerScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void arrowsZapWhileTheListIsOpen();
    void enterAfterLClosesTheListWithoutReopening();
    void nothingCoversTheListOrItsButton();
    void errorPanelLeavesTheKeysToThePlayer_data();
    void errorPanelLeavesTheKeysToThePlayer();
    void removalTearsDownOnce();
    void openerGetsTheFocusBack();
    void tracksPanelAndStreamInfo_data();
    void tracksPanelAndStreamInfo();
    void hiddenBackButtonLetsTheFocusGo_data();
    void hiddenBackButtonLetsTheFocusGo();
    void fullScreenComesBackToTheWindowItLeft_data();
    void fullScreenComesBackToTheWindowItLeft();
    void channelListFollowsZapping();

private:
    // Opens the player on `items` as a screen does and waits until it has come in.
    PlayerController *open(const QList<PlayItem> &items, int index = 0);
    QString focused() const { return m_ui->focusedName(); }
    void press(Qt::Key key) { QTest::keyClick(m_ui->window(), key); }
    void type(char character) { QTest::keyClick(m_ui->window(), character); }
    // Presses Tab until an element whose name starts with `name` has the focus; false when none does.
    bool tabTo(const QString &name);

    std::unique_ptr<UiDriver> m_ui;
    QPointer<FakeEngine> m_engine;
    std::shared_ptr<int> m_releases;
};

void TestPlayerScreen::initTestCase()
{
    QmlWarnings::install();
    PlayerTimings timings;
    timings.zap = 150ms;
    timings.overlay = 10s;
    PlayerScreen::setTimings(timings);
    PlayerScreen::setEngineFactory([this] {
        auto engine = std::make_unique<FakeEngine>();
        engine->releaseCount = m_releases;
        m_engine = engine.get();
        return engine;
    });
}

void TestPlayerScreen::init()
{
    m_releases = std::make_shared<int>(0);
    m_ui = std::make_unique<UiDriver>(signedIn());
    QTRY_COMPARE(m_ui->rootScreen(), "homeScreen");
}

void TestPlayerScreen::cleanup()
{
    m_ui.reset();
    VESK_VERIFY_NO_QML_WARNINGS();
}

bool TestPlayerScreen::tabTo(const QString &name)
{
    for (int i = 0; i < 20 && !focused().startsWith(name); ++i)
        press(Qt::Key_Tab);
    return focused().startsWith(name);
}

PlayerController *TestPlayerScreen::open(const QList<PlayItem> &items, int index)
{
    PlayerScreen::open(items, index);
    if (!UiDriver::settled())
        return nullptr;
    QQuickItem *screen = m_ui->find(QStringLiteral("playerScreen"));
    return screen ? screen->property("controller").value<PlayerController *>() : nullptr;
}

void TestPlayerScreen::arrowsZapWhileTheListIsOpen()
{
    PlayerController *player = open(channels(5), 1);
    QVERIFY(player);
    QCOMPARE(focused(), "playerScreen");

    type('l');
    QVERIFY(player->drawerOpen());
    QTest::qWait(50); // the playing row's autofocus had its chance
    QCOMPARE(focused(), "playerScreen");

    press(Qt::Key_Down);
    QCOMPARE(player->shown(), 2);
    press(Qt::Key_Down);
    QCOMPARE(player->shown(), 3);
    QTRY_COMPARE(player->index(), 3);
    QCOMPARE(m_engine->opens.size(), 2);
    press(Qt::Key_Up);
    QTRY_COMPARE(player->index(), 2);
    // The list stays open through the switches, and the player keeps the focus.
    QVERIFY(player->drawerOpen());
    QCOMPARE(focused(), "playerScreen");
}

void TestPlayerScreen::enterAfterLClosesTheListWithoutReopening()
{
    PlayerController *player = open(channels(5), 2);
    QVERIFY(player);
    type('l');
    QTest::qWait(50);
    press(Qt::Key_Return);
    QVERIFY(!player->drawerOpen());
    QTest::qWait(50);
    QCOMPARE(player->index(), 2);
    QCOMPARE(m_engine->opens.size(), 1);

    // Tab moves the focus onto the rows; Enter there switches to the row's channel.
    type('l');
    QTRY_VERIFY(m_ui->find(QStringLiteral("channelRow0")));
    QVERIFY(tabTo(QStringLiteral("channelRow")));
    const QString row = focused();
    press(Qt::Key_Return);
    QVERIFY(!player->drawerOpen());
    QCOMPARE(player->index(), row.mid(10).toInt());
    QCOMPARE(m_engine->opens.size(), 2);
}

// The number box leaves the header's list button uncovered, and the open list has no overlay under it
// to show through.
void TestPlayerScreen::nothingCoversTheListOrItsButton()
{
    PlayerController *player = open(channels(5), 0);
    QVERIFY(player);
    const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(item->boundingRect()); };

    type('9');
    QVERIFY(player->overlayShown());
    QQuickItem *digits = m_ui->find(QStringLiteral("digitBox"));
    QQuickItem *overlay = m_ui->find(QStringLiteral("liveOverlay"));
    QVERIFY(digits && overlay);
    QQuickItem *listButton = overlay->findChild<QQuickItem *>(QStringLiteral("channelListButton"));
    QVERIFY(listButton);
    QTRY_VERIFY(digits->isVisible());
    QTRY_VERIFY(listButton->isVisible());
    QVERIFY(!sceneRect(digits).intersects(sceneRect(listButton)));

    type('l');
    QQuickItem *drawer = m_ui->find(QStringLiteral("channelDrawer"));
    QVERIFY(drawer);
    QTRY_VERIFY(drawer->isVisible());
    QVERIFY(overlay->isVisible());
    QVERIFY(!sceneRect(overlay).intersects(sceneRect(drawer)));
}

void TestPlayerScreen::errorPanelLeavesTheKeysToThePlayer_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("live channel") << true;
    QTest::newRow("movie") << false;
}

void TestPlayerScreen::errorPanelLeavesTheKeysToThePlayer()
{
    QFETCH(bool, live);
    PlayerController *player = open(live ? channels(3) : QList<PlayItem> { movieItem(7) });
    QVERIFY(player);
    emit m_engine->errorOccurred(QStringLiteral("failed"));
    QTRY_VERIFY(m_ui->find(QStringLiteral("errorPanel"))->isVisible());
    QTest::qWait(50); // "Retry" had its chance to take the focus
    QCOMPARE(focused(), "playerScreen");

    // Enter is the player's: it opens the channel list of a live channel and does nothing for a movie.
    press(Qt::Key_Return);
    QCOMPARE(player->drawerOpen(), live);
    QCOMPARE(m_engine->opens.size(), 1);
    QVERIFY(player->hasError());

    // "Retry" is reached with Tab, and opens the item again.
    QVERIFY(tabTo(QStringLiteral("retryButton")));
    press(Qt::Key_Return);
    QCOMPARE(m_engine->opens.size(), 2);
    QVERIFY(!player->hasError());
}

// A required update closes every page, the player included, as the periodic check does it.
void TestPlayerScreen::removalTearsDownOnce()
{
    PlayerController *player = open({ movieItem(7) });
    QVERIFY(player);
    QSignalSpy closed(player, &PlayerController::closed);
    QPointer<FakeEngine> engine = m_engine;
    engine->duration = 1800'000;
    engine->position = 125'000;

    m_ui->state().setUpdate(UpdateInfo { 5, QStringLiteral("Faster start-up."), QString(), true });
    m_ui->state().notifyListeners();
    QTRY_COMPARE(m_ui->depth(), 1);
    QTRY_COMPARE(m_ui->rootScreen(), "updateScreen");
    QTRY_VERIFY(!m_ui->find(QStringLiteral("playerScreen")));

    QCOMPARE(closed.size(), 1);
    QCOMPARE(*m_releases, 1);
    QCOMPARE(m_ui->state().resumeOf(QStringLiteral("movie:7")), 125);
    // Released, then deleted: nothing it says later is saved.
    QTRY_VERIFY(engine.isNull());
}

void TestPlayerScreen::openerGetsTheFocusBack()
{
    QVariantMap properties { { QStringLiteral("items"), QVariant::fromValue(channels(3)) } };
    QQuickItem *page = m_ui->pushPage(QStringLiteral("PlayerOpenerPage"), properties);
    QTRY_COMPARE(focused(), "first");
    press(Qt::Key_Right);
    QCOMPARE(focused(), "opener");

    // Opened from QML, as a screen opens it.
    press(Qt::Key_Return);
    QVERIFY(UiDriver::settled());
    QCOMPARE(m_ui->depth(), 3);
    QCOMPARE(focused(), "playerScreen");
    press(Qt::Key_Escape);
    QTRY_COMPARE(m_ui->depth(), 2);
    QCOMPARE(*m_releases, 1);

    // The card that opened the player has the focus again, and the keyboard goes on from there. The
    // page slid back into its place.
    QTRY_COMPARE(focused(), "opener");
    QVERIFY(UiDriver::settled());
    QCOMPARE(page->x(), 0.0);
    QVERIFY(page->isVisible());
    press(Qt::Key_Down);
    QCOMPARE(focused(), "below");
    press(Qt::Key_Return);
    QCOMPARE(page->property("taps").toInt(), 1);
}

// The tracks panel opens with A or its header button, its rows follow the keys and a click, and the
// stream information shows with I and goes with Escape, the player staying open.
void TestPlayerScreen::tracksPanelAndStreamInfo_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("live channel") << true;
    QTest::newRow("movie") << false;
}

void TestPlayerScreen::tracksPanelAndStreamInfo()
{
    QFETCH(bool, live);
    PlayerController *player = open(live ? channels(3) : QList<PlayItem> { movieItem(7) });
    QVERIFY(player);
    m_engine->trackList = filmTracks();
    emit m_engine->tracksChanged();

    QQuickItem *panel = m_ui->find(QStringLiteral("tracksPanel"));
    QVERIFY(panel && !panel->isVisible());
    type('a');
    QTRY_VERIFY(panel->isVisible());
    QTRY_VERIFY(m_ui->find(QStringLiteral("trackRow2")));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QCOMPARE(m_engine->selections.constLast(), std::pair(MediaTrack::Kind::audio, qint64(2)));
    QCOMPARE(focused(), "playerScreen");

    // A click on the subtitle track switches to it.
    QQuickItem *subtitle = m_ui->find(QStringLiteral("trackRow5"));
    QVERIFY(subtitle);
    QTest::mouseClick(
        m_ui->window(), Qt::LeftButton, {}, subtitle->mapToScene(subtitle->boundingRect().center()).toPoint());
    QCOMPARE(m_engine->selections.constLast(), std::pair(MediaTrack::Kind::subtitle, qint64(1)));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!panel->isVisible());
    QVERIFY(!player->isClosed());

    // The header's button opens it too.
    if (!live)
        player->pointerMoved(20, 20);
    // The live overlay and the on-demand controls each have one; the item's own shows.
    QQuickItem *button = nullptr;
    QTRY_VERIFY([&] {
        for (QQuickItem *item :
            m_ui->window()->contentItem()->findChildren<QQuickItem *>(QStringLiteral("tracksButton")))
            button = item->isVisible() ? item : button;
        return button != nullptr;
    }());
    QTest::mouseClick(
        m_ui->window(), Qt::LeftButton, {}, button->mapToScene(button->boundingRect().center()).toPoint());
    QTRY_VERIFY(player->tracks()->isOpen());
    type('a');
    QVERIFY(!player->tracks()->isOpen());

    type('i');
    QQuickItem *info = m_ui->find(QStringLiteral("streamInfo"));
    QVERIFY(info);
    QTRY_VERIFY(info->isVisible());
    QVERIFY(m_ui->find(QStringLiteral("streamInfoLine6")));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!info->isVisible());
    QVERIFY(!player->isClosed());
    QCOMPARE(focused(), "playerScreen");

    // Its header button too.
    if (!live)
        player->pointerMoved(30, 30);
    QQuickItem *infoButton = nullptr;
    QTRY_VERIFY([&] {
        const auto all = m_ui->window()->contentItem()->findChildren<QQuickItem *>(QStringLiteral("streamInfoButton"));
        for (QQuickItem *item : all)
            infoButton = item->isVisible() ? item : infoButton;
        return infoButton != nullptr;
    }());
    QTest::mouseClick(
        m_ui->window(), Qt::LeftButton, {}, infoButton->mapToScene(infoButton->boundingRect().center()).toPoint());
    QTRY_VERIFY(info->isVisible());
    QCOMPARE(focused(), "playerScreen");
}

void TestPlayerScreen::hiddenBackButtonLetsTheFocusGo_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("live overlay") << true;
    QTest::newRow("on-demand controls") << false;
}

// Tab onto the header's Back button, then the overlay or the controls hide: the focus goes back to
// the player, and Enter or Space do what the player's keys do instead of closing it.
void TestPlayerScreen::hiddenBackButtonLetsTheFocusGo()
{
    QFETCH(bool, live);
    PlayerTimings timings;
    timings.zap = 150ms;
    timings.overlay = 300ms;
    timings.controls = 300ms;
    PlayerScreen::setTimings(timings);
    const auto restore = qScopeGuard([] {
        PlayerTimings longer;
        longer.zap = 150ms;
        longer.overlay = 10s;
        PlayerScreen::setTimings(longer);
    });
    PlayerController *player = open(live ? channels(3) : QList<PlayItem> { movieItem(7), movieItem(8) });
    QVERIFY(player);
    if (!live)
        player->pointerMoved(20, 20);
    QVERIFY(tabTo("headerBackButton"));
    QTRY_VERIFY(live ? !player->overlayVisible() : !player->controlsShown());
    QTRY_COMPARE(focused(), "playerScreen");
    press(live ? Qt::Key_Return : Qt::Key_Space);
    QVERIFY(UiDriver::settled());
    QCOMPARE(m_ui->depth(), 2);
    if (live)
        QVERIFY(player->drawerOpen());
    else
        QTRY_VERIFY(player->paused());
}

void TestPlayerScreen::fullScreenComesBackToTheWindowItLeft_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("live, normal window") << true << false;
    QTest::newRow("movie, maximised window") << false << true;
}

// F11 and Alt+Enter switch full screen, Escape leaves it before it closes the player, and closing the
// player from full screen brings back the window as it was, normal or maximised.
void TestPlayerScreen::fullScreenComesBackToTheWindowItLeft()
{
    QFETCH(bool, live);
    QFETCH(bool, maximised);
    QQuickWindow *window = m_ui->window();
    if (maximised)
        window->showMaximized();
    const auto isFull = [window] { return window->windowStates().testFlag(Qt::WindowFullScreen); };
    const auto isMaximised = [window] { return window->windowStates().testFlag(Qt::WindowMaximized); };
    PlayerController *player = open(live ? channels(3) : QList<PlayItem> { movieItem(7) });
    QVERIFY(player);

    press(Qt::Key_F11);
    QTRY_VERIFY(isFull());
    QVERIFY(player->fullScreen());
    press(Qt::Key_Escape);
    QTRY_VERIFY(!isFull());
    QCOMPARE(isMaximised(), maximised);
    QCOMPARE(m_ui->depth(), 2);

    QTest::keyClick(window, Qt::Key_Return, Qt::AltModifier);
    QTRY_VERIFY(isFull());
    QVERIFY(!player->drawerOpen());
    player->close(); // the header's Back button
    QTRY_COMPARE(m_ui->depth(), 1);
    QTRY_VERIFY(!isFull());
    QCOMPARE(isMaximised(), maximised);
}

void TestPlayerScreen::channelListFollowsZapping()
{
    PlayerController *player = open(channels(60), 0);
    QVERIFY(player);
    type('l');
    QVERIFY(player->drawerOpen());
    for (int i = 0; i < 30; ++i)
        press(Qt::Key_Down);
    QCOMPARE(player->shown(), 30);
    auto *list = m_ui->find(QStringLiteral("channelList"));
    QVERIFY(list);
    QQuickItem *row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 30));
    QVERIFY(row);
    const QRectF seen = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    QVERIFY(seen.contains(row->mapRectToScene(QRectF(0, 0, row->width(), row->height()))));
    QTRY_COMPARE(player->index(), 30);
}

QTEST_MAIN(TestPlayerScreen)
#include "tst_playerscreen.moc"
