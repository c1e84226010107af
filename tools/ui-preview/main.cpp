// vesk-ui-preview: shows each screen of the application shell with canned state, exactly as the app
// draws it, and saves a picture of the window.
//   vesk-ui-preview [--out DIR] [--size WxH] [SCREEN...]   (all screens when none is named; the
//                                                          window at that size, e.g. 1920x1080)

#include "CannedState.h"
#include "DetailsSamples.h"
#include "ItemSearch.h"
#include "app/AppShell.h"
#include "base/navigation/Navigation.h"
#include "guide/GuideStoreWriter.h"
#include "guide/TvGuide.h"
#include "guide/XmltvReader.h"
#include "player/PlayItems.h"
#include "player/VideoEngine.h"
#include "screens/details/DetailsRoute.h"
#include "screens/home/HomeState.h"
#include "screens/update/UpdateFlow.h"
#include "state/AppState.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace vesk;

namespace
{

// Runs a nested event loop until the timer ends it, so QML loading, bindings, animations and
// queued work go on while the caller waits; a plain sleep would freeze the window. It needs the
// QGuiApplication made in main().
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One picture to take. The name is both the command-line argument that picks it and the file name
// of the PNG, so it has to be unique. The scenario is fixed before the shell exists; `act` runs
// later, on the shown window, and an empty one means the picture shows what start-up led to.
struct Screen {
    QString name;
    preview::Scenario scenario;
    // What a user would do before the picture is taken.
    std::function<void(ui::AppShell &)> act;
};

// Sets the field's `text` property directly, without key events or focus. The item is looked up at
// the moment of the call, so its screen must already be loaded; when it is not found nothing
// happens and the picture is taken regardless.
void type(ui::AppShell &shell, const QString &field, const QString &text)
{
    if (QQuickItem *item = preview::findItem(shell.window()->contentItem(), field))
        item->setProperty("text", text);
}

// Calls the item's QML `tap` method by name, so no pointer position is involved. As in type(), a
// control that is not found is skipped silently.
void press(ui::AppShell &shell, const QString &control)
{
    if (QQuickItem *item = preview::findItem(shell.window()->contentItem(), control))
        QMetaObject::invokeMethod(item, "tap");
}

// Opens the list screen behind a home tile; its first card takes the focus as the list opens.
void openList(ui::AppShell &, ui::HomeState::Destination destination, const QString &entry = {})
{
    // The page address and its properties come from the same table the home screen uses, so a
    // preview cannot drift from the real route. `entry` adds the category to open on; left empty,
    // the route's own properties stand.
    const ui::HomeState::Route route = ui::HomeState::routeTo(destination);
    QVariantMap properties = route.properties;
    if (!entry.isEmpty())
        properties.insert(QStringLiteral("initialCategory"), entry);
    ui::Navigation::instance().push(route.page, properties);
    // Gives the pushed page time to load before the caller or render() goes on.
    pause(900);
}

// A programme guide for the canned channels (ids 1 to `channels`), from three hours ago for a day, in
// programmes of 30 to 120 minutes; stored in `folder`.
std::shared_ptr<const TvGuide> cannedGuide(const QString &folder, int channels)
{
    // The guide is written as XMLTV text and read back through the app's own reader and store,
    // rather than built in memory, so the preview takes the same path as a real guide.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Rounds down to a half hour, then goes back three hours. With now = 100000, the remainder by
    // 1800 is 1000, so the base is 99000 and `from` is 88200.
    const qint64 from = now - now % 1800 - 3 * 3600;
    const QStringList titles { "Morning News", "The Big Match", "Wild Planet", "Kitchen Heroes", "Late Show", "Weather",
        "Cinema Classics: The Long Road", "Science Today", "Travel Diaries", "Music Countdown" };
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    // XMLTV writes times as digits followed by an offset. The moment is formatted in UTC, so the
    // offset is always +0000 whatever zone the machine is in.
    const auto stamp = [](qint64 time) {
        return QDateTime::fromSecsSinceEpoch(time, QTimeZone::utc()).toString(QStringLiteral("yyyyMMddHHmmss")).toUtf8()
            + " +0000";
    };
    for (int channel = 0; channel < channels; ++channel) {
        qint64 at = from;
        // Starting at the channel's number shifts the titles, so neighbouring channels do not show
        // the same programme at the same time.
        int n = channel;
        while (at < from + 24 * 3600) {
            // One to four half hours. For channel 0 the values of n from 0 to 3 give 30, 120, 90
            // and 60 minutes, and then the pattern repeats.
            const qint64 length = (1 + (n * 7 + channel) % 4) * 1800;
            // Titles go into the XML unescaped, so a new one must not contain & or <. The channel
            // is named "c" plus its number counted from 0, which the matching below takes apart
            // again.
            xml += "<programme start=\"" + stamp(at) + "\" stop=\"" + stamp(at + length) + "\" channel=\"c"
                + QByteArray::number(channel) + "\"><title>" + titles.at(n % titles.size()).toUtf8()
                + "</title><desc>An episode of the canned guide.</desc></programme>\n";
            // The next start is this stop, so a channel has neither gaps nor overlaps.
            at += length;
            ++n;
        }
    }
    xml += "</tv>\n";
    const QString path = folder + QStringLiteral("/guide.store");
    // The limit lies an hour before the first programme, so none of the generated ones is old
    // enough to be cut.
    GuideStoreWriter writer(path, from - 3600);
    XmltvOptions options;
    options.keepFrom = from - 3600;
    XmltvReader reader(writer, options);
    reader.feed(xml);
    // The order matters: the reader hands its last programmes to the writer, then the writer
    // completes the file, and only then can the store be opened from it.
    reader.finish();
    writer.finish(now);
    const auto store = GuideStore::open(path);
    QHash<qint64, GuideChannelRef> matches;
    // The store's channel numbers are not assumed to follow the order written, so the id is parsed
    // instead: "c0" gives 0, which belongs to the app's channel 1, and "c39" to channel 40.
    for (int channel = 0; channel < store->channelCount(); ++channel)
        matches.insert(
            QString::fromUtf8(store->channelId(channel)).mid(1).toLongLong() + 1, GuideChannelRef { 0, channel, 0 });
    return std::make_shared<const TvGuide>(GuideStoreList { store }, matches);
}

// Builds the whole list anew on each call, in the order the pictures are taken. The acts outlive
// this function, so they must capture its locals by value.
QList<Screen> screens()
{
    const Session account { QStringLiteral("xtream"), QStringLiteral("http://tv.example.com:8080"),
        QStringLiteral("viewer"), QStringLiteral("secret") };
    UpdateInfo offered { 5, QStringLiteral("Faster start-up, a sharper guide and many small fixes."), QString(),
        false };
    // A copy that differs only in `force`, so the two update pictures can be compared directly.
    UpdateInfo required = offered;
    required.force = true;

    QList<Screen> list;
    list.append({ QStringLiteral("startup"), { .startNeverEnds = true }, {} });
    list.append({ QStringLiteral("maintenance"), { .maintenance = true }, {} });
    list.append({ QStringLiteral("update"), { .update = offered }, {} });
    list.append({ QStringLiteral("update-required"), { .update = required }, {} });
    list.append({ QStringLiteral("disclaimer"), {}, {} });
    list.append({ QStringLiteral("signin"), { .disclaimerAccepted = true }, {} });
    list.append(
        { QStringLiteral("signin-playlist"), { .disclaimerAccepted = true }, [](ui::AppShell &shell) {
             press(shell, QStringLiteral("playlistTab"));
             type(shell, QStringLiteral("playlistField"), QStringLiteral("https://lists.example.com/family.m3u"));
         } });
    // An hour's delay far outlasts the wait before the picture, so the sign-in is caught while
    // still under way.
    list.append({ QStringLiteral("signin-busy"), { .disclaimerAccepted = true, .signInDelay = std::chrono::hours(1) },
        [](ui::AppShell &shell) {
            type(shell, QStringLiteral("serverField"), QStringLiteral("http://tv.example.com:8080"));
            type(shell, QStringLiteral("userField"), QStringLiteral("viewer"));
            type(shell, QStringLiteral("passwordField"), QStringLiteral("secret"));
            press(shell, QStringLiteral("signInButton"));
        } });
    list.append({ QStringLiteral("signin-error"),
        { .disclaimerAccepted = true, .refusal = QStringLiteral("The user name or password is not correct.") },
        [](ui::AppShell &shell) {
            type(shell, QStringLiteral("serverField"), QStringLiteral("http://tv.example.com:8080"));
            type(shell, QStringLiteral("userField"), QStringLiteral("viewer"));
            type(shell, QStringLiteral("passwordField"), QStringLiteral("wrong"));
            press(shell, QStringLiteral("signInButton"));
        } });
    list.append({ QStringLiteral("home"),
        { .disclaimerAccepted = true, .storedSession = account, .channels = 1520, .movies = 8412, .series = 964 },
        {} });
    // Live channels still loading; movies and series wait their turn.
    list.append({ QStringLiteral("home-loading"),
        { .disclaimerAccepted = true, .storedSession = account, .catalogueDelay = std::chrono::hours(1) }, {} });
    // The details screens, with a stored position and an episode part-watched.
    const preview::Scenario details { .disclaimerAccepted = true,
        .storedSession = account,
        .movieInfo = preview::movieInfo(),
        .seasons = preview::seasons() };
    list.append(
        { QStringLiteral("movie-details"), details, [](ui::AppShell &) { ui::openMovieDetails(preview::movie()); } });
    // The position is saved before the screen opens, so it is there when the details are first
    // shown. The key has to name the same movie that preview::movie() returns.
    list.append({ QStringLiteral("movie-details-resume"), details, [](ui::AppShell &shell) {
                     shell.appState()->saveResume(QStringLiteral("movie:7"), 4000, 0);
                     ui::openMovieDetails(preview::movie());
                 } });
    // Episode 1102 is the second of the four in season 1.
    list.append({ QStringLiteral("series-details"), details, [](ui::AppShell &shell) {
                     shell.appState()->saveResume(QStringLiteral("ep:1102"), 725, 0);
                     ui::openSeriesDetails(preview::series());
                 } });
    // Favourites and search.
    const QUrl favorites(QStringLiteral("qrc:/qt/qml/Vesk/Screens/FavoritesScreen.qml"));
    const QUrl search(QStringLiteral("qrc:/qt/qml/Vesk/Screens/SearchScreen.qml"));
    const preview::Scenario catalogues {
        .disclaimerAccepted = true, .storedSession = account, .channels = 1520, .movies = 8412, .series = 964
    };
    list.append({ QStringLiteral("favorites-empty"), catalogues,
        [favorites](ui::AppShell &) { ui::Navigation::instance().push(favorites); } });
    // These calls toggle, so an id listed twice would end up not being a favourite. Every run
    // starts from an empty folder, and the ids stay within the counts of the scenario, such as 610
    // of 1520 channels and 8000 of 8412 movies.
    list.append({ QStringLiteral("favorites"), catalogues, [favorites](ui::AppShell &shell) {
                     for (qint64 id : { 3, 8, 21, 34, 55, 89, 144, 233, 377, 610 })
                         shell.appState()->toggleFavLive(id);
                     for (qint64 id : { 12, 120, 1200, 4000, 7000, 8000 })
                         shell.appState()->toggleFavMovie(id);
                     shell.appState()->toggleFavSeries(42);
                     ui::Navigation::instance().push(favorites);
                 } });
    list.append({ QStringLiteral("search"), catalogues, [search](ui::AppShell &shell) {
                     ui::Navigation::instance().push(search);
                     // The search screen must be loaded before type() looks for its field.
                     pause(300);
                     type(shell, QStringLiteral("searchField"), QStringLiteral("42"));
                 } });
    // These 24 names go to the first generated channels; the rest of the 480 in the list preview
    // keep their generated names.
    const QStringList channelNames { "World News HD", "Sports One", "Kids Zone", "Business News", "Movie Max",
        "Music Hits", "Nature & Wildlife", "Cooking Channel", "History Now", "Comedy Central Europe", "Cinema Classics",
        "Travel", "Science Today", "Fashion TV", "Local News 24", "Weather", "Documentary One", "Arts", "Motors",
        "Family Plus", "Retro TV", "Euro Sport 2", "Anime", "Jazz FM Visual" };
    list.append({ QStringLiteral("list-live"),
        { .disclaimerAccepted = true,
            .storedSession = account,
            .channels = 480,
            .categories = 14,
            .channelNames = channelNames },
        [](ui::AppShell &shell) {
            for (qint64 id : { 2, 5, 9 })
                shell.appState()->toggleFavLive(id);
            openList(shell, ui::HomeState::LiveTv);
        } });
    list.append({ QStringLiteral("guide"),
        { .disclaimerAccepted = true,
            .storedSession = account,
            .channels = 40,
            .categories = 4,
            .channelNames = channelNames },
        [](ui::AppShell &shell) {
            // Static, so that the folder outlasts this act: the picture is taken after it returns,
            // and the guide store's file lies in there. A plain local would delete the file first.
            static QTemporaryDir folder;
            // The 40 channels match the scenario's count, so each canned channel has a programme
            // row. The guide is set before the page is pushed, so the page opens with it.
            shell.appState()->setGuide(cannedGuide(folder.path(), 40));
            ui::Navigation::instance().push(ui::HomeState::routeTo(ui::HomeState::Guide).page,
                ui::HomeState::routeTo(ui::HomeState::Guide).properties);
            pause(900);
            // sendEvent() delivers at once and does not take ownership, so the event can live on
            // the stack.
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(shell.window(), &down);
            pause(200);
        } });
    list.append({ QStringLiteral("list-movies"),
        { .disclaimerAccepted = true, .storedSession = account, .movies = 900, .categories = 12 },
        [](ui::AppShell &shell) {
            shell.appState()->toggleFavMovie(3);
            shell.appState()->saveResume(movieResumeKey(1), 1800, 6000);
            shell.appState()->saveResume(movieResumeKey(4), 600, 6000);
            openList(shell, ui::HomeState::Movies);
        } });
    // There are 120 series but none is marked as a favourite, so opening on "fav" shows the empty
    // message rather than an empty catalogue.
    list.append({ QStringLiteral("list-favorites-empty"),
        { .disclaimerAccepted = true, .storedSession = account, .series = 120, .categories = 6 },
        [](ui::AppShell &shell) { openList(shell, ui::HomeState::Series, QStringLiteral("fav")); } });
    list.append({ QStringLiteral("widgets"), { .disclaimerAccepted = true, .storedSession = account },
        [](ui::AppShell &) { ui::Navigation::instance().push(QUrl(QStringLiteral("qrc:/preview/Gallery.qml"))); } });

    // The settings screen, its dialogs, and the update screen in each step.
    const Session playlist { QStringLiteral("playlist"), QStringLiteral("https://lists.example.com/family.m3u"),
        QString(), QString() };
    // Serves both as a whole act and as the first step of others; its pause lets the rows exist
    // before they are looked up.
    const auto openSettings = [](ui::AppShell &) {
        ui::Navigation::instance().push(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Screens/SettingsScreen.qml")));
        pause(500);
    };
    list.append({ QStringLiteral("settings"), { .disclaimerAccepted = true, .storedSession = account },
        [openSettings](ui::AppShell &shell) {
            openSettings(shell);
            if (QQuickItem *row = preview::findItem(shell.window()->contentItem(), QStringLiteral("formatRow")))
                row->forceActiveFocus();
        } });
    list.append({ QStringLiteral("settings-playlist"), { .disclaimerAccepted = true, .storedSession = playlist },
        openSettings });
    list.append({ QStringLiteral("settings-refresh"), { .disclaimerAccepted = true, .storedSession = account },
        [openSettings](ui::AppShell &shell) {
            openSettings(shell);
            press(shell, QStringLiteral("reloadRow"));
            pause(600);
        } });
    list.append({ QStringLiteral("settings-about"), { .disclaimerAccepted = true, .storedSession = account },
        [openSettings](ui::AppShell &shell) {
            openSettings(shell);
            press(shell, QStringLiteral("aboutRow"));
        } });
    list.append({ QStringLiteral("settings-signout"), { .disclaimerAccepted = true, .storedSession = account },
        [openSettings](ui::AppShell &shell) {
            openSettings(shell);
            press(shell, QStringLiteral("signOutRow"));
        } });
    // Makes an act that puts the update screen's flow straight into a step, so the picture does
    // not depend on a real download. The values are captured by copy because the act runs long
    // after this call. If the screen or its flow is not found, the window is pictured as it
    // stands.
    const auto updateStep = [](ui::update::Step step, std::optional<double> progress, QString error = {}) {
        return [step, progress, error](ui::AppShell &shell) {
            QQuickItem *screen = preview::findItem(shell.window()->contentItem(), QStringLiteral("updateScreen"));
            if (auto *flow = screen ? screen->findChild<ui::UpdateFlow *>() : nullptr) {
                flow->setStep(step, error);
                flow->setProgress(progress);
            }
        };
    };
    // The offer above has an empty address; this copy carries one, for the steps that follow
    // accepting an update.
    UpdateInfo installer = offered;
    installer.url = QStringLiteral("https://downloads.vesktv.app/VeskTV-Setup-5.exe");
    list.append({ QStringLiteral("update-downloading"), { .update = installer },
        updateStep(ui::update::Step::Downloading, 0.42) });
    list.append({ QStringLiteral("update-installing"), { .update = installer },
        updateStep(ui::update::Step::Installing, std::nullopt) });
    list.append({ QStringLiteral("update-failed"), { .update = installer },
        updateStep(ui::update::Step::Failed, std::nullopt,
            QStringLiteral("Could not reach the update server. Check your internet connection.")) });
    return list;
}

// `size`: the window's size, when not the one the app opens with.
bool render(const Screen &screen, const QString &outDir, const QSize &size)
{
    // A new folder for each screen, so favourites and positions saved by one act never show in
    // another picture. It is declared before the shell and therefore destroyed after it, which
    // keeps the files there while the shell shuts down.
    QTemporaryDir folder;
    ui::AppShell shell({}, preview::makeCannedState(screen.scenario, folder.path()), folder.path() + "/cache");
    QQuickWindow *window = shell.createWindow();
    if (!window)
        return false;
    shell.showWindow();
    // A default QSize is -1 by -1 and thus not valid, which leaves the window at the app's own
    // size.
    if (size.isValid())
        window->resize(size);
    // Lets start-up run its course, such as the update check and reopening a stored session,
    // before the act looks for items.
    pause(700);
    if (screen.act) {
        screen.act(shell);
        // Lets whatever the act started settle, such as a page change, a dialog or a refused
        // sign-in.
        pause(1200);
    }
    const QString path = outDir + QLatin1Char('/') + screen.name + QStringLiteral(".png");
    // The format follows from the .png suffix, and an existing picture of that name is
    // overwritten. A failure is printed and returned, and the remaining screens are still
    // rendered.
    const bool saved = window->grabWindow().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    VideoEngine::prepareProcess();
    QGuiApplication app(argc, argv);
    // Qt derives its default settings and data locations from these two names.
    QCoreApplication::setOrganizationName(QStringLiteral("Vesk TV Preview"));
    QCoreApplication::setApplicationName(QStringLiteral("Vesk TV Preview"));

    // Options are taken out together with their values below, so what remains is the list of
    // screen names.
    QStringList wanted = app.arguments().mid(1);
    QString outDir = QStringLiteral("docs/screenshots");
    if (const qsizetype at = wanted.indexOf(QStringLiteral("--out")); at >= 0 && at + 1 < wanted.size()) {
        outDir = wanted.at(at + 1);
        wanted.remove(at, 2);
    }
    // Creates missing parent folders too and accepts one that exists. If it fails, the pictures
    // cannot be saved and the exit code shows it.
    QDir().mkpath(outDir);
    QSize size;
    if (const qsizetype at = wanted.indexOf(QStringLiteral("--size")); at >= 0 && at + 1 < wanted.size()) {
        const QStringList sides = wanted.at(at + 1).split(QLatin1Char('x'));
        if (sides.size() == 2)
            size = QSize(sides.at(0).toInt(), sides.at(1).toInt());
        // toInt() gives 0 for anything but a number, so "ax1080" becomes 0 by 1080 and is refused
        // as empty. "1920" alone does not split in two, leaves the size invalid and is refused as
        // well.
        if (!size.isValid() || size.isEmpty()) {
            std::fprintf(stderr, "--size wants WIDTHxHEIGHT, e.g. 1920x1080\n");
            return 2;
        }
        wanted.remove(at, 2);
    }

    bool ok = true;
    int rendered = 0;
    for (const Screen &screen : screens()) {
        if (!wanted.isEmpty() && !wanted.contains(screen.name))
            continue;
        // render() stands first on purpose: with `ok &&` in front, one failure would short-circuit
        // and skip every later screen.
        ok = render(screen, outDir, size) && ok;
        ++rendered;
    }
    // Reached only when none of the given names matched; one known name among them is enough to
    // avoid it.
    if (rendered == 0) {
        std::fprintf(stderr, "no such screen; known:");
        for (const Screen &screen : screens())
            std::fprintf(stderr, " %s", qPrintable(screen.name));
        std::fprintf(stderr, "\n");
        return 2;
    }
    // 0 when every picture was saved, 1 when at least one was not; 2 is kept for wrong arguments.
    return ok ? 0 : 1;
}
