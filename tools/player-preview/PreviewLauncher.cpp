#include "PreviewLauncher.h"

#include "Navigation.h"
#include "PlayerScreen.h"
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
    run();
}

QCoro::Task<> PreviewLauncher::run()
{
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
    return QStringLiteral("Movie · ") + m_state->movies().items.first()->name;
}

void PreviewLauncher::openLive(int index)
{
    const std::shared_ptr<ContentSource> source = m_state ? m_state->source() : nullptr;
    if (!source || !m_window)
        return;
    QList<PlayItem> items;
    for (const Shared<LiveChannel> &channel : m_state->live().items) {
        PlayItem item;
        item.title = channel->name;
        item.subtitle = QStringLiteral("Live TV");
        item.url = source->liveUrl(channel->id, m_state->liveExt());
        item.channel = channel;
        item.onStart = [state = m_state, id = channel->id] {
            if (state)
                state->markWatchedLive(id);
        };
        items.append(item);
    }
    PlayerScreen::open(items, qBound(0, index, int(items.size()) - 1));
}

void PreviewLauncher::openMovie()
{
    const std::shared_ptr<ContentSource> source = m_state ? m_state->source() : nullptr;
    if (!source || !m_window || m_state->movies().items.isEmpty())
        return;
    const Shared<Movie> movie = m_state->movies().items.first();
    PlayItem item;
    item.title = movie->name;
    item.subtitle = QStringLiteral("Movie");
    item.url = source->movieUrl(movie->id, movie->extension);
    item.resumeKey = QStringLiteral("movie:%1").arg(movie->id);
    PlayerScreen::open({ item }, 0);
}

} // namespace vesk
