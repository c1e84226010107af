#pragma once
// Which item of the player plays and how it gets there: opening the item on the engine with its start
// position and headers, saving resume positions, moving on at the end of an item, zapping with its
// preview, channel-number entry, and the error and buffering state of the playing item. It signals each
// change on its own; the overlay and the controller listen.

#include "player/ChannelListModel.h"
#include "player/PlayItem.h"
#include "player/PlayerClock.h"
#include "player/PlayerEngine.h"
#include "player/PlayerState.h"
#include "player/PlayerTimings.h"
#include "player/SwitchTrace.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QTimer;

namespace vesk
{

class PlaySequence : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the player controller.")

    Q_PROPERTY(int itemCount READ itemCount CONSTANT)
    Q_PROPERTY(vesk::ChannelListModel *channels READ channels CONSTANT)
    Q_PROPERTY(bool live READ live NOTIFY indexChanged)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY indexChanged)
    Q_PROPERTY(bool channelListButton READ channelListButton NOTIFY indexChanged)
    Q_PROPERTY(bool previousNextButtons READ previousNextButtons NOTIFY indexChanged)
    // The item in the overlay: the playing one, or the zap preview.
    Q_PROPERTY(int shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(bool spinnerVisible READ spinnerVisible NOTIFY spinnerVisibleChanged)
    Q_PROPERTY(QString digits READ digits NOTIFY digitsChanged)

public:
    static inline const QString errorText = QStringLiteral("This stream could not be played right now.");
    // What the error panel says when the engine cannot play at all.
    static inline const QString engineErrorText = QStringLiteral("The video player could not be started.");

    PlaySequence(QList<PlayItem> items, int index, std::shared_ptr<PlayerState> state, PlayerTimings timings,
        PlayerClock::Now now, QObject *parent = nullptr);

    // The engine items open on; null while there is none.
    void setEngine(PlayerEngine *engine) { m_engine = engine; }
    // Ends the timers; nothing changes afterwards.
    void stop();

    // Opens the current item; emits opened() when it has been handed to the engine.
    void play();
    // "Retry": opens the current item again, where it got to when its position was saved meanwhile.
    void retry();
    // Saves the position of the item left and plays item i; an index outside the list does nothing.
    void go(int i);
    // Saves the current item's position at once.
    void saveResume();
    // Moves the zap preview one step, and switches there once the steps stop.
    void zapBy(int step);
    void typeDigit(int digit);

    // What the engine reports.
    void fail(const QString &message);
    void setBuffering(bool buffering);
    void onPosition(qint64 positionMs);
    void onCompleted(bool completed);

    const PlayItem &item() const { return m_items[m_index]; }
    const LiveChannel *shownChannel() const { return m_items[m_shown].channel.get(); }
    int itemCount() const { return int(m_items.size()); }
    ChannelListModel *channels() const { return m_channels; }
    bool live() const { return item().channel != nullptr; }
    int index() const { return m_index; }
    int shown() const { return m_shown; }
    QString headerTitle() const;
    bool channelListButton() const { return live() && itemCount() > 1; }
    bool previousNextButtons() const { return !live() && itemCount() > 1; }
    QString error() const { return m_error.value_or(QString()); }
    bool hasError() const { return m_error.has_value(); }
    bool buffering() const { return m_buffering; }
    bool spinnerVisible() const { return m_buffering && !m_error; }
    QString digits() const { return m_digits; }

signals:
    void indexChanged();
    void shownChanged();
    void errorChanged();
    void spinnerVisibleChanged();
    void digitsChanged();
    // The current item was opened: at the start, on every switch and on "Retry".
    void opened();

private:
    // Hands the current item to the engine from `start` seconds (none below 1).
    void open(qint64 start);
    QTimer *makeTimer(std::chrono::milliseconds interval, void (PlaySequence::*fired)());
    void _setShown(int shown);
    void _setState(std::optional<QString> error, bool buffering);
    void _endDigits();
    void _endZap();
    // The stream gave no picture in time, or stalled too long: it fails as any other error.
    void _giveUp();

    const QList<PlayItem> m_items;
    std::shared_ptr<PlayerState> m_state;
    PlayerClock::Now m_now;
    ChannelListModel *m_channels;
    QPointer<PlayerEngine> m_engine;
    int m_index;
    int m_shown;
    std::optional<QString> m_error;
    bool m_buffering = true;
    QString m_digits;
    int m_zapTarget = 0;
    QTimer *m_zapTimer;
    QTimer *m_digitTimer;
    QTimer *m_firstPictureTimer;
    QTimer *m_stallTimer;
    QDateTime m_lastSave;
    SwitchTrace m_switchTrace;
    bool m_stopped = false;
    // The current item's position was saved since it was opened: a retry resumes there.
    bool m_savedSinceOpened = false;
};

} // namespace vesk
