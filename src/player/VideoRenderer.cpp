/*
 * Draws libmpv's picture into the framebuffer of a Qt Quick item. synchronize() compares the
 * engine's handle with the one in use and, when it changed, frees the old render context and makes
 * a new one. From then on libmpv calls onFrame for a new frame, RepaintRequest queues an update of
 * the view, and render() draws. The renderer shares ownership of the handle, so it outlives the
 * render context made from it.
 */
#include "player/VideoRenderer.h"

#include "logging/Logging.h"
#include "player/MpvEngine.h"
#include "player/MpvLibrary.h"
#include "player/SwitchTrace.h"
#include "player/VideoView.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <mpv/render_gl.h>

namespace vesk
{

namespace
{

// Gives libmpv the addresses of OpenGL functions; without a current context there is none to ask,
// and the answer is null.
void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

void onFrame(void *repaint)
{
    static_cast<RepaintRequest *>(repaint)->post();
}

} // namespace

void RepaintRequest::post()
{
    SwitchTrace::mark(SwitchTrace::Step::frameReady);
    // Held across the check and the queued call, so detach() cannot finish between them; after
    // detach() no update is posted to the view.
    std::lock_guard lock(m_mutex);
    if (m_view)
        QMetaObject::invokeMethod(m_view, &QQuickItem::update, Qt::QueuedConnection);
}

void RepaintRequest::detach()
{
    std::lock_guard lock(m_mutex);
    m_view = nullptr;
}

VideoRenderer::VideoRenderer(std::shared_ptr<RepaintRequest> repaint)
    : m_repaint(std::move(repaint))
{
}

VideoRenderer::~VideoRenderer()
{
    freeContext();
}

void VideoRenderer::synchronize(QQuickFramebufferObject *item)
{
    MpvEngine *engine = static_cast<VideoView *>(item)->mpvEngine();
    // No engine, or one that does not draw into the view, counts as no handle; an existing context
    // is then freed and render() paints black.
    std::shared_ptr<mpv_handle> core = engine && engine->drawsIntoView() ? engine->core() : nullptr;
    // A handle whose render context could not be made is not tried again with every frame.
    if (core == m_core || (core && core == m_failedCore.lock()))
        return;
    // Comes before the new handle is stored, because it also resets m_core.
    freeContext();
    m_core = std::move(core);
    if (!m_core)
        return;
    // Kept here, so the context can later be drawn and freed without asking the engine.
    m_mpv = engine->functions();

    mpv_opengl_init_params glInit { &procAddress, nullptr };
    const char *api = MPV_RENDER_API_TYPE_OPENGL;
    QList<mpv_render_param> params
        = { { MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api) }, { MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit } };
#if QT_CONFIG(xcb)
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        params.append({ MPV_RENDER_PARAM_X11_DISPLAY, x11->display() });
#endif
    // libmpv reads the parameters up to this end mark.
    params.append({ MPV_RENDER_PARAM_INVALID, nullptr });
    if (const int error = m_mpv->renderContextCreate(&m_context, m_core.get(), params.data()); error < 0) {
        qCWarning(lcPlayer) << "no video render context:" << m_mpv->errorString(error);
        m_context = nullptr;
        // Remembered without ownership, so a failed handle is not kept alive by this note.
        m_failedCore = m_core;
        m_core.reset();
        // The UI thread waits for this synchronisation, so the engine is alive while the call is queued.
        QMetaObject::invokeMethod(engine, &MpvEngine::renderContextFailed, Qt::QueuedConnection);
        return;
    }
    // libmpv keeps the bare pointer. It stays valid because m_repaint is held by the renderer,
    // whose destructor frees the context before its members go.
    m_mpv->renderContextSetUpdateCallback(m_context, &onFrame, m_repaint.get());
    // The UI thread waits for this synchronisation, so the engine is alive while the call is queued.
    QMetaObject::invokeMethod(engine, &MpvEngine::renderContextReady, Qt::QueuedConnection);
}

void VideoRenderer::render()
{
    QOpenGLFramebufferObject *target = framebufferObject();
    // Without a context the target is cleared to opaque black, so no old contents show.
    if (!m_context) {
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    mpv_opengl_fbo fbo { int(target->handle()), target->width(), target->height(), 0 };
    int flipY = 0;
    mpv_render_param params[] = { { MPV_RENDER_PARAM_OPENGL_FBO, &fbo }, { MPV_RENDER_PARAM_FLIP_Y, &flipY },
        { MPV_RENDER_PARAM_INVALID, nullptr } };
    m_mpv->renderContextRender(m_context, params);
    SwitchTrace::mark(SwitchTrace::Step::frameDrawn);
    // libmpv leaves OpenGL state changed, and Qt's scene graph would draw the rest of the window
    // wrongly with it.
    QQuickOpenGLUtils::resetOpenGLState();
}

// Can be called with nothing to free. The render context has to go before the handle it was made
// from.
void VideoRenderer::freeContext()
{
    if (m_context) {
        m_mpv->renderContextFree(m_context);
        m_context = nullptr;
    }
    // The handle may be destroyed here, after its render context.
    m_core.reset();
}

} // namespace vesk
