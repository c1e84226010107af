#pragma once
// A measuring aid: with VESK_PAGE_TRACE=1 in the environment, each page the navigation opens writes to
// standard error how long it took to make and how long after the push (the key or tap that opened it,
// which pushes at once) the first frame that holds it was on the screen. Without the variable nothing
// is written.

#include <QString>

class QQuickWindow;

namespace vesk::ui::pagetrace
{

class Opening
{
public:
    // Starts timing the opening of `page` (its file name); does nothing unless the trace is asked for.
    explicit Opening(const QString &page);
    // The page is made and on the stack: notes it, and the first frame of `window` drawn from now on.
    void made(QQuickWindow *window);

private:
    QString m_page;
    qint64 m_startNs = -1;
};

} // namespace vesk::ui::pagetrace
