#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "engine/base/Math.h"

// Every test starts with fresh globals, a seeded `Random::Shared`, an empty data folder and nothing mounted over the
// content, and fails on a logged error that it did not expect.

namespace mt::test {

/// Sets the above up; for `main`.
void IsolateTests();

/// Allows logged errors that contain this text from now on, and fails the test if none comes.
void ExpectLoggedError(std::string_view text);

/// While one exists, logged errors do not count.
struct IgnoredErrors {
    IgnoredErrors();
    ~IgnoredErrors();
    IgnoredErrors(const IgnoredErrors&) = delete;
    IgnoredErrors& operator=(const IgnoredErrors&) = delete;
};

/// What `Device::OpenUrl` would have opened.
const std::vector<std::string>& OpenedUrls();

/// An empty folder that is removed when the test ends.
const std::filesystem::path& TemporaryFolder();
/// The root of the checkout.
std::filesystem::path SourceFolder();

/// The message of the exception that the function throws.
template <class Function>
std::string ErrorOf(Function function) {
    try {
        function();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(nothing was thrown)";
}

inline testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    if (glm::distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it is (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

} // namespace mt::test
