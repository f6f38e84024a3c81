#include "support/Test.h"

#include <atomic>
#include <cstdlib>

#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Resources.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"

#ifdef __SANITIZE_ADDRESS__
// The graphics driver keeps memory in its own globals, which would count as leaked once it was unloaded.
extern "C" int dlclose(void*) noexcept { return 0; }
// Now and then the software driver loses a shader that it compiled for itself. This hides nothing of ours: the context
// is never taken down, so what we leave undeleted in it never counts as leaked.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\nleak:libLLVM\n"; }
// The sanitizer guesses the size of a loaded library's thread-local block, and its leak check crashes on a bad guess.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace mt::test {
namespace {

struct ExpectedError {
    std::string text;
    bool seen = false;
};

std::vector<ExpectedError> expectedErrors;
std::atomic<int> errorIgnorers;
std::vector<std::string> openedUrls;
std::filesystem::path temporaryFolder;
std::filesystem::path dataFolder;

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "marrowtide-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw Error("cannot create {}", pattern);
    return pattern;
}

void CheckLogLine(LogLevel level, std::string_view line) {
    if (level < LogLevel::Error || errorIgnorers > 0) return;
    bool expected = false;
    for (ExpectedError& error : expectedErrors)
        if (line.find(error.text) != std::string_view::npos) expected = error.seen = true;
    if (!expected) ADD_FAILURE() << "Unexpected error in the log: " << line;
}

class Isolation : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        _hook.emplace(CheckLogLine);
        Random::Shared() = Random(1);
        dataFolder = MakeTemporaryFolder();
        DataFolder::Use(dataFolder);
        Device::SetUrlOpener([](const std::string& url) { openedUrls.push_back(url); });
    }

    void OnTestEnd(const testing::TestInfo&) override {
        ResetGlobals();
        Resources::Unmount();
        Clock::Release();
        Screen::SetSize(Screen::DefaultSize);
        Device::SetPowerful(false);
        openedUrls.clear();
        std::filesystem::remove_all(dataFolder);
        _hook.reset();
        for (const ExpectedError& error : std::exchange(expectedErrors, {}))
            if (!error.seen) ADD_FAILURE() << "No logged error contained: " << error.text;
        if (!temporaryFolder.empty()) std::filesystem::remove_all(std::exchange(temporaryFolder, {}));
    }

    std::optional<LogHook> _hook;
};

} // namespace

void IsolateTests() { testing::UnitTest::GetInstance()->listeners().Append(new Isolation); }

void ExpectLoggedError(std::string_view text) { expectedErrors.push_back({std::string(text)}); }

const std::filesystem::path& TemporaryFolder() {
    if (temporaryFolder.empty()) temporaryFolder = MakeTemporaryFolder();
    return temporaryFolder;
}

IgnoredErrors::IgnoredErrors() { ++errorIgnorers; }

IgnoredErrors::~IgnoredErrors() { --errorIgnorers; }

const std::vector<std::string>& OpenedUrls() { return openedUrls; }

std::filesystem::path SourceFolder() { return MARROWTIDE_SOURCE; }

} // namespace mt::test
