#pragma once
// The video picture as a Qt Quick item: libmpv draws each frame into the item's framebuffer through
// its OpenGL render API, and QML draws over it. The item lives on the UI thread; VideoRenderer does the
// drawing on the render thread. It only draws: the controller owns playback and its keys.

#include <QPointer>
#include <QQuickFramebufferObject>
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

    // The engine whose picture is shown; an engine that is not a libmpv engine shows black.
    Q_PROPERTY(QObject *engine READ engine WRITE setEngine NOTIFY engineChanged)

public:
    explicit VideoView(QQuickItem *parent = nullptr);
    ~VideoView() override;

    QObject *engine() const;
    void setEngine(QObject *engine);

    Renderer *createRenderer() const override;

    // For the renderer, read while the UI thread waits for the render thread.
    MpvEngine *mpvEngine() const { return m_engine; }

signals:
    void engineChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    QPointer<MpvEngine> m_engine;
    std::shared_ptr<RepaintRequest> m_repaint;
    QMetaObject::Connection m_frameSwapped;
};

} // namespace vesk
