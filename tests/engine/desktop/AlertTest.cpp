#include <gtest/gtest.h>

#include "engine/desktop/Alert.h"

namespace mt::test {
namespace {

TEST(Alert, LongLinesBreakAtSpacesAndShortOnesStand) {
    const struct {
        std::string_view text, lined;
    } cases[] = {
        {"short line\n\nkept", "short line\n\nkept"},
        {"one two three four", "one two\nthree four"},
        {"a /long/path/with/no/space end", "a\n/long/path/with/no/space\nend"},
        // Counted in letters, not bytes: each of these takes two bytes.
        {"яяяя яяяя", "яяяя яяяя"},
        {"aaaa\nbbbb cccc dddd", "aaaa\nbbbb cccc\ndddd"},
    };
    for (const auto& [text, lined] : cases) EXPECT_EQ(Alert::Lined(text, 10), lined) << text;
}

} // namespace
} // namespace mt::test
