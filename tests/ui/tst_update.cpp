// The update screen: its texts, percentages, buttons and failure sentences by table, the browser
// opener's refusals, and the real QML downloading from a real HTTPS server on 127.0.0.1 into a real
// folder, with a fake installer and an exit that leaves the test running.

#include "QmlWarnings.h"
#include "UiDriver.h"
#include "base/images/IconProvider.h"
#include "net/HttpError.h"
#include "screens/update/BrowserAddress.h"
#include "screens/update/UpdateFlow.h"
#include "screens/update/UpdateHooks.h"
#include "screens/update/UpdateTexts.h"
#include "services/UpdateExceptions.h"
#include "state/AppState.h"

#include "TestCertificate.h"
#include "TestHttpServer.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace vesk;
using namespace vesk::ui;
using namespace vesk::test;
using namespace std::chrono_literals;
using vesk::preview::Scenario;
using Step = vesk::ui::update::Step;

// Checks the update feature at two levels. The table-driven tests call the text, button and
// address functions directly, while the later ones start a UiDriver on a Scenario that offers
// build 5 and watch the running screen by object name and through its UpdateFlow. Before each test
// init() points the shared UpdateHooks at a new folder and at fakes that record into the global
// world, and cleanup() puts the defaults back. A test that needs other hooks or a failing
// installer must therefore set them before it creates its UiDriver, because an installer address
// starts downloading without a click.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(vesk::ui::update::Step)
Q_DECLARE_METATYPE(std::exception_ptr)

namespace
{

// The tests sit on both sides of this size: a download of exactly 1048576 bytes is installed, one
// of 1048575 is refused as incomplete.
constexpr qint64 MiB = 1048576;
// Goes both to the check that decides on automatic installing and to the download settings, so the
// local server is accepted in both places.
constexpr std::array<std::string_view, 1> testHosts = { "127.0.0.1" };
// HTTP statuses, time-outs and socket errors all end in this one sentence; the technical cause is
// not shown.
const QString connectionProblem = QStringLiteral("Could not reach the update server. Check your internet connection.");

// Makes a body that passes for a Windows program: it starts with the "MZ" signature and the rest
// is filler. The size should be at least 2, since the signature is written whatever the size.
QByteArray program(qint64 size)
{
    QByteArray bytes(size, '\x90');
    bytes.replace(0, 2, "MZ");
    return bytes;
}

// What the fake world around the update screen saw.
struct World {
    // Paths handed to the installer, in order. A start that fails adds nothing.
    QStringList installed;
    QStringList opened;
    int exits = 0;
    // A QPointer turns null when the window is destroyed, so a late comparison cannot touch a dead
    // window.
    QPointer<QQuickWindow> exitedWindow;
    // Must be set before the UiDriver is created; init() clears it again.
    bool installerFails = false;
};
// Global because the hooks are a plain function and lambdas without captures. A flow still running
// when its test returns would write into the next test's record, which is why successful installs
// are followed to their exit.
World world;

// The co_return makes this a coroutine although it awaits nothing, so the exception is kept in the
// task and reaches the flow where it awaits the result. The path is taken by value so that it
// lives in the coroutine's own frame.
QCoro::Task<> fakeInstall(QString file)
{
    if (world.installerFails)
        throw UpdateFileException(QStringLiteral("The installer could not be started."));
    world.installed.append(file);
    co_return;
}

// Returns the visible buttons in the order of this list, not in their order on screen, so expected
// lists must be written in the same order.
QStringList shownButtons(UiDriver &ui)
{
    QStringList names;
    for (const char *name :
        { "tryAgainButton", "downloadUpdateButton", "downloadManuallyButton", "laterButton", "closeButton" }) {
        if (ui.shown(QString::fromLatin1(name)))
            names.append(QString::fromLatin1(name));
    }
    return names;
}

// Null while the update screen does not exist. Callers either wait for the screen first or check
// the result.
UpdateFlow *flowOf(UiDriver &ui)
{
    QQuickItem *screen = ui.find(QStringLiteral("updateScreen"));
    return screen ? screen->findChild<UpdateFlow *>() : nullptr;
}

// The disclaimer counts as accepted and no session is stored, so putting the update off leads
// straight to the sign-in screen. The build number 5 also determines the file name that
// installerPath() gives.
Scenario offering(const QString &url, bool force = false, const QString &description = QStringLiteral("Faster."))
{
    return Scenario { .update = UpdateInfo { 5, description, url, force }, .disclaimerAccepted = true };
}

// The template keeps the exact type of the failure. Taking a std::exception by value instead would
// slice it, and failureText() could no longer tell the kinds apart.
template <class Failure> std::exception_ptr failure(Failure value)
{
    return std::make_exception_ptr(std::move(value));
}

} // namespace

// Qt Test finds the tests as private slots and feeds each one from the slot of the same name
// ending in _data. init() and cleanup() run around every row, so each row starts with an empty
// world and a new folder.
class TestUpdate : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any QML is loaded or any server is contacted: warnings are collected from
    // the start, and the HTTPS downloads accept the test server's certificate.
    void initTestCase()
    {
        test::QmlWarnings::install();
        trustTestCertificate();
    }
    void init();
    void cleanup();

    void percent_data();
    void percent();
    void caption_data();
    void caption();
    void titleAndBody_data();
    void titleAndBody();
    void buttons_data();
    void buttons();
    void failureText_data();
    void failureText();
    void browserAddress_data();
    void browserAddress();
    void progressKeptInRange();
    void longDescriptionIsCut();

    void installerDownloadsAtOnce();
    void sizeNotAnnouncedShowsAMovingBar();
    void webPageOffersDownloadUpdate();
    void requiredUpdateHasNoWayPast();
    void newerRequiredUpdateReplacesTheWaitingOne();
    void notFoundFailsThenTryAgainWorks();
    void tooSmallShowsItsSentenceAlone();
    void stalledDownloadFails();
    void installerThatCannotStartFails();
    void laterDuringDownloadInstallsNothing();

private:
    // Replaced in init(), which also deletes the previous folder with its files. Downloads
    // therefore stay readable until the test has ended.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestUpdate::init()
{
    world = {};
    m_folder = std::make_unique<QTemporaryDir>();
    UpdateHooks &hooks = UpdateHooks::current();
    // Uses the application's own address check and changes only the host list, so the choice
    // between automatic and manual is really exercised.
    hooks.canAutoInstall = [](const QString &url) { return Updater::isInstallerAddress(url, testHosts); };
    // Downloads land in the temporary folder. The inactivity limit of 2 s is far above the 15 to
    // 40 ms between the pieces that the slow replies send.
    hooks.download = { m_folder->path(), 2s, testHosts };
    hooks.install = &fakeInstall;
    // Stands in for ending the process: it only counts the call and remembers which window was
    // passed.
    hooks.exit = [](QQuickWindow *window) {
        ++world.exits;
        world.exitedWindow = window;
    };
    // Returning true reports that the browser was opened; no real browser starts during the tests.
    hooks.browser = [](const QUrl &url) {
        world.opened.append(url.toString());
        return true;
    };
}

void TestUpdate::cleanup()
{
    // Comes before the warning check, so the hooks are back at their defaults whatever that check
    // finds.
    UpdateHooks::current() = UpdateHooks {};
    VESK_VERIFY_NO_QML_WARNINGS();
}

void TestUpdate::percent_data()
{
    QTest::addColumn<std::optional<double>>("progress");
    QTest::addColumn<int>("percent"); // -1: no number
    // 0.125 is exact in binary, so this is a true half: 12.5 has to go up to 13, where rounding to
    // the even neighbour would give 12.
    QTest::newRow("one eighth") << std::optional<double>(0.125) << 13;
    QTest::newRow("three eighths") << std::optional<double>(0.375) << 38;
    QTest::newRow("all") << std::optional<double>(1.0) << 100;
    QTest::newRow("nothing yet") << std::optional<double>(0.0) << 0;
    QTest::newRow("above 1") << std::optional<double>(1.7) << 100;
    QTest::newRow("below 0") << std::optional<double>(-0.2) << 0;
    QTest::newRow("not known") << std::optional<double>() << -1;
    // NaN counts as an unknown size and not as 0, because it fails every comparison a range check
    // could make.
    QTest::newRow("not a number") << std::optional<double>(std::nan("")) << -1;
}

void TestUpdate::percent()
{
    QFETCH(std::optional<double>, progress);
    QFETCH(int, percent);
    QCOMPARE(update::percent(progress).value_or(-1), percent);
}

void TestUpdate::caption_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<std::optional<double>>("progress");
    QTest::addColumn<QString>("caption");
    QTest::newRow("42 %") << Step::Downloading << std::optional<double>(0.42) << "Downloading… 42%";
    QTest::newRow("one eighth") << Step::Downloading << std::optional<double>(0.125) << "Downloading… 13%";
    QTest::newRow("size unknown") << Step::Downloading << std::optional<double>() << "Downloading…";
    // Once the installer starts the caption carries no number, even though the progress is known
    // to be 1.0.
    QTest::newRow("installing") << Step::Installing << std::optional<double>(1.0) << "Starting the installer…";
    // Progress may still hold its last value after a failure; the caption ignores it and stays
    // empty.
    QTest::newRow("failed") << Step::Failed << std::optional<double>(0.5) << "";
    QTest::newRow("manual") << Step::Manual << std::optional<double>() << "";
}

void TestUpdate::caption()
{
    QFETCH(Step, step);
    QFETCH(std::optional<double>, progress);
    QFETCH(QString, caption);
    QCOMPARE(update::caption(step, progress), caption);
}

void TestUpdate::titleAndBody_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    const QString stock = QStringLiteral("A new version of Vesk TV is available.");
    QTest::newRow("downloading") << Step::Downloading << false << "Faster."
                                 << "Updating Vesk TV"
                                 << "Faster.";
    // An empty description falls back to the stock sentence. Being required does not change the
    // title during a download, only in the manual step.
    QTest::newRow("downloading, no text") << Step::Downloading << true << ""
                                          << "Updating Vesk TV" << stock;
    QTest::newRow("installing") << Step::Installing << false << "Faster."
                                << "Installing the update"
                                << "Vesk TV will close and open again by itself in a moment.";
    // The body is the error text that titleAndBody() passes in, and it takes the place of the
    // description.
    QTest::newRow("failed") << Step::Failed << false << "Faster."
                            << "Update failed"
                            << "the error";
    QTest::newRow("manual") << Step::Manual << false << ""
                            << "Update available" << stock;
    QTest::newRow("manual, required") << Step::Manual << true << "Faster."
                                      << "Update required"
                                      << "Faster.";
}

void TestUpdate::titleAndBody()
{
    QFETCH(Step, step);
    QFETCH(bool, force);
    QFETCH(QString, description);
    QFETCH(QString, title);
    QFETCH(QString, body);
    QCOMPARE(update::title(step, force), title);
    QCOMPARE(update::body(step, description, QStringLiteral("the error")), body);
}

// Later and Close never appear together: for a required update Close takes the place of Later in
// the failed and manual steps. While downloading, a required update offers no button, and while
// installing none is offered in either case.
void TestUpdate::buttons_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("downloading") << Step::Downloading << false << "Later";
    QTest::newRow("downloading, required") << Step::Downloading << true << "";
    QTest::newRow("installing") << Step::Installing << false << "";
    QTest::newRow("installing, required") << Step::Installing << true << "";
    QTest::newRow("failed") << Step::Failed << false << "Try again, Download manually, Later";
    QTest::newRow("failed, required") << Step::Failed << true << "Try again, Download manually, Close";
    QTest::newRow("manual") << Step::Manual << false << "Download update, Later";
    QTest::newRow("manual, required") << Step::Manual << true << "Download update, Close";
}

void TestUpdate::buttons()
{
    QFETCH(Step, step);
    QFETCH(bool, force);
    QFETCH(QString, buttons);
    const update::Buttons offered = update::buttons(step, force);
    QStringList labels;
    if (offered.tryAgain)
        labels.append("Try again");
    if (offered.downloadUpdate)
        labels.append("Download update");
    if (offered.downloadManually)
        labels.append("Download manually");
    if (offered.later)
        labels.append("Later");
    if (offered.close)
        labels.append("Close");
    // With nothing offered the joined text is empty, which is how the tables write a step without
    // buttons.
    QCOMPARE(labels.join(", "), buttons);
}

void TestUpdate::failureText_data()
{
    QTest::addColumn<std::exception_ptr>("failure");
    QTest::addColumn<QString>("text");
    // The status number is left out of the sentence; the other two connection failures read the
    // same.
    QTest::newRow("status") << failure(UpdateHttpException(404)) << connectionProblem;
    QTest::newRow("time-out") << failure(HttpError(HttpError::Kind::Timeout, "idle")) << connectionProblem;
    QTest::newRow("socket") << failure(HttpError(HttpError::Kind::Network, "refused")) << connectionProblem;
    QTest::newRow("interrupted") << failure(UpdateFileException("The download was interrupted."))
                                 << "The download was interrupted.";
    QTest::newRow("incomplete") << failure(UpdateFileException("The downloaded update is incomplete."))
                                << "The downloaded update is incomplete.";
    QTest::newRow("not an installer") << failure(UpdateFileException("The downloaded update is not a valid installer."))
                                      << "The downloaded update is not a valid installer.";
    // The leading name goes together with its colon and the spaces after it, here two of them.
    QTest::newRow("leading exception name")
        << failure(std::runtime_error("FormatException:  Bad header")) << "Bad header";
    QTest::newRow("bare Exception") << failure(std::runtime_error("Exception: disk full")) << "disk full";
    QTest::newRow("only once, at the start")
        << failure(std::runtime_error("StateException: FooException: x")) << "FooException: x";
    QTest::newRow("not at the start") << failure(std::runtime_error("Failed: IOException: x"))
                                      << "Failed: IOException: x";
    QTest::newRow("user-facing") << failure(PanelException("PanelException: The panel is down."))
                                 << "The panel is down.";
    // Removing the name leaves nothing to show, so the general sentence steps in instead of an
    // empty body.
    QTest::newRow("nothing left") << failure(std::runtime_error("Exception:")) << "The update could not be installed.";
    // An int is no std::exception and has no message to read, so this covers the catch-all path.
    QTest::newRow("unknown") << std::make_exception_ptr(42) << "The update could not be installed.";
}

void TestUpdate::failureText()
{
    QFETCH(std::exception_ptr, failure);
    QFETCH(QString, text);
    QCOMPARE(update::failureText(failure), text);
}

// Only http and https addresses with a host may reach the browser. The refused rows are local
// files, scripts, other schemes and an address without a host.
void TestUpdate::browserAddress_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://vesktv.app/login.php" << true;
    QTest::newRow("http") << "http://example.com/download?x=1" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("local path") << "/usr/bin/xterm" << false;
    QTest::newRow("windows path") << "C:\\Windows\\System32\\cmd.exe" << false;
    QTest::newRow("ftp") << "ftp://example.com/setup.exe" << false;
    QTest::newRow("no host") << "https://" << false;
    // Refused as it stands; the space is not trimmed away first.
    QTest::newRow("space before the scheme") << " https://example.com" << false;
}

void TestUpdate::browserAddress()
{
    QFETCH(QString, url);
    QFETCH(bool, opened);
    QStringList handed;
    const Browser browser = [&handed](const QUrl &address) {
        handed.append(address.toString());
        return true;
    };
    QCOMPARE(openInBrowser(url, browser), opened);
    // Checks both directions: an accepted address arrives once and unchanged, and for a refused
    // one the browser is never called.
    QCOMPARE(handed, opened ? QStringList { url } : QStringList {});
    // A browser that cannot be opened: nothing happens.
    QVERIFY(!openInBrowser(url, [](const QUrl &) { return false; }));
}

void TestUpdate::progressKeptInRange()
{
    // A flow on its own, without a screen, begins in the downloading step.
    UpdateFlow flow;
    QCOMPARE(flow.step(), Step::Downloading);
    flow.setProgress(1.7);
    QCOMPARE(flow.progressValue(), 1.0);
    QCOMPARE(flow.caption(), "Downloading… 100%");
    flow.setProgress(-0.3);
    QCOMPARE(flow.progressValue(), 0.0);
    QCOMPARE(flow.caption(), "Downloading… 0%");
    // Follows a known value on purpose: NaN has to clear the earlier 0 % and make the progress
    // unknown.
    flow.setProgress(std::nan(""));
    QVERIFY(!flow.progressKnown());
    QCOMPARE(flow.caption(), "Downloading…");
}

void TestUpdate::longDescriptionIsCut()
{
    QString description;
    // Each piece has 53 characters, so the loop stops after 944 of them at 50032, far beyond what
    // the screen keeps.
    while (description.size() < 50000)
        description += QStringLiteral("<b>Faster</b> start-up and <script>x</script> fixes. ");
    UiDriver ui(offering(QStringLiteral("https://vesktv.app/download"), false, description));
    QTRY_COMPARE(ui.rootScreen(), "updateScreen");
    QTRY_COMPARE(flowOf(ui)->step(), Step::Manual);
    const QString body = flowOf(ui)->body();
    // Room for 4000 characters and the one ellipsis that marks the cut.
    QVERIFY(body.size() <= 4001);
    QVERIFY(body.startsWith("<b>Faster</b>"));
    QVERIFY(body.endsWith(u'…'));
    // Shown as text, not as markup, and within the window.
    QQuickItem *shownBody = ui.find("updateBody");
    QCOMPARE(shownBody->property("textFormat").toInt(), int(Qt::PlainText));
    // The lower edge of the text in scene coordinates has to lie above the window's lower edge, or
    // the buttons would be pushed out of view.
    QVERIFY(shownBody->mapToScene({ 0, shownBody->height() }).y() < ui.window()->height());
    QVERIFY(ui.shown("laterButton"));
}

void TestUpdate::installerDownloadsAtOnce()
{
    TestHttpServer server(TestHttpServer::Scheme::Https);
    TestReply reply = TestReply::file(program(2 * MiB));
    // 2 MiB in pieces of 128 KiB makes 16 pieces; at 15 ms each the download lasts about a quarter
    // of a second, long enough to see several percentages.
    reply.pieceSize = 128 * 1024;
    reply.pieceInterval = 15ms;
    server.on("GET", "/VeskTV-Setup-5.exe", reply);

    UiDriver ui(offering(server.url("/VeskTV-Setup-5.exe").toString()));
    QTRY_COMPARE(ui.rootScreen(), "updateScreen");
    // No click: the download starts by itself.
    QTRY_VERIFY(ui.text("updateCaption").contains('%'));
    QCOMPARE(ui.text("updateTitle"), "Updating Vesk TV");
    QCOMPARE(ui.text("updateBody"), "Faster.");
    QCOMPARE(shownButtons(ui), QStringList { "laterButton" });
    QVERIFY(ui.find("updateProgress")->property("known").toBool());
    QStringList captions;
    // The macro evaluates the lambda again on every poll, so it doubles as a recorder: each
    // caption that differs from the last is kept until the installing step is reached.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QString caption = ui.text("updateCaption");
            if (captions.isEmpty() || captions.last() != caption)
                captions.append(caption);
            return flowOf(ui)->step() == Step::Installing;
        }(),
        10000);
    QVERIFY2(captions.size() >= 3, qPrintable(captions.join(" | ")));
    QVERIFY(captions.first().startsWith("Downloading… "));

    QCOMPARE(ui.text("updateTitle"), "Installing the update");
    QCOMPARE(ui.text("updateBody"), "Vesk TV will close and open again by itself in a moment.");
    QCOMPARE(ui.text("updateCaption"), "Starting the installer…");
    QVERIFY(!ui.find("updateProgress")->property("known").toBool());
    QCOMPARE(shownButtons(ui), QStringList {});
    // Needs its own wait, since the step may change before the installer hook has been called.
    QTRY_COMPARE(world.installed, QStringList { Updater::installerPath(5, m_folder->path()) });
    QCOMPARE(QFileInfo(world.installed.first()).size(), 2 * MiB);
    // The hand-over waits a moment, then ends the application with its window.
    QCOMPARE(world.exits, 0);
    QTRY_COMPARE(world.exits, 1);
    QCOMPARE(world.exitedWindow.data(), ui.window());
}

void TestUpdate::sizeNotAnnouncedShowsAMovingBar()
{
    TestHttpServer server(TestHttpServer::Scheme::Https);
    TestReply reply = TestReply::file(program(MiB + 10));
    // A chunked reply announces no total length, so there is nothing to work out a percentage
    // from.
    reply.chunked = true;
    reply.pieceSize = 256 * 1024;
    reply.pieceInterval = 40ms;
    server.on("GET", "/VeskTV-Setup-5.exe", reply);

    UiDriver ui(offering(server.url("/VeskTV-Setup-5.exe").toString()));
    // Until the answer comes the bar stands at 0 %; from the first piece on it moves without a number.
    bool answered = false;
    bool numberShown = false;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // Early polls can come before the screen exists, and later ones after the download, so
            // only the downloading step is judged.
            if (flowOf(ui) && flowOf(ui)->step() == Step::Downloading) {
                const bool known
                    = ui.text("updateCaption").contains('%') || ui.find("updateProgress")->property("known").toBool();
                // Set once a poll finds no number, and never unset. The next line then counts a
                // number only if it shows up after that, so the 0 % at the start is allowed and a
                // return to numbers is not.
                answered = answered || !known;
                numberShown = numberShown || (answered && known);
            }
            return !world.installed.isEmpty();
        }(),
        10000);
    QVERIFY(answered);
    QVERIFY(!numberShown);
    QCOMPARE(world.installed.size(), 1);
    // The hand-over ends the application a moment later: wait for it here, not in the next test.
    QTRY_COMPARE(world.exits, 1);
}

void TestUpdate::webPageOffersDownloadUpdate()
{
    UiDriver ui(offering(QStringLiteral("https://vesktv.app/download")));
    QTRY_COMPARE(ui.rootScreen(), "updateScreen");
    QTRY_COMPARE(ui.text("updateTitle"), "Update available");
    QCOMPARE(shownButtons(ui), QStringList({ "downloadUpdateButton", "laterButton" }));
    QVERIFY(!ui.shown("updateProgress"));
    QTRY_COMPARE(ui.focusedName(), "downloadUpdateButton");
    // Filled, with the download icon, and the icon has a drawing.
    QCOMPARE(ui.find(QStringLiteral("downloadUpdateButton"))->property("icon").toString(), "download");
    const QImage icon = IconProvider::render(QStringLiteral("download"), Qt::white, QSize(20, 20));
    // Takes size and format from the icon, so that only the pixels can make the two images differ.
    QImage blank(icon.size(), icon.format());
    blank.fill(Qt::transparent);
    QVERIFY(icon != blank);
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QCOMPARE(world.opened, QStringList { "https://vesktv.app/download" });
    QCOMPARE(ui.rootScreen(), "updateScreen");

    // "Later" puts it off: the normal screens follow.
    QTest::keyClick(ui.window(), Qt::Key_Right);
    QTRY_COMPARE(ui.focusedName(), "laterButton");
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QTRY_COMPARE(ui.rootScreen(), "signInScreen");
    QVERIFY(ui.state().updateDismissed());
}

void TestUpdate::requiredUpdateHasNoWayPast()
{
    UiDriver ui(offering(QString(), true));
    QTRY_COMPARE(ui.text("updateTitle"), "Update required");
    QCOMPARE(shownButtons(ui), QStringList({ "downloadUpdateButton", "closeButton" }));
    QTRY_COMPARE(ui.focusedName(), "downloadUpdateButton");
    // No address: the maker's page.
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QCOMPARE(world.opened, QStringList { UpdateHooks::defaultWebPage() });
    QVERIFY(world.opened.first().startsWith("https://"));
    QVERIFY(world.opened.first().endsWith("/login.php"));
    // Escape is no way out.
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    // There is no change to wait for here, so a short pause gives a wrong reaction to Escape time
    // to show.
    QTest::qWait(50);
    QCOMPARE(ui.rootScreen(), "updateScreen");
    // Has to exist before the key press, or the signal could pass unseen.
    QSignalSpy closing(ui.window(), &QQuickWindow::closing);
    ui.find("closeButton")->forceActiveFocus();
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QTRY_COMPARE(closing.size(), 1);
}

void TestUpdate::newerRequiredUpdateReplacesTheWaitingOne()
{
    UiDriver ui(offering(QStringLiteral("https://vesktv.app/download")));
    QTRY_COMPARE(ui.text("updateTitle"), "Update available");
    QTRY_COMPARE(ui.focusedName(), "downloadUpdateButton");
    // Puts the focus on the very button that the required update takes away.
    ui.find("laterButton")->forceActiveFocus();

    // As the periodic check does it: a required build while the screen waits.
    ui.state().setUpdate(
        UpdateInfo { 6, QStringLiteral("Security fixes."), QStringLiteral("https://vesktv.app/6"), true });
    // Comes after setUpdate(), so listeners that react to it read the new update.
    ui.state().notifyListeners();
    QTRY_COMPARE(ui.text("updateTitle"), "Update required");
    QCOMPARE(ui.text("updateBody"), "Security fixes.");
    QCOMPARE(shownButtons(ui), QStringList({ "downloadUpdateButton", "closeButton" }));
    ui.find("downloadUpdateButton")->forceActiveFocus();
    QTest::keyClick(ui.window(), Qt::Key_Return);
    // The button opens the newer update's address, not the one the screen was first shown with.
    QCOMPARE(world.opened, QStringList { "https://vesktv.app/6" });
    QCOMPARE(ui.rootScreen(), "updateScreen");
}

void TestUpdate::notFoundFailsThenTryAgainWorks()
{
    TestHttpServer server(TestHttpServer::Scheme::Https);
    server.on("GET", "/VeskTV-Setup-5.exe", TestReply::withStatus(404));
    UiDriver ui(offering(server.url("/VeskTV-Setup-5.exe").toString()));
    QTRY_COMPARE(ui.text("updateTitle"), "Update failed");
    QCOMPARE(ui.text("updateBody"), connectionProblem);
    QCOMPARE(shownButtons(ui), QStringList({ "tryAgainButton", "downloadManuallyButton", "laterButton" }));
    QVERIFY(!ui.shown("updateProgress"));
    // A failed download leaves no partial file behind.
    QVERIFY(QDir(m_folder->path()).isEmpty());

    // "Download manually" opens the update's address; "Try again" starts over.
    ui.find("downloadManuallyButton")->forceActiveFocus();
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QCOMPARE(world.opened, QStringList { server.url("/VeskTV-Setup-5.exe").toString() });
    // Answers the same path with a proper file from now on, so the retry succeeds where the first
    // request got a 404.
    server.on("GET", "/VeskTV-Setup-5.exe", TestReply::file(program(MiB)));
    QTest::keyClick(ui.window(), Qt::Key_Left);
    QTRY_COMPARE(ui.focusedName(), "tryAgainButton");
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QTRY_COMPARE(world.installed.size(), 1);
    QTRY_COMPARE(world.exits, 1);
    // One request for the 404 and one for the retry; the manual download went to the fake browser
    // and asked the server for nothing.
    QCOMPARE(server.requestsTo("/VeskTV-Setup-5.exe").size(), 2);
}

void TestUpdate::tooSmallShowsItsSentenceAlone()
{
    TestHttpServer server(TestHttpServer::Scheme::Https);
    // One byte below the smallest size that is accepted.
    server.on("GET", "/VeskTV-Setup-5.exe", TestReply::file(program(MiB - 1)));
    UiDriver ui(offering(server.url("/VeskTV-Setup-5.exe").toString(), true));
    QTRY_COMPARE(ui.text("updateTitle"), "Update failed");
    QCOMPARE(ui.text("updateBody"), "The downloaded update is incomplete.");
    QCOMPARE(shownButtons(ui), QStringList({ "tryAgainButton", "downloadManuallyButton", "closeButton" }));
    QTRY_COMPARE(ui.focusedName(), "tryAgainButton");
    QVERIFY(world.installed.isEmpty());
    QVERIFY(QDir(m_folder->path()).isEmpty());
}

void TestUpdate::stalledDownloadFails()
{
    // Set before the UiDriver exists, because the download begins with it. The shorter limit keeps
    // the test quick, and cleanup() undoes it.
    UpdateHooks::current().download.inactivityLimit = 300ms;
    TestHttpServer server(TestHttpServer::Scheme::Https);
    TestReply reply = TestReply::file(program(2 * MiB));
    // The reply stops after 512 KiB of 2 MiB, so the download has begun and only the inactivity
    // limit can end it.
    reply.stallAt = MiB / 2;
    server.on("GET", "/VeskTV-Setup-5.exe", reply);
    UiDriver ui(offering(server.url("/VeskTV-Setup-5.exe").toString()));
    QTRY_COMPARE(ui.text("updateTitle"), "Update failed");
    // Either sentence is accepted, for the stall may surface as a time-out or as a broken-off
    // download.
    QVERIFY(ui.text("updateBody") == connectionProblem || ui.text("updateBody") == "The download was interrupted.");
    QVERIFY(world.installed.isEmpty());
    QVERIFY(QDir(m_folder->path()).isEmpty());
}

void TestUpdate::installerThatCannotStartFails()
{
    world.installerFails = true;
    TestHttpServer server(TestHttpServer::Scheme::Https);
    server.on("GET", "/VeskTV-Setup-5.exe", TestReply::file(program(MiB)));
    UiDriver ui(offering(server.url("/VeskTV-Setup-5.exe").toString()));
    QTRY_COMPARE(ui.text("updateTitle"), "Update failed");
    QCOMPARE(ui.text("updateBody"), "The installer could not be started.");
    QTest::qWait(100);
    QCOMPARE(world.exits, 0);
}

void TestUpdate::laterDuringDownloadInstallsNothing()
{
    TestHttpServer server(TestHttpServer::Scheme::Https);
    TestReply reply = TestReply::file(program(2 * MiB));
    // 16 pieces at 30 ms keep the download going for about half a second, which leaves time to
    // reach the Later button.
    reply.pieceSize = 128 * 1024;
    reply.pieceInterval = 30ms;
    server.on("GET", "/VeskTV-Setup-5.exe", reply);
    UiDriver ui(offering(server.url("/VeskTV-Setup-5.exe").toString()));
    QTRY_VERIFY(ui.text("updateCaption").contains('%'));

    QTest::keyClick(ui.window(), Qt::Key_Tab);
    QTRY_COMPARE(ui.focusedName(), "laterButton");
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QTRY_COMPARE(ui.rootScreen(), "signInScreen");

    // The download goes on to its end unseen; the file stays, nothing is started, nothing ends.
    const QString file = Updater::installerPath(5, m_folder->path());
    // The full size shows that leaving the screen did not cancel the download. Only from then on
    // could an installer start, so the pause that follows is where a wrong start would show.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() == 2 * MiB, 10000);
    QTest::qWait(1000);
    QVERIFY(world.installed.isEmpty());
    QCOMPARE(world.exits, 0);
    QCOMPARE(ui.rootScreen(), "signInScreen");
}

// Provides main() for the test class. The moc file has to be included after it because the class
// with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
