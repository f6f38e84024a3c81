/*
 * Checks text lookup, logging, crash reports and analytics from the outside, through static calls
 * and the files they leave in the data folder. The tests set up a service or provide its content,
 * call it, and read what it wrote with FileText. Failures get as much attention as successes: a
 * malformed language table, a disk that refuses writes, a payment reported before Init.
 */
#include <thread>

#include "engine/base/Resources.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "rules/player/TutorialModule.h"
#include "services/analytics/AnalManager.h"
#include "services/diagnostics/CrashReportController.h"
#include "services/diagnostics/LogManager.h"
#include "services/settings/SettingsController.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Copies the text out, as the bytes behind it are a temporary. A read that yields nothing gives an
// empty string.
std::string FileText(std::string_view name) {
    return std::string(AsText(Files::Read(DataFolder::Path() / name).value_or(Bytes())));
}

TEST(Localization, FallsBackOnTheKey) {
    Resources::Provide("Localization/ru", R"({"two": "one\\ntwo {0}", "blank": ""})");
    Resources::Provide("Localization/es", "[");
    Preferences::SetFloat("LanguageNumber", 17);
    EXPECT_EQ(Localize("two"), "");
    EXPECT_THROW(GameLocalization::ChangeLanguage(LanguageType::es), ContentError);
    // After the failed change, lookups come from the ru table. JSON turns its doubled backslash
    // into a backslash and an n, which the lookup then turns into a line break.
    EXPECT_EQ(Localize("two", 3), "one\ntwo 3");
    EXPECT_EQ(Localize("blank") + Localize("absent"), "blankabsent");
}

TEST(LogFile, RotatesWhenFullAndSurvivesTheDisk) {
    const LogManager log;
    Log::Info("{}", std::string(LogManager::maxFileSize, 'x'));
    Log::Info("after");
    EXPECT_THAT(FileText("LogFile.old"), HasSubstr("Log manager inited"));
    // The pattern must match the whole file, so nothing from before the rotation may remain in it.
    EXPECT_THAT(FileText("LogFile"), testing::MatchesRegex("Log [-0-9 :]+ Message: after\n Stack: \n\n"));

    int attempts = 0;
    const FileHook full([&](FileStep, const std::filesystem::path&) { throw FileError("full {}", ++attempts); });
    Log::Info("lost");
    // One message makes one attempt on the disk, and the FileError does not escape from the call
    // to the log.
    EXPECT_EQ(attempts, 1);
}

TEST(CrashReports, TakeTheMainThreadsErrors) {
    CrashReportController::Init();
    ExpectLoggedError("aground");
    Log::Warning("a squall");
    std::thread([] { Log::Error("aground elsewhere"); }).join();
    Log::Error("aground here");
    EXPECT_THAT(FileText("crashes.jsonl"),
                AllOf(HasSubstr("aground here"), Not(HasSubstr("elsewhere")), Not(HasSubstr("squall"))));
}

TEST(Analytics, SpellsItsLists) {
    ExpectLoggedError("Analytics not inited");
    AnalManager::RealPayment("1", 4.99, "pack", "EUR");
    AnalManager::Init();
    AnalManager::RealPayment("2", 4.99, "pack", "EUR");
    AnalManager::TradeEnded("order", 3, {{"rope", 2}, {"axe", 1}});
    AnalManager::TutorialSteps(TutorialStep::EyeControl);
    EXPECT_THAT(FileText("attribution.jsonl"), HasSubstr(R"({"currency":"EUR","revenue":"4.99","quantity":"1"})"));
    // The expected name is spelt with U+0421, a Cyrillic letter, so a Latin C in its place would
    // not match.
    EXPECT_THAT(FileText("analytics.jsonl"),
                AllOf(HasSubstr(R"({"tradeId":"order","lvl":3,"Slot0":"rope:2","Slot1":"axe:1"})"),
                      HasSubstr("Eye\u0421ontrol"), HasSubstr(R"({"step":-1})"), Not(HasSubstr(R"("id":"1")"))));
}

} // namespace

} // namespace mt::test
