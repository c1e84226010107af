// Linux desktops: the freedesktop ScreenSaver service on the session bus, when there is one. The
// calls are asynchronous so that a slow service never stalls the UI thread.
#include "player/os/KeepAwake.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <optional>

namespace vesk
{

namespace
{

const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");

QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(service, path, service, method);
}

} // namespace

struct KeepAwake::Platform {
    QObject context; // ends the reply handlers with this object
    // Holds a value from a successful Inhibit reply until uninhibit() hands it back; the service
    // needs that number to end this inhibition.
    std::optional<uint> cookie;
    // True from sending Inhibit until its reply, so a second request cannot start and overwrite
    // the first one's cookie.
    bool asking = false;
    // The latest state given to setActive(), read again when the reply arrives.
    bool wanted = false;

    void inhibit()
    {
        if (cookie || asking)
            return;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
        call << QStringLiteral("Vesk TV") << QStringLiteral("Playing video");
        asking = true;
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), &context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context, [this](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            asking = false;
            QDBusPendingReply<uint> reply = *w;
            if (reply.isError())
                return;
            cookie = reply.value();
            // Switching off while the request was pending found no cookie to hand back, so that
            // happens here. Off and on again before the reply sends nothing new: wanted is true
            // once more and the cookie is kept.
            if (!wanted)
                uninhibit();
        });
    }

    void uninhibit()
    {
        if (!cookie)
            return;
        QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
        call << *cookie;
        // Cleared at once, since NoBlock sends without waiting for an answer; the next inhibit()
        // can then ask for a new cookie.
        cookie.reset();
        QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
    }
};

KeepAwake::KeepAwake()
    : m_platform(std::make_unique<Platform>())
{
}

KeepAwake::~KeepAwake()
{
    setActive(false);
}

void KeepAwake::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    m_platform->wanted = active;
    if (active)
        m_platform->inhibit();
    else
        m_platform->uninhibit();
}

} // namespace vesk
