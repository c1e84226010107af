#pragma once
// Switches the window of the player screen to full screen and back, and returns it to how it was when
// the player closes.

#include <QPointer>
#include <QQuickItem>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace vesk
{

class FullScreenSwitch : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY fullScreenChanged)

public:
    explicit FullScreenSwitch(QQuickItem *parent = nullptr);

    bool fullScreen() const;
    Q_INVOKABLE void toggle();
    // Returns the window to how it was before toggle() made it full screen.
    Q_INVOKABLE void leave();

signals:
    void fullScreenChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    QPointer<QWindow> m_window;
    QWindow::Visibility m_visibilityBefore = QWindow::Windowed;
    bool m_madeFullScreen = false;
};

} // namespace vesk
