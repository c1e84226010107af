#pragma once
// A stand-in for HttpClient that feeds an ArrivingBody from another thread, for tests of its readers.

#include "net/ArrivingBody.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace vesk::test
{

// Hands bodies to an ArrivingBody from another thread, as HttpClient does: each attempt but the last is
// cut off halfway, as a failed POST before its GET; pieces of 1 to `maxPiece` bytes (seeded); the length
// announced or not; waiting whenever the body takes less until it wakes the feeder.
class ArrivingFeeder
{
public:
    ArrivingFeeder(ArrivingBody &body, QList<QByteArray> attempts, qsizetype maxPiece, quint32 seed)
        : m_body(body)
    {
        m_body.setWake([this] {
            const std::lock_guard lock(m_mutex);
            m_woken = true;
            m_wakes.notify_all();
        });
        m_thread = std::thread([this, attempts = std::move(attempts), maxPiece, seed] {
            QRandomGenerator random(seed);
            for (qsizetype a = 0; a < attempts.size(); ++a) {
                const bool last = a + 1 == attempts.size();
                const QByteArray &text = attempts[a];
                m_body.begin(random.bounded(2) ? text.size() : -1);
                const qsizetype end = last ? text.size() : text.size() / 2;
                for (qsizetype at = 0; at < end;) {
                    qint64 bytes = std::min<qint64>(1 + random.bounded(int(maxPiece)), end - at);
                    {
                        const std::lock_guard lock(m_mutex);
                        m_woken = false;
                    }
                    char *room = m_body.room(bytes, false);
                    if (bytes == 0) {
                        std::unique_lock lock(m_mutex);
                        m_wakes.wait(lock, [this] { return m_woken; });
                        continue;
                    }
                    std::memcpy(room, text.constData() + at, size_t(bytes));
                    m_body.commit(bytes);
                    at += bytes;
                }
            }
            m_body.finish();
        });
    }
    ~ArrivingFeeder()
    {
        m_thread.join();
        m_body.setWake({});
    }

private:
    ArrivingBody &m_body;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wakes;
    bool m_woken = false;
};

} // namespace vesk::test
