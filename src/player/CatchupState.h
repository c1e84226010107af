#pragma once
// A live channel's archive in the player: a past programme, or the running one from its start. The
// source builds the programme's addresses; they are opened one form after the other until one plays (an
// engine error, or live video where an archive was asked, moves on to the next), and the form that works
// is remembered by the source. An archive opens on a whole minute, so a seek opens it again and skips
// the seconds left. At the programme's end the next one of the guide follows; a programme that reaches
// the live edge goes on live, as the "LIVE" control does.

#include "player/LiveOverlayState.h"
#include "player/PlayItem.h"
#include "player/PlaySequence.h"
#include "player/PlayerClock.h"
#include "player/PlayerEngine.h"
#include "player/PlayerState.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace vesk
{

class CatchupState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the player controller.")

    // An archive plays (or was asked for) instead of the live stream.
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(QString title READ title NOTIFY programmeChanged)
    // "20:00 – 21:30", in the viewer's time.
    Q_PROPERTY(QString times READ times NOTIFY programmeChanged)
    // Seconds: the programme's length, and where playback is within it.
    Q_PROPERTY(double duration READ duration NOTIFY programmeChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    // The playing live channel's running programme can be watched from its start.
    Q_PROPERTY(bool canWatchFromStart READ canWatchFromStart NOTIFY programmeChanged)

public:
    static inline const QString unavailableText = QStringLiteral("This programme is not available to watch again.");
    // A restarted programme this close to now goes on live.
    static constexpr qint64 liveEdgeSeconds = 20;
    // An archive stream that has played this long without an end is taken for the live one.
    static constexpr qint64 liveCheckMs = 2000;

    // The running and the next programme come from the guide, or else from the overlay's short guide.
    CatchupState(PlaySequence *sequence, const LiveOverlayState *overlay, std::shared_ptr<PlayerState> state,
        PlayerClock::Now now, QObject *parent = nullptr);

    void setEngine(PlayerEngine *engine) { m_engine = engine; }
    void stop() { m_stopped = true; }

    // Plays `programme` of the current item's channel from `offsetSeconds` in; false (and nothing
    // changes) when the channel has no archive or the programme has not begun.
    bool watch(const CatchupProgramme &programme, qint64 offsetSeconds = 0);
    // The running programme of the playing channel, from its start.
    bool watchFromStart();
    // Back to the channel's live stream.
    void goLive();
    // Within the programme, not past now.
    void seekTo(double seconds);
    void seekBy(qint64 stepMs);
    // "Retry": every form again, where playback got to.
    void retry();

    // What the engine reports while an archive plays. failed() is true when it was the archive's: the
    // next form is tried, or the programme is not available.
    bool failed();
    void onBuffering(bool buffering);
    void onPosition(qint64 positionMs);
    void onCompleted(bool completed);

    bool active() const { return m_programme.has_value(); }
    QString title() const { return m_programme ? m_programme->title : QString(); }
    QString times() const;
    double duration() const;
    double position() const;
    bool canWatchFromStart() const;
    // The address opened last, for tests and the probe's view.
    const QString &openedAddress() const { return m_opened; }

signals:
    void activeChanged();
    void programmeChanged();
    void positionChanged();

private:
    struct Form {
        int index; // in the source's order
        QString address;
    };
    // The programme of the playing channel on at `moment`.
    std::optional<CatchupProgramme> programmeAt(const QDateTime &moment) const;
    void _open(qint64 offsetSeconds);
    void _openForm();
    // Whether the open form plays an archive: a stream with an end.
    void _check(qint64 positionMs);
    void _end();
    void _onOpened();
    void _atTheEnd();

    PlaySequence *m_sequence;
    const LiveOverlayState *m_overlay;
    std::shared_ptr<PlayerState> m_state;
    PlayerClock::Now m_now;
    QPointer<PlayerEngine> m_engine;
    std::optional<CatchupProgramme> m_programme;
    QList<Form> m_forms;
    int m_form = 0;
    qint64 m_skipSeconds = 0;
    // The moment the opened stream begins at (a whole minute).
    QDateTime m_openedAt;
    QString m_opened;
    // The open form plays: its picture came and it is no live stream.
    bool m_confirmed = false;
    bool m_opening = false;
    bool m_stopped = false;
};

} // namespace vesk
