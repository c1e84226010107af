// AppState's stored user data: favourites, recent channels, resume positions, the live format and the
// disclaimer, read from a real preference file and written back to it.

#include "AwaitTask.h"
#include "QuietSource.h"
#include "state/AppState.h"
#include "state/FilePreferenceStore.h"
#include "state/SecretStore.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vesk;
using vesk::test::awaitTask;

namespace
{

// No credential store: these tests never open a session.
class NoSecretStore : public SecretStore
{
public:
    // Reading gives back a default result and writing or removing reports the store as
    // unavailable, so AppState has to do without it. The credential test below relies on this to
    // see the password end up in the settings file.
    QCoro::Task<ReadResult> read(const QString &) override { co_return ReadResult {}; }
    QCoro::Task<Status> write(const QString &, const QString &) override { co_return Status::Unavailable; }
    QCoro::Task<Status> remove(const QString &) override { co_return Status::Unavailable; }
};

// A source whose login reports the given output formats.
class AccountSource : public test::QuietSource
{
public:
    bool hasGuide() const override { return true; }
};

// The list is taken by value so that the coroutine's own frame holds it. With a reference, the
// caller's list could be gone before the body runs.
QCoro::Task<AccountInfo> loginWith(QStringList formats)
{
    co_return AccountInfo { "Active", 1, 0, formats };
}

// QVERIFY returns from this helper alone, so a failed open marks the test as failed while the
// caller runs on. The file closes when the function ends, which puts the bytes on disk before a
// state is started on them.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

// Runs AppState against a real preference file in a temporary folder. Most tests start a state,
// change it, destroy it and start another on the same folder, so whatever the second one knows has
// come through the file. Others write raw JSON first to see how odd or damaged content is read, or
// count changed signals to pin down which calls notify.
class TestAppStateUserData : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // Built from the store's own file name, so raw text written here is what the next started()
    // reads.
    QString file() const { return m_dir->filePath(FilePreferenceStore::fileName); }

    // A started state on this test's profile folder; a second call is a restart.
    std::unique_ptr<AppState> started()
    {
        // Both stores are set before init() and init() is awaited, so the loaded values can be
        // checked as soon as this returns.
        auto state = std::make_unique<AppState>();
        state->setPreferenceStore(std::make_shared<FilePreferenceStore>(m_dir->path()));
        state->setSecretStore(std::make_shared<NoSecretStore>());
        awaitTask(state->init());
        return state;
    }

    // A separate store on the same folder, which shows what is on disk rather than what a running
    // AppState holds in memory.
    FilePreferenceStore stored() const { return FilePreferenceStore(m_dir->path()); }

private slots:
    // Qt Test calls this before each test function and each data row. Replacing the pointer
    // deletes the previous folder, so no settings leak from one row into the next.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void everythingSurvivesARestart()
    {
        auto state = started();
        // Favourites keep the order in which they were added, so 5 then 3 must come back as 5, 3
        // and not sorted. Watched channels go the other way, newest first: 4 then 8 comes back as
        // 8, 4.
        state->toggleFavLive(5);
        state->toggleFavLive(3);
        state->toggleFavMovie(7);
        state->toggleFavSeries(9);
        state->markWatchedLive(4);
        state->markWatchedLive(8);
        state->saveResume("movie:7", 600, 5400);
        // A duration of 0 means the length is not known; 45 is past the 30 second minimum, so it
        // is stored.
        state->saveResume("ep:abc", 45, 0);
        state->saveResume("movie:7", 700, 5400); // keeps its place before ep:abc
        state->setLiveFormat("ts");
        state->acceptDisclaimer();
        state->dismissUpdate();
        // Destroying the state leaves the file as the one thing the next state can learn from.
        state.reset();

        auto restarted = started();
        QCOMPARE(restarted->favLive().toList(), QList<qint64>({ 5, 3 }));
        QCOMPARE(restarted->favMovies().toList(), QList<qint64> { 7 });
        QCOMPARE(restarted->favSeries().toList(), QList<qint64> { 9 });
        QCOMPARE(restarted->recentLive(), QList<qint64>({ 8, 4 }));
        QCOMPARE(restarted->resume().keys(), QStringList({ "movie:7", "ep:abc" }));
        QCOMPARE(restarted->resumeOf("movie:7"), 700);
        QCOMPARE(restarted->resumeOf("ep:abc"), 45);
        QCOMPARE(restarted->liveFormat(), "ts");
        QVERIFY(restarted->disclaimerAccepted());
        QVERIFY(!restarted->updateDismissed()); // remembered for one run only

        // Checks the stored form as well as the values: ids are lists of texts, and the resume
        // positions are one JSON object kept as text, in the order the keys were first saved.
        // Changing either form would make existing files unreadable.
        const FilePreferenceStore prefs = stored();
        QCOMPARE(prefs.texts("fav_live"), QStringList({ "5", "3" }));
        QCOMPARE(prefs.texts("recent_live"), QStringList({ "8", "4" }));
        QCOMPARE(prefs.text("resume"), QString("{\"movie:7\":700,\"ep:abc\":45}"));
        QCOMPARE(prefs.text("live_format"), QString("ts"));
        QCOMPARE(prefs.boolean("accepted_disclaimer"), true);
    }

    // Each row gives the raw file content and what must be read from it. The resume value is JSON
    // inside a JSON string, hence the doubled escaping.
    void storedValuesAreReadLeniently_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QList<qint64>>("favLive");
        QTest::addColumn<QList<qint64>>("recentLive");
        QTest::addColumn<QStringList>("resumeKeys");
        QTest::addColumn<qint64>("movie1");
        QTest::addColumn<QString>("liveFormat");
        QTest::addColumn<bool>("disclaimer");

        QTest::newRow("nothing stored") << QByteArray() << QList<qint64>() << QList<qint64>() << QStringList() << 0LL
                                        << "auto" << false;
        // Texts that are not whole numbers ("x", the empty one, "1.5") are dropped in both lists.
        // Repeats are dropped from the favourites, giving 12, 7, but kept in the recent channels,
        // giving 3, 3, 1.
        QTest::newRow("repeats and bad ids")
            << QByteArray("{\"fav_live\":[\"12\",\"x\",\"12\",\"7\"],\"recent_live\":[\"3\",\"3\",\"\",\"1.5\",\"1\"]}")
            << QList<qint64>({ 12, 7 }) << QList<qint64>({ 3, 3, 1 }) << QStringList() << 0LL << "auto" << false;
        // 120.9 reads as 120. The negative position is not filtered out on reading: its key stays
        // in the list.
        QTest::newRow("real positions truncate")
            << QByteArray("{\"resume\":\"{\\\"movie:1\\\":120.9,\\\"ep:2\\\":-3.7,\\\"ep:3\\\":40}\"}")
            << QList<qint64>() << QList<qint64>() << QStringList({ "movie:1", "ep:2", "ep:3" }) << 120LL << "auto"
            << false;
        // One value that is not a number discards the whole map, so the valid 40 of ep:3 is lost
        // too.
        QTest::newRow("resume holding a text value")
            << QByteArray("{\"resume\":\"{\\\"ep:3\\\":40,\\\"movie:1\\\":\\\"120\\\"}\"}") << QList<qint64>()
            << QList<qint64>() << QStringList() << 0LL << "auto" << false;
        QTest::newRow("resume not an object") << QByteArray("{\"resume\":\"[120]\"}") << QList<qint64>()
                                              << QList<qint64>() << QStringList() << 0LL << "auto" << false;
        QTest::newRow("resume not JSON") << QByteArray("{\"resume\":\"{movie:1\"}") << QList<qint64>()
                                         << QList<qint64>() << QStringList() << 0LL << "auto" << false;
        QTest::newRow("any live format text is taken")
            << QByteArray("{\"live_format\":\"hls\",\"accepted_disclaimer\":true}") << QList<qint64>()
            << QList<qint64>() << QStringList() << 0LL << "hls" << true;
        // A value of the wrong type counts as not stored, and the rest of the file is still read.
        // The text "true" is not taken for the boolean.
        QTest::newRow("values of the wrong type")
            << QByteArray(
                   "{\"fav_live\":\"12\",\"live_format\":[\"ts\"],\"accepted_disclaimer\":\"true\",\"resume\":{}}")
            << QList<qint64>() << QList<qint64>() << QStringList() << 0LL << "auto" << false;
    }

    void storedValuesAreReadLeniently()
    {
        QFETCH(QByteArray, stored);
        // Empty content means no file is written at all, which is the state of a first run.
        if (!stored.isEmpty())
            writeFile(file(), stored);
        auto state = started();
        QTEST(state->favLive().toList(), "favLive");
        QTEST(state->recentLive(), "recentLive");
        QTEST(state->resume().keys(), "resumeKeys");
        QTEST(state->resumeOf("movie:1"), "movie1");
        QTEST(state->liveFormat(), "liveFormat");
        QTEST(state->disclaimerAccepted(), "disclaimer");
    }

    // The player's languages and sound: kept across runs under their own keys; unknown languages and
    // volumes out of range read as the defaults.
    void playerPreferencesSurviveARestart()
    {
        auto state = started();
        QCOMPARE(state->audioLanguage(), QString());
        QCOMPARE(state->playerVolume(), 100);
        QVERIFY(!state->playerMuted());
        state->setAudioLanguage("ger");
        state->setSubtitleLanguage("eng");
        state->setPlayerSound(40, true);
        state.reset();

        auto restarted = started();
        QCOMPARE(restarted->audioLanguage(), "ger");
        QCOMPARE(restarted->subtitleLanguage(), "eng");
        QCOMPARE(restarted->playerVolume(), 40);
        QVERIFY(restarted->playerMuted());
        const FilePreferenceStore prefs = stored();
        QCOMPARE(prefs.text("audio_language"), QString("ger"));
        QCOMPARE(prefs.text("subtitle_language"), QString("eng"));
        // The volume is stored as text, not as a number, which is why the lenient case below also
        // writes it in quotes.
        QCOMPARE(prefs.text("player_volume"), QString("40"));
        QCOMPARE(prefs.boolean("player_muted"), true);
        restarted.reset();

        // "DE-at" reads as "ger": case and region are ignored and the two-letter code is mapped to
        // the three-letter one. The mute flag holds a text instead of a boolean, so it falls back
        // to not muted.
        writeFile(file(),
            "{\"audio_language\":\"DE-at\",\"subtitle_language\":\"klingon\",\"player_volume\":\"250\","
            "\"player_muted\":\"yes\"}");
        auto lenient = started();
        QCOMPARE(lenient->audioLanguage(), "ger");
        QCOMPARE(lenient->subtitleLanguage(), QString());
        QCOMPARE(lenient->playerVolume(), 100);
        QVERIFY(!lenient->playerMuted());
    }

    void unreadableResumeTextStaysUntilTheNextSave()
    {
        const QByteArray content("{\"resume\":\"{\\\"movie:1\\\":\\\"120\\\"}\"}");
        writeFile(file(), content);
        auto state = started();
        // Saving another setting must leave the resume text alone. The state read no positions
        // from it, so writing its empty map back would wipe what the file still holds.
        state->toggleFavLive(1);
        state.reset();
        QCOMPARE(stored().text("resume"), QString("{\"movie:1\":\"120\"}"));

        auto restarted = started();
        // The first saved position replaces the whole text, so the unreadable movie:1 entry is
        // gone afterwards.
        restarted->saveResume("movie:2", 100, 0);
        restarted.reset();
        QCOMPARE(stored().text("resume"), QString("{\"movie:2\":100}"));
    }

    void unreadableSettingsAreToldOnceAndKept()
    {
        // The content breaks off inside the last value. The favourites before it are well formed,
        // yet none are read: a file that does not parse is given up as a whole.
        const QByteArray damaged("{\"fav_live\":[\"12\",\"7\"],\"accepted_disclaimer\":tru");
        writeFile(file(), damaged);
        auto state = started();
        QVERIFY(state->storedDataProblem().contains("could not be read"));
        QVERIFY(state->favLive().isEmpty());
        QSignalSpy changes(state.get(), &AppState::changed);
        state->acknowledgeStoredDataProblem();
        // The second call finds nothing left to acknowledge and must not notify again, so one
        // signal is expected in total.
        state->acknowledgeStoredDataProblem();
        QCOMPARE(state->storedDataProblem(), QString());
        QCOMPARE(changes.size(), 1);

        state->toggleFavLive(3);
        state.reset();
        // The damaged file is kept aside; the new one reads without a word.
        const QStringList aside = QDir(m_dir->path()).entryList({ "preferences.json.unreadable-*" });
        QCOMPARE(aside.size(), 1);
        QFile kept(m_dir->filePath(aside[0]));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
        auto restarted = started();
        QCOMPARE(restarted->storedDataProblem(), QString());
        QCOMPARE(restarted->favLive().toList(), QList<qint64> { 3 });
    }

    // Without a credential store the password stays in the settings file, and the user is told once a
    // run: at sign-in, or at the start that finds it there.
    void credentialStoreNotUsableIsToldOnce()
    {
        auto state = started();
        // The factory supplies the source and the login step for a session, so signIn() completes
        // without a network.
        state->setSourceFactory([](const Session &) {
            SessionSource made;
            made.source = std::make_shared<AccountSource>();
            made.authenticate = [] { return loginWith({}); };
            return made;
        });
        QCOMPARE(state->credentialStoreProblem(), QString());
        awaitTask(state->signIn(Session { "xtream", "http://tv.example", "u", "secret" }));
        QVERIFY(state->credentialStoreProblem().startsWith("No credential store could be used"));
        QVERIFY(stored().text("session")->contains("secret"));
        state->acknowledgeCredentialStoreProblem();
        QCOMPARE(state->credentialStoreProblem(), QString());
        // Another sign-in meets the same unusable store, but the problem was already acknowledged
        // in this run and stays quiet.
        awaitTask(state->signIn(Session { "xtream", "http://tv.example", "v", "other" }));
        QCOMPARE(state->credentialStoreProblem(), QString());
        state.reset();

        // The acknowledgement is not kept across runs. The new state finds the password of the
        // latest sign-in in the settings file and tells the user again.
        auto restarted = started();
        QVERIFY(restarted->credentialStoreProblem().startsWith("No credential store could be used"));
        QCOMPARE(restarted->session()->password, QStringLiteral("other"));
    }

    // Settings that cannot be written (here the folder cannot be made: a file is in its place) are told
    // once a run, after the write's retries.
    void settingsThatCannotBeWrittenAreToldOnce()
    {
        const QString blocked = m_dir->filePath(QStringLiteral("blocked"));
        writeFile(blocked, "not a folder");
        // Built by hand because started() always uses the test's own folder, which can be written.
        auto state = std::make_unique<AppState>();
        state->setPreferenceStore(std::make_shared<FilePreferenceStore>(blocked + QStringLiteral("/profile")));
        state->setSecretStore(std::make_shared<NoSecretStore>());
        awaitTask(state->init());
        QCOMPARE(state->saveProblem(), QString());
        QSignalSpy changes(state.get(), &AppState::changed);
        state->toggleFavLive(1);
        // The failure shows up only after the retries, so the check is repeated while the event
        // loop runs.
        QTRY_VERIFY(state->saveProblem().startsWith("Your settings could not be saved"));
        state->acknowledgeSaveProblem();
        QCOMPARE(state->saveProblem(), QString());
        // Counted after the acknowledgement, so the signals of the first failure are left out of
        // the comparison.
        const qsizetype before = changes.size();
        state->toggleFavLive(2);
        // That nothing is reported cannot be polled for, so this waits a fixed time, which has to
        // outlast the retries.
        QTest::qWait(800); // the second write's retries
        QCOMPARE(state->saveProblem(), QString());
        QCOMPARE(changes.size(), before + 1); // the toggle alone
        QCOMPARE(state->favLive().toList(), QList<qint64>({ 1, 2 }));
    }

    void saveResume_data()
    {
        QTest::addColumn<qint64>("earlier"); // 0: none stored
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("after"); // 0: none stored

        // Positions up to 30 seconds are not worth resuming: 30 is ignored and leaves an earlier
        // position as it was, 31 is stored.
        QTest::newRow("30 stores nothing") << 0LL << 30LL << 5400LL << 0LL;
        QTest::newRow("30 keeps an earlier position") << 500LL << 30LL << 5400LL << 500LL;
        QTest::newRow("31 stores") << 0LL << 31LL << 5400LL << 31LL;
        QTest::newRow("31 replaces") << 500LL << 31LL << 5400LL << 31LL;
        // With a known duration the last 60 seconds count as finished. For 5400 the limit is 5340,
        // which is still stored, while 5341 removes the entry.
        QTest::newRow("5340 of 5400 stores") << 500LL << 5340LL << 5400LL << 5340LL;
        QTest::newRow("5341 of 5400 removes") << 500LL << 5341LL << 5400LL << 0LL;
        QTest::newRow("past the end removes") << 500LL << 6000LL << 5400LL << 0LL;
        // The end check comes before the 30 second minimum: 70 - 60 = 10, and 20 is past that, so
        // the entry is removed although 20 alone would have been ignored.
        QTest::newRow("near the end of a short item removes") << 40LL << 20LL << 70LL << 0LL;
        QTest::newRow("no duration never removes") << 500LL << 100000LL << 0LL << 100000LL;
        QTest::newRow("no duration, 30 stores nothing") << 0LL << 30LL << 0LL << 0LL;
    }

    void saveResume()
    {
        QFETCH(qint64, earlier);
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(qint64, after);
        auto state = started();
        // Saved with duration 0 so that the end check cannot remove the earlier position.
        if (earlier > 0)
            state->saveResume("movie:7", earlier, 0);
        QSignalSpy changes(state.get(), &AppState::changed);
        state->saveResume("movie:7", position, duration);
        QCOMPARE(state->resumeOf("movie:7"), after);
        // resumeOf() gives 0 for a missing key, so the map is asked as well to tell a removed
        // entry from a stored 0.
        QCOMPARE(state->resume().contains("movie:7"), after > 0);
        // Saving a position does not emit changed, whether it stores, ignores or removes.
        QCOMPARE(changes.size(), 0);
        state.reset();
        QCOMPARE(started()->resumeOf("movie:7"), after);
    }

    void recentChannelsKeepTheThirtyLatest()
    {
        auto state = started();
        QSignalSpy changes(state.get(), &AppState::changed);
        // Ids 1 to 31 are one more than the list holds: 31 ends up in front, 1 falls off and 2 is
        // last.
        for (qint64 id = 1; id <= 31; ++id)
            state->markWatchedLive(id);
        QCOMPARE(state->recentLive().size(), 30);
        QCOMPARE(state->recentLive().first(), 31);
        QCOMPARE(state->recentLive().last(), 2);

        // A channel already in the list moves to the front instead of being added again, so the
        // size stays at 30 and nothing falls off.
        state->markWatchedLive(10);
        QCOMPARE(state->recentLive().size(), 30);
        QCOMPARE(state->recentLive().first(), 10);
        QCOMPARE(state->recentLive().count(10), 1);
        QCOMPARE(changes.size(), 0);

        const QList<qint64> expected = state->recentLive();
        state.reset();
        QCOMPARE(started()->recentLive(), expected);
    }

    void favouritesToggleAndNotify()
    {
        auto state = started();
        QSignalSpy changes(state.get(), &AppState::changed);
        state->toggleFavSeries(5);
        state->toggleFavSeries(6);
        // Toggling 5 off and on again moves it to the end, so 5, 6 becomes 6 and then 6, 5. Each
        // of the four toggles notifies once, whether it adds or removes.
        state->toggleFavSeries(5);
        QCOMPARE(state->favSeries().toList(), QList<qint64> { 6 });
        QVERIFY(!state->favSeries().contains(5));
        state->toggleFavSeries(5);
        QCOMPARE(state->favSeries().toList(), QList<qint64>({ 6, 5 }));
        QVERIFY(state->favSeries().contains(5));
        // Each kind has its own favourites, so series 5 does not make live channel 5 a favourite.
        QVERIFY(!state->isFavLive(5));
        QCOMPARE(changes.size(), 4);
        state.reset();
        QCOMPARE(stored().texts("fav_series"), QStringList({ "6", "5" }));
    }

    void settingsNotify()
    {
        auto state = started();
        QSignalSpy changes(state.get(), &AppState::changed);
        state->setLiveFormat("m3u8");
        state->acceptDisclaimer();
        state->dismissUpdate();
        QCOMPARE(changes.size(), 3);
        QVERIFY(state->updateDismissed());
    }

    // A chosen format is used as it stands, even if the account does not list it. "auto" gives ts
    // only when the account allows ts and not m3u8; otherwise it gives m3u8, also for an empty
    // list or no account.
    void liveExtension_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<std::optional<QStringList>>("allowed"); // absent: no account
        QTest::addColumn<QString>("extension");
        QTest::newRow("ts chosen") << "ts" << std::optional(QStringList { "m3u8" }) << "ts";
        QTest::newRow("m3u8 chosen") << "m3u8" << std::optional(QStringList { "ts" }) << "m3u8";
        QTest::newRow("auto, ts alone allowed") << "auto" << std::optional(QStringList { "ts" }) << "ts";
        QTest::newRow("auto, rtmp and ts allowed") << "auto" << std::optional(QStringList { "rtmp", "ts" }) << "ts";
        QTest::newRow("auto, m3u8 and ts allowed") << "auto" << std::optional(QStringList { "m3u8", "ts" }) << "m3u8";
        QTest::newRow("auto, nothing listed") << "auto" << std::optional(QStringList()) << "m3u8";
        QTest::newRow("auto, no account") << "auto" << std::optional<QStringList>() << "m3u8";
        QTest::newRow("stored text unchanged") << "hls" << std::optional(QStringList { "ts" }) << "hls";
    }

    void liveExtension()
    {
        QFETCH(QString, format);
        QFETCH(std::optional<QStringList>, allowed);
        auto state = started();
        state->setSourceFactory([allowed](const Session &) {
            SessionSource made;
            made.source = std::make_shared<AccountSource>();
            // Without a login step the sign-in still completes but yields no account, which is the
            // absent case of the table.
            if (allowed)
                made.authenticate = [formats = *allowed] { return loginWith(formats); };
            return made;
        });
        awaitTask(state->signIn(Session { "xtream", "http://tv.example", "u", "p" }));
        QCOMPARE(state->hasAccount(), allowed.has_value());
        state->setLiveFormat(format);
        QTEST(state->liveExt(), "extension");
    }
};

// Runs with a core application, which provides an event loop but needs no display. The test class
// is declared in this .cpp, so its moc output has to be included below.
QTEST_GUILESS_MAIN(TestAppStateUserData)
#include "tst_appstate_userdata.moc"
