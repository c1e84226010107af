#include "player/VideoEngine.h"

#include "player/MpvLibrary.h"
#include "player/os/FreedMemory.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtQml/qqmlextensionplugin.h>
#include <clocale>

// Whoever makes a player goes through here, so the player's plug-in is imported here.
Q_IMPORT_QML_PLUGIN(Vesk_PlayerPlugin)

namespace vesk::VideoEngine
{

void prepareProcess()
{
    // libmpv's render API is OpenGL; Windows would otherwise pick Direct3D.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    FreedMemory::limitCaching();
}

void initialise()
{
    // libmpv refuses to start unless numbers are read and written the C way.
    std::setlocale(LC_NUMERIC, "C");
}

void loadInBackground()
{
    MpvLibrary::loadInBackground();
}

bool available()
{
    return MpvLibrary::functions() != nullptr;
}

} // namespace vesk::VideoEngine
