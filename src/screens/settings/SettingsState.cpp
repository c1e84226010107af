#include "screens/settings/SettingsState.h"

#include "base/navigation/Navigation.h"
#include "base/state/AppStateWatch.h"

#include <QCoroTask>

namespace vesk::ui
{

namespace
{

QCoro::Task<> signOutThenClosePages(QPointer<SettingsState> screen, QPointer<AppState> state)
{
    co_await state->signOut();
    if (screen)
        Navigation::instance().popToRoot();
}

// Says when the reload has ended, unless the screen has gone or a newer reload has begun meanwhile.
QCoro::Task<> reloadThenTell(QPointer<SettingsState> screen, QPointer<AppState> state, int reload)
{
    const bool isPlaylist = state->isPlaylist();
    co_await state->reloadAll();
    if (!screen || !state || reload != screen->reloadCount())
        co_return;
    const bool failed = state->live().error || state->movies().error || state->series().error;
    emit screen->messageRequested(settings::reloadDoneMessage(isPlaylist, failed));
}

} // namespace

SettingsState::SettingsState(QObject *parent)
    : QObject(parent)
{
}

void SettingsState::setAppState(AppState *state)
{
    if (!watchAppState(m_appState, state, this, &SettingsState::refresh))
        return;
    refresh();
    emit appStateChanged();
}

settings::SessionFacts SettingsState::factsOf(const AppState &state)
{
    return { state.isPlaylist(), state.account(), state.liveFormat(), state.liveExt() };
}

void SettingsState::refresh()
{
    QList<settings::Row> rows = m_appState ? settings::rows(factsOf(*m_appState)) : QList<settings::Row> {};
    if (rows == m_rows)
        return;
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
    if (m_appState)
        m_appState->setLiveFormat(settings::nextLiveFormat(m_appState->liveFormat()));
}

void SettingsState::reload()
{
    if (!m_appState)
        return;
    emit messageRequested(settings::reloadMessage(m_appState->isPlaylist()));
    reloadThenTell(this, m_appState, ++m_reloadCount);
}

void SettingsState::signOut()
{
    if (m_appState)
        signOutThenClosePages(this, m_appState);
}

} // namespace vesk::ui
