#pragma once
// The render-thread half of VideoView: owns libmpv's render context, made with Qt's OpenGL context
// current and freed on this thread before the mpv handle it shares can go away.

#include <QQuickFramebufferObject>
#include <memory>
#include <mutex>

struct mpv_handle;
struct mpv_render_context;

namespace vesk
{

struct MpvFunctions;

// Carries libmpv's "new frame" notices, which come on mpv's own threads, to the view on the UI
// thread, and stops carrying them once the view is gone.
class RepaintRequest
{
public:
    explicit RepaintRequest(QQuickItem *view)
        : m_view(view)
    {
    }
    void post();
    void detach();

private:
    std::mutex m_mutex;
    QQuickItem *m_view;
};

class VideoRenderer : public QQuickFramebufferObject::Renderer
{
public:
    explicit VideoRenderer(std::shared_ptr<RepaintRequest> repaint);
    ~VideoRenderer() override;

    void synchronize(QQuickFramebufferObject *item) override;
    void render() override;

private:
    void freeContext();

    std::shared_ptr<RepaintRequest> m_repaint;
    const MpvFunctions *m_mpv = nullptr;
    std::shared_ptr<mpv_handle> m_core;
    std::weak_ptr<mpv_handle> m_failedCore;
    mpv_render_context *m_context = nullptr;
};

} // namespace vesk
