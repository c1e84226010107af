#pragma once
// Runs a task to its end in a nested event loop and hands back its result or rethrows its failure
// (QCoro::waitFor of QCoro 0.8 never returns when the task throws). A task still running after
// `limit` ends the test program: a hang is a failure, never a wait.

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <exception>
#include <optional>
#include <type_traits>

namespace vesk::test
{

template <class T> T awaitTask(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr failure;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result {};
    const auto run = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(task);
            else
                result.emplace(co_await std::move(task));
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    const QCoro::Task<> runner = run();
    if (!done) {
        QTimer::singleShot(limit, &loop, [&] {
            if (!done)
                qFatal("a task did not finish within %lld ms", static_cast<long long>(limit.count()));
        });
        loop.exec();
    }
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

} // namespace vesk::test
