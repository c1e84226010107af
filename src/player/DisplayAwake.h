#pragma once
// Keeps the display awake (no screen saver, no display sleep) while `active`: the player screen sets
// it while its engine plays.

#include "player/os/KeepAwake.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vesk
{

class DisplayAwake : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    using QObject::QObject;

    bool active() const { return m_keepAwake.isActive(); }
    void setActive(bool active);

signals:
    void activeChanged();

private:
    KeepAwake m_keepAwake;
};

} // namespace vesk
