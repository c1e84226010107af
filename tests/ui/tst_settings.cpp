// The settings screen: its row values for each kind of session and what each row does, by table, the
// live stream format cycle against a real AppState, and the real QML driven by keys (traversal, the
// format row, reload, the about and sign-out dialogs, sign-out back to the sign-in screen).

#include "QmlWarnings.h"
#include "UiDriver.h"
#include "base/navigation/Navigation.h"
#include "models/Languages.h"
#include "screens/settings/SettingsState.h"
#include "screens/settings/SettingsTexts.h"
#include "state/AppState.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vesk;
using namespace vesk::ui;
using vesk::preview::Scenario;
using vesk::test::UiDriver;

namespace
{

// The values are user type, host, user name and password, in that order. With this session the
// screen shows the live format row, which a playlist session lacks.
const Session storedAccount { QStringLiteral("xtream"), QStringLiteral("http://tv.example.com:8080"),
    QStringLiteral("viewer"), QStringLiteral("secret") };
// The playlist's address takes the place of the host, and the user name and password stay empty.
const Session storedPlaylist { QStringLiteral("playlist"), QStringLiteral("https://lists.example.com/family.m3u"),
    QString(), QString() };

// Takes the scenario by value and overwrites two fields, so a caller keeps what else it set, such
// as the channels and the catalogue delay of the reload test.
Scenario signedIn(const Session &session, Scenario scenario = {})
{
    // A stored session is not enough to reach the home screen: without the accepted disclaimer the
    // root shows the disclaimer first, and openSettings would wait in vain for the live tile.
    scenario.disclaimerAccepted = true;
    scenario.storedSession = session;
    return scenario;
}

// Builds the account of a successful login; a failed one is the empty optional in the tables
// below.
std::optional<AccountInfo> account(const QString &status, qint64 active, qint64 max)
{
    // The struct wants the maximum before the active count, the reverse of this helper's
    // parameters. So account("Active", 1, 2) fills in 2, then 1, and is shown as "1 of 2
    // connections in use".
    return AccountInfo { status, max, active, {} };
}

// Looks the dialog up as a plain QObject, because a Qt Quick popup is not an item itself. The
// result is null when nothing has that object name, so callers check it before reading a property.
QObject *dialog(UiDriver &ui, const char *name)
{
    return ui.window()->contentItem()->findChild<QObject *>(QString::fromLatin1(name));
}

// "opened" turns true when the popup's enter transition has finished, so tests wait for this with
// QTRY_VERIFY after the key press.
bool isOpen(UiDriver &ui, const char *name)
{
    QObject *popup = dialog(ui, name);
    return popup && popup->property("opened").toBool();
}

// Not the opposite of isOpen: "visible" stays true while the exit transition runs, so in between
// both answer false. A dialog that cannot be found is not closed either, so a wrong name fails the
// wait instead of passing it.
bool isClosed(UiDriver &ui, const char *name)
{
    QObject *popup = dialog(ui, name);
    return popup && !popup->property("visible").toBool();
}

// The home of a signed-in user with the settings screen opened by its tile.
void openSettings(UiDriver &ui)
{
    // Home puts its first focus on the live tile. Waiting for that shows the screen is ready and
    // keeps its own focus change from coming after the one made next.
    QTRY_COMPARE(ui.focusedName(), "liveTile");
    ui.find(QStringLiteral("settingsTile"))->forceActiveFocus();
    QTest::keyClick(ui.window(), Qt::Key_Return);
    // The key press only starts the opening, so the page is waited for before a test touches its
    // rows.
    QTRY_COMPARE(Navigation::instance().currentPage()->objectName(), "settingsScreen");
    QVERIFY(UiDriver::settled());
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot once per row of
// the table filled by its namesake ending in _data. The first group tests the texts, the cycles
// and SettingsState without a window; the second sends keys to the real screen through a UiDriver.
// Each test makes its own state or driver, so none depends on what an earlier one changed.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the warnings of each later one are caught.
    void initTestCase() { test::QmlWarnings::install(); }
    // Runs after each test and after each row of a table, which ties a QML warning to the row that
    // caused it.
    void cleanup() { VESK_VERIFY_NO_QML_WARNINGS(); }

    void tvServiceValue_data();
    void tvServiceValue();
    void liveFormatValue_data();
    void liveFormatValue();
    void rowsOfEachSession();
    void formatCycle();
    void whatEachRowDoes_data();
    void whatEachRowDoes();
    void languageRowsCycle();
    void textsForTheUser();
    void footerNamesThePlatform_data();
    void footerNamesThePlatform();

    void opensFromTheHome();
    void rowsTraversedByKeys();
    void formatRowCycles();
    void reloadTellsAndReloads_data();
    void reloadTellsAndReloads();
    void aboutDialog();
    void signOutAnsweredNo();
    void signOutReturnsToSignIn();
};

// The cases fall in three groups: a playlist, a login without account data, and accounts with
// ordinary or odd values.
void TestSettings::tvServiceValue_data()
{
    QTest::addColumn<bool>("playlist");
    // QFETCH must name exactly this type, the optional included, or the test aborts at run time.
    QTest::addColumn<std::optional<AccountInfo>>("account");
    QTest::addColumn<QString>("value");

    QTest::newRow("playlist") << true << std::optional<AccountInfo>() << "M3U Playlist";
    // The playlist flag wins: account data that happens to be there must not show up in the value.
    QTest::newRow("playlist, whatever the account") << true << account("Active", 1, 2) << "M3U Playlist";
    QTest::newRow("login failed") << false << std::optional<AccountInfo>() << "Not connected";
    QTest::newRow("1 of 2") << false << account("Active", 1, 2) << "Active · 1 of 2 connections in use";
    // An empty status is shown as "Active", so that the line does not begin with the separator.
    QTest::newRow("empty status") << false << account("", 0, 1) << "Active · 0 of 1 connections in use";
    // The server's spelling stays as it is; a small "a" is not turned into a capital.
    QTest::newRow("as the server writes it")
        << false << account("active", 0, 1) << "active · 0 of 1 connections in use";
    QTest::newRow("expired") << false << account("Expired", 0, 0) << "Expired · 0 of 0 connections in use";
    // Counts below zero are raised to zero: -1 and -1 read "0 of 0".
    QTest::newRow("negative counts") << false << account("Active", -1, -1) << "Active · 0 of 0 connections in use";
    // The status is the server's text and may contain place markers. Filling the sentence with
    // chained arg() calls would put a number in place of this "%2", so the status has to come out
    // letter for letter, with its tags as plain characters.
    QTest::newRow("placeholders in the status")
        << false << account("%2 <b>%3</b>", 2, 5) << "%2 <b>%3</b> · 2 of 5 connections in use";
}

void TestSettings::tvServiceValue()
{
    QFETCH(bool, playlist);
    QFETCH(std::optional<AccountInfo>, account);
    QFETCH(QString, value);
    // The braces set the first two values of the argument and leave the others, such as the
    // format, at their defaults, as this text does not depend on them.
    QCOMPARE(settings::tvServiceValue({ playlist, account }), value);
}

// "format" is the user's setting and "ext" the stream type now in effect. The two differ in kind
// only for "auto", where the text names both: "auto" with "ts" gives "Automatic (now MPEG-TS)".
void TestSettings::liveFormatValue_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("value");
    QTest::newRow("auto, HLS") << "auto"
                               << "m3u8"
                               << "Automatic (now HLS)";
    QTest::newRow("auto, MPEG-TS") << "auto"
                                   << "ts"
                                   << "Automatic (now MPEG-TS)";
    QTest::newRow("ts") << "ts"
                        << "ts"
                        << "MPEG-TS";
    QTest::newRow("m3u8") << "m3u8"
                          << "m3u8"
                          << "HLS (m3u8)";
}

void TestSettings::liveFormatValue()
{
    QFETCH(QString, format);
    QFETCH(QString, ext);
    QFETCH(QString, value);
    QCOMPARE(settings::liveFormatValue(format, ext), value);
}

// Checks which rows a session has, their order, and a selection of their titles and values.
void TestSettings::rowsOfEachSession()
{
    // Folds a row into one string, marking those that do nothing when pressed. One comparison of
    // lists then covers presence, order and action together.
    const auto keysOf = [](const QList<settings::Row> &rows) {
        QStringList keys;
        for (const settings::Row &row : rows)
            keys.append(row.key + (row.action ? "" : " (no action)"));
        return keys;
    };
    const QList<settings::Row> xtream = settings::rows({ false, account("Active", 1, 2), "auto", "m3u8" });
    // A mismatch ends the test here, so the fixed positions read below are sure to exist and to
    // mean the row expected.
    QCOMPARE(keysOf(xtream),
        QStringList(
            { "service (no action)", "format", "audioLanguage", "subtitleLanguage", "reload", "about", "signOut" }));
    QCOMPARE(xtream.at(1).value, "Automatic (now HLS)");
    QCOMPARE(xtream.at(2).title, "Preferred audio language");
    // The languages are left out of the argument above, and no choice reads as "Automatic".
    QCOMPARE(xtream.at(2).value, "Automatic");
    QCOMPARE(xtream.at(3).title, "Preferred subtitle language");
    QCOMPARE(xtream.at(4).title, "Refresh channels, movies and series");
    QCOMPARE(xtream.at(5).value, "Version 1.3.0");
    // Signing out has nothing to show beside its title, so the value is empty.
    QCOMPARE(xtream.at(6).value, QString());

    // A playlist session has no format row although a format is passed in, and the rows after it
    // move up by one: the audio language is at 1 here and at 2 above. The codes "ger" and "eng"
    // are shown as names.
    const QList<settings::Row> playlist = settings::rows({ true, std::nullopt, "ts", "ts", "ger", "eng" });
    QCOMPARE(keysOf(playlist),
        QStringList({ "service (no action)", "audioLanguage", "subtitleLanguage", "reload", "about", "signOut" }));
    QCOMPARE(playlist.at(0).value, "M3U Playlist");
    QCOMPARE(playlist.at(1).value, "German");
    QCOMPARE(playlist.at(2).value, "English");
    QCOMPARE(playlist.at(3).title, "Reload playlist");
}

void TestSettings::formatCycle()
{
    // Declared before the state so that it is destroyed after it; the folder must outlive the
    // state that was given its path.
    QTemporaryDir folder;
    auto state = preview::makeCannedState(signedIn(storedAccount), folder.path());
    // Used without any QML: the test calls the methods itself and reads the rows back. Being
    // declared after the state, it is also destroyed before it.
    SettingsState screen;
    screen.setAppState(state.get());
    QCOMPARE(state->liveFormat(), "auto");
    QStringList seen;
    // Four presses for three formats: the last one shows that the cycle goes round instead of
    // stopping at "auto".
    for (int press = 0; press < 4; ++press) {
        screen.nextFormat();
        seen.append(state->liveFormat());
        // The row list has to follow the state after each press. Position 1 is the format row of
        // an account session.
        QCOMPARE(screen.rowList().at(1).value, settings::liveFormatValue(state->liveFormat(), state->liveExt()));
    }
    QCOMPARE(seen, QStringList({ "ts", "m3u8", "auto", "ts" }));
    // A value from outside the cycle is followed by "auto".
    QCOMPARE(settings::nextLiveFormat("mp4"), "auto");
    // An empty setting counts as a value from outside as well, not as "auto" itself, which would
    // be followed by "ts".
    QCOMPARE(settings::nextLiveFormat(""), "auto");
}

// "effect" holds one of the names that the test below gives to the changes it sees, or "nothing".
// The names must match letter for letter.
void TestSettings::whatEachRowDoes_data()
{
    QTest::addColumn<Session>("session");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("effect");
    QTest::newRow("service") << storedAccount << "service"
                             << "nothing";
    QTest::newRow("format") << storedAccount << "format"
                            << "live format";
    // The key is known but its row is absent for a playlist, so activating it must leave the live
    // format alone.
    QTest::newRow("format, playlist (no such row)") << storedPlaylist << "format"
                                                    << "nothing";
    QTest::newRow("audio language") << storedAccount << "audioLanguage"
                                    << "audio language";
    QTest::newRow("subtitle language") << storedPlaylist << "subtitleLanguage"
                                       << "subtitle language";
    QTest::newRow("reload") << storedAccount << "reload"
                            << "reload";
    QTest::newRow("reload, playlist") << storedPlaylist << "reload"
                                      << "reload";
    QTest::newRow("about") << storedAccount << "about"
                           << "about dialog";
    QTest::newRow("sign out asks first") << storedAccount << "signOut"
                                         << "sign-out question";
    // Keys that belong to no row are ignored without an effect.
    QTest::newRow("unknown row") << storedAccount << "bogus"
                                 << "nothing";
    QTest::newRow("no key") << storedAccount << ""
                            << "nothing";
}

// Each row's action, seen from what changed; exactly one thing changes, or nothing.
void TestSettings::whatEachRowDoes()
{
    QFETCH(Session, session);
    QFETCH(QString, key);
    QFETCH(QString, effect);
    QTemporaryDir folder;
    auto state = preview::makeCannedState(signedIn(session), folder.path());
    state->start();
    // The rows depend on the session, which is there only after the start has finished. Waiting
    // also keeps changes made by the start out of the comparison below.
    QTRY_VERIFY(state->ready() && state->hasSession());
    SettingsState screen;
    screen.setAppState(state.get());
    // The spies have to exist before the row is activated, since they record only signals sent
    // after they were made.
    QSignalSpy about(&screen, &SettingsState::aboutRequested);
    QSignalSpy signOut(&screen, &SettingsState::signOutConfirmRequested);
    QSignalSpy messages(&screen, &SettingsState::messageRequested);
    // The values before the press; a change is recognised by comparing with these.
    const QString format = state->liveFormat();
    const QString audio = state->audioLanguage();
    const QString subtitle = state->subtitleLanguage();

    screen.activate(key);

    // Collects each change it sees instead of checking just the expected one. A row that changed
    // the format and also opened the dialog would give "live format, about dialog", which equals
    // no entry in the table.
    QStringList effects;
    if (state->liveFormat() != format)
        effects.append("live format");
    if (state->audioLanguage() != audio)
        effects.append("audio language");
    if (state->subtitleLanguage() != subtitle)
        effects.append("subtitle language");
    // A reload counts when it was started exactly once and the user was told; a silent reload
    // leaves the list empty and fails.
    if (screen.reloadCount() == 1 && !messages.isEmpty())
        effects.append("reload");
    if (about.count() == 1)
        effects.append("about dialog");
    if (signOut.count() == 1)
        effects.append("sign-out question");
    // An empty list joins to an empty string, hence the translation of "nothing".
    QCOMPARE(effects.join(", "), effect == "nothing" ? QString() : effect);
    // Signing out waits for the dialog's answer.
    QVERIFY(state->hasSession());
}

// Each preferred language cycles from Automatic through every language by name and back, by Enter on
// its row; the player reads it from the state.
void TestSettings::languageRowsCycle()
{
    // The empty code stands for Automatic, which comes before the first language and after the
    // last one.
    QCOMPARE(settings::nextLanguage(""), Languages::all().first().code);
    QCOMPARE(settings::nextLanguage("eng"), "fin");
    QCOMPARE(settings::nextLanguage(Languages::all().last().code), QString());
    // A code that is not in the list goes on with the first language, unlike an unknown live
    // format, which falls back to "auto".
    QCOMPARE(settings::nextLanguage("tlh"), Languages::all().first().code);
    QCOMPARE(settings::languageLabel(""), "Automatic");
    QCOMPARE(settings::languageLabel("fre"), "French");

    UiDriver ui(signedIn(storedAccount));
    openSettings(ui);
    QCOMPARE(ui.text("audioLanguageRowValue"), "Automatic");
    // Starts from the second language row so that the check on the audio language below can show
    // that the two settings are separate.
    ui.find("subtitleLanguageRow")->forceActiveFocus();
    QStringList seen;
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(ui.window(), Qt::Key_Return);
        seen.append(ui.text("subtitleLanguageRowValue"));
    }
    // The first three names of the list, one for each press from Automatic on.
    QCOMPARE(seen, QStringList({ "Albanian", "Arabic", "Bulgarian" }));
    QCOMPARE(ui.state().subtitleLanguage(), "bul");
    QCOMPARE(ui.state().audioLanguage(), QString());
    // A full round takes one press more than there are languages, because Automatic is a stop too.
    // Three are done already, so the count goes on from 3 up to and including the size: with 10
    // languages that is 8 more, 11 in all.
    for (qsizetype press = 3; press <= Languages::all().size(); ++press)
        QTest::keyClick(ui.window(), Qt::Key_Return);
    QCOMPARE(ui.text("subtitleLanguageRowValue"), "Automatic");
    QCOMPARE(ui.state().subtitleLanguage(), QString());
}

// The first flag of the message functions says whether the session is a playlist, the second one
// of reloadDoneMessage whether something failed.
void TestSettings::textsForTheUser()
{
    QCOMPARE(settings::reloadMessage(true), "Reloading the playlist…");
    QCOMPARE(settings::reloadMessage(false), "Refreshing content…");
    QCOMPARE(settings::reloadDoneMessage(true, false), "Playlist reloaded");
    QCOMPARE(settings::reloadDoneMessage(false, false), "Content refreshed");
    QCOMPARE(settings::reloadDoneMessage(true, true), "The playlist could not be reloaded");
    QCOMPARE(settings::reloadDoneMessage(false, true), "Some content could not be refreshed");
    // The platform is passed in, so the expected text is the same on whichever system the test
    // runs.
    QVERIFY(
        settings::footerLine(QStringLiteral("Windows")).startsWith("Vesk TV for Windows · version 1.3.0 (build 4) · "));
    QVERIFY(settings::aboutVersionLine().startsWith("Version 1.3.0 (build 4) · "));
    // Without an argument the line names the running platform. What follows the last separator
    // must not be empty.
    QVERIFY(!settings::footerLine().endsWith("· "));
}

// The pairs have the form of QSysInfo's product and kernel types. A Linux kernel gives "Linux"
// whatever the distribution is called, and a system with no name of its own here is shown by its
// kernel type, unchanged.
void TestSettings::footerNamesThePlatform_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QString>("kernelType");
    QTest::addColumn<QString>("name");
    QTest::newRow("Windows") << "windows"
                             << "winnt"
                             << "Windows";
    QTest::newRow("Debian") << "debian"
                            << "linux"
                            << "Linux";
    QTest::newRow("another Linux") << "unknown"
                                   << "linux"
                                   << "Linux";
    QTest::newRow("macOS") << "macos"
                           << "darwin"
                           << "macOS";
    QTest::newRow("another kernel by its name") << "freebsd"
                                                << "freebsd"
                                                << "freebsd";
}

void TestSettings::footerNamesThePlatform()
{
    QFETCH(QString, productType);
    QFETCH(QString, kernelType);
    QFETCH(QString, name);
    // Both types are arguments, so each case can be checked on any machine.
    QCOMPARE(settings::platformName(productType, kernelType), name);
    QVERIFY(settings::footerLine(name).startsWith("Vesk TV for " + name + " · version 1.3.0 (build 4) · "));
}

void TestSettings::opensFromTheHome()
{
    UiDriver ui(signedIn(storedAccount));
    QTRY_COMPARE(ui.focusedName(), "liveTile");
    // Three items of the home lead to the same screen, and each has to get the focus back
    // afterwards.
    for (const char *name : { "settingsTile", "accountIcon", "settingsIcon" }) {
        ui.find(QString::fromLatin1(name))->forceActiveFocus();
        QTest::keyClick(ui.window(), Qt::Key_Return);
        // Depth counts the pages on the stack: home is 1, settings over it 2.
        QTRY_COMPARE(ui.depth(), 2);
        QCOMPARE(Navigation::instance().currentPage()->objectName(), "settingsScreen");
        QVERIFY(UiDriver::settled());
        // "for Windows" only on Windows: elsewhere the platform it runs on.
        QCOMPARE(ui.text("settingsFooter"), settings::footerLine());
        QVERIFY(ui.text("settingsFooter").startsWith("Vesk TV for " + settings::platformName() + " · "));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 1);
        QVERIFY(UiDriver::settled());
        // The focus returns to the item that opened the screen, not to the live tile where home
        // first puts it.
        QTRY_COMPARE(ui.focusedName(), QString::fromLatin1(name));
    }
}

void TestSettings::rowsTraversedByKeys()
{
    UiDriver ui(signedIn(storedAccount));
    openSettings(ui);
    QStringList visited;
    // The first press lands on the service row, so the focus starts above the rows when the screen
    // opens. Five presses therefore end on the fifth row, "reloadRow".
    for (int press = 0; press < 5; ++press) {
        QTest::keyClick(ui.window(), Qt::Key_Down);
        visited.append(ui.focusedName());
    }
    QCOMPARE(
        visited, QStringList({ "serviceRow", "formatRow", "audioLanguageRow", "subtitleLanguageRow", "reloadRow" }));

    // The TV service row takes the focus and grows, but is no control: quiet colours, Enter does nothing.
    for (int press = 0; press < 4; ++press)
        QTest::keyClick(ui.window(), Qt::Key_Up);
    QTRY_COMPARE(ui.focusedName(), "serviceRow");
    QQuickItem *service = ui.find("serviceRow");
    QVERIFY(service->property("highlighted").toBool());
    QVERIFY(!service->property("lit").toBool());
    QCOMPARE(ui.text("serviceRowValue"), "Active · 0 of 1 connections in use");
    const QString format = ui.state().liveFormat();
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QTest::keyClick(ui.window(), Qt::Key_Space);
    // That nothing happens cannot be waited for as a condition, so a late effect gets a moment to
    // show before the checks.
    QTest::qWait(100);
    QCOMPARE(ui.state().liveFormat(), format);
    QVERIFY(!isOpen(ui, "aboutDialog") && !isOpen(ui, "signOutDialog"));
    QCOMPARE(ui.depth(), 2);

    QTest::keyClick(ui.window(), Qt::Key_Down);
    QTRY_COMPARE(ui.focusedName(), "formatRow");
    // The contrast to the service row: a row that does something gets the bright colours with the
    // focus.
    QVERIFY(ui.find("formatRow")->property("lit").toBool());
}

void TestSettings::formatRowCycles()
{
    UiDriver ui(signedIn(storedAccount));
    openSettings(ui);
    QCOMPARE(ui.text("formatRowValue"), "Automatic (now HLS)");
    ui.find("formatRow")->forceActiveFocus();
    // Begins with the value after the one shown at the start and goes one step past the full
    // round, which leaves the setting on "ts" for the checks at the end.
    const QStringList expected { "MPEG-TS", "HLS (m3u8)", "Automatic (now HLS)", "MPEG-TS" };
    for (const QString &value : expected) {
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_COMPARE(ui.text("formatRowValue"), value);
    }
    QCOMPARE(ui.state().liveFormat(), "ts");
    QCOMPARE(ui.state().liveExt(), "ts");
}

void TestSettings::reloadTellsAndReloads_data()
{
    QTest::addColumn<Session>("session");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // Used merely as a switch: 5 expects the format row to be shown, 4 expects it hidden.
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("done");
    QTest::newRow("xtream") << storedAccount << "Refresh channels, movies and series"
                            << "Refreshing content…" << 5 << "Content refreshed";
    QTest::newRow("playlist") << storedPlaylist << "Reload playlist"
                              << "Reloading the playlist…" << 4 << "Playlist reloaded";
}

void TestSettings::reloadTellsAndReloads()
{
    QFETCH(Session, session);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(int, rows);
    QFETCH(QString, done);
    // The delay keeps the catalogue in its loading state for 100 ms. Without it the reload could
    // begin and end between two looks of the waiting macros, and the check for "loading" would
    // miss it.
    UiDriver ui(signedIn(session, Scenario { .channels = 3, .catalogueDelay = std::chrono::milliseconds(100) }));
    // The first load has to be over, or its loading state would be taken for that of the reload.
    QTRY_VERIFY(ui.state().series().loaded);
    openSettings(ui);
    QCOMPARE(ui.shown("formatRow"), rows == 5);
    QCOMPARE(ui.find("reloadRow")->property("title").toString(), title);
    if (session.isPlaylist())
        QCOMPARE(ui.text("serviceRowValue"), "M3U Playlist");

    ui.find("reloadRow")->forceActiveFocus();
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QTRY_VERIFY(ui.find("settingsMessage")->property("shown").toBool());
    QCOMPARE(ui.find("settingsMessage")->property("text").toString(), message);
    // The message leaves the footer readable.
    QQuickItem *bar = ui.find("settingsMessage");
    QQuickItem *footer = ui.find("settingsFooter");
    // Compares the bar's lower edge with the footer's upper edge. Both are mapped to the scene, as
    // positions within different parents cannot be compared.
    QVERIFY(bar->mapToScene(QPointF(0, bar->height())).y() <= footer->mapToScene(QPointF(0, 0)).y());
    QTRY_VERIFY(ui.state().live().loading);
    // "loaded" was already true before the reload, so the end is recognised by the loading flag
    // going off as well.
    QTRY_VERIFY(ui.state().series().loaded && !ui.state().series().loading);
    // And it says when the reload has ended.
    QTRY_COMPARE(ui.find("settingsMessage")->property("text").toString(), done);
    QVERIFY(ui.find("settingsMessage")->property("shown").toBool());
    // The screen stays.
    QCOMPARE(Navigation::instance().currentPage()->objectName(), "settingsScreen");
    // The reload must not take the focus from the row that was pressed.
    QCOMPARE(ui.focusedName(), "reloadRow");
}

void TestSettings::aboutDialog()
{
    UiDriver ui(signedIn(storedAccount));
    openSettings(ui);
    ui.find("aboutRow")->forceActiveFocus();
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QTRY_VERIFY(isOpen(ui, "aboutDialog"));
    QCOMPARE(dialog(ui, "aboutDialog")->property("title").toString(), "About Vesk TV");
    // The close button has the focus as soon as the dialog is open, which is why a single Enter
    // closes it further down.
    QTRY_COMPARE(ui.focusedName(), "aboutCloseButton");
    QVERIFY(ui.text("aboutVersion").startsWith("Version 1.3.0 (build 4) · "));
    // The components that ship, with their licences.
    for (const char *component : { "Qt 6", "libmpv", "FFmpeg", "QtKeychain", "QCoro", "simdjson", "nlohmann/json" })
        QVERIFY2(ui.text("aboutNoticesText").contains(QLatin1String(component)), component);
    QVERIFY(ui.text("aboutNoticesText").contains("GNU Lesser General Public License"));
    QTest::keyClick(ui.window(), Qt::Key_Return);
    QTRY_VERIFY(isClosed(ui, "aboutDialog"));
    QTRY_COMPARE(ui.focusedName(), "aboutRow");
    // A dialog is not a page: opening and closing it leaves the stack as it was.
    QCOMPARE(ui.depth(), 2);
}

void TestSettings::signOutAnsweredNo()
{
    UiDriver ui(signedIn(storedAccount));
    openSettings(ui);
    ui.find("signOutRow")->forceActiveFocus();

    // "Cancel" has the focus; Enter on it, then Escape, each close the dialog and change nothing.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Escape }) {
        // Opens the dialog from its row. In the second round this works only because the first one
        // gave the focus back to the row.
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(isOpen(ui, "signOutDialog"));
        QTRY_COMPARE(ui.focusedName(), "signOutCancelButton");
        QTest::keyClick(ui.window(), key);
        QTRY_VERIFY(isClosed(ui, "signOutDialog"));
        QTRY_COMPARE(ui.focusedName(), "signOutRow");
        QVERIFY(ui.state().hasSession());
        // Escape must end at the dialog; if it went on to the page below, the settings would close
        // and the depth fall to 1.
        QCOMPARE(ui.depth(), 2);
        QCOMPARE(Navigation::instance().currentPage()->objectName(), "settingsScreen");
    }
}

void TestSettings::signOutReturnsToSignIn()
{
    UiDriver ui(signedIn(storedAccount));
    openSettings(ui);
    ui.find("signOutRow")->forceActiveFocus();
    QTest::keyClick(ui.window(), Qt::Key_Return);
    // The dialog starts on the harmless answer, so signing out takes a deliberate step to the
    // right.
    QTRY_COMPARE(ui.focusedName(), "signOutCancelButton");
    QTest::keyClick(ui.window(), Qt::Key_Right);
    QTRY_COMPARE(ui.focusedName(), "signOutConfirmButton");
    QTest::keyClick(ui.window(), Qt::Key_Return);
    // The settings page closes first of all, and with no session left the root below it turns into
    // the sign-in screen.
    QTRY_COMPARE(ui.depth(), 1);
    QTRY_COMPARE(ui.rootScreen(), "signInScreen");
    QVERIFY(!ui.state().hasSession());
}

// Windows, focus and key events need a GUI application, which this macro creates before it runs
// the tests.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
