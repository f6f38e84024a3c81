#include <system_error>

#include "engine/base/Resources.h"

namespace mt {

// Alone in its file, because the definition differs between checkouts.
std::filesystem::path AssetFolder() {
    namespace fs = std::filesystem;
    // An installed program finds its content from where it is, so that the installed tree can be put anywhere; one
    // that runs from the build, the tests among them, has none beside it and reads the checkout's.
    static const fs::path folder = [] {
        std::error_code failed;
        const fs::path program = fs::read_symlink("/proc/self/exe", failed);
        if (!failed) {
            fs::path installed = (program.parent_path() / MARROWTIDE_INSTALLED_ASSETS).lexically_normal();
            if (fs::is_directory(installed, failed)) return installed;
        }
        return fs::path(MARROWTIDE_ASSETS);
    }();
    return folder;
}

bool IsInstalledContent() { return AssetFolder() != std::filesystem::path(MARROWTIDE_ASSETS); }

} // namespace mt
