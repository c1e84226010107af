#pragma once
// A body that a worker thread reads while HttpClient is still receiving it on the UI thread, so that
// reading costs about as long as the download instead of adding to it.
//
//   UI thread:  begin / room / commit (through HttpClient), then finish() or abandon()
//   worker:     whenPast(attempt, position, [&](ArrivingBody::Window &w) { ... w.release(p); })
//
// The bytes live in one buffer that keeps `spareAfterEnd` writable bytes after the body (the JSON
// reader's padding). Bytes the reader has released are dropped when the buffer would otherwise grow, and
// a reader that falls `backlog` bytes behind slows the download down, so a reader that releases as it
// goes holds a few megabytes whatever the size of the body. A reader that releases nothing gets the whole
// body, grown geometrically (to the announced length at most) and copied about once in all. The reader
// works on the bytes only inside whenPast, where the UI thread cannot move them; the UI thread waits at
// most that long.

#include "net/BodyConsumer.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace vesk
{

class ArrivingBody final : public BodyConsumer
{
public:
    static constexpr qint64 spareAfterEnd = 64; // simdjson::SIMDJSON_PADDING
    static constexpr qint64 defaultBacklog = qint64(4) << 20;

    // Thrown to the reader when abandon() says no body will come.
    struct Abandoned {
    };

    // What the reader sees inside whenPast: the bytes of the current attempt from `base` to `end`
    // (positions in the whole body), at `data`.
    class Window
    {
    public:
        char *data; // the byte at position `base`
        qint64 base;
        qint64 end;
        bool complete; // `end` is the end of the body
        quint64 attempt;

        // The reader needs no byte before `position` any more.
        void release(qint64 position) { m_body->releaseLocked(position); }
        // The reader needs the whole body: the download is no longer held back.
        void keepAll() { m_body->unbound(); }

    private:
        friend class ArrivingBody;
        ArrivingBody *m_body;
    };

    explicit ArrivingBody(qint64 backlog = defaultBacklog)
        : m_backlog(backlog)
    {
    }
    ArrivingBody(const ArrivingBody &) = delete;
    ArrivingBody &operator=(const ArrivingBody &) = delete;

    void begin(qint64 total) override;
    char *room(qint64 &bytes, bool all) override;
    void commit(qint64 bytes) override;
    void setWake(std::function<void()> wake) override;

    // The current attempt's body is complete.
    void finish();
    // No (further) body will come; a waiting reader throws Abandoned.
    void abandon();
    // The reader is gone (done or failed): what still comes is dropped, and the download goes on unheld.
    void readerGone();
    // The reader needs no byte of attempt `attempt` before `position` any more (no effect on a later one).
    // Release as soon as possible: the download may be waiting for it.
    void release(quint64 attempt, qint64 position);
    // Unread bytes beyond which the download waits for the reader: a reader that needs more unread bytes
    // than half of this at once must call keepAll.
    qint64 backlog() const { return m_backlog; }
    // Bytes of the current attempt so far (UI thread).
    qint64 received() const { return m_received; }

    // Waits until the attempt is no longer `attempt` or has more than `position` bytes or is complete,
    // then calls `use(window)` with the buffer held still, and returns what it returns.
    template <class Use> decltype(auto) whenPast(quint64 attempt, qint64 position, Use &&use)
    {
        std::unique_lock lock(m_mutex);
        m_arrived.wait(
            lock, [&] { return m_abandoned || m_attempt != attempt || m_complete || m_base + m_size > position; });
        if (m_abandoned)
            throw Abandoned();
        Window window;
        window.data = m_data.get();
        window.base = m_base;
        window.end = m_base + m_size;
        window.complete = m_complete;
        window.attempt = m_attempt;
        window.m_body = this;
        return use(window);
    }

private:
    void releaseLocked(qint64 position); // with m_mutex held
    void unbound(); // with m_mutex held
    qint64 unread() const { return m_base + m_size - std::max(m_released, m_base); }

    const qint64 m_backlog;
    std::mutex m_mutex;
    std::function<void()> m_wake; // set while the UI thread waits for the reader
    std::function<void()> m_wakeFunction;
    std::condition_variable m_arrived;
    std::unique_ptr<char[]> m_data;
    qint64 m_capacity = 0;
    qint64 m_base = 0; // position of m_data[0] in the body
    qint64 m_size = 0; // bytes held from m_base on
    qint64 m_released = 0;
    qint64 m_total = -1;
    quint64 m_attempt = 0;
    bool m_complete = false;
    bool m_abandoned = false;
    bool m_unbounded = false; // the reader keeps the whole body
    bool m_readerGone = false;
    qint64 m_received = 0; // UI thread only
};

} // namespace vesk
