#pragma once
// An AppState with canned facts, for the UI tests and the screenshot tool: stored data in a folder of
// the caller's, an update check that reports what the scenario says, and content sources that answer
// sign-ins (and every catalogue request) without a network. The QML shown is the application's own.

#include "models/MovieInfo.h"
#include "models/Session.h"
#include "models/UpdateInfo.h"
#include "sources/ContentSource.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

namespace vesk
{
class AppState;
}

namespace vesk::preview
{

struct Scenario {
    // The start-up update check never completes, so the start screen stays.
    bool startNeverEnds = false;
    bool maintenance = false;
    std::optional<UpdateInfo> update {};
    bool disclaimerAccepted = false;
    // A session stored by an earlier run (reopened at start).
    std::optional<Session> storedSession {};
    // The preference file an earlier run left is damaged (cut short).
    bool damagedSettings = false;
    // No credential store answers: a session's secret stays in the preference file.
    bool noCredentialStore = false;
    // The preference folder cannot be written: every write fails after its retries.
    bool unwritableSettings = false;

    // How a sign-in ends: after `signInDelay`, refused with `refusal` (the server's sentence) when it is
    // not empty, failed by something other than the server when `networkFailure`, otherwise accepted.
    QString refusal {};
    bool networkFailure = false;
    std::chrono::milliseconds signInDelay { 0 };

    // What the catalogue requests meet: after `catalogueDelay`, that many generated channels, movies
    // and series, or the failure `catalogueError` when it is not empty.
    int channels = 0;
    int movies = 0;
    int series = 0;
    QString catalogueError {};
    std::chrono::milliseconds catalogueDelay { 0 };

    // Details screens: every movie's details (none when absent) and every series' seasons, after
    // `detailsDelay`; the first `failingEpisodeRequests` episode requests fail with `episodesError`.
    std::optional<MovieInfo> movieInfo {};
    Seasons seasons {};
    std::chrono::milliseconds detailsDelay { 0 };
    int failingEpisodeRequests = 0;
    QString episodesError { QStringLiteral("Could not reach the TV server. Check your internet connection.") };

    // --- List screens. ---
    // Spreads the generated items over this many categories ("Category 1"…, in turn), with channel
    // numbers, movie ratings (some out of 100, some none) and times added; 0 keeps one category.
    int categories = 0;
    // The names of the first generated channels, in order.
    QStringList channelNames {};
};

// Counts what the canned sources were asked.
struct SignInLog {
    int attempts = 0;
    std::optional<Session> last;
};

// The state for the scenario; `folder` holds its preference file (it must exist).
std::unique_ptr<AppState> makeCannedState(
    const Scenario &scenario, const QString &folder, std::shared_ptr<SignInLog> log = std::make_shared<SignInLog>());

} // namespace vesk::preview
