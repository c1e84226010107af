#include "screens/update/UpdateFlow.h"

#include "logging/Logging.h"

#include <QDir>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace vesk::ui
{

namespace
{

// Enough for any release text; a longer one from the server is cut rather than laid out in full.
constexpr qsizetype longestDescription = 4000;

QCoro::Task<> downloadAndInstall(QPointer<UpdateFlow> flow, UpdateInfo info, UpdateHooks hooks)
{
    using Step = update::Step;
    // Named, not a temporary of the co_await expression: GCC 12 destroys those twice.
    Updater::Progress onProgress = [flow](std::optional<double> progress) {
        if (flow)
            flow->setProgress(progress);
    };
    QString file;
    try {
        file = co_await Updater::download(info.url, info.version, std::move(onProgress), hooks.download);
    } catch (...) {
        if (flow)
            flow->setStep(Step::Failed, update::failureText(std::current_exception()));
        co_return;
    }
    // The screen went away meanwhile ("Later"): the file stays, nothing is started.
    if (!flow)
        co_return;
    flow->setStep(Step::Installing);
    const QPointer<QQuickWindow> window = flow->window();
    try {
        co_await hooks.install(file);
    } catch (...) {
        if (flow)
            flow->setStep(Step::Failed, update::failureText(std::current_exception()));
        co_return;
    }
    qCDebug(lcUpdate).noquote() << "update screen: started" << QDir::toNativeSeparators(file)
                                << Updater::installerArguments().join(u' ');
    // The installer runs: give it a moment, then make way for it.
    QTimer::singleShot(hooks.handOverDelay, [exit = hooks.exit, window] { exit(window.data()); });
}

} // namespace

UpdateFlow::UpdateFlow(QObject *parent)
    : ViewModel(parent)
{
}

QString UpdateFlow::stepName() const
{
    switch (m_step) {
    case Step::Downloading:
        return QStringLiteral("downloading");
    case Step::Installing:
        return QStringLiteral("installing");
    case Step::Failed:
        return QStringLiteral("failed");
    case Step::Manual:
        break;
    }
    return QStringLiteral("manual");
}

QString UpdateFlow::body() const
{
    QString description = m_info.description;
    if (description.size() > longestDescription)
        description = description.left(longestDescription).trimmed() + u'…';
    return update::body(m_step, description, m_error);
}

double UpdateFlow::progressValue() const
{
    return m_progress.value_or(0.0);
}

void UpdateFlow::start(QQuickItem *screen)
{
    if (m_started)
        return;
    m_started = true;
    m_screen = screen;
    if (appState() && appState()->update())
        m_info = *appState()->update();
    begin();
}

void UpdateFlow::refresh()
{
    // A later check may offer another build (a required one, say) while the screen waits for the user:
    // the screen shows the newest facts. A download under way goes on; its installer is the newer build's
    // way in, and the next start checks again.
    AppState *state = appState();
    if (!m_started || m_busy || !state || !state->update() || *state->update() == m_info)
        return;
    m_info = *state->update();
    m_error.clear();
    begin();
}

void UpdateFlow::begin()
{
    if (UpdateHooks::current().canAutoInstall(m_info.url))
        run();
    else
        setStep(Step::Manual);
}

void UpdateFlow::run()
{
    // One download at a time; "Try again" only follows a failure.
    if (m_busy)
        return;
    m_busy = true;
    m_error.clear();
    m_progress = 0.0;
    m_step = Step::Downloading;
    qCDebug(lcUpdate).noquote() << "update screen: downloading build" << m_info.version << "from" << m_info.url;
    emit changed();
    downloadAndInstall(this, m_info, UpdateHooks::current());
}

void UpdateFlow::openInBrowser()
{
    const UpdateHooks &hooks = UpdateHooks::current();
    ui::openInBrowser(m_info.url.isEmpty() ? hooks.webPage : m_info.url, hooks.browser);
}

void UpdateFlow::later()
{
    if (appState() && !m_info.force)
        appState()->dismissUpdate();
}

void UpdateFlow::setProgress(std::optional<double> progress)
{
    if (progress && !std::isfinite(*progress))
        progress.reset();
    if (progress)
        progress = std::clamp(*progress, 0.0, 1.0);
    if (m_step != Step::Downloading || progress == m_progress)
        return;
    // What the user reads, once per whole percent: enough to follow a download in a debug log.
    if (const std::optional<int> shown = update::percent(progress); shown != update::percent(m_progress) && shown)
        qCDebug(lcUpdate) << "update screen: downloading" << *shown << "%";
    m_progress = progress;
    emit changed();
}

void UpdateFlow::setStep(Step step, const QString &error)
{
    qCDebug(lcUpdate).noquote() << "update screen:" << update::title(step, m_info.force) << error;
    m_step = step;
    m_error = error;
    m_busy = step == Step::Downloading || step == Step::Installing;
    emit changed();
}

QQuickWindow *UpdateFlow::window() const
{
    return m_screen ? m_screen->window() : nullptr;
}

} // namespace vesk::ui
