#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Global.h"
#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"

namespace mt {

/// The folder of the game's own content.
std::filesystem::path AssetFolder();
/// Whether that folder is an installed copy, beside the program, and not the checkout's.
bool IsInstalledContent();

/// A file of the installed content that is missing, or is not the one that was installed.
class InstallError : public ContentError {
public:
    InstallError(std::string file, std::string_view problem);
    /// The path inside the content folder.
    const std::string& File() const { return _file; }

private:
    std::string _file;
};

/// Content by resource path: "UI/HUDView" is assets/UI/HUDView.json. A path that would leave the folder names nothing.
namespace Resources {

bool Exists(std::string_view path, std::string_view extension = ".json");
std::optional<std::string> TryLoadText(std::string_view path, std::string_view extension = ".json");
/// Throws `ContentError` when there is no such resource.
std::string LoadText(std::string_view path, std::string_view extension = ".json");
/// Parsed afresh, for content that is read once into something else.
Json ParseJson(std::string_view path);
/// Parsed once and kept.
const Json& LoadJson(std::string_view path);
/// The resource paths in a folder ("" for all) and below it, sorted.
std::vector<std::string> List(std::string_view folder, std::string_view extension = ".json");

/// An installed copy keeps beside its content the list of the files that were installed, with their sizes and hashes.
/// Throws `InstallError` for the first file that is missing or differs, and for a missing or damaged list; a checkout's
/// content, which its developers change, is not checked.
void CheckInstalled();

/// Lays a folder over the content, for tests and tools. Like a file on disk, it outlasts a restart.
void Mount(const std::filesystem::path& folder);
/// Lays one resource over the content.
void Provide(std::string_view path, std::string text, std::string_view extension = ".json");
/// Takes back all that was mounted and provided.
void Unmount();

/// The one shared `T` of a path, made on first use by `make(path)`, which gives a `T` or a shared pointer to one.
template <class T, class Make>
std::shared_ptr<T> Shared(std::string_view path, Make make) {
    static Global<std::unordered_map<std::string, std::shared_ptr<T>, TextHash, std::equal_to<>>> cache;
    if (const auto* known = Find(*cache, path)) return *known;
    std::shared_ptr<T> made;
    if constexpr (std::is_convertible_v<decltype(make(path)), std::shared_ptr<T>>)
        made = make(path);
    else
        made = std::make_shared<T>(make(path));
    cache->emplace(path, made);
    return made;
}

} // namespace Resources
} // namespace mt
