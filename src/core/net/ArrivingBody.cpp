#include "net/ArrivingBody.h"

#include <algorithm>
#include <cstring>

namespace vesk
{
namespace
{

// The first buffer: enough for a reader that keeps up with a fast network (HttpClient hands over at most
// its read-ahead of 1 MB at a time), or the whole body when it is smaller. A reader with a smaller backlog
// never needs more than twice that.
constexpr qint64 firstCapacity = qint64(4) << 20;

} // namespace

void ArrivingBody::begin(qint64 total)
{
    const std::lock_guard lock(m_mutex);
    ++m_attempt;
    m_base = 0;
    m_size = 0;
    m_released = 0;
    m_unbounded = false;
    m_total = total;
    m_complete = false;
    m_received = 0;
    m_arrived.notify_all();
}

char *ArrivingBody::room(qint64 &bytes, bool all)
{
    const std::lock_guard lock(m_mutex);
    if (m_readerGone) { // dropped: the same bytes are written over again
        m_base += m_size;
        m_size = 0;
    }
    if (!all && !m_abandoned && !m_unbounded && !m_readerGone) {
        const qint64 offered = bytes;
        bytes = std::min(bytes, std::max(m_backlog - unread(), qint64(0)));
        if (bytes < offered) // the rest waits with the network until the reader has caught up
            m_wake = m_wakeFunction;
        if (bytes == 0)
            return nullptr;
    }
    if (m_size + bytes + spareAfterEnd <= m_capacity)
        return m_data.get() + m_size;
    const qint64 dead = std::clamp(m_released - m_base, qint64(0), m_size);
    const qint64 live = m_size - dead;
    // Dropping what the reader has released is worth it once that is at least half of what is held:
    // the bytes moved are then fewer than those dropped.
    if (dead >= live && live + bytes + spareAfterEnd <= m_capacity) {
        std::memmove(m_data.get(), m_data.get() + dead, size_t(live));
        m_base += dead;
        m_size = live;
        return m_data.get() + m_size;
    }
    qint64 capacity = std::max(2 * m_capacity, live + bytes + spareAfterEnd);
    if (m_capacity == 0)
        capacity = std::max(capacity, std::min(firstCapacity, 2 * m_backlog));
    if (m_total >= 0) // no more than the rest of an announced body needs
        capacity = std::min(capacity, std::max(m_total - m_base - dead, live + bytes) + spareAfterEnd);
    std::unique_ptr<char[]> data(new char[size_t(capacity)]);
    if (live > 0)
        std::memcpy(data.get(), m_data.get() + dead, size_t(live));
    m_data = std::move(data);
    m_capacity = capacity;
    m_base += dead;
    m_size = live;
    return m_data.get() + m_size;
}

void ArrivingBody::commit(qint64 bytes)
{
    const std::lock_guard lock(m_mutex);
    m_size += bytes;
    m_received += bytes;
    m_arrived.notify_all();
}

void ArrivingBody::setWake(std::function<void()> wake)
{
    const std::lock_guard lock(m_mutex);
    m_wakeFunction = std::move(wake);
    m_wake = {};
}

void ArrivingBody::release(quint64 attempt, qint64 position)
{
    const std::lock_guard lock(m_mutex);
    if (attempt == m_attempt)
        releaseLocked(position);
}

void ArrivingBody::releaseLocked(qint64 position)
{
    m_released = std::max(m_released, position);
    if (m_wake && unread() <= m_backlog / 2)
        std::exchange(m_wake, {})();
}

void ArrivingBody::unbound()
{
    m_unbounded = true;
    if (m_wake)
        std::exchange(m_wake, {})();
}

void ArrivingBody::readerGone()
{
    const std::lock_guard lock(m_mutex);
    m_readerGone = true;
    unbound();
}

void ArrivingBody::finish()
{
    const std::lock_guard lock(m_mutex);
    m_complete = true;
    m_arrived.notify_all();
}

void ArrivingBody::abandon()
{
    const std::lock_guard lock(m_mutex);
    m_abandoned = true;
    m_arrived.notify_all();
}

} // namespace vesk
