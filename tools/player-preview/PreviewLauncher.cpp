/*
 * Carries the preview from start-up to an open player. The constructor starts a coroutine that
 * waits for a ready state with a session, loads the live channels and then the movies, and emits
 * loaded. It then opens what was asked for, or pushes a page that receives this object and can
 * call the same open methods. State and window are held as weak pointers, so the methods check
 * them before use.
 */
#include "PreviewLauncher.h"

#include "base/navigation/Navigation.h"
#include "player/PlayItems.h"
#include "player/PlayerScreen.h"
#include "state/AppState.h"

#include <QCoroSignal>
#include <QQuickWindow>

namespace vesk
{

PreviewLauncher::PreviewLauncher(AppState *state, QQuickWindow *window, QString open, int channel, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_window(window)
    , m_open(std::move(open))
    , m_channel(channel)
{
    // QCoro tasks start at once and run on when the returned task is dropped, so the constructor
    // returns while run() is still waiting.
    run();
}

QCoro::Task<> PreviewLauncher::run()
{
    // The coroutine can outlast this object, and a local guard stays readable when the members are
    // gone.
    QPointer<PreviewLauncher> self(this);
    while (m_state && !(m_state->ready() && m_state->hasSession()))
        co_await qCoro(m_state.data(), &AppState::changed);
    if (!self || !m_state)
        co_return;
    co_await m_state->loadLive();
    co_await m_state->loadMovies();
    if (!self || !m_state || !m_window)
        co_return;
    emit loaded();
    if (m_open == QLatin1String("live")) {
        openLive(m_channel);
    } else if (m_open == QLatin1String("movie")) {
        openMovie();
    } else {
        ui::Navigation::instance().push(QUrl(QStringLiteral("qrc:/player-preview/Launcher.qml")),
            { { QStringLiteral("preview"), QVariant::fromValue<QObject *>(this) } });
    }
}

QString PreviewLauncher::liveLabel() const
{
    return m_state ? QStringLiteral("Live TV · %1 channels").arg(m_state->live().items.size()) : QString();
}

QString PreviewLauncher::movieLabel() const
{
    if (!m_state || m_state->movies().items.isEmpty())
        return QStringLiteral("No movie");
    return QStringLiteral("Movie · ") + m_state->movies().items.first()->name.toString();
}

void PreviewLauncher::openLive(int index)
{
    if (!m_state)
        return;
    const SharedList<LiveChannel> &channels = m_state->live().items;
    // With 12 channels, an index of 40 opens the last one, 11, and a negative index opens the
    // first.
    PlayerScreen::open(liveItems(*m_state, channels), qBound(0, index, int(channels.size()) - 1));
}

void PreviewLauncher::openMovie()
{
    if (!m_state || m_state->movies().items.isEmpty())
        return;
    PlayerScreen::open(movieItems(*m_state, *m_state->movies().items.first(), MovieStart::resume), 0);
}

} // namespace vesk
