#pragma once
// A measuring aid: with VESK_STALL_PROBE=1 in the environment, a timer on the user-interface thread
// ticks every 5 ms and notes how late each tick comes, that is how long the thread was busy with other
// work. Every stall of 16 ms or more is written to standard error when it ends, with the part of it the
// thread itself was working (against waiting for a processor or the render thread), every 5 seconds the longest
// stall of those seconds, and at exit the longest of all. Without the variable nothing runs.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace vesk::ui
{

class StallProbe : public QObject
{
    Q_OBJECT

public:
    // Starts the probe on the application's thread when the environment asks for it; once.
    static void startIfAsked();

    qint64 longestMs() const { return m_longest; }

private:
    explicit StallProbe(QObject *parent);
    void tick();
    void report() const;

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_lastBusy = 0;
    qint64 m_windowStart = 0;
    qint64 m_windowLongest = 0;
    qint64 m_longest = 0;
};

} // namespace vesk::ui
