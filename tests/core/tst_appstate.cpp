// AppState: the start, sessions and their passwords, catalogue loading and its notifications, with fake
// content sources and credential stores over a real preference file.

#include "AwaitTask.h"
#include "models/Exceptions.h"
#include "state/AppState.h"
#include "state/FilePreferenceStore.h"
#include "state/Latch.h"
#include "state/SecretStore.h"
#include "state/SessionStore.h"

#include <QCoroSignal>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace vesk;
using vesk::test::awaitTask;

namespace
{

// An answer held back until the test opens the gate.
QCoro::Task<> passGate(std::shared_ptr<Latch> gate)
{
    // An open gate must be passed without waiting, because a signal emitted earlier does not wake
    // a later co_await. No gate at all also means no wait. The gate is taken by value, so the
    // suspended coroutine keeps its latch alive.
    if (gate && !gate->isOpen())
        co_await qCoro(gate.get(), &Latch::opened);
}

// A TV service whose answers the test writes. A playlist session gets a shared download with expiry
// like the playlist source's; an Xtream session gets a login.
class FakeSource : public ContentSource
{
public:
    explicit FakeSource(Session session)
        : session(std::move(session))
    {
    }

    Session session;
    // One list answers for live, movies and series alike, so a test that changes it changes the
    // categories of every kind.
    SharedList<Category> categories { share(Category { "1", "News" }), share(Category { "2", "Sport" }) };
    SharedList<LiveChannel> live { share(LiveChannel { 1, "One", {}, "1", 1, {} }),
        share(LiveChannel { 2, "Two", {}, "2", 2, {} }) };
    SharedList<Movie> movies { share(Movie { 10, "Film", {}, "1", "mp4", 0, 0 }) };
    SharedList<Series> shows { share(Series { 20, "Show", {}, "1", {}, {}, 0, {} }) };
    std::optional<QString> categoriesFailure;
    std::optional<QString> itemsFailure;
    bool itemsFailWithoutText = false;
    // Holds back both the category and the item answers while it is closed; null lets them through
    // at once.
    std::shared_ptr<Latch> listingGate;
    // Counted when a request begins, before the gate, so a request that is still waiting is
    // already included.
    int categoryCalls = 0;
    int itemCalls = 0;

    AccountInfo account { "Active", 2, 0, { "m3u8", "ts" } };
    std::optional<QString> loginFailure;
    bool loginFailsOtherwise = false;
    std::shared_ptr<Latch> loginGate;
    int logins = 0;

    std::optional<QString> downloadFailure;
    int downloads = 0;
    // True while a finished download can be reused; load() then returns without downloading again.
    // expire() clears it.
    bool pending = false;
    qint64 fetchedAt = 0;
    // A count and not a flag, so that closing a source twice would show up in a comparison with 1.
    int closed = 0;

    QCoro::Task<AccountInfo> authenticate()
    {
        // Keeps the source alive while the coroutine waits at the gate, even if the state that
        // asked has been destroyed in the meantime. It needs the object to be owned by a
        // shared_ptr, which Sources::factory provides.
        const auto self = shared_from_this();
        ++logins;
        // The failure settings are read after the gate, so what counts is their value when the
        // login goes on, not when it was asked for.
        co_await passGate(loginGate);
        // Two kinds of failure: a plain runtime_error stands for trouble outside the service's own
        // answers, an XtreamException for a refusal by the service. Sign-in is expected to report
        // them differently.
        if (loginFailsOtherwise)
            throw std::runtime_error("socket gone");
        if (loginFailure)
            throw XtreamException(*loginFailure);
        co_return account;
    }

    // The shared playlist download. The first caller counts a download and marks it as at hand;
    // later callers reuse it until expire() drops it.
    QCoro::Task<> load()
    {
        const auto self = shared_from_this();
        if (pending)
            co_return;
        ++downloads;
        // Thrown before the download is marked as at hand, so a failed one is tried again by the
        // next call.
        if (downloadFailure)
            throw PlaylistException(*downloadFailure);
        pending = true;
        fetchedAt = QDateTime::currentMSecsSinceEpoch();
    }

    // Drops the download only when it is at least minimumAge old. With a limit of 30 seconds, one
    // made 2 seconds ago stays and the next load() costs nothing.
    void expire(std::chrono::milliseconds minimumAge)
    {
        if (QDateTime::currentMSecsSinceEpoch() - fetchedAt >= minimumAge.count())
            pending = false;
    }

    QCoro::Task<SharedList<Category>> liveCategories() override { return categoriesAnswer(); }
    QCoro::Task<SharedList<LiveChannel>> liveStreams() override { return itemsAnswer(live); }
    QCoro::Task<SharedList<Category>> vodCategories() override { return categoriesAnswer(); }
    QCoro::Task<SharedList<Movie>> vodStreams() override { return itemsAnswer(movies); }
    QCoro::Task<SharedList<Category>> seriesCategories() override { return categoriesAnswer(); }
    QCoro::Task<SharedList<Series>> series() override { return itemsAnswer(shows); }

    QCoro::Task<Seasons> seriesEpisodes(qint64) override { co_return Seasons(); }
    QCoro::Task<std::optional<MovieInfo>> vodInfo(qint64) override { co_return std::nullopt; }
    QCoro::Task<QList<EpgEntry>> shortEpg(qint64) override { co_return QList<EpgEntry>(); }
    QString liveUrl(qint64 id, const QString &extension) const override
    {
        return session.host + "/live/" + QString::number(id) + "." + extension;
    }
    QString movieUrl(qint64, const QString &) const override { return {}; }
    QString episodeUrl(const QString &, const QString &) const override { return {}; }
    Headers headersFor(const QString &) const override { return {}; }
    bool hasGuide() const override { return !session.isPlaylist(); }
    void close() override { ++closed; }

private:
    // What every listing goes through before it answers: first the gate, then, for a playlist, the
    // shared download. Whichever listing gets there first downloads, and the others find the
    // result at hand.
    QCoro::Task<> answerReady()
    {
        co_await passGate(listingGate);
        if (session.isPlaylist())
            co_await load();
    }

    QCoro::Task<SharedList<Category>> categoriesAnswer()
    {
        const auto self = shared_from_this();
        ++categoryCalls;
        co_await answerReady();
        // The failure and the list are both read after the wait, so a test may still change them
        // while the request is held back.
        if (categoriesFailure)
            throw XtreamException(*categoriesFailure);
        co_return categories;
    }

    // The list is a parameter by value and is therefore fixed when the request is made. Giving the
    // source a new list while the request waits does not change this answer, unlike the
    // categories, which are read at the end.
    template <class Item> QCoro::Task<SharedList<Item>> itemsAnswer(SharedList<Item> items)
    {
        const auto self = shared_from_this();
        ++itemCalls;
        co_await answerReady();
        // An int is not a std::exception and has no message, which makes it the failure that
        // cannot be turned into an error text.
        if (itemsFailWithoutText)
            throw 42;
        if (itemsFailure)
            throw XtreamException(*itemsFailure);
        co_return items;
    }
};

// Every source made, in order; `configure` shapes each new one before AppState sees it.
struct Sources {
    // Holding the sources here keeps them readable after the state has let go of them, so a test
    // can still ask how often one was closed.
    QList<std::shared_ptr<FakeSource>> made;
    std::function<void(FakeSource &)> configure;

    // The returned function captures this, so the Sources object must outlive each AppState that
    // uses it. It reads configure anew for each session: setting it later shapes the sources made
    // from then on and leaves the earlier ones as they are.
    SourceFactory factory()
    {
        return [this](const Session &session) {
            auto fake = std::make_shared<FakeSource>(session);
            if (configure)
                configure(*fake);
            // Recorded before it is handed over, so last() is the source of the newest attempt,
            // including one whose sign-in then fails.
            made.append(fake);
            SessionSource result;
            result.source = fake;
            // A playlist session gets the download and its expiry, any other gets the login. That
            // is why a playlist never has an account in these tests. The functions hold the
            // shared_ptr themselves and so keep the source alive.
            if (session.isPlaylist()) {
                result.load = [fake] { return fake->load(); };
                result.expire = [fake](std::chrono::milliseconds age) { fake->expire(age); };
            } else {
                result.authenticate = [fake] { return fake->authenticate(); };
            }
            return result;
        };
    }
    std::shared_ptr<FakeSource> last() const { return made.isEmpty() ? nullptr : made.last(); }
};

// A credential store in memory. One instance is shared by the successive states of a test, so
// secrets outlast a restart, and switching available off plays a store that does not answer. Its
// operations finish without waiting.
class FakeSecretStore : public SecretStore
{
public:
    bool available = true;
    QMap<QString, QString> secrets;

    QCoro::Task<ReadResult> read(const QString &account) override
    {
        // Unavailable and NotFound must stay apart: after the first the stored session is kept for
        // another try, after the second a playlist session is given up.
        if (!available)
            co_return ReadResult { Status::Unavailable, {} };
        if (!secrets.contains(account))
            co_return ReadResult { Status::NotFound, {} };
        co_return ReadResult { Status::Ok, secrets.value(account) };
    }
    QCoro::Task<Status> write(const QString &account, const QString &secret) override
    {
        if (!available)
            co_return Status::Unavailable;
        secrets.insert(account, secret);
        co_return Status::Ok;
    }
    QCoro::Task<Status> remove(const QString &account) override
    {
        if (!available)
            co_return Status::Unavailable;
        // Removing an account that is not there is also reported as Ok.
        secrets.remove(account);
        co_return Status::Ok;
    }
};

// The password is a fixed word that the tests search for in the preference file, to show that it
// was not written there.
Session xtream(const QString &username = "alice", const QString &host = "http://tv.example:8080")
{
    return Session { "xtream", host, username, "s3cret" };
}

// A playlist session carries its address in the host field and has neither a name nor a password.
Session playlist(const QString &url = "http://lists.example/tv.m3u")
{
    return Session { "playlist", url, {}, {} };
}

// A playlist address as services hand them out: the account's name and password in its query.
Session playlistWithCredentials(const QString &username = "pat")
{
    return playlist("http://lists.example/get.php?username=" + username + "&password=s3cret&type=m3u_plus");
}

// What goes to the credential store: an Xtream password, a playlist address.
QString secretOf(const Session &session)
{
    return session.isPlaylist() ? session.host : session.password;
}

// The session as the preference file holds it: JSON text inside a JSON string. The inner dump
// gives the object's text, and wrapping that in a JSON value and dumping again adds the quotes and
// escapes, so {"a":1} becomes "{\"a\":1}".
QByteArray sessionText(const Session &session)
{
    return QByteArray::fromStdString(nlohmann::ordered_json(session.toJson().dump()).dump());
}

// Replaces the whole file. It returns nothing because QVERIFY leaves the function with a bare
// return when it fails.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened reads as empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stored session as the file holds it (after pending writes), with the number of its keys.
std::optional<std::pair<Session, qsizetype>> storedSession(const QString &folder)
{
    // Read through a new store on the same folder, not through the state under test, so the result
    // is what a restart would find. A missing entry, text that is not JSON and JSON that is not an
    // object all give nothing.
    const auto text = FilePreferenceStore(folder).text("session");
    if (!text)
        return std::nullopt;
    const auto doc = parseJson(text->toUtf8());
    if (!doc || !doc->root().is_object())
        return std::nullopt;
    const JsonObject object = doc->root().get_object().value_unsafe();
    return std::pair { Session::fromJson(object), qsizetype(object.size()) };
}

// One catalogue's state, whatever its item type.
struct CatalogueView {
    QStringList categories;
    qsizetype items = 0;
    bool loaded = false;
    bool loading = false;
    qint64 loadedAt = 0;
    std::optional<QString> error;
};

// Flattens a catalogue into plain values, so one set of checks serves all three item types.
// Category names keep the catalogue's order.
template <class Item> CatalogueView viewOf(const Catalogue<Item> &catalogue)
{
    CatalogueView view { {}, catalogue.items.size(), catalogue.loaded, catalogue.loading, catalogue.loadedAt,
        catalogue.error };
    for (const auto &category : catalogue.categories)
        view.categories.append(category->name);
    return view;
}

// The kinds are the names used in the test rows; anything other than "live" and "movies" is taken
// as series.
CatalogueView viewOf(const AppState &state, const QString &kind)
{
    if (kind == "live")
        return viewOf(state.live());
    if (kind == "movies")
        return viewOf(state.movies());
    return viewOf(state.series());
}

// Passes on the state's own task and adds no coroutine around it.
QCoro::Task<> load(AppState &state, const QString &kind, bool force = false)
{
    if (kind == "live")
        return state.loadLive(force);
    if (kind == "movies")
        return state.loadMovies(force);
    return state.loadSeries(force);
}

} // namespace

// Each test works on its own profile folder, sources and credential store, made afresh by init().
// newState() builds an AppState on them, started() also runs its start, and signedIn() also signs
// in. Since folder and secrets belong to the test and not to the state, making a second state
// plays a restart of the application. Tests that check the file usually destroy the state first.
// Functions ending in _data supply the rows for the test of the same name.
class TestAppState : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The factory given to a state points to this member, so a state must not outlive the test
    // object.
    Sources m_sources;
    std::shared_ptr<FakeSecretStore> m_secrets;

    QString folder() const { return m_dir->path(); }
    QString file() const { return m_dir->filePath(FilePreferenceStore::fileName); }

    // A state as the application makes it, on the profile folder of this test; a second call is a restart.
    std::unique_ptr<AppState> newState()
    {
        // Everything is set before init() or start() is called, because the start already uses the
        // store, the secrets and the factory. The short login limit keeps a login that is never
        // answered from holding up a test.
        auto state = std::make_unique<AppState>();
        state->setPreferenceStore(std::make_shared<FilePreferenceStore>(folder()));
        state->setSecretStore(m_secrets);
        state->setSourceFactory(m_sources.factory());
        state->setLoginLimit(std::chrono::milliseconds(200));
        return state;
    }

    std::unique_ptr<AppState> started()
    {
        auto state = newState();
        awaitTask(state->init());
        return state;
    }

    // The changed signals of the start and the sign-in have passed by the time this returns, so a
    // spy made afterwards counts from zero.
    std::unique_ptr<AppState> signedIn(const Session &session = xtream())
    {
        auto state = started();
        awaitTask(state->signIn(session));
        return state;
    }

private slots:
    // Qt Test calls this before every test function and every row, so nothing stored by one row is
    // found by the next. Replacing the directory object also deletes the folder it stood for.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_sources = Sources();
        m_secrets = std::make_shared<FakeSecretStore>();
    }

    // --- Start -----------------------------------------------------------------------------------------

    void startWithoutUsableSession_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("sessionRemoved");
        QTest::newRow("nothing stored") << QByteArray("{\"accepted_disclaimer\":true}") << false;
        // The file itself is valid JSON in these three rows; only the text inside the session
        // entry is unusable.
        QTest::newRow("session not JSON")
            << QByteArray("{\"session\":\"{user_type\",\"accepted_disclaimer\":true}") << true;
        QTest::newRow("session an array") << QByteArray("{\"session\":\"[1]\",\"accepted_disclaimer\":true}") << true;
        QTest::newRow("session a number") << QByteArray("{\"session\":\"5\",\"accepted_disclaimer\":true}") << true;
    }

    // A session that cannot be read must not stop the start: the state becomes ready without a
    // session, makes no source, and clears the bad entry while the other preferences stay.
    void startWithoutUsableSession()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, sessionRemoved);
        writeFile(file(), stored);
        auto state = newState();
        QSignalSpy changes(state.get(), &AppState::changed);
        awaitTask(state->init());

        QVERIFY(state->ready());
        QVERIFY(!state->hasSession());
        QVERIFY(m_sources.made.isEmpty());
        QCOMPARE(changes.size(), 0);
        QVERIFY(state->disclaimerAccepted());
        // The state goes first, so nothing can still write to the file while it is read.
        state.reset();
        const FilePreferenceStore after(folder());
        // The expected value is false in all four rows: the first never had a session entry, and
        // in the other three it has been removed.
        QCOMPARE(after.text("session").has_value(), !sessionRemoved && stored.contains("session"));
        QCOMPARE(after.boolean("accepted_disclaimer"), true);
    }

    // Even with its login refused, the Xtream session is reopened; what is missing then is the
    // account. A playlist has no login and so no account either.
    void startReopensTheStoredSession_data()
    {
        QTest::addColumn<Session>("session");
        QTest::addColumn<bool>("loginRefused");
        QTest::addColumn<bool>("hasAccount");
        QTest::newRow("xtream") << xtream() << false << true;
        QTest::newRow("xtream, login refused") << xtream() << true << false;
        QTest::newRow("playlist") << playlist() << false << false;
    }

    void startReopensTheStoredSession()
    {
        QFETCH(Session, session);
        QFETCH(bool, loginRefused);
        writeFile(file(), "{\"session\":" + sessionText(session) + "}");
        m_sources.configure = [&](FakeSource &fake) {
            if (loginRefused)
                fake.loginFailure = "The TV account is not valid. Please contact support.";
        };
        auto state = newState();
        QSignalSpy changes(state.get(), &AppState::changed);
        awaitTask(state->init());

        // The login and the opening of the session together reach listeners as one notification.
        QCOMPARE(changes.size(), 1);
        QVERIFY(state->hasSession());
        QCOMPARE(m_sources.made.size(), 1);
        QCOMPARE(m_sources.last()->session.host, session.host);
        QCOMPARE(m_sources.last()->session.password, session.password);
        QTEST(state->hasAccount(), "hasAccount");
        QCOMPARE(state->isPlaylist(), session.isPlaylist());
        // The start opens the source; catalogues (and a playlist download) wait for the first screen.
        QCOMPARE(m_sources.last()->downloads, 0);
        QCOMPARE(m_sources.last()->itemCalls, 0);
    }

    // The server's zone as its login tells goes with the stored session, and a later login that tells
    // another replaces it; a login that does not answer leaves the stored one.
    void serverTimeZoneIsKeptWithTheSession()
    {
        // Three starts on one folder: the first login tells Brussels, the second replaces it with
        // UTC+03:00, and the third is refused and must leave UTC+03:00 in place.
        m_sources.configure = [](FakeSource &fake) { fake.account.timeZone = "Europe/Brussels"; };
        auto state = started();
        awaitTask(state->signIn(xtream()));
        QCOMPARE(state->session()->timeZone, "Europe/Brussels");
        QCOMPARE(storedSession(folder())->first.timeZone, "Europe/Brussels");

        m_sources.configure = [](FakeSource &fake) { fake.account.timeZone = "UTC+03:00"; };
        auto restarted = newState();
        awaitTask(restarted->init());
        // The source is made from the stored session before the login answers, so it still has the
        // old zone while the state already shows the new one.
        QCOMPARE(m_sources.last()->session.timeZone, "Europe/Brussels");
        QCOMPARE(restarted->session()->timeZone, "UTC+03:00");
        QCOMPARE(storedSession(folder())->first.timeZone, "UTC+03:00");

        m_sources.configure
            = [](FakeSource &fake) { fake.loginFailure = "The TV server did not accept this account."; };
        auto refused = newState();
        awaitTask(refused->init());
        QCOMPARE(refused->session()->timeZone, "UTC+03:00");
    }

    // The login never answers within the limit, so the start has to end without an account. When
    // the answer does arrive later, it must not be applied.
    void slowLoginAtStartGivesUpAndDropsTheLateAnswer()
    {
        writeFile(file(), "{\"session\":" + sessionText(xtream()) + "}");
        auto gate = std::make_shared<Latch>();
        m_sources.configure = [&](FakeSource &fake) { fake.loginGate = gate; };
        auto state = newState();
        state->setLoginLimit(std::chrono::milliseconds(50));
        QElapsedTimer clock;
        clock.start();
        awaitTask(state->init());
        // A wide bound for a limit of 50 ms: it tells giving up from hanging without depending on
        // the speed of the machine.
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(state->hasSession());
        QVERIFY(!state->hasAccount());

        // Opening the gate lets the abandoned login run to its end; the account it brings must be
        // ignored. The login count stays at 1, so it was not tried a second time either.
        gate->open();
        QCoreApplication::processEvents();
        QCOMPARE(m_sources.last()->logins, 1);
        QVERIFY(!state->hasAccount());
    }

    void updateCheckRunsBeforeTheSessionOpensAndThenRepeats()
    {
        writeFile(file(), "{\"session\":" + sessionText(xtream()) + "}");
        // Noting whether a session was open at each call shows the order: the first check sees
        // none although one is stored, and the second sees it open.
        QList<std::pair<bool, bool>> checks; // initial, session open at the time
        auto state = newState();
        state->setUpdateCheckPeriod(std::chrono::milliseconds(20));
        state->setUpdateCheck([&checks](AppState &s, bool initial) -> QCoro::Task<> {
            checks.append({ initial, s.hasSession() });
            if (initial)
                s.setMaintenance(true);
            co_return;
        });
        QSignalSpy changes(state.get(), &AppState::changed);
        awaitTask(state->init());
        QCOMPARE(checks.first(), std::pair(true, false));
        QVERIFY(state->maintenance());
        // The repeated checks come from a timer, so the event loop has to run until at least three
        // have been noted.
        QTRY_VERIFY(checks.size() >= 3);
        QCOMPARE(checks.at(1), std::pair(false, true));
        QCOMPARE(changes.size(), 1); // the check itself decides whether listeners hear of it
    }

    void failingUpdateCheckDoesNotStopTheStart()
    {
        auto state = newState();
        // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
        // exception is therefore stored in the task and comes out where the check is awaited, not
        // at the call.
        state->setUpdateCheck([](AppState &, bool) -> QCoro::Task<> {
            throw std::runtime_error("account server unreachable");
            co_return;
        });
        awaitTask(state->init());
        QVERIFY(state->ready());
    }

    void startForQmlNotifiesOnceAtTheEnd_data()
    {
        QTest::addColumn<bool>("storedSession");
        QTest::newRow("no session") << false;
        QTest::newRow("stored session") << true;
    }

    // Unlike init(), which stays silent when there is no session to open, start() notifies in both
    // rows, since nobody awaits it and listeners learn of readiness from the signal.
    void startForQmlNotifiesOnceAtTheEnd()
    {
        QFETCH(bool, storedSession);
        if (storedSession)
            writeFile(file(), "{\"session\":" + sessionText(xtream()) + "}");
        auto state = newState();
        QSignalSpy changes(state.get(), &AppState::changed);
        state->start();
        QTRY_VERIFY(state->ready());
        // Gives a second notification the chance to arrive before they are counted.
        QCoreApplication::processEvents();
        QCOMPARE(changes.size(), 1);
        QCOMPARE(state->hasSession(), storedSession);
    }

    // --- Passwords --------------------------------------------------------------------------------------

    void secretGoesToTheCredentialStoreNotTheFile_data()
    {
        QTest::addColumn<Session>("session");
        QTest::addColumn<QString>("account");
        QTest::newRow("xtream password") << xtream("alice") << "alice@http://tv.example:8080";
        QTest::newRow("playlist address") << playlistWithCredentials() << "playlist";
    }

    void secretGoesToTheCredentialStoreNotTheFile()
    {
        QFETCH(Session, session);
        QFETCH(QString, account);
        auto state = signedIn(session);
        state.reset();
        const auto stored = storedSession(folder());
        QVERIFY(stored);
        // The secret's field is emptied, not left out, so the stored session still has its four
        // keys.
        QCOMPARE(stored->second, 4);
        QCOMPARE(stored->first.userType, session.userType);
        QCOMPARE(stored->first.username, session.username);
        QCOMPARE(stored->first.password, QString());
        QCOMPARE(stored->first.host, session.isPlaylist() ? QString() : session.host);
        QVERIFY(!readFile(file()).contains("s3cret"));
        QCOMPARE(m_secrets->secrets.value(account), secretOf(session));

        // After a restart the two halves are joined again: both the new source and the state's
        // session have the full secret.
        auto restarted = started();
        QVERIFY(restarted->hasSession());
        QCOMPARE(m_sources.last()->session.host, session.host);
        QCOMPARE(m_sources.last()->session.password, session.password);
        QCOMPARE(restarted->session()->host, session.host);
        QCOMPARE(restarted->session()->password, session.password);
    }

    void secretInAnOlderFileMovesToTheCredentialStore_data()
    {
        QTest::addColumn<Session>("session");
        QTest::addColumn<QString>("account");
        QTest::newRow("xtream password") << xtream("bob") << "bob@http://tv.example:8080";
        QTest::newRow("playlist address") << playlistWithCredentials() << "playlist";
    }

    // The file starts with the secret in plain text. One start has to open the session with it,
    // hand it to the credential store and blank it in the file, without touching the name or the
    // other preferences.
    void secretInAnOlderFileMovesToTheCredentialStore()
    {
        QFETCH(Session, session);
        QFETCH(QString, account);
        // As an earlier version (and the demo script) wrote it.
        writeFile(file(), "{\"session\":" + sessionText(session) + ",\"accepted_disclaimer\":true}");
        auto state = started();
        QVERIFY(state->hasSession());
        QCOMPARE(m_sources.last()->session.host, session.host);
        QCOMPARE(m_sources.last()->session.password, session.password);
        QCOMPARE(m_secrets->secrets.value(account), secretOf(session));
        state.reset();
        const auto stored = storedSession(folder());
        QCOMPARE(secretOf(stored->first), QString());
        QCOMPARE(stored->first.username, session.username);
        QVERIFY(!readFile(file()).contains("s3cret"));
        QCOMPARE(FilePreferenceStore(folder()).boolean("accepted_disclaimer"), true);
    }

    void withoutCredentialStoreTheSecretStaysInTheFile_data()
    {
        QTest::addColumn<Session>("session");
        QTest::addColumn<QString>("account");
        QTest::newRow("xtream password") << xtream("carol") << "carol@http://tv.example:8080";
        QTest::newRow("playlist address") << playlistWithCredentials() << "playlist";
    }

    void withoutCredentialStoreTheSecretStaysInTheFile()
    {
        QFETCH(Session, session);
        QFETCH(QString, account);
        // Without a store to take it, the secret has to stay in the file, or the next start could
        // not open the session.
        m_secrets->available = false;
        auto state = signedIn(session);
        state.reset();
        QCOMPARE(secretOf(storedSession(folder())->first), secretOf(session));
        auto restarted = started();
        QCOMPARE(secretOf(m_sources.last()->session), secretOf(session));
        // Once a credential store answers, the secret leaves the file.
        restarted.reset();
        m_secrets->available = true;
        // A single start is enough for the move; no new sign-in is needed.
        started().reset();
        QCOMPARE(secretOf(storedSession(folder())->first), QString());
        QCOMPARE(m_secrets->secrets.value(account), secretOf(session));
        QVERIFY(!readFile(file()).contains("s3cret"));
    }

    void playlistWhoseAddressCannotBeHadIsNotOpened_data()
    {
        QTest::addColumn<bool>("storeAnswers");
        // The store may answer next time: the session stays stored.
        QTest::newRow("credential store unavailable") << false;
        // The address is gone for good: so is the session.
        QTest::newRow("address no longer in the store") << true;
    }

    // A playlist without its address has nothing to open, so neither row makes a source at the
    // start. The rows differ in what happens to the stored session.
    void playlistWhoseAddressCannotBeHadIsNotOpened()
    {
        QFETCH(bool, storeAnswers);
        signedIn(playlistWithCredentials()).reset();
        m_secrets->secrets.clear();
        m_secrets->available = storeAnswers;
        auto state = started();
        QVERIFY(state->ready());
        QVERIFY(!state->hasSession());
        QCOMPARE(m_sources.made.size(), 1); // the sign-in's only
        state.reset();
        // With the store unavailable storeAnswers is false and the session must still be there;
        // with a store that answers "not found" it must be gone.
        QCOMPARE(storedSession(folder()).has_value(), !storeAnswers);
    }

    void passwordLeavesWithItsSession()
    {
        auto state = signedIn(xtream("alice"));
        awaitTask(state->signIn(xtream("bob")));
        // Comparing the whole list of keys shows both that bob's password was stored and that
        // alice's was removed.
        QCOMPARE(m_secrets->secrets.keys(), QStringList { "bob@http://tv.example:8080" });
        awaitTask(state->signOut());
        QVERIFY(m_secrets->secrets.isEmpty());
    }

    void secretsLeaveWhenTheKindOfSessionChanges()
    {
        auto state = signedIn(playlistWithCredentials());
        awaitTask(state->signIn(xtream("bob")));
        QCOMPARE(m_secrets->secrets.keys(), QStringList { "bob@http://tv.example:8080" });
        awaitTask(state->signIn(playlistWithCredentials("quinn")));
        QCOMPARE(m_secrets->secrets.keys(), QStringList { "playlist" });
        // Both playlists use the same account name, so the new address overwrites the old one.
        // Clearing up after the old session must not remove the entry just written.
        awaitTask(state->signIn(playlistWithCredentials("rita")));
        QCOMPARE(m_secrets->secrets.value("playlist"), playlistWithCredentials("rita").host);
        awaitTask(state->signOut());
        QVERIFY(m_secrets->secrets.isEmpty());
    }

    // --- Sign-in and sign-out ----------------------------------------------------------------------------

    void signInOpensAndStoresTheSession_data()
    {
        QTest::addColumn<Session>("session");
        QTest::addColumn<bool>("hasAccount");
        QTest::addColumn<int>("downloads");
        QTest::newRow("xtream") << xtream() << true << 0;
        QTest::newRow("playlist") << playlist() << false << 1;
    }

    void signInOpensAndStoresTheSession()
    {
        QFETCH(Session, session);
        auto state = started();
        QSignalSpy changes(state.get(), &AppState::changed);
        awaitTask(state->signIn(session));
        QCOMPARE(changes.size(), 1);
        QVERIFY(state->hasSession());
        QTEST(state->hasAccount(), "hasAccount");
        QTEST(m_sources.last()->downloads, "downloads");
        // The state must hand out the very object the factory made, so the pointers are compared.
        QCOMPARE(state->source(), std::static_pointer_cast<ContentSource>(m_sources.last()));
        // A playlist's address is its secret: it is kept in the credential store, not in the file.
        QCOMPARE(storedSession(folder())->first.host, session.isPlaylist() ? QString() : session.host);
        QCOMPARE(m_secrets->secrets.value(SessionStore::secretAccount(session)),
            session.isPlaylist() ? session.host : session.password);

        // The playlist downloaded at sign-in is the one the catalogues are built from.
        awaitTask(state->loadLive());
        QCOMPARE(state->live().items.size(), 2);
        QTEST(m_sources.last()->downloads, "downloads");
    }

    void secondSignInReplacesTheFirstOnlyOnceItHasOpened()
    {
        auto state = signedIn(xtream("alice"));
        const auto first = m_sources.last();
        auto gate = std::make_shared<Latch>();
        m_sources.configure = [&](FakeSource &fake) { fake.loginGate = gate; };
        QSignalSpy changes(state.get(), &AppState::changed);

        // The task is kept and not awaited, so the test can look at the state while bob's login is
        // held at the gate. Until then alice's source must stay open and in use.
        auto signingIn = state->signIn(xtream("bob"));
        QCoreApplication::processEvents();
        QCOMPARE(first->closed, 0);
        QCOMPARE(state->source(), std::static_pointer_cast<ContentSource>(first));
        QCOMPARE(state->session()->username, "alice");

        gate->open();
        awaitTask(std::move(signingIn));
        // Closed exactly once, and the swap is announced by a single notification.
        QCOMPARE(first->closed, 1);
        QCOMPARE(state->source(), std::static_pointer_cast<ContentSource>(m_sources.last()));
        QCOMPARE(state->session()->username, "bob");
        QCOMPARE(changes.size(), 1);
    }

    void failedSignInKeepsTheOpenSession_data()
    {
        QTest::addColumn<Session>("session");
        QTest::addColumn<QString>("failure"); // "login", "download" or "other"
        QTest::addColumn<QString>("message");
        QTest::newRow("xtream refused") << xtream("bob") << "login"
                                        << "The TV account is banned. Please contact support.";
        QTest::newRow("playlist refused") << playlist("http://x/empty.m3u") << "download"
                                          << "This playlist is empty or is not an M3U playlist.";
        QTest::newRow("other failure") << xtream("bob") << "other"
                                       << "socket gone";
    }

    // A sign-in that fails must leave no trace: alice's source, account and stored session stay,
    // and listeners hear nothing. Only the source made for the attempt is closed.
    void failedSignInKeepsTheOpenSession()
    {
        QFETCH(Session, session);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        auto state = signedIn(xtream("alice"));
        const auto first = m_sources.last();
        m_sources.configure = [&](FakeSource &fake) {
            if (failure == "login")
                fake.loginFailure = message;
            else if (failure == "download")
                fake.downloadFailure = message;
            else
                fake.loginFailsOtherwise = true;
        };
        QSignalSpy changes(state.get(), &AppState::changed);

        QString caught;
        bool asLoginException = false;
        try {
            // The LoginException handler stands before the general one so that the two routes can
            // be told apart. Refusals by the service arrive as LoginException with their own text;
            // the runtime_error arrives as it was thrown.
            awaitTask(state->signIn(session));
        } catch (const LoginException &e) {
            caught = e.message();
            asLoginException = true;
        } catch (const std::exception &e) {
            caught = QString::fromUtf8(e.what());
        }
        QCOMPARE(caught, message);
        QCOMPARE(asLoginException, failure != "other");
        // last() is the source of the failed attempt here, because it was recorded before its
        // login or download ran.
        QCOMPARE(m_sources.last()->closed, 1);
        QCOMPARE(first->closed, 0);
        QCOMPARE(state->source(), std::static_pointer_cast<ContentSource>(first));
        QCOMPARE(state->session()->username, "alice");
        QVERIFY(state->hasAccount());
        QCOMPARE(changes.size(), 0);
        QCOMPARE(storedSession(folder())->first.username, "alice");
    }

    void signOutEndsTheSessionAndKeepsUserData()
    {
        // Favourites, history and resume points are set before signing out, to show that they
        // belong to the profile and not to the session. They are checked in the running state and
        // again after a restart.
        auto state = signedIn();
        state->toggleFavLive(1);
        state->toggleFavMovie(10);
        state->markWatchedLive(2);
        state->saveResume("movie:10", 600, 5400);
        awaitTask(state->loadLive());
        // Taken before the sign-out, since the state has no source to ask afterwards.
        const auto source = m_sources.last();
        QSignalSpy changes(state.get(), &AppState::changed);

        awaitTask(state->signOut());
        QCOMPARE(changes.size(), 1);
        QVERIFY(!state->hasSession());
        QVERIFY(!state->session());
        QVERIFY(!state->source());
        QVERIFY(!state->hasAccount());
        QCOMPARE(source->closed, 1);
        QCOMPARE(viewOf(*state, "live").items, 0);
        QVERIFY(!state->live().loaded);
        QCOMPARE(state->favLive().toList(), QList<qint64> { 1 });
        QCOMPARE(state->recentLive(), QList<qint64> { 2 });
        QCOMPARE(state->resumeOf("movie:10"), 600);

        state.reset();
        QVERIFY(!storedSession(folder()));
        auto restarted = started();
        QVERIFY(!restarted->hasSession());
        QCOMPARE(restarted->favMovies().toList(), QList<qint64> { 10 });
        QCOMPARE(restarted->recentLive(), QList<qint64> { 2 });
        QCOMPARE(restarted->resumeOf("movie:10"), 600);
    }

    // --- Catalogues ---------------------------------------------------------------------------------------

    void loadedCatalogueIsKeptUntilForced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("live") << "live";
        QTest::newRow("movies") << "movies";
        QTest::newRow("series") << "series";
    }

    void loadedCatalogueIsKeptUntilForced()
    {
        QFETCH(QString, kind);
        auto state = signedIn();
        const auto source = m_sources.last();
        QSignalSpy changes(state.get(), &AppState::changed);

        awaitTask(load(*state, kind));
        // A load notifies twice: once when loading begins and once when it ends.
        QCOMPARE(changes.size(), 2);
        const CatalogueView first = viewOf(*state, kind);
        QVERIFY(first.loaded);
        QVERIFY(!first.loading);
        QVERIFY(first.items > 0);
        QCOMPARE(first.categories, QStringList({ "News", "Sport" }));
        QVERIFY(first.loadedAt >= QDateTime::currentMSecsSinceEpoch() - 60000);

        // Without force a loaded catalogue is left alone: no request and no notification, so both
        // counts stand still.
        awaitTask(load(*state, kind));
        QCOMPARE(changes.size(), 2);
        QCOMPARE(source->itemCalls, 1);

        // New categories make the forced reload visible in the result and not only in the call
        // count.
        source->categories = { share(Category { "9", "Films" }) };
        awaitTask(load(*state, kind, true));
        QCOMPARE(changes.size(), 4);
        QCOMPARE(source->itemCalls, 2);
        QCOMPARE(viewOf(*state, kind).categories, QStringList { "Films" });
    }

    void failedLoadKeepsWhatItHad_data()
    {
        QTest::addColumn<bool>("loadedBefore");
        QTest::addColumn<bool>("categoriesFail");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<qsizetype>("items");
        // Categories that arrived are kept although the items failed, so this row ends with the
        // two names and no items. When the categories fail, neither list is replaced.
        QTest::newRow("first load, items fail") << false << false << QStringList({ "News", "Sport" }) << qsizetype(0);
        QTest::newRow("first load, categories fail") << false << true << QStringList() << qsizetype(0);
        QTest::newRow("forced reload, items fail") << true << false << QStringList({ "News", "Sport" }) << qsizetype(2);
        QTest::newRow("forced reload, categories fail") << true << true << QStringList({ "Old" }) << qsizetype(2);
    }

    // After a failure the catalogue shows the error but keeps its earlier items, its loaded flag
    // and its loading time. The "Old" category is there to tell a list that was kept from one that
    // was fetched again.
    void failedLoadKeepsWhatItHad()
    {
        QFETCH(bool, loadedBefore);
        QFETCH(bool, categoriesFail);
        auto state = signedIn();
        const auto source = m_sources.last();
        if (loadedBefore) {
            source->categories = { share(Category { "0", "Old" }) };
            awaitTask(state->loadLive());
            source->categories = { share(Category { "1", "News" }), share(Category { "2", "Sport" }) };
        }
        const qint64 loadedAt = state->live().loadedAt;
        const QString message = "TV server error (HTTP 500).";
        (categoriesFail ? source->categoriesFailure : source->itemsFailure) = message;
        QSignalSpy changes(state.get(), &AppState::changed);

        // Forced only when a catalogue is already loaded, as the call would otherwise do nothing.
        awaitTask(state->loadLive(loadedBefore));
        QCOMPARE(changes.size(), 2);
        const CatalogueView view = viewOf(*state, "live");
        QCOMPARE(view.error, message);
        QCOMPARE(view.loaded, loadedBefore);
        QVERIFY(!view.loading);
        QCOMPARE(view.loadedAt, loadedAt);
        QTEST(view.categories, "categories");
        QTEST(view.items, "items");

        // The next load that succeeds clears the error.
        source->categoriesFailure.reset();
        source->itemsFailure.reset();
        awaitTask(state->loadLive(true));
        QCOMPARE(viewOf(*state, "live").error, std::nullopt);
        QVERIFY(state->live().loaded);
    }

    void failureWithoutTextIsPassedOn()
    {
        auto state = signedIn();
        m_sources.last()->itemsFailWithoutText = true;
        QSignalSpy changes(state.get(), &AppState::changed);
        // A failure that cannot be shown as an error text reaches the caller unchanged. The load
        // must still end properly: loading is cleared and the second notification goes out.
        QVERIFY_THROWS_EXCEPTION(int, awaitTask(state->loadLive()));
        QCOMPARE(changes.size(), 2);
        QVERIFY(!state->live().loading);
    }

    void secondLoadWhileLoadingStartsNothing()
    {
        auto state = signedIn();
        const auto source = m_sources.last();
        source->listingGate = std::make_shared<Latch>();

        auto first = state->loadMovies();
        auto second = state->loadMovies();
        // The second call has nothing to wait for and is finished at once, although the first is
        // still held at the gate.
        QVERIFY(second.isReady());
        QVERIFY(state->movies().loading);
        // The categories wait at the same gate, so a count of 1 here also shows that the items are
        // requested without waiting for the categories.
        QCOMPARE(source->itemCalls, 1);

        source->listingGate->open();
        awaitTask(std::move(first));
        QVERIFY(state->movies().loaded);
        QCOMPARE(source->itemCalls, 1);
    }

    void loadOfAnEndedSessionLeavesTheNextOneAlone_data()
    {
        QTest::addColumn<bool>("signInElsewhere");
        QTest::newRow("sign out") << false;
        QTest::newRow("sign in to another account") << true;
    }

    // An answer that comes after its session has ended must not land in the catalogues of whatever
    // follows, whether that is no session or bob's.
    void loadOfAnEndedSessionLeavesTheNextOneAlone()
    {
        QFETCH(bool, signInElsewhere);
        auto state = signedIn(xtream("alice"));
        const auto old = m_sources.last();
        old->listingGate = std::make_shared<Latch>();
        auto oldLoad = state->loadLive();
        QVERIFY(state->live().loading);

        if (signInElsewhere)
            awaitTask(state->signIn(xtream("bob")));
        else
            awaitTask(state->signOut());
        // Ending the session already clears the loading flag; otherwise the next session could not
        // start a load of its own.
        QVERIFY(!state->live().loading);
        // Made only now, so that the sign-in or sign-out itself is not counted and any signal must
        // come from the late answer.
        QSignalSpy changes(state.get(), &AppState::changed);

        old->listingGate->open();
        awaitTask(std::move(oldLoad));
        QCOMPARE(changes.size(), 0);
        const CatalogueView view = viewOf(*state, "live");
        QCOMPARE(view.items, 0);
        QVERIFY(view.categories.isEmpty());
        QVERIFY(!view.loaded);
        QVERIFY(!view.loading);

        if (signInElsewhere) {
            // Set before the load, because the fake fixes its item list when the request is made.
            m_sources.last()->live = { share(LiveChannel { 7, "Bob's", {}, "1", 1, {} }) };
            awaitTask(state->loadLive());
            QCOMPARE(state->live().items.size(), 1);
            QCOMPARE(state->live().items.first()->id, 7);
        }
    }

    void reloadAllDownloadsAPlaylistOnce()
    {
        auto state = signedIn(playlist());
        const auto source = m_sources.last();
        awaitTask(state->loadLive());
        // Still the download made at sign-in; building the first catalogue from it adds none.
        QCOMPARE(source->downloads, 1);

        awaitTask(state->reloadAll());
        // One new download serves all three catalogues, so the count goes from 1 to 2 and not to
        // 4.
        QCOMPARE(source->downloads, 2);
        QVERIFY(state->live().loaded);
        QVERIFY(state->movies().loaded);
        QVERIFY(state->series().loaded);

        // A forced refresh right after reuses the download that is less than 30 seconds old.
        awaitTask(state->loadLive(true));
        awaitTask(state->loadMovies(true));
        QCOMPARE(source->downloads, 2);
    }

    // Destroys a state twice in the middle of its work, first during the start's login and then
    // during a catalogue load. Each time the task is resumed afterwards and has to finish without
    // using the state.
    void workLeftRunningDoesNotTouchADestroyedState()
    {
        writeFile(file(), "{\"session\":" + sessionText(xtream()) + "}");
        auto loginGate = std::make_shared<Latch>();
        m_sources.configure = [&](FakeSource &fake) { fake.loginGate = loginGate; };
        auto state = newState();
        // Long enough that the login is still waiting when the state is destroyed, and has not
        // been given up.
        state->setLoginLimit(std::chrono::seconds(60));
        auto starting = state->init();
        QCoreApplication::processEvents();
        state.reset();
        loginGate->open();
        awaitTask(std::move(starting));

        // The gate from above is open by now, so this login passes it without waiting.
        auto second = started();
        const auto source = m_sources.last();
        source->listingGate = std::make_shared<Latch>();
        auto loading = second->loadSeries();
        second.reset();
        // Destroying the state closes its source even while a load is under way.
        QCOMPARE(source->closed, 1);
        source->listingGate->open();
        awaitTask(std::move(loading));
    }
};

// The tests need an event loop for their timers and signals but no window, so this main function
// creates a QCoreApplication.
QTEST_GUILESS_MAIN(TestAppState)
#include "tst_appstate.moc"
