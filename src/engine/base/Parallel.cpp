#include "engine/base/Parallel.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace mt {
namespace {

/// One call's jobs. Whoever takes an index runs it; the caller waits only for the indices that others took.
struct Batch {
    Batch(size_t count, const std::function<void(size_t)>& work) : count(count), work(work) {}

    /// Runs indices until none are left to take. A failure is kept, and the first one is thrown to the caller.
    void TakeShares() {
        for (size_t index = next++; index < count; index = next++) {
            try {
                work(index);
            } catch (...) {
                const std::scoped_lock lock(mutex);
                if (!failure) failure = std::current_exception();
            }
            if (++finished == count) {
                const std::scoped_lock lock(mutex);
                done.notify_all();
            }
        }
    }

    void Wait() {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return finished == count; });
    }

    const size_t count;
    const std::function<void(size_t)>& work;
    std::atomic<size_t> next = 0, finished = 0;
    std::mutex mutex;
    std::condition_variable done;
    std::exception_ptr failure;
};

/// Threads that stay for the life of the process, so that a call with a few small jobs does not pay for starting
/// threads. Each takes shares of the oldest batch that still has some.
class Pool {
public:
    Pool() {
        const size_t helpers = std::max<size_t>(std::thread::hardware_concurrency(), 2) - 1;
        for (size_t i = 0; i < helpers; ++i) _threads.emplace_back([this](const std::stop_token& stop) { Help(stop); });
    }
    ~Pool() {
        for (std::jthread& thread : _threads) thread.request_stop();
        _wake.notify_all();
    }

    size_t Helpers() const { return _threads.size(); }

    void Offer(const std::shared_ptr<Batch>& batch, size_t helpers) {
        {
            const std::scoped_lock lock(_mutex);
            _batches.push_back(batch);
        }
        for (size_t i = 0; i < helpers; ++i) _wake.notify_one();
    }

private:
    void Help(const std::stop_token& stop) {
        while (true) {
            std::shared_ptr<Batch> batch;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, stop, [&] { return !_batches.empty(); });
                if (stop.stop_requested()) return;
                batch = _batches.front();
                // Nothing is left to take once the next index is past the end, though some may still be running.
                if (batch->next >= batch->count) {
                    _batches.pop_front();
                    continue;
                }
            }
            batch->TakeShares();
        }
    }

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::deque<std::shared_ptr<Batch>> _batches;
    std::vector<std::jthread> _threads;
};

/// The pool for the calling thread. Helpers take the niceness of the thread that starts them, so each niceness has a
/// pool of its own: the jobs of a thread that yields to the others run on threads that yield as well, and never take
/// the place of the game's.
Pool& PoolForCaller() {
    int niceness = 0;
#ifdef __linux__
    errno = 0;
    niceness = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    if (errno != 0) niceness = 0;
#endif
    // Never taken down, so that a thread still running at the exit can share out its work, and the exit does not wait
    // for the helpers' last jobs.
    static std::mutex& choosing = *new std::mutex;
    static std::map<int, std::unique_ptr<Pool>>& pools = *new std::map<int, std::unique_ptr<Pool>>;
    const std::scoped_lock lock(choosing);
    std::unique_ptr<Pool>& pool = pools[niceness];
    if (!pool) pool = std::make_unique<Pool>();
    return *pool;
}

} // namespace

void InParallel(size_t count, const std::function<void(size_t index)>& work) {
    if (count == 0) return;
    if (count == 1) return work(0);
    const auto batch = std::make_shared<Batch>(count, work);
    Pool& pool = PoolForCaller();
    pool.Offer(batch, std::min(count - 1, pool.Helpers()));
    batch->TakeShares();
    batch->Wait();
    if (batch->failure) std::rethrow_exception(batch->failure);
}

} // namespace mt
