#pragma once
// How long a switch of channel or item takes, for measuring zapping against other players: with
// VESK_SWITCH_TRACE set, each switch prints one line on standard error, from the key that asked for it
// (or the start of the player) to the engine's open call, and on to the first picture of the new item,
// with the wall-clock time of that picture.

#include <QElapsedTimer>

namespace vesk
{

class SwitchTrace
{
public:
    SwitchTrace();

    // A key asked for a switch; later keys of the same run count from the first.
    void asked();
    // The engine was told to open the item.
    void opened();
    // The engine shows the item's first picture.
    void shown();

private:
    bool m_enabled;
    QElapsedTimer m_asked;
    qint64 m_openedAfterMs = -1;
};

} // namespace vesk
