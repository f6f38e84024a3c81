#include "app/developer/TestBenches.h"
#include "app/developer/TrailerTools.h"
#include "support/Game.h"
#include "ui/dialogs/Dialog.h"

namespace mt::test {
namespace {

/// The lines that the game logs while it exists, and those that it has not yet given out.
class LogLines {
public:
    /// What came since the last call.
    std::vector<std::string> Take() { return std::exchange(_lines, {}); }

private:
    std::vector<std::string> _lines;
    LogHook _hook{[this](LogLevel, std::string_view line) { _lines.emplace_back(line); }};
};

TEST(DeveloperTools, Look) {
    Game game({.scene = "Dev/TestBenches", .developer = true});
    Shot("dev_benches");
    game.Tap("Trailer");
    game.WaitForArrival();
    game.Seconds(3);
    Shot("dev_trailer");
}

} // namespace
} // namespace mt::test
