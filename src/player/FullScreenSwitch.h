#pragma once
// Switches the window of the player screen to full screen and back to the state it had before, normal
// or maximised; the player leaves full screen the same way when it closes.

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
    // Out of full screen, back to normal or maximised as before; nothing when not in full screen.
    Q_INVOKABLE void leave();

signals:
    void fullScreenChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    QPointer<QWindow> m_window;
    bool m_maximisedBefore = false;
};

} // namespace vesk
