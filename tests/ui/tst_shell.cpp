// The application's root view as the user meets it: which screen the navigation root shows, the first
// run from the disclaimer through sign-in to the home screen by keyboard, sign-in failures and the
// main window's set-up.

#include "QmlWarnings.h"
#include "UiDriver.h"
#include "app/WindowOptions.h"
#include "screens/signin/SignInState.h"
#include "state/AppState.h"

#include <QSignalSpy>
#include <QTest>

using namespace vesk;
using vesk::preview::Scenario;
using vesk::test::UiDriver;

namespace
{

// A session found at start, as if the user had signed in earlier.
const Session storedAccount { QStringLiteral("xtream"), QStringLiteral("http://tv.example.com:8080"),
    QStringLiteral("viewer"), QStringLiteral("secret") };

// "force" tells the two kinds of update apart: one that can be put off, and one that is required
// and replaces whatever page is open.
UpdateInfo offeredUpdate(bool force)
{
    return UpdateInfo { 5, QStringLiteral("Faster start-up."), QString(), force };
}

} // namespace

// Lets a whole Scenario be a column of the test tables. The macro specialises a Qt template and so
// must stand outside any namespace, with the full type name.
Q_DECLARE_METATYPE(vesk::preview::Scenario)

class TestShell : public QObject
{
    Q_OBJECT

private slots:
    // Installed before any window exists, so that warnings from loading the QML count too.
    void initTestCase() { test::QmlWarnings::install(); }
    // Checked after each test and each table row, not once at the end, so that a warning points to
    // its cause.
    void cleanup() { VESK_VERIFY_NO_QML_WARNINGS(); }

    void rootScreen_data();
    void rootScreen();
    void maintenanceCloseEndsTheApp();
    void laterLeavesTheUpdateScreen();
    void requiredUpdateClosesEveryPage();
    void firstRunByKeyboard();
    void escapeOnTheFirstScreenDoesNothing();
    void failedSignIn_data();
    void failedSignIn();
    void oneSignInAtATime();
    void playlistSignIn();
    void tabRowStaysPut();
    void windowSetUp();
    void damagedSettingsAreToldOnce();
    void credentialStoreNotUsableIsToldOnce();
    void failedSaveIsToldOnceOverAnyPage();
};

// The number at the start of a row's name is the rank of the rule it tests. When several
// conditions hold, the lowest number decides, and some rows set later conditions too in order to
// prove that.
void TestShell::rootScreen_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QString>("screen");

    // Maintenance is on as well, yet the unfinished start is shown.
    QTest::newRow("1: start not finished")
        << Scenario { .startNeverEnds = true, .maintenance = true } << "startupScreen";
    QTest::newRow("2: maintenance, whatever else is true")
        << Scenario { .maintenance = true, .update = offeredUpdate(true), .storedSession = storedAccount }
        << "maintenanceScreen";
    QTest::newRow("3: offered update") << Scenario { .update = offeredUpdate(false) } << "updateScreen";
    // Everything needed for the home screen is given, and still the update comes first.
    QTest::newRow("3: required update over a stored session")
        << Scenario { .update = offeredUpdate(true), .disclaimerAccepted = true, .storedSession = storedAccount }
        << "updateScreen";
    QTest::newRow("4: first run") << Scenario {} << "disclaimerScreen";
    // The counterpart of the row after it: the same session leads home only once the disclaimer is
    // accepted.
    QTest::newRow("4: disclaimer before a stored session")
        << Scenario { .storedSession = storedAccount } << "disclaimerScreen";
    QTest::newRow("5: stored session") << Scenario { .disclaimerAccepted = true, .storedSession = storedAccount }
                                       << "homeScreen";
    QTest::newRow("6: no session") << Scenario { .disclaimerAccepted = true } << "signInScreen";
}

void TestShell::rootScreen()
{
    QFETCH(Scenario, scenario);
    QFETCH(QString, screen);
    UiDriver ui(scenario);
    QTRY_COMPARE(ui.rootScreen(), screen);
    // The start screen stays while the start is running; its spinner turns from the second frame on.
    if (scenario.startNeverEnds) {
        QTRY_VERIFY(ui.shown(QStringLiteral("startSpinner")));
        // Gives the view time to switch away wrongly before the screen is checked once more.
        QTest::qWait(200);
        QCOMPARE(ui.rootScreen(), screen);
    }
}

void TestShell::maintenanceCloseEndsTheApp()
{
    UiDriver ui(Scenario { .maintenance = true, .disclaimerAccepted = true });
    QTRY_COMPARE(ui.rootScreen(), "maintenanceScreen");
    // A window that is merely hidden becomes invisible too, but only closing it sends this signal.
    // The count at the end tells the two apart.
    QSignalSpy closing(ui.window(), &QQuickWindow::closing);
    // Escape is no way out; "Close" (which has the focus) is the only one.
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    QVERIFY(ui.window()->isVisible());
    // The focus is awaited before Enter is sent, because the key goes to whichever item has it.
    QTRY_COMPARE(ui.focusedName(), "closeButton");
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QTRY_VERIFY(!ui.window()->isVisible());
    // Closed as the user closes it, which ends the program.
    QCOMPARE(closing.size(), 1);
}

void TestShell::laterLeavesTheUpdateScreen()
{
    UiDriver ui(Scenario { .update = offeredUpdate(false), .disclaimerAccepted = true });
    QTRY_COMPARE(ui.rootScreen(), "updateScreen");
    // Changes the state directly, without the screen's button. With the update out of the way the
    // next rule that holds decides, here the sign-in screen as there is no session.
    ui.state().dismissUpdate();
    QTRY_COMPARE(ui.rootScreen(), "signInScreen");
}

void TestShell::requiredUpdateClosesEveryPage()
{
    UiDriver ui(Scenario { .disclaimerAccepted = true, .storedSession = storedAccount });
    QTRY_COMPARE(ui.rootScreen(), "homeScreen");
    ui.pushPage(QStringLiteral("BarePage"), { { QStringLiteral("objectName"), QStringLiteral("deepPage") } });
    // Two pages over the home make a depth of 3, so the test shows that the whole stack goes and
    // not just the top page.
    ui.pushPage(QStringLiteral("BarePage"), { { QStringLiteral("objectName"), QStringLiteral("deeperPage") } });
    QTRY_COMPARE(ui.depth(), 3);

    // As the periodic check does it.
    ui.state().setUpdate(offeredUpdate(true));
    // The new update is set first and announced after it, so that whoever listens already finds it
    // in the state.
    ui.state().notifyListeners();
    QTRY_COMPARE(ui.depth(), 1);
    QTRY_COMPARE(ui.rootScreen(), "updateScreen");
    // Its way forward has the keyboard focus, though the screen was made under the pages.
    QTRY_COMPARE(ui.focusedName(), "downloadUpdateButton");
}

void TestShell::firstRunByKeyboard()
{
    // Without a scenario the driver starts as on a first run: disclaimer not accepted, no session.
    UiDriver ui;
    QTRY_COMPARE(ui.rootScreen(), "disclaimerScreen");
    QTRY_COMPARE(ui.focusedName(), "acceptButton");
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QTRY_COMPARE(ui.rootScreen(), "signInScreen");
    QVERIFY(ui.state().disclaimerAccepted());

    // The first field takes the keys at once; Enter moves on, and in the last field signs in.
    QTRY_COMPARE(ui.focusedName(), "serverField");
    ui.type("http://tv.example.com:8080");
    QTest::keyClick(ui.window(), Qt::Key_Return);
    // Compared at once, without waiting: Enter moves the focus while the key is being handled.
    QCOMPARE(ui.focusedName(), "userField");
    ui.type("viewer");
    // The arrow key is the other way to the next field, so both ways are covered in one run.
    QTest::keyClick(ui.window(), Qt::Key_Down);
    QCOMPARE(ui.focusedName(), "passwordField");
    // The space is part of the password and has to reach the sign-in unchanged.
    ui.type("s3cret word");
    // The keypad's Enter is a different key code from Return, and it must sign in as well.
    QTest::keyClick(ui.window(), Qt::Key_Enter, Qt::KeypadModifier);

    QTRY_COMPARE(ui.rootScreen(), "homeScreen");
    QCOMPARE(ui.signIns().attempts, 1);
    // Safe to follow because the line before the last check proved that an attempt was made.
    const Session sent = *ui.signIns().last;
    QCOMPARE(sent.userType, "xtream");
    QCOMPARE(sent.host, "http://tv.example.com:8080");
    QCOMPARE(sent.username, "viewer");
    QCOMPARE(sent.password, "s3cret word");
    QVERIFY(ui.state().hasSession());
}

void TestShell::escapeOnTheFirstScreenDoesNothing()
{
    UiDriver ui;
    QTRY_COMPARE(ui.rootScreen(), "disclaimerScreen");
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    // Remotes and some keyboards send this key instead of Escape, and it is treated alike.
    QTest::keyClick(ui.window(), Qt::Key_Back);
    // An unwanted change may need several frames to appear, so the checks come after a pause.
    QTest::qWait(250);
    QCOMPARE(ui.rootScreen(), "disclaimerScreen");
    QCOMPARE(ui.depth(), 1);
    QVERIFY(ui.window()->isVisible());
    QVERIFY(!ui.state().disclaimerAccepted());
}

// A refusal carries the server's own words to the user, while a failure without such words gets
// the fixed text. That text is read from SignInState, so the test follows a change of wording.
void TestShell::failedSignIn_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QString>("message");
    QTest::newRow("the server's sentence") << Scenario { .disclaimerAccepted = true,
        .refusal = QStringLiteral("The user name or password is not correct.") }
                                           << "The user name or password is not correct.";
    QTest::newRow("anything else: our sentence")
        << Scenario { .disclaimerAccepted = true, .networkFailure = true } << ui::SignInState::failureText();
}

void TestShell::failedSignIn()
{
    QFETCH(Scenario, scenario);
    QFETCH(QString, message);
    UiDriver ui(scenario);
    QTRY_COMPARE(ui.rootScreen(), "signInScreen");
    // Filled in through the property rather than by typing, as the keyboard path has its own test.
    ui.find("serverField")->setProperty("text", "http://tv.example.com");
    ui.find("userField")->setProperty("text", "viewer");
    ui.find("passwordField")->setProperty("text", "wrong");
    ui.click(ui.find("signInButton"));

    // The failure arrives some time after the click, so the text is awaited; the checks after it
    // then see the final state.
    QTRY_COMPARE(ui.find("errorText")->property("text").toString(), message);
    QVERIFY(ui.find("errorText")->isVisible());
    QCOMPARE(ui.rootScreen(), "signInScreen");
    // The entries stay, the password included, so the user can correct one of them instead of
    // starting again.
    QCOMPARE(ui.find("serverField")->property("text").toString(), "http://tv.example.com");
    QCOMPARE(ui.find("userField")->property("text").toString(), "viewer");
    QCOMPARE(ui.find("passwordField")->property("text").toString(), "wrong");
    QVERIFY(!ui.state().hasSession());
}

void TestShell::oneSignInAtATime()
{
    // An hour is far longer than the test runs, so the first sign-in is still under way at each
    // later step.
    UiDriver ui(Scenario { .disclaimerAccepted = true, .signInDelay = std::chrono::hours(1) });
    QTRY_COMPARE(ui.rootScreen(), "signInScreen");
    ui.find("serverField")->setProperty("text", "http://tv.example.com");
    ui.find("userField")->setProperty("text", "viewer");
    ui.find("passwordField")->setProperty("text", "secret");
    QQuickItem *button = ui.find("signInButton");
    ui.click(button);
    // The changed label proves that the first attempt has begun; without the wait the second click
    // might come too early to test anything.
    QTRY_COMPARE(button->property("label").toString(), "Signing in…");

    ui.click(button);
    ui.find("passwordField")->forceActiveFocus();
    // The other way to sign in, Enter in the last field, must be blocked just like the button.
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QTest::qWait(100);
    QCOMPARE(ui.signIns().attempts, 1);
}

void TestShell::playlistSignIn()
{
    UiDriver ui(Scenario { .disclaimerAccepted = true });
    QTRY_COMPARE(ui.rootScreen(), "signInScreen");
    // From the first field up to the tabs, right to the playlist, Enter chooses it.
    QTRY_COMPARE(ui.focusedName(), "serverField");
    QTest::keyClick(ui.window(), Qt::Key_Up);
    QCOMPARE(ui.focusedName(), "xtreamTab");
    QTest::keyClick(ui.window(), Qt::Key_Right);
    QCOMPARE(ui.focusedName(), "playlistTab");
    // Choosing the tab is a separate step from focusing it, and it moves the focus into the
    // playlist field.
    QTest::keyClick(ui.window(), Qt::Key_Space);
    QTRY_COMPARE(ui.focusedName(), "playlistField");
    // The blanks before and after the address, as left by careless pasting, are gone from the host
    // that is sent.
    ui.type("  https://lists.example.com/tv.m3u ");
    QTest::keyClick(ui.window(), Qt::Key_Return);

    QTRY_COMPARE(ui.rootScreen(), "homeScreen");
    const Session sent = *ui.signIns().last;
    QCOMPARE(sent.userType, "playlist");
    QCOMPARE(sent.host, "https://lists.example.com/tv.m3u");
    // A playlist has no login, so nothing from the account form may be sent with it.
    QCOMPARE(sent.username, QString());
    QCOMPARE(sent.password, QString());
}

// The tab row does not move when the form below it changes: a click on the other tab lands on it.
void TestShell::tabRowStaysPut()
{
    // The refusal is there to bring up the error text, which could push the tabs about.
    UiDriver ui(Scenario { .disclaimerAccepted = true, .refusal = QStringLiteral("Refused.") });
    QTRY_COMPARE(ui.rootScreen(), "signInScreen");
    QQuickItem *playlistTab = ui.find("playlistTab");
    // Measured anew at each call and in scene coordinates, so a move of any parent shows as well.
    const auto placeOf = [&] { return playlistTab->mapToScene(QPointF(0, 0)); };
    const QPointF resting = placeOf();

    ui.click(playlistTab);
    QTRY_COMPARE(ui.focusedName(), "playlistField");
    QCOMPARE(placeOf(), resting);

    ui.find("playlistField")->setProperty("text", "https://lists.example.com/tv.m3u");
    ui.click(ui.find("signInButton"));
    // The error text must be visible before the place is measured, or the layout with it would go
    // unchecked.
    QTRY_VERIFY(ui.find("errorText")->isVisible());
    QCOMPARE(placeOf(), resting);

    ui.click(ui.find("xtreamTab"));
    QTRY_COMPARE(ui.focusedName(), "serverField");
    QCOMPARE(placeOf(), resting);
}

void TestShell::windowSetUp()
{
    UiDriver ui(Scenario { .startNeverEnds = true }, {}, UiDriver::Window::AsPlaced);
    QQuickWindow *window = ui.window();
    // Placed to fit the screen's free area, whatever its size (the offscreen screen is 800 by 800; its
    // frame is known only once the window shows).
    const QRect available = window->screen()->availableGeometry();
    // The expected placement comes from the same function the program offers for it, fed with this
    // screen's free area, so no size is fixed in the test.
    const ui::WindowPlacement placement = ui::placeWindow(available, ui::WindowOptions {});
    QCOMPARE(window->size(), placement.geometry.size());
    QCOMPARE(window->minimumSize(), placement.minimumSize);
    QCOMPARE(window->title(), "Vesk TV");
    // The value is read as ARGB: the leading FF is the alpha, so the background is fully opaque.
    QCOMPARE(window->color(), QColor::fromRgba(0xFF05061A));
    QCOMPARE(window->windowStates(), Qt::WindowNoState);
    QVERIFY(window->isVisible());
}

void TestShell::damagedSettingsAreToldOnce()
{
    UiDriver ui(Scenario { .damagedSettings = true });
    QTRY_COMPARE(ui.rootScreen(), "disclaimerScreen");
    QQuickItem *notice = ui.find(QStringLiteral("rootNotice"));
    QVERIFY(notice);
    // The notice is looked up once and kept; it appears some time after the first screen, hence
    // the wait.
    QTRY_VERIFY(notice->property("shown").toBool());
    QVERIFY(notice->property("text").toString().startsWith("Your saved settings could not be read"));
    // Showing the message also clears the problem in the state, which is what keeps it from being
    // told again.
    QVERIFY(ui.state().storedDataProblem().isEmpty());
    // Later changes of the state do not bring it back.
    notice->setProperty("shown", false);
    // Accepting changes the state and the screen. Once the sign-in screen is there the change has
    // gone through, and the notice must still be hidden.
    ui.state().acceptDisclaimer();
    QTRY_COMPARE(ui.rootScreen(), "signInScreen");
    QVERIFY(!notice->property("shown").toBool());
}

void TestShell::credentialStoreNotUsableIsToldOnce()
{
    UiDriver ui(Scenario { .disclaimerAccepted = true,
        .storedSession = Session { QStringLiteral("xtream"), QStringLiteral("http://tv.example"), QStringLiteral("u"),
            QStringLiteral("p") },
        .noCredentialStore = true });
    // The missing store does not stop the start: the stored session still leads to the home
    // screen, with the notice over it.
    QTRY_COMPARE(ui.rootScreen(), "homeScreen");
    QQuickItem *notice = ui.find(QStringLiteral("rootNotice"));
    QVERIFY(notice);
    QTRY_VERIFY(notice->property("shown").toBool());
    QVERIFY(notice->property("text").toString().startsWith("No credential store could be used"));
    QVERIFY(ui.state().credentialStoreProblem().isEmpty());
    notice->setProperty("shown", false);
    // Any change of the state would do; this one makes the view look at the state again.
    ui.state().toggleFavLive(1);
    QTest::qWait(100);
    QVERIFY(!notice->property("shown").toBool());
}

void TestShell::failedSaveIsToldOnceOverAnyPage()
{
    UiDriver ui(Scenario { .disclaimerAccepted = true,
        .storedSession = Session { QStringLiteral("playlist"), QStringLiteral("http://tv.example/list.m3u"), {}, {} },
        .unwritableSettings = true });
    QTRY_COMPARE(ui.rootScreen(), "homeScreen");
    QQuickItem *notice = ui.find(QStringLiteral("rootNotice"));
    QVERIFY(notice);
    // The stored session itself could not be written at start: told once.
    QTRY_VERIFY(notice->property("shown").toBool());
    QVERIFY(notice->property("text").toString().startsWith("Your settings could not be saved"));
    // In the window's overlay: above the pages, whatever is open.
    QCOMPARE(notice->parentItem()->metaObject()->className(), "QQuickOverlay");
    notice->setProperty("shown", false);
    // Changes something that has to be saved, so the write fails a second time. The user knows
    // already and must not be told again.
    ui.state().toggleFavLive(1);
    QTest::qWait(800); // the write's retries
    QVERIFY(!notice->property("shown").toBool());
}

// As the tests open real windows, the main function made here sets up a GUI application first.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
