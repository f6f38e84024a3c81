#include "engine/base/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/base/Text.h"

namespace mt::Resources {
namespace {

namespace fs = std::filesystem;

struct Sources {
    /// Topmost first.
    std::vector<fs::path> folders{AssetFolder()};
    std::map<std::string, std::string> provided;
};

Sources& TheSources() {
    static Sources sources;
    return sources;
}

bool StaysInside(std::string_view path) {
    return !path.starts_with('/') && path.find('\0') == std::string_view::npos &&
           std::ranges::count(Split(path, '/'), "..") == 0;
}

std::string FileName(std::string_view path, std::string_view extension) { return std::string(path).append(extension); }

std::optional<fs::path> Locate(const std::string& file) {
    if (!StaysInside(file)) return std::nullopt;
    std::error_code ignored;
    for (const fs::path& folder : TheSources().folders)
        if (fs::is_regular_file(folder / file, ignored)) return folder / file;
    return std::nullopt;
}

} // namespace

bool Exists(std::string_view path, std::string_view extension) {
    const std::string file = FileName(path, extension);
    return TheSources().provided.contains(file) || Locate(file);
}

std::optional<std::string> TryLoadText(std::string_view path, std::string_view extension) {
    const std::string file = FileName(path, extension);
    if (const auto* text = Find(TheSources().provided, file)) return *text;
    const auto location = Locate(file);
    if (!location) return std::nullopt;
    const std::ifstream stream(*location, std::ios::binary);
    if (!stream) throw ContentError("{}: cannot be read", file);
    return (std::ostringstream() << stream.rdbuf()).str();
}

std::string LoadText(std::string_view path, std::string_view extension) {
    auto text = TryLoadText(path, extension);
    if (!text) throw ContentError("{}{}: no such resource", path, extension);
    return std::move(*text);
}

Json ParseJson(std::string_view path) { return Json::Parse(LoadText(path), FileName(path, ".json")); }

const Json& LoadJson(std::string_view path) { return *Shared<const Json>(path, ParseJson); }

std::vector<std::string> List(std::string_view folder, std::string_view extension) {
    if (!StaysInside(folder)) return {};
    const std::string prefix = folder.empty() || folder.ends_with('/') ? std::string(folder) : FileName(folder, "/");

    std::set<std::string> paths;
    const auto consider = [&](const std::string& file) {
        if (file.starts_with(prefix) && file.ends_with(extension))
            paths.insert(file.substr(0, file.size() - extension.size()));
    };
    for (const auto& [file, text] : TheSources().provided) consider(file);
    std::error_code absent;
    for (const fs::path& root : TheSources().folders)
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, absent))
            if (entry.is_regular_file()) consider(entry.path().lexically_relative(root).generic_string());
    return {paths.begin(), paths.end()};
}

void Mount(const fs::path& folder) { TheSources().folders.insert(TheSources().folders.begin(), folder); }

void Provide(std::string_view path, std::string text, std::string_view extension) {
    TheSources().provided[FileName(path, extension)] = std::move(text);
}

void Unmount() { TheSources() = {}; }

} // namespace mt::Resources
