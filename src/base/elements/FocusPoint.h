#pragma once
// A screen's own focus point: a focus scope around the whole screen that takes the keyboard focus when
// the screen opens, so that the screen's keys work before any control has the focus. While it holds the
// focus itself, an autofocus card of its screen may still take it over, unless the point keeps its
// focus: the player's key handler keeps every key until Tab moves the focus on, whatever appears later.

#include <QQuickItem>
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

signals:
    void keepsFocusChanged();

private:
    bool m_keepsFocus = false;
};

} // namespace vesk::ui
