/*
 * Answers questions about the machine from the system's own files, calls and environment, and
 * passes web and mail addresses on to be opened. The device id has the most behind it: a file in
 * the data folder and a copy in the protected store, either of which can restore the other, so the
 * data folder must be chosen before the id is asked for. Whether the machine is powerful, and what
 * opens addresses, is set from outside and kept here.
 */
#include "engine/platform/Device.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <thread>

#include <malloc.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/ProtectedStore.h"
#include "engine/platform/Secrets.h"

namespace mt {
namespace {

constexpr size_t IdBytes = 16;
/// Where the device id is kept a second time, so that one lost file does not lose the player's game.
constexpr std::string_view IdCopy = "DeviceId";

bool IsId(std::string_view text) {
    return text.size() == 2 * IdBytes && text.find_first_not_of("0123456789abcdef") == text.npos;
}

bool isPowerful = false;
std::function<void(const std::string&)> urlOpener;

/// What follows the label on the first line that starts with it, in one of the system's descriptions of itself.
std::string Described(const char* file, std::string_view label, std::string_view fallback) {
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        if (!line.starts_with(label)) continue;
        // Skips what stands between label and value: PRETTY_NAME="Some Linux" gives Some Linux. A
        // line with nothing after the label is passed over, and an empty label takes the first
        // line that has content.
        const size_t first = line.find_first_not_of(" \t:=\"", label.size());
        if (first != std::string::npos) return line.substr(first, line.find_last_not_of(" \"") + 1 - first);
    }
    return std::string(fallback);
}

utsname Kernel() {
    utsname kernel{};
    uname(&kernel);
    return kernel;
}

bool Launch(std::string program, std::string argument) {
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    // In a process group of its own, or Ctrl+C on the game would close the player's browser.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t child = 0;
    const int failure = posix_spawnp(&child, program.c_str(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    if (failure) {
        Log::Warning("Cannot run {}: {}", program, std::generic_category().message(failure));
        return false;
    }
    // Something has to wait for the child, or it would stay behind as a zombie once it ends; a
    // detached thread does so without holding up the caller.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

} // namespace

std::string Device::Id() {
    const auto file = DataFolder::Path() / "device-id";
    const std::optional<Bytes> stored = Files::Read(file);
    std::optional<std::string> copy = ProtectedStore::Get(IdCopy);
    if (copy && !IsId(*copy)) copy.reset();
    if (stored && IsId(Trim(AsText(*stored)))) {
        std::string id(Trim(AsText(*stored)));
        // The file wins: a copy that is missing, malformed or different is written anew from it.
        if (copy != id) ProtectedStore::Set(IdCopy, id);
        return id;
    }
    if (stored && !copy)
        throw FileError(
            "the device id in {} is damaged, and there is no copy of it: the game that it leads to cannot be "
            "found without it",
            file.string());
    if (stored) {
        const auto aside = std::filesystem::path(file) += ".damaged";
        // Set aside before the file itself is overwritten below.
        Files::Replace(aside, *stored);
        Log::Warning("The device id was damaged, and its copy takes its place; what was there is kept in {}",
                     aside.string());
    } else if (copy) {
        Log::Warning("The device id was lost, and its copy takes its place");
    }
    // With neither file nor copy this counts as a first start, and the new random id is used.
    std::string id = copy.value_or(Secrets::RandomHex(IdBytes));
    Files::Replace(file, AsBytes(id));
    if (!copy) ProtectedStore::Set(IdCopy, id);
    return id;
}

std::string Device::OperatingSystem() {
    const utsname kernel = Kernel();
    return fmt::format("{} ({} {})", Described("/etc/os-release", "PRETTY_NAME", kernel.sysname), kernel.release,
                       kernel.machine);
}

std::string Device::Model() { return Described("/sys/class/dmi/id/product_name", "", "PC"); }

std::string Device::Processor() { return Described("/proc/cpuinfo", "model name", Kernel().machine); }

// Widened to 64 bits before the multiplication; the shift comes last and turns bytes into
// megabytes: 4,194,304 pages of 4096 bytes give 16384.
int64_t Device::MemoryMegabytes() { return int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE) >> 20; }

void Device::ReleaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

std::string Device::Language() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view locale = value;
        // Cuts off country, encoding and further choices: "pt_BR.UTF-8" and "pt_BR:en" both give
        // "pt". "C.UTF-8" leaves a single letter, which gives "en" without a look at the later
        // variables.
        const std::string code = ToLower(locale.substr(0, locale.find_first_of("_-.@:")));
        return code.size() < 2 || code == "posix" ? "en" : code;
    }
    return "en";
}

bool Device::IsPowerful() { return isPowerful; }

void Device::SetPowerful(bool powerful) { isPowerful = powerful; }

bool Device::OpenUrl(std::string_view url) {
    // Addresses come from servers too, and the system's opener would as gladly run a local file.
    const bool known = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
    if (!known || std::ranges::any_of(url, [](unsigned char c) { return c < ' '; })) {
        Log::Warning("Not opened, as it is no web or mail address: {}", url);
        return false;
    }
    if (!urlOpener) return Launch("xdg-open", std::string(url));
    urlOpener(std::string(url));
    return true;
}

void Device::SetUrlOpener(std::function<void(const std::string&)> opener) { urlOpener = std::move(opener); }

std::string EscapeUrl(std::string_view text) {
    std::string escaped;
    for (const unsigned char c : text) {
        // Works byte by byte, so a letter outside ASCII becomes several codes: "é" in UTF-8 gives
        // "%C3%A9". The test for 128 comes first because isalnum may accept higher bytes in some
        // locales.
        if (c < 128 && (std::isalnum(c) || std::string_view("-._~").find(char(c)) != std::string_view::npos))
            escaped += char(c);
        else
            escaped += fmt::format("%{:02X}", c);
    }
    return escaped;
}

} // namespace mt
