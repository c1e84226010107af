#pragma once
// Opens once its window has drawn a frame with it in. What a screen shows only from then on (a
// spinner, say) is left out of that frame and of the shaders it needs, which on a software renderer
// are compiled while the frame waits.

#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration>

namespace vesk::ui
{

class FirstFrameGate : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)

public:
    explicit FirstFrameGate(QQuickItem *parent = nullptr);

    bool isOpen() const { return m_open; }

signals:
    void openChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void watch(QQuickWindow *window);

    bool m_open = false;
    QPointer<QQuickWindow> m_watched;
};

} // namespace vesk::ui
