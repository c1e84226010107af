/*
 * Supplies the default actions behind the update screen's hooks and the one shared set of them,
 * handed out by reference, so a hook replaced there is replaced for every later caller.
 */
#include "screens/update/UpdateHooks.h"

#include <BuildSettings.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QQuickWindow>

namespace vesk::ui
{

UpdateHooks &UpdateHooks::current()
{
    static UpdateHooks hooks;
    return hooks;
}

void UpdateHooks::endApplication(QQuickWindow *window)
{
    if (window)
        window->destroy();
    QCoreApplication::exit(0);
}

bool UpdateHooks::openWithDesktop(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

QString UpdateHooks::defaultWebPage()
{
    return QString::fromUtf8(build::webPageUrl.data(), qsizetype(build::webPageUrl.size()));
}

} // namespace vesk::ui
