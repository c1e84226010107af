#pragma once
// The video picture as a Qt Quick item: libmpv draws each frame into the item's framebuffer through
// its OpenGL render API, and QML draws over it. The item lives on the UI thread; VideoRenderer does the
// drawing on the render thread. While the engine plays, the display is kept awake. The item also
// serves the standard desktop controls of on-demand items: position, pause, volume, full screen.

#include "platform/KeepAwake.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QWindow>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace vesk
{

class MpvEngine;
class RepaintRequest;

class VideoView : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT

    // The engine whose picture is shown; a PlayerEngine that is not a libmpv engine shows black.
    Q_PROPERTY(QObject *engine READ engine WRITE setEngine NOTIFY engineChanged)
    // In seconds.
    Q_PROPERTY(double position READ position NOTIFY timeChanged)
    Q_PROPERTY(double duration READ duration NOTIFY timeChanged)
    // "12:05 / 1:45:00"
    Q_PROPERTY(QString timeText READ timeText NOTIFY timeChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    // 0 to 100.
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY fullScreenChanged)

public:
    explicit VideoView(QQuickItem *parent = nullptr);
    ~VideoView() override;

    QObject *engine() const;
    void setEngine(QObject *engine);

    Renderer *createRenderer() const override;

    // For the renderer, read while the UI thread waits for the render thread.
    MpvEngine *mpvEngine() const { return m_engine; }

    double position() const;
    double duration() const;
    QString timeText() const;
    bool paused() const;
    double volume() const;
    void setVolume(double volume);
    bool fullScreen() const;

    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void seek(double seconds);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void toggleFullScreen();
    // Returns the window to how it was before toggleFullScreen made it full screen.
    Q_INVOKABLE void leaveFullScreen();
    // The controls' own keys: Space pauses and resumes, Left and Right seek 10 s back and on, M mutes.
    Q_INVOKABLE bool controlKey(int key);

    // "m:ss", or "h:mm:ss" from one hour on.
    static QString clockText(double seconds);

signals:
    void engineChanged();
    void timeChanged();
    void pausedChanged();
    void volumeChanged();
    void fullScreenChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void updateKeepAwake();

    QPointer<MpvEngine> m_engine;
    QList<QMetaObject::Connection> m_engineConnections;
    std::shared_ptr<RepaintRequest> m_repaint;
    KeepAwake m_keepAwake;
    QPointer<QWindow> m_window;
    QWindow::Visibility m_visibilityBeforeFullScreen = QWindow::Windowed;
    bool m_madeFullScreen = false;
    double m_volumeBeforeMute = 100;
};

} // namespace vesk
