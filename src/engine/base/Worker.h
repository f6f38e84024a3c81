#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <stop_token>
#include <thread>

namespace mt {

namespace detail {
/// Lowers the calling thread to the least priority the system grants; failing that, it stays as it is.
void YieldPriority();
} // namespace detail

/// How a worker's thread competes with the others.
enum class WorkerPriority {
    /// Frames go on meanwhile.
    Lowest,
    /// As high as the main thread's, for work that it would otherwise do itself while it has nothing else to do.
    Main,
};

/// One computation on a thread of its own, at the lowest priority unless told otherwise, so that frames go on
/// meanwhile. Its owner asks once a frame whether it is done and then takes the result. Throwing it away asks the work
/// to stop and waits for it, so the work should look at its stop token now and then.
///
///     _worker.emplace([settings](std::stop_token stop) { return Compute(settings, stop); });
///     while (_worker->IsRunning()) co_await NextFrame();
///     Use(_worker->Take());
template <class T>
class Worker {
public:
    explicit Worker(std::function<T(std::stop_token)> work, WorkerPriority priority = WorkerPriority::Lowest)
        : _thread([this, work = std::move(work), priority](std::stop_token stop) {
              if (priority == WorkerPriority::Lowest) detail::YieldPriority();
              try {
                  _result.emplace(work(stop));
              } catch (...) {
                  _failure = std::current_exception();
              }
              _done.store(true, std::memory_order_release);
          }) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() { Stop(); }

    bool IsRunning() const { return !_done.load(std::memory_order_acquire); }

    /// Waits for the work, and gives what it made or throws what it threw.
    T Take() {
        if (_thread.joinable()) _thread.join();
        if (_failure) std::rethrow_exception(_failure);
        return std::move(*_result);
    }

    void Stop() {
        _thread.request_stop();
        if (_thread.joinable()) _thread.join();
    }

private:
    std::optional<T> _result;
    std::exception_ptr _failure;
    std::atomic<bool> _done = false;
    // Last, so that it starts once the rest is there, and is joined before the rest goes.
    std::jthread _thread;
};

} // namespace mt
