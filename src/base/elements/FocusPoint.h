#pragma once
// A screen's own focus point: a focus scope around the whole screen that takes the keyboard focus when
// the screen opens, so that the screen's keys work before any control has the focus. While it holds the
// focus itself, an autofocus card of its screen may still take it over, unless the point keeps its
// focus: the player's key handler keeps every key until Tab moves the focus on, whatever appears later.

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQmlIntegration>

namespace vesk::ui
{

class FocusPoint : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool keepsFocus READ keepsFocus WRITE setKeepsFocus NOTIFY keepsFocusChanged)

public:
    explicit FocusPoint(QQuickItem *parent = nullptr);

    bool keepsFocus() const { return m_keepsFocus; }
    void setKeepsFocus(bool keeps);

    // The mouse scrolled the focused element out of sight: the point holds the focus for it, and the
    // next arrow key brings it back (resume). `index` is its row in `view` (-1 when none), `key` the
    // item it shows.
    void park(QQuickItem *element, QQuickItem *view, int index, const QVariant &key);
    void clearPark();
    // Gives the focus back to the parked element, scrolled into view; false when there is none.
    bool resume();

signals:
    void keepsFocusChanged();

private:
    bool m_keepsFocus = false;
    QPointer<QQuickItem> m_parked;
    QPointer<QQuickItem> m_parkedView;
    int m_parkedIndex = -1;
    QVariant m_parkedKey;
};

} // namespace vesk::ui
