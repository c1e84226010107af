#pragma once

#include <QObject>

namespace vesk
{

// A one-way flag that a coroutine can wait for (with qCoro and a time limit).
class Latch : public QObject
{
    Q_OBJECT

public:
    bool isOpen() const { return m_open; }
    void open()
    {
        m_open = true;
        emit opened();
    }

signals:
    void opened();

private:
    bool m_open = false;
};

} // namespace vesk
