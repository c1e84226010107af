/*
 * Turns the engine's stream figures into label and value pairs of text, and hands them to QML as a
 * list of maps. A report from the engine only starts the single-shot timer; when that ends, the
 * details and tracks are read afresh and formatted, and a change is signalled if some text
 * differs. Showing the overlay reads at once, without the wait. After stop() nothing is read or
 * toggled any more.
 */
#include "player/StreamInfoState.h"

#include <QTimer>
#include <cmath>

namespace vesk
{

namespace
{

const QString unknown = QStringLiteral("–");

// Whole values without decimals ("25"), others with two ("29.97").
QString number(double value)
{
    // A value within 0.005 of a whole one counts as whole: 24.997 gives "25", while 29.97 is 0.03
    // away from 30 and keeps its decimals.
    const double whole = std::round(value);
    return std::abs(value - whole) < 0.005 ? QString::number(qint64(whole)) : QString::number(value, 'f', 2);
}

QString bitrateText(double bitsPerSecond)
{
    // Zero or less means no bitrate is known, so the dash shows instead of "0 kbit/s".
    if (bitsPerSecond <= 0)
        return unknown;
    // 4,260,000 gives "4.3 Mbit/s" and 850,400 gives "850 kbit/s".
    if (bitsPerSecond >= 1'000'000)
        return QString::number(bitsPerSecond / 1'000'000, 'f', 1) + QStringLiteral(" Mbit/s");
    return QString::number(qRound(bitsPerSecond / 1000)) + QStringLiteral(" kbit/s");
}

} // namespace

StreamInfoState::StreamInfoState(PlayerTimings timings, QObject *parent)
    : QObject(parent)
    , m_wait(new QTimer(this))
{
    m_wait->setSingleShot(true);
    m_wait->setInterval(timings.streamInfo);
    connect(m_wait, &QTimer::timeout, this, &StreamInfoState::_refresh);
}

void StreamInfoState::setEngine(PlayerEngine *engine)
{
    m_engine = engine;
    if (!engine)
        return;
    // A running wait is left alone, not restarted; otherwise reports that come faster than the
    // interval would put the refresh off for ever.
    connect(engine, &PlayerEngine::detailsChanged, this, [this] {
        if (m_visible && !m_stopped && !m_wait->isActive())
            m_wait->start();
    });
}

void StreamInfoState::stop()
{
    m_stopped = true;
    m_wait->stop();
}

void StreamInfoState::toggle()
{
    if (m_stopped)
        return;
    m_visible = !m_visible;
    if (m_visible)
        _refresh();
    else
        m_wait->stop();
    // On showing, the rows are refreshed before this signal, so whoever reacts to it finds current
    // figures.
    emit visibleChanged();
}

void StreamInfoState::hide()
{
    if (m_visible)
        toggle();
}

void StreamInfoState::_refresh()
{
    if (m_stopped)
        return;
    bool hasVideo = false;
    bool hasAudio = false;
    StreamDetails details;
    if (m_engine) {
        details = m_engine->details();
        for (const MediaTrack &track : m_engine->tracks()) {
            hasVideo |= track.kind == MediaTrack::Kind::video;
            hasAudio |= track.kind == MediaTrack::Kind::audio;
        }
    }
    auto lines = StreamInfoState::lines(details, hasVideo, hasAudio);
    // Equal texts send no signal, so QML does not build its rows again for figures that look the
    // same.
    if (lines == m_lines)
        return;
    m_lines = std::move(lines);
    emit rowsChanged();
}

QList<std::pair<QString, QString>> StreamInfoState::lines(const StreamDetails &details, bool hasVideo, bool hasAudio)
{
    const QString none = QStringLiteral("None");
    const bool sized = details.width > 0 && details.height > 0;
    // The dash stands for a track whose codec is not reported yet, "None" for a stream without
    // audio. A reported codec replaces either.
    QString audio = hasAudio ? unknown : none;
    if (!details.audioCodec.isEmpty()) {
        audio = MediaTracks::codecName(details.audioCodec);
        if (const QString channels = MediaTracks::channelsName(details.audioChannels); !channels.isEmpty())
            audio += u' ' + channels;
    }
    return {
        { QStringLiteral("Resolution"),
            sized ? QStringLiteral("%1 × %2").arg(details.width).arg(details.height) : (hasVideo ? unknown : none) },
        { QStringLiteral("Frame rate"),
            details.frameRate > 0 ? number(details.frameRate) + QStringLiteral(" fps") : unknown },
        { QStringLiteral("Video"),
            details.videoCodec.isEmpty() ? (hasVideo ? unknown : none) : MediaTracks::codecName(details.videoCodec) },
        { QStringLiteral("Audio"), audio },
        { QStringLiteral("Bitrate"), bitrateText(details.bitrate) },
        { QStringLiteral("Buffer ahead"),
            QString::number(qMax(0.0, details.bufferSeconds), 'f', 1) + QStringLiteral(" s") },
        { QStringLiteral("Dropped frames"), QString::number(details.droppedFrames) },
    };
}

QVariantList StreamInfoState::rows() const
{
    QVariantList list;
    for (const auto &[label, value] : m_lines)
        list.append(QVariantMap { { QStringLiteral("label"), label }, { QStringLiteral("value"), value } });
    return list;
}

} // namespace vesk
