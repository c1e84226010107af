/*
 * Formats the time from a supplied clock function as local time, and emits ticked at a fixed
 * interval between start() and stop(), so that listeners can read text() again.
 */
#include "player/PlayerClock.h"

#include "base/logic/TimeText.h"

#include <QTimer>

namespace vesk
{

PlayerClock::PlayerClock(Now now, std::chrono::milliseconds interval, QObject *parent)
    : QObject(parent)
    , m_now(std::move(now))
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(interval);
    connect(m_timer, &QTimer::timeout, this, &PlayerClock::ticked);
}

QString PlayerClock::text() const
{
    return ui::fmtTime(m_now().toLocalTime());
}

void PlayerClock::start()
{
    m_timer->start();
}

void PlayerClock::stop()
{
    m_timer->stop();
}

} // namespace vesk
