#include "engine/base/Ref.h"

#include <atomic>

#include "engine/base/Error.h"

namespace mt::detail {
namespace {

// Objects may be made on any thread, though their handles are used on the main one.
std::atomic<int64_t> records;

} // namespace

Life Life::Begin() {
    Life life;
    life._record = new Record;
    records.fetch_add(1, std::memory_order_relaxed);
    return life;
}

void Life::Release() noexcept {
    if (--_record->holders != 0) return;
    delete _record;
    records.fetch_sub(1, std::memory_order_relaxed);
}

int64_t Life::Count() { return records.load(std::memory_order_relaxed); }

void Life::FailUse() const { throw Error(_record ? "use of a destroyed object" : "use of an empty handle"); }

} // namespace mt::detail
