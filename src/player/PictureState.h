#pragma once
// The picture of the playing item: its shape (automatic, 16:9, 4:3, fill) and zoom. Each item keeps
// what was chosen for it while the program runs; an item opened again gets it back.

#include "player/MediaTracks.h"
#include "player/PlaySequence.h"
#include "player/PlayerEngine.h"
#include "player/PlayerState.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace vesk
{

class PictureState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the player controller.")

    Q_PROPERTY(QString aspectName READ aspectName NOTIFY changed)
    Q_PROPERTY(int zoom READ zoom NOTIFY changed)

public:
    static constexpr int zoomStep = 10;
    static constexpr int minZoom = 50;
    static constexpr int maxZoom = 200;

    PictureState(const PlaySequence *sequence, std::shared_ptr<PlayerState> state, QObject *parent = nullptr);

    void setEngine(PlayerEngine *engine);
    void stop() { m_stopped = true; }

    void setAspect(Aspect aspect);
    void nextAspect() { setAspect(MediaTracks::nextAspect(m_picture.aspect)); }
    // Steps of 10 %, from 50 % to 200 %.
    void zoomBy(int steps);
    void resetZoom();

    Aspect aspect() const { return m_picture.aspect; }
    QString aspectName() const { return MediaTracks::aspectName(m_picture.aspect); }
    int zoom() const { return m_picture.zoom; }

    // The key an item's picture is kept under.
    static QString itemKey(const PlayItem &item);

signals:
    void changed();

private:
    void _set(const Picture &picture, bool keep);
    void _apply();

    const PlaySequence *m_sequence;
    std::shared_ptr<PlayerState> m_state;
    QPointer<PlayerEngine> m_engine;
    Picture m_picture;
    bool m_stopped = false;
};

} // namespace vesk
