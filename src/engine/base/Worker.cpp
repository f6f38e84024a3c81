#include "engine/base/Worker.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace mt::detail {

void YieldPriority() {
#ifdef __linux__
    // On Linux a niceness belongs to the thread that it names, not to the whole process.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
}

} // namespace mt::detail
