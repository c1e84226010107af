#pragma once

#include "logging/Logging.h"
#include "state/Latch.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <chrono>
#include <memory>
#include <optional>

namespace vesk
{

namespace detail
{
template <class T>
QCoro::Task<> settle(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> result, std::shared_ptr<Latch> done)
{
    try {
        *result = co_await std::move(task);
    } catch (...) {
        // Absent is the answer to a failure; the reason only goes to the log.
        qCDebug(lcState) << "task given up:" << describeCurrentFailure();
    }
    done->open();
}
} // namespace detail

// The task's result if it arrives within the limit; absent when the task fails or is still running
// then. A task still running is not cancelled: it goes on and its late result is dropped.
template <class T> QCoro::Task<std::optional<T>> resultWithin(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    auto result = std::make_shared<std::optional<T>>();
    auto done = std::make_shared<Latch>();
    auto running = detail::settle(std::move(task), result, done);
    if (!done->isOpen())
        co_await qCoro(done.get(), &Latch::opened, limit);
    if (!done->isOpen())
        co_return std::nullopt;
    co_return std::move(*result);
}

} // namespace vesk
