#include "engine/base/Ref.h"

#include "engine/base/Error.h"

namespace mt::detail {

Life Life::Begin() {
    Life life;
    life._record = new Record;
    return life;
}

void Life::Release() noexcept {
    if (--_record->holders == 0) delete _record;
}

void Life::FailUse() const { throw Error(_record ? "use of a destroyed object" : "use of an empty handle"); }

} // namespace mt::detail
