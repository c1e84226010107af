#include "host/desktop/SessionBus.h"

#include <QDBusConnection>
#include <QThreadPool>

namespace vesk::host
{

void connectSessionBusAhead()
{
    // The connection is made once per process and shared: the UI thread's later call finds it made.
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
}

} // namespace vesk::host
