#pragma once
// The clock of the player's header, and the moment everything time-bound in the player reads. It ticks
// every 20 s; a tick notifies the clock's text and those that follow the clock (the guide lines), and
// nothing else of the screen.

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>

class QTimer;

namespace vesk
{

class PlayerClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the player controller.")

    // "20:15": hours and minutes of the local time.
    Q_PROPERTY(QString text READ text NOTIFY ticked)

public:
    using Now = std::function<QDateTime()>;

    PlayerClock(Now now, std::chrono::milliseconds interval, QObject *parent = nullptr);

    QDateTime now() const { return m_now(); }
    QString text() const;

    void start();
    // No tick follows.
    void stop();

signals:
    void ticked();

private:
    Now m_now;
    QTimer *m_timer;
};

} // namespace vesk
