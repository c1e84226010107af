#include "base/logic/PageTrace.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <cstdio>

namespace vesk::ui::pagetrace
{

namespace
{

bool asked()
{
    static const bool on = qEnvironmentVariableIntValue("VESK_PAGE_TRACE") == 1;
    return on;
}

qint64 nowNs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.nsecsElapsed();
}

double msSince(qint64 startNs)
{
    return double(nowNs() - startNs) / 1e6;
}

} // namespace

Opening::Opening(const QString &page)
{
    if (!asked())
        return;
    m_page = page.section(QLatin1Char('/'), -1);
    m_startNs = nowNs();
}

void Opening::made(QQuickWindow *window)
{
    if (m_startNs < 0 || !window)
        return;
    const double madeMs = msSince(m_startNs);
    const qint64 start = m_startNs;
    const QByteArray page = m_page.toUtf8();
    // A frame already being drawn when the page was pushed does not hold it: the first frame that does
    // is the one synchronised after the push. Both signals come on the render thread.
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [window, start, page, madeMs] {
            QObject::connect(
                window, &QQuickWindow::frameSwapped, window,
                [start, page, madeMs] {
                    std::fprintf(stderr, "page trace: %s made in %.1f ms, first frame %.1f ms after the push\n",
                        page.constData(), madeMs, msSince(start));
                },
                static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
        },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    window->update();
}

} // namespace vesk::ui::pagetrace
