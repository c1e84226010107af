#include "player/SwitchTrace.h"

#include <QDateTime>
#include <QtGlobal>
#include <cstdio>

namespace vesk
{

SwitchTrace::SwitchTrace()
    : m_enabled(qEnvironmentVariableIsSet("VESK_SWITCH_TRACE"))
{
}

void SwitchTrace::asked()
{
    if (m_enabled && !m_asked.isValid())
        m_asked.start();
}

void SwitchTrace::opened()
{
    if (!m_enabled)
        return;
    if (!m_asked.isValid())
        m_asked.start();
    m_openedAfterMs = m_asked.elapsed();
}

void SwitchTrace::shown()
{
    if (!m_enabled || m_openedAfterMs < 0)
        return;
    const qint64 total = m_asked.elapsed();
    // The wall clock lets a script measure from a key it sent itself (the first play's).
    std::fprintf(stderr, "switch: %lld ms to open, %lld ms to first picture, %lld ms in all (wall clock %.6f s)\n",
        static_cast<long long>(m_openedAfterMs), static_cast<long long>(total - m_openedAfterMs),
        static_cast<long long>(total), double(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
    m_asked.invalidate();
    m_openedAfterMs = -1;
}

} // namespace vesk
