#pragma once
// The stream information overlay: resolution, frame rate, codecs, bitrate, buffer ahead and dropped
// frames of the playing stream. While it shows it follows the engine's reports, at most once a second:
// a report starts a one-second wait, and the figures are read when it ends.

#include "player/PlayerEngine.h"
#include "player/PlayerTimings.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QTimer;

namespace vesk
{

class StreamInfoState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the player controller.")

    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
    // Each row a map: label, value.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

public:
    explicit StreamInfoState(PlayerTimings timings, QObject *parent = nullptr);

    void setEngine(PlayerEngine *engine);
    void stop();

    void toggle();
    void hide();

    // The rows for these details; hasVideo and hasAudio tell a stream without one from one not known yet.
    static QList<std::pair<QString, QString>> lines(const StreamDetails &details, bool hasVideo, bool hasAudio);

    bool isVisible() const { return m_visible; }
    QVariantList rows() const;

signals:
    void visibleChanged();
    void rowsChanged();

private:
    void _refresh();

    QPointer<PlayerEngine> m_engine;
    QTimer *m_wait;
    bool m_visible = false;
    bool m_stopped = false;
    QList<std::pair<QString, QString>> m_lines;
};

} // namespace vesk
