#pragma once
// The server's short guide for channels the XMLTV guide does not cover, asked only for the rows a list
// draws: each row asks as it is drawn, the newest asks go first (the rows just scrolled to), old ones
// beyond a bound are forgotten (scrolled away), one request is in flight at a time and requests are
// spaced out so that a server is never flooded. Answers are kept for a while. Lives on the UI thread.
//
//   queue.ask(id);   connect(&queue, &ShortGuideQueue::arrived, ...);   queue.nowOf(id, now)

#include "models/EpgEntry.h"
#include "sources/ContentSource.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

namespace vesk
{

class ShortGuideQueue : public QObject
{
    Q_OBJECT

public:
    struct Limits {
        std::chrono::milliseconds spacing { 250 }; // between the start of one request and the next
        qsizetype waiting = 40; // asks kept waiting; older ones are dropped
        std::chrono::seconds keep { 15 * 60 }; // how long an answer is used
    };

    explicit ShortGuideQueue(std::shared_ptr<ContentSource> source, QObject *parent = nullptr);
    ~ShortGuideQueue() override;

    void setLimits(Limits limits);

    // The row of this channel is drawn: its short guide is asked for unless it is known or on its way.
    void ask(qint64 channelId);
    // The programme on now from the kept answer; none before it is in.
    std::optional<EpgEntry> nowOf(qint64 channelId, const QDateTime &at) const;
    // Ends what is in flight; later answers are dropped.
    void close();

    qsizetype waitingCount() const { return m_waiting.size(); }

    // Moves `receiver` from the queue it follows (`followed`) to `queue` (none: follows no queue), calling
    // `onArrived(channelId)` for each answer of the new one. False when it followed `queue` already.
    template <class OnArrived>
    static bool follow(
        QPointer<ShortGuideQueue> &followed, ShortGuideQueue *queue, QObject *receiver, OnArrived onArrived)
    {
        if (queue == followed)
            return false;
        if (followed)
            disconnect(followed, nullptr, receiver, nullptr);
        followed = queue;
        if (queue)
            connect(queue, &ShortGuideQueue::arrived, receiver, std::move(onArrived));
        return true;
    }

signals:
    // The answer for the channel is in (it may be empty).
    void arrived(qint64 channelId);

private:
    struct Answer {
        QList<EpgEntry> entries;
        std::chrono::steady_clock::time_point at;
    };
    void next();
    QCoro::Task<> request(qint64 channelId);
    bool fresh(qint64 channelId) const;

    std::shared_ptr<ContentSource> m_source;
    Limits m_limits;
    QTimer *m_spacing;
    QList<qint64> m_waiting; // newest last
    QHash<qint64, Answer> m_answers;
    qint64 m_inFlight = -1;
    bool m_closed = false;
};

} // namespace vesk
