#include "host/desktop/ThemeWatcher.h"

#include "host/desktop/TitleBarTheme.h"
#include "host/windows/ThemeMessage.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QWindow>

namespace vesk::host
{

namespace
{

// Re-applies the title bar look when its window hears of a theme change. A child of the window, so it
// goes with it; the base class's destructor removes the filter from the application.
class ThemeWatcher final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit ThemeWatcher(QWindow *window)
        : QObject(window)
        , m_window(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        // handle() first: winId() would make a new native window while the old one is torn down.
        if (eventType != "windows_generic_MSG" || !m_window->handle())
            return false;
        const auto *msg = static_cast<const MSG *>(message);
        if (msg->hwnd == reinterpret_cast<HWND>(m_window->winId()) && isThemeChangeMessage(msg->message, msg->lParam))
            applyTitleBarTheme(m_window->winId());
        return false;
    }

private:
    QWindow *m_window;
};

} // namespace

void installThemeWatcher(QWindow *window)
{
    applyTitleBarTheme(window->winId());
    new ThemeWatcher(window);
}

} // namespace vesk::host
