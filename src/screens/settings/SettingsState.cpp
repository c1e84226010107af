/*
 * Derives the settings rows from the AppState and carries out what a row does when activated. The
 * actions change the AppState rather than the rows; refresh() then rebuilds the rows and signals
 * only if they differ. Reload and sign-out run as coroutines that outlive the call that started
 * them, so they hold guarded pointers and look at the screen again after waiting. Dialogs are
 * requested by signal, and sign-out proper begins only with signOut().
 */
#include "screens/settings/SettingsState.h"

#include "base/navigation/Navigation.h"

#include <QCoroTask>
#include <QPointer>
#include <algorithm>

namespace vesk::ui
{

namespace
{

// The pointers are taken by value because the coroutine's frame outlives the caller's. A QCoro
// task starts running at once, so `state` is still the object the caller has just checked; the
// screen may be destroyed during the wait and is tested afterwards.
QCoro::Task<> signOutThenClosePages(QPointer<SettingsState> screen, QPointer<AppState> state)
{
    co_await state->signOut();
    if (screen)
        Navigation::instance().popToRoot();
}

// Says when the reload has ended, unless the screen has gone or a newer reload has begun meanwhile.
QCoro::Task<> reloadThenTell(QPointer<SettingsState> screen, QPointer<AppState> state, int reload)
{
    // Read before waiting, so that the closing message speaks of the same kind of session as the
    // opening one.
    const bool isPlaylist = state->isPlaylist();
    co_await state->reloadAll();
    // Two quick reloads get the numbers 1 and 2. When the first ends the count is already 2, so it
    // stays silent and only the second reports.
    if (!screen || !state || reload != screen->reloadCount())
        co_return;
    const bool failed = state->live().error || state->movies().error || state->series().error;
    emit screen->messageRequested(settings::reloadDoneMessage(isPlaylist, failed));
}

} // namespace

SettingsState::SettingsState(QObject *parent)
    : ViewModel(parent)
{
}

settings::SessionFacts SettingsState::factsOf(const AppState &state)
{
    return { state.isPlaylist(), state.account(), state.liveFormat(), state.liveExt(), state.audioLanguage(),
        state.subtitleLanguage() };
}

void SettingsState::refresh()
{
    QList<settings::Row> rows = appState() ? settings::rows(factsOf(*appState())) : QList<settings::Row> {};
    // Many AppState changes touch no row; stopping here spares the view a needless update.
    if (rows == m_rows)
        return;
    // The old keys must be taken before the move overwrites the rows. A changed value, such as
    // another language, leaves the keys equal and raises rowsChanged alone.
    const QStringList keysBefore = rowKeys();
    m_rows = std::move(rows);
    if (rowKeys() != keysBefore)
        emit rowKeysChanged();
    emit rowsChanged();
}

QStringList SettingsState::rowKeys() const
{
    QStringList keys;
    for (const settings::Row &row : m_rows)
        keys.append(row.key);
    return keys;
}

QVariantList SettingsState::rows() const
{
    QVariantList list;
    for (const settings::Row &row : m_rows) {
        list.append(QVariantMap { { QStringLiteral("key"), row.key }, { QStringLiteral("icon"), row.icon },
            { QStringLiteral("title"), row.title }, { QStringLiteral("value"), row.value },
            { QStringLiteral("action"), row.action } });
    }
    return list;
}

void SettingsState::nextFormat()
{
    // The row is not touched here; its new value arrives through refresh().
    if (appState())
        appState()->setLiveFormat(settings::nextLiveFormat(appState()->liveFormat()));
}

void SettingsState::nextAudioLanguage()
{
    if (appState())
        appState()->setAudioLanguage(settings::nextLanguage(appState()->audioLanguage()));
}

void SettingsState::nextSubtitleLanguage()
{
    if (appState())
        appState()->setSubtitleLanguage(settings::nextLanguage(appState()->subtitleLanguage()));
}

void SettingsState::reload()
{
    if (!appState())
        return;
    emit messageRequested(settings::reloadMessage(appState()->isPlaylist()));
    // The opening message goes first, as the coroutine may run on within this very call. The count
    // rises before the coroutine's body starts, so an earlier reload still waiting finds itself
    // overtaken.
    reloadThenTell(this, appState(), ++m_reloadCount);
}

void SettingsState::activate(const QString &key)
{
    // Only a row the screen shows, and one that acts: a playlist session has no format to change.
    const auto row = std::ranges::find(m_rows, key, &settings::Row::key);
    if (row == m_rows.end() || !row->action)
        return;
    // About and sign-out only ask the screen for a dialog, so activating the sign-out row does not
    // yet end the session. A key with no branch here does nothing, so a new acting row needs one.
    if (key == QLatin1String("format"))
        nextFormat();
    else if (key == QLatin1String("audioLanguage"))
        nextAudioLanguage();
    else if (key == QLatin1String("subtitleLanguage"))
        nextSubtitleLanguage();
    else if (key == QLatin1String("reload"))
        reload();
    else if (key == QLatin1String("about"))
        emit aboutRequested();
    else if (key == QLatin1String("signOut"))
        emit signOutConfirmRequested();
}

void SettingsState::signOut()
{
    if (appState())
        signOutThenClosePages(this, appState());
}

} // namespace vesk::ui
