#pragma once
// Awaits a signal and resumes the coroutine right where the signal is emitted, unless `done` already
// holds. QCoro's signal awaiter resumes through the event loop, aimed at the sender: a signal emitted in
// the sender's destructor, or after the last event loop has run, would then never resume anyone.
//
//   co_await SignalHere(controller, &PlayerController::closed, controller->isClosed());

#include <QObject>
#include <coroutine>

namespace vesk
{

template <class Sender> class SignalHere
{
public:
    SignalHere(Sender *sender, void (Sender::*signal)(), bool done)
        : m_sender(sender)
        , m_signal(signal)
        , m_done(done)
    {
    }
    bool await_ready() const { return m_done; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        QObject::connect(
            m_sender, m_signal, m_sender, [waiting] { waiting.resume(); },
            Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    }
    void await_resume() const { }

private:
    Sender *m_sender;
    void (Sender::*m_signal)();
    bool m_done;
};

} // namespace vesk
