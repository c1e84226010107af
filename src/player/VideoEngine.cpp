#include "VideoEngine.h"

#include "logging/Logging.h"
#include "platform/FreedMemory.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtQml/qqmlextensionplugin.h>
#include <clocale>
#include <mpv/client.h>

// Whoever makes a player goes through here, so the player's plug-in is imported here.
Q_IMPORT_QML_PLUGIN(Vesk_PlayerPlugin)

namespace vesk::VideoEngine
{

namespace
{

bool usable = true;

} // namespace

void prepareProcess()
{
    // libmpv's render API is OpenGL; Windows would otherwise pick Direct3D.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    FreedMemory::limitCaching();
}

bool initialise()
{
    // libmpv refuses to start unless numbers are read and written the C way.
    std::setlocale(LC_NUMERIC, "C");
    const unsigned long found = mpv_client_api_version();
    usable = (found >> 16) == (MPV_CLIENT_API_VERSION >> 16) && found >= MPV_CLIENT_API_VERSION;
    if (!usable)
        qCWarning(lcPlayer).nospace() << "libmpv speaks client API " << (found >> 16) << "." << (found & 0xffff)
                                      << ", this program needs " << (MPV_CLIENT_API_VERSION >> 16) << "."
                                      << (MPV_CLIENT_API_VERSION & 0xffff) << ": no video can be played";
    return usable;
}

bool available()
{
    return usable;
}

} // namespace vesk::VideoEngine
