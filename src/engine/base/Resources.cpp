/*
 * Serves resource texts by path from memory and from a stack of folders, and checks installed
 * content against a list of hashes. A lookup tries the provided texts first, then Locate, which
 * walks the folders and remembers where it found the file. Mount, Provide and Unmount change the
 * one shared Sources that the lookups read. CheckInstalled works apart from it: it reads the list
 * and the files straight from AssetFolder, so mounted folders and provided texts do not affect the
 * check.
 */
#include "engine/base/Resources.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <sodium.h>

#include "engine/base/Text.h"

namespace mt {

// The base is built before the member, so the message has already read `file` when it is moved.
InstallError::InstallError(std::string file, std::string_view problem)
    : ContentError("the game's file {} is {}. Please install the game again.", file, problem), _file(std::move(file)) {}

} // namespace mt

namespace mt::Resources {
namespace {

namespace fs = std::filesystem;

struct Sources {
    /// Topmost first.
    std::vector<fs::path> folders{AssetFolder()};
    // Texts by full file name, extension included. They win over the disk.
    std::map<std::string, std::string> provided;
    /// Where each file was found, since templates ask for the same few files thousands of times. What was not found is
    /// asked of the disk again, as it may be written while the game runs.
    std::map<std::string, fs::path, std::less<>> found;
    std::mutex finding;
};

Sources& TheSources() {
    static Sources sources;
    return sources;
}

// An absolute path is refused because joining it to a folder would replace the folder. `..` counts
// only as a whole segment: `a/../b` is refused, `a..b` passes. The empty path passes, which lets
// List walk the root.
bool StaysInside(std::string_view path) {
    return !path.starts_with('/') && path.find('\0') == std::string_view::npos &&
           std::ranges::count(Split(path, '/'), "..") == 0;
}

std::string FileName(std::string_view path, std::string_view extension) { return std::string(path).append(extension); }

// A refused path looks the same to the caller as a file that does not exist.
std::optional<fs::path> Locate(const std::string& file) {
    if (!StaysInside(file)) return std::nullopt;
    Sources& sources = TheSources();
    const std::scoped_lock lock(sources.finding);
    if (const auto known = sources.found.find(file); known != sources.found.end()) return known->second;
    std::error_code ignored;
    for (const fs::path& folder : sources.folders)
        if (fs::is_regular_file(folder / file, ignored)) return sources.found[file] = folder / file;
    return std::nullopt;
}

/// Where a file was found, once it could not be opened there: it may have been removed since.
void Forget(const std::string& file) {
    Sources& sources = TheSources();
    const std::scoped_lock lock(sources.finding);
    sources.found.erase(file);
}

} // namespace

namespace {

/// The name of the list inside the content folder.
constexpr std::string_view ContentList = "content.list";

struct Listed {
    std::string hash;
    uintmax_t size = 0;
    std::string file;
};

std::vector<Listed> ReadContentList() {
    const fs::path path = AssetFolder() / ContentList;
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw InstallError(std::string(ContentList), "missing");
    std::vector<Listed> listed;
    std::string line;
    while (std::getline(stream, line)) {
        // A hash, a size and the rest of the line, which may hold spaces.
        const size_t afterHash = line.find(' '), afterSize = line.find(' ', afterHash + 1);
        Listed entry;
        // The hash must fill exactly the text before the first space, and the number must run up
        // to the second, so `12x` is refused. A line that fails keeps an empty `file`, which the
        // next check reports.
        if (afterHash == crypto_hash_sha256_BYTES * 2 && afterSize != std::string::npos &&
            std::from_chars(line.data() + afterHash + 1, line.data() + afterSize, entry.size).ptr ==
                line.data() + afterSize) {
            entry.hash = line.substr(0, afterHash);
            entry.file = line.substr(afterSize + 1);
        }
        if (entry.file.empty() || !StaysInside(entry.file)) throw InstallError(std::string(ContentList), "damaged");
        listed.push_back(std::move(entry));
    }
    // With no entries the check would pass without having looked at a single file.
    if (listed.empty()) throw InstallError(std::string(ContentList), "damaged");
    return listed;
}

/// What is wrong with the file, or nothing.
std::optional<std::string_view> Differs(const Listed& entry) {
    std::ifstream stream(AssetFolder() / entry.file, std::ios::binary);
    if (!stream) return "missing";
    std::string bytes = (std::ostringstream() << stream.rdbuf()).str();
    // Compared before hashing, so a truncated file is told apart without computing its hash.
    if (bytes.size() != entry.size) return "damaged: its size differs from the installed one";
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof(hex), hash, sizeof(hash));
    // The hex text is in lower case and compared exactly, so the list must hold lower-case hashes.
    if (entry.hash != hex) return "damaged: its content differs from the installed one";
    return std::nullopt;
}

} // namespace

void CheckInstalled() {
    if (!IsInstalledContent()) return;
    // Only a negative result is a failure; 1 means that the library was already initialised.
    if (sodium_init() < 0) throw Error("the hashes of the content cannot be computed");
    const std::vector<Listed> listed = ReadContentList();
    // Read on a few threads, so that the check costs the start little; the first damaged file in the list's order is
    // the one named, whichever thread met it.
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    // One slot for each file. No two threads write the same slot, so no lock is needed.
    std::vector<std::optional<std::string_view>> problems(listed.size());
    {
        // The threads are joined when this block ends, so `problems` is complete before it is read
        // below.
        std::vector<std::jthread> readers;
        for (size_t first = 0; first < threads; ++first)
            readers.emplace_back([&, first] {
                // With 4 threads and 10 files, the thread with `first` 1 takes files 1, 5 and 9.
                for (size_t at = first; at < listed.size(); at += threads) problems[at] = Differs(listed[at]);
            });
    }
    for (size_t at = 0; at < listed.size(); ++at)
        if (problems[at]) throw InstallError(listed[at].file, *problems[at]);
}

bool Exists(std::string_view path, std::string_view extension) {
    const std::string file = FileName(path, extension);
    return TheSources().provided.contains(file) || Locate(file);
}

std::optional<std::string> TryLoadText(std::string_view path, std::string_view extension) {
    const std::string file = FileName(path, extension);
    if (const auto* text = Find(TheSources().provided, file)) return *text;
    // A remembered place may be out of date. If the file does not open, the place is forgotten and
    // the second pass searches the folders again, so a file removed meanwhile is found in a lower
    // folder or reported as absent. One that is found but fails to open twice is an error.
    for (bool again : {false, true}) {
        const auto location = Locate(file);
        if (!location) return std::nullopt;
        const std::ifstream stream(*location, std::ios::binary);
        if (stream) return (std::ostringstream() << stream.rdbuf()).str();
        if (again) break;
        Forget(file);
    }
    throw ContentError("{}: cannot be read", file);
}

// Unlike in TryLoadText, an absent file is an error here.
std::string LoadText(std::string_view path, std::string_view extension) {
    auto text = TryLoadText(path, extension);
    if (!text) throw ContentError("{}{}: no such resource", path, extension);
    return std::move(*text);
}

Json ParseJson(std::string_view path) { return Json::Parse(LoadText(path), FileName(path, ".json")); }

const Json& LoadJson(std::string_view path) { return *Shared<const Json>(path, ParseJson); }

std::vector<std::string> List(std::string_view folder, std::string_view extension) {
    if (!StaysInside(folder)) return {};
    // The closing slash keeps `ui` from matching a provided `uikit/a.json`.
    const std::string prefix = folder.empty() || folder.ends_with('/') ? std::string(folder) : FileName(folder, "/");

    // A set, so that a file present in several folders is listed once, and the result is sorted.
    // With the extension `.json`, `ui/menu/main.json` is listed as `ui/menu/main`.
    std::set<std::string> paths;
    const auto consider = [&](const std::string& file) {
        if (file.starts_with(prefix) && file.ends_with(extension))
            paths.insert(file.substr(0, file.size() - extension.size()));
    };
    for (const auto& [file, text] : TheSources().provided) consider(file);
    std::error_code absent;
    // A root without this folder sets the error code and yields nothing, instead of throwing.
    for (const fs::path& root : TheSources().folders)
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, absent))
            if (entry.is_regular_file()) consider(entry.path().lexically_relative(root).generic_string());
    return {paths.begin(), paths.end()};
}

void Mount(const fs::path& folder) {
    Sources& sources = TheSources();
    const std::scoped_lock lock(sources.finding);
    // Put in front because Locate takes the first folder that has the file.
    sources.folders.insert(sources.folders.begin(), folder);
    // The new folder may hide what was found below it.
    sources.found.clear();
}

void Provide(std::string_view path, std::string text, std::string_view extension) {
    // Replaces an earlier text of the same name. `found` can stay as it is, since lookups try the
    // provided texts before the disk.
    TheSources().provided[FileName(path, extension)] = std::move(text);
}

void Unmount() {
    Sources& sources = TheSources();
    const std::scoped_lock lock(sources.finding);
    sources.folders = {AssetFolder()};
    sources.provided.clear();
    // Without this, Locate would go on returning places in the folders just dropped.
    sources.found.clear();
}

} // namespace mt::Resources
