#pragma once
// How long a switch of channel or item takes, for measuring zapping against other players: with
// VESK_SWITCH_TRACE set, each switch prints one line on standard error, from the key that asked for it
// (or the start of the player) to the engine's open call, and on to the first picture of the new item,
// with the wall-clock time of that picture. A second line follows once the window has shown that
// picture: the steps on the way, each in milliseconds after the open call (see SwitchTrace::Step).

#include <QElapsedTimer>

namespace vesk
{

class SwitchTrace
{
public:
    // The steps between the open call and the picture in the window, as libmpv and the view report
    // them; each counts once per switch, the first time it comes.
    enum class Step {
        loadReturned, // libmpv took the load command
        fileStarted, // the new item's file starts (the one before has ended)
        fileLoaded, // its streams were opened
        frameReady, // libmpv has a frame for the view to draw
        frameDrawn, // the view drew it through the render API
        playbackRestarted, // libmpv's playback (re)started: its first picture is out
        cacheWaitStarted, // libmpv paused to fill its cache ...
        cacheWaitEnded, // ... and plays on
        bufferingEnded, // the engine's buffering ended: the player counts the picture as shown
        windowShown, // the window showed a frame after that: the spinner and the dimming are gone
    };

    SwitchTrace();

    // A key asked for a switch; later keys of the same run count from the first.
    void asked();
    // The engine was told to open the item.
    void opened();
    // The engine shows the item's first picture.
    void shown();

    // Records a step of the switch under way; safe on any thread, and nearly free when tracing is off.
    static void mark(Step step);

private:
    bool m_enabled;
    QElapsedTimer m_asked;
    qint64 m_openedAfterMs = -1;
};

} // namespace vesk
