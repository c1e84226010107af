#pragma once
// The project's one asynchronous form: a QCoro::Task awaited on the UI thread, failures thrown as
// exceptions. inBackground runs heavy work (parsing a large answer) on a worker thread and resumes the
// awaiting coroutine on the UI thread with the result, or rethrows what the work threw.

#include <QCoroFuture>
#include <QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <type_traits>
#include <variant>

namespace vesk
{

// Threads for background work that mostly waits (reading a body while it downloads), so that it never
// holds up the shared pool's threads meant for work that computes.
inline QThreadPool *waitingPool()
{
    static QThreadPool *const pool = [] {
        auto *created = new QThreadPool; // lives as long as the process: threads may still wait at exit
        created->setMaxThreadCount(32);
        return created;
    }();
    return pool;
}

// Runs `work` on a thread of `pool` (the shared pool unless given).
template <class Work>
auto inBackground(Work work, QThreadPool *pool = QThreadPool::globalInstance())
    -> QCoro::Task<std::invoke_result_t<Work>>
{
    using Result = std::invoke_result_t<Work>;
    static_assert(!std::is_void_v<Result>, "background work hands back a result");
    // QFuture only carries QException subclasses across threads, so any failure travels as a value.
    using Outcome = std::variant<Result, std::exception_ptr>;
    // Named, not written inside the co_await: GCC 12 destroys a capturing lambda written in a co_await
    // expression twice (callers: name your lambdas before `co_await inBackground(std::move(work))` too).
    auto run = [work = std::move(work)]() mutable -> Outcome {
        try {
            return Outcome(std::in_place_index<0>, work());
        } catch (...) {
            return Outcome(std::in_place_index<1>, std::current_exception());
        }
    };
    Outcome outcome = co_await QtConcurrent::run(pool, std::move(run));
    if (outcome.index() == 1)
        std::rethrow_exception(std::get<1>(outcome));
    co_return std::move(std::get<0>(outcome));
}

} // namespace vesk
