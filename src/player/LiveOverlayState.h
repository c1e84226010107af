#pragma once
// The overlay of a live channel: when it shows, the channel list, the channel in its bottom panel (the
// playing one or the zap preview) and the programme guide of the playing channel with the lines drawn
// from it: the XMLTV guide's programmes when it covers the channel, the server's short guide otherwise.
// It follows the play sequence, the clock and the XMLTV guide (passed on to the channel list each
// minute); the guide lines are worked out once per second at most, however many of them are read.

#include "player/GuideLines.h"
#include "player/PlaySequence.h"
#include "player/PlayerClock.h"
#include "player/PlayerState.h"
#include "player/PlayerTimings.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QTimer;

namespace vesk
{

class LiveOverlayState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the player controller.")

    Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY overlayVisibleChanged)
    Q_PROPERTY(bool drawerOpen READ drawerOpen NOTIFY drawerOpenChanged)
    // The channel in the bottom panel.
    Q_PROPERTY(bool shownHasChannel READ shownHasChannel NOTIFY shownChanged)
    Q_PROPERTY(QString shownNumber READ shownNumber NOTIFY shownChanged)
    Q_PROPERTY(QString shownName READ shownName NOTIFY shownChanged)
    Q_PROPERTY(QString shownIcon READ shownIcon NOTIFY shownChanged)
    Q_PROPERTY(QString nowPlaying READ nowPlaying NOTIFY nowPlayingChanged)
    // The guide lines, only while no zap preview is shown.
    Q_PROPERTY(bool guideVisible READ guideVisible NOTIFY shownChanged)
    Q_PROPERTY(bool hasCurrentProgramme READ hasCurrentProgramme NOTIFY guideLinesChanged)
    Q_PROPERTY(QString programmeTimes READ programmeTimes NOTIFY guideLinesChanged)
    Q_PROPERTY(QString programmeTitle READ programmeTitle NOTIFY guideLinesChanged)
    Q_PROPERTY(double programmeProgress READ programmeProgress NOTIFY guideLinesChanged)
    Q_PROPERTY(QString nextProgramme READ nextProgramme NOTIFY guideLinesChanged)

public:
    LiveOverlayState(const PlaySequence *sequence, const PlayerClock *clock, std::shared_ptr<PlayerState> state,
        PlayerTimings timings, QObject *parent = nullptr);

    // Shows the overlay and starts its time again.
    void show();
    void toggleDrawer();
    void closeDrawer();
    // The playing channel's live favourite; the overlay shows.
    void toggleFavourite();
    // Ends the timer and drops guide answers still to come.
    void stop();

    bool overlayShown() const { return m_overlayShown; }
    bool overlayVisible() const;
    bool drawerOpen() const { return m_drawerOpen; }
    bool shownHasChannel() const { return m_sequence->shownChannel() != nullptr; }
    QString shownNumber() const;
    QString shownName() const;
    QString shownIcon() const;
    QString nowPlaying() const;
    bool guideVisible() const { return m_sequence->shown() == m_sequence->index(); }
    bool hasCurrentProgramme() const { return lines().current.has_value(); }
    QString programmeTimes() const;
    QString programmeTitle() const;
    double programmeProgress() const { return lines().progress; }
    QString nextProgramme() const;
    const QList<EpgEntry> &guide() const { return m_guide; }

signals:
    void overlayShownChanged();
    void overlayVisibleChanged();
    void drawerOpenChanged();
    void shownChanged();
    void nowPlayingChanged();
    void guideLinesChanged();

private:
    void _setOverlayShown(bool shown);
    void _setDrawerOpen(bool open);
    void _onOpened();
    void _setGuide(QList<EpgEntry> guide);
    void _followGuide();
    bool _takeXmltv();
    QCoro::Task<> _requestGuide(std::shared_ptr<ContentSource> source, qint64 channelId);
    const GuideLines &lines() const;

    const PlaySequence *m_sequence;
    const PlayerClock *m_clock;
    std::shared_ptr<PlayerState> m_state;
    QTimer *m_overlayTimer;
    bool m_overlayShown = true;
    bool m_drawerOpen = false;
    QList<EpgEntry> m_guide;
    // The XMLTV guide last seen, the minute the channel list was last given it, and whether m_guide
    // comes from it.
    std::shared_ptr<const TvGuide> m_xmltv;
    qint64 m_xmltvMinute = -1;
    bool m_fromXmltv = false;
    bool m_stopped = false;
    // The lines of m_guide for the whole second m_linesAt.
    mutable GuideLines m_lines;
    mutable QDateTime m_linesAt;
};

} // namespace vesk
