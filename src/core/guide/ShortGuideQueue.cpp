/*
 * Turns asks for short guides into kept answers, one request after another. ask() files a channel
 * id and next() takes one out to request. next() is called by ask() when nothing is running, by
 * the spacing timer, and by request() once its answer is in, so the later of timer and answer
 * starts the next request. m_inFlight (-1 for none) and m_closed keep these paths from
 * overlapping.
 */
#include "guide/ShortGuideQueue.h"

#include "logging/Logging.h"
#include "models/Exceptions.h"

#include <QPointer>

namespace vesk
{

ShortGuideQueue::ShortGuideQueue(std::shared_ptr<ContentSource> source, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_spacing(new QTimer(this))
{
    m_spacing->setSingleShot(true);
    m_spacing->setInterval(m_limits.spacing);
    connect(m_spacing, &QTimer::timeout, this, &ShortGuideQueue::next);
}

ShortGuideQueue::~ShortGuideQueue() = default;

void ShortGuideQueue::setLimits(Limits limits)
{
    m_limits = limits;
    m_spacing->setInterval(m_limits.spacing);
}

bool ShortGuideQueue::fresh(qint64 channelId) const
{
    const auto found = m_answers.constFind(channelId);
    return found != m_answers.cend() && std::chrono::steady_clock::now() - found->at < m_limits.keep;
}

void ShortGuideQueue::ask(qint64 channelId)
{
    if (m_closed || !m_source || channelId == m_inFlight || fresh(channelId))
        return;
    // Asking again moves a waiting channel to the newest end, so it is never listed twice.
    m_waiting.removeOne(channelId);
    m_waiting.append(channelId);
    if (m_waiting.size() > m_limits.waiting)
        m_waiting.remove(0, m_waiting.size() - m_limits.waiting);
    if (m_inFlight < 0 && !m_spacing->isActive())
        next();
}

void ShortGuideQueue::next()
{
    if (m_closed || m_inFlight >= 0 || m_waiting.isEmpty())
        return;
    const qint64 channelId = m_waiting.takeLast();
    m_inFlight = channelId;
    // The in-flight mark and the timer are set before request() runs: the coroutine starts at once
    // and may already be done when it returns.
    m_spacing->start();
    request(channelId);
}

QCoro::Task<> ShortGuideQueue::request(qint64 channelId)
{
    // The queue may be destroyed while the answer is awaited, so it is reached through `self`
    // afterwards; the copied pointer keeps the source alive.
    QPointer<ShortGuideQueue> self(this);
    const std::shared_ptr<ContentSource> source = m_source;
    QList<EpgEntry> entries;
    try {
        entries = co_await source->shortEpg(channelId);
    } catch (...) {
        // Kept as an empty answer, so that the row does not ask again at once.
        qCDebug(lcGuide) << "short guide of" << channelId << "failed:" << describeCurrentFailure();
    }
    if (!self || self->m_closed)
        co_return;
    self->m_answers.insert(channelId, Answer { std::move(entries), std::chrono::steady_clock::now() });
    self->m_inFlight = -1;
    emit self->arrived(channelId);
    // A receiver of arrived() may have deleted the queue, hence the second check. If the timer
    // still runs, its timeout calls next() instead.
    if (self && !self->m_spacing->isActive())
        self->next();
}

std::optional<EpgEntry> ShortGuideQueue::nowOf(qint64 channelId, const QDateTime &at) const
{
    const auto found = m_answers.constFind(channelId);
    if (found == m_answers.cend())
        return std::nullopt;
    // The end is exclusive: at 20:00 the programme starting then is found, not the one that ends.
    for (const EpgEntry &entry : found->entries) {
        if (entry.start <= at && at < entry.end)
            return entry;
    }
    return std::nullopt;
}

void ShortGuideQueue::close()
{
    m_closed = true;
    m_spacing->stop();
    m_waiting.clear();
}

} // namespace vesk
