/*
 * Exercises what the engine keeps on disk or takes from the system: clocks, dates, files,
 * preferences, secrets and the device's identity. ResetGlobals plays a restart, after which stored
 * values have to come back from the data folder. A FileHook is called at the steps of writing a
 * file while it is in scope, and tests use it to fail or kill the write there.
 */
#include <csignal>

#include <sys/resource.h>

#include "engine/base/Global.h"
#include "engine/platform/Calendar.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ProtectedStore.h"
#include "support/Test.h"

namespace mt::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// A missing file throws here, so it cannot pass for an empty one.
std::string TextOf(const fs::path& file) { return std::string(AsText(Files::Read(file).value())); }

// Fails at whichever step is reported first.
void FullDisk(FileStep, const fs::path&) { throw FileError("the disk is full"); }

TEST(Clock, SettingTheDateLeavesTheMonotonicClockAlone) {
    Clock::Freeze(1'000'000);
    const int64_t start = Clock::MonotonicMilliseconds();
    Clock::Advance(250);
    Clock::ShiftCalendar(-5000);
    // Neither clock may lose its state with the globals: 1'000'000 + 250 - 5000 is 995'250 by the
    // calendar, while 250 have passed on the monotonic clock.
    ResetGlobals();
    EXPECT_EQ(Clock::MonotonicMilliseconds() - start, 250);
    EXPECT_EQ(Clock::UnixMilliseconds(), 995'250);
}

TEST(Calendar, WritesTheShortPatternsOfTheLanguages) {
    // Half past midnight tells the hour patterns apart: 12 with h, 0 with H and 00 with HH.
    const DateTime evening{2019, 7, 8, 20, 6, 40}, midnight{2019, 12, 28, 0, 30};
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {"M/d/yyyy h:mm tt", "7/8/2019 8:06 PM", "12/28/2019 12:30 AM"},
        {"dd.MM.yyyy H:mm", "08.07.2019 20:06", "28.12.2019 0:30"},
        {"dd/MM/yyyy HH:mm", "08/07/2019 20:06", "28/12/2019 00:30"},
    };
    for (const auto& [pattern, first, second] : cases) {
        EXPECT_EQ(evening.ToText(pattern), first);
        EXPECT_EQ(midnight.ToText(pattern), second);
    }
}

TEST(Calendar, CountsFromTheYearOne) {
    // Milliseconds count from the start of year 1. The moment just before the Unix epoch must fall
    // in 1969, and 2000 is a leap year while 2100 is not. The 789 left over in the third case do
    // not show in the text but must survive the way back.
    const std::tuple<int64_t, const char*, int> cases[] = {
        {0, "0001-01-01 00:00:00", 31},
        {DateTime::UnixEpoch - 1, "1969-12-31 23:59:59", 31},
        {DateTime::UnixEpoch + 951'827'696'789, "2000-02-29 12:34:56", 29},
        {DateTime::UnixEpoch + 4'107'542'399'000, "2100-02-28 23:59:59", 28},
    };
    for (const auto& [milliseconds, text, daysInMonth] : cases) {
        const DateTime moment = DateTime::FromMilliseconds(milliseconds);
        EXPECT_EQ(moment.ToText(), text);
        EXPECT_EQ(moment.DaysInMonth(), daysInMonth) << text;
        EXPECT_EQ(moment.ToMilliseconds(), milliseconds) << text;
    }
    // Values beyond the calendar's range end at its first and last moments.
    EXPECT_EQ(DateTime::FromMilliseconds(INT64_MIN), DateTime());
    EXPECT_EQ(DateTime::FromMilliseconds(INT64_MAX).ToText(), "9999-12-31 23:59:59");
}

TEST(Files, ACrashAtAnyStepLeavesTheOldBytesOrTheNew) {
    const fs::path file = TemporaryFolder() / "a/b/save";
    using enum FileStep;
    for (const FileStep fatal : {Create, Write, Sync, Rename, SyncFolder}) {
        // Puts the old content back for each step. It is longer than the new, so a file
        // overwritten in place would show a leftover tail.
        Files::Replace(file, AsBytes("old and longer"));
        const FileHook crash([=](FileStep step, const fs::path&) {
            if (step == fatal) raise(SIGKILL);
        });
        // The replace runs in a child process, which dies without any chance to clean up, while
        // this one looks at what is left on the disk.
        EXPECT_EXIT(Files::Replace(file, AsBytes("new")), testing::KilledBySignal(SIGKILL), "");
        // The hook is called before its step is carried out: a kill at Rename still finds the old
        // file, and one at SyncFolder comes after the new one has taken its place.
        EXPECT_EQ(TextOf(file), fatal == SyncFolder ? "new" : "old and longer");
    }
}

TEST(Files, AWriteCutShortIsReportedAndLeavesNoTrace) {
    const fs::path file = TemporaryFolder() / "save";
    Files::Replace(file, AsBytes("old"));
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Lowers the soft limit alone, so that it can be raised again afterwards.
    const rlimit tight{10, usual.rlim_max};
    // By default this signal ends the process; ignored, it lets the write past 10 bytes fail with
    // an error.
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    const std::string error = ErrorOf([&] { Files::Replace(file, Bytes(100)); });
    // Restored before the checks, as the limit holds for every file that the process writes.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_THAT(error, HasSubstr("cannot write " + file.string()));
    EXPECT_EQ(TextOf(file), "old");
    EXPECT_TRUE(Files::Remove(file));
    // With the save itself removed, anything still here would be a draft left behind.
    EXPECT_TRUE(fs::is_empty(TemporaryFolder()));
}

/// What a kill in the middle of a replace leaves is cleared, and nothing else: no other file, and nothing in the
/// folders below, which the game does not own where the player has given it a folder of their own.
TEST(Files, ClearingDraftsTakesOnlyTheFoldersOwn) {
    const fs::path folder = TemporaryFolder();
    for (const char* file : {"localData.d.tmp", "localData.d", "tmp", "mine/notes.tmp"})
        Files::Replace(folder / file, AsBytes("bytes"));
    Files::ClearDrafts(folder);
    EXPECT_FALSE(fs::exists(folder / "localData.d.tmp"));
    for (const char* file : {"localData.d", "tmp", "mine/notes.tmp"}) EXPECT_TRUE(fs::exists(folder / file)) << file;
}

TEST(Files, UnreadableIsNotTheSameAsMissing) {
    EXPECT_FALSE(Files::Read(TemporaryFolder() / "none"));
    // A folder exists but cannot be read as a file, which throws, whereas a missing file gives an
    // empty result.
    EXPECT_THROW(Files::Read(TemporaryFolder()), FileError);
}

TEST(DataFolder, IsHeldByOneAtATime) {
    const fs::path folder = TemporaryFolder() / "new/";
    {
        const FolderLock first(folder);
        EXPECT_THAT(ErrorOf([&] { FolderLock second(folder); }), HasSubstr("in use"));
    }
    // The first lock went with its scope, so the folder can be taken again.
    EXPECT_NO_THROW(FolderLock{folder});
}

TEST(Preferences, OutlastARestartAndAFullDisk) {
    Preferences::SetInt("int", -7);
    Preferences::SetFloat("float", 4.7f);
    Preferences::SetFloat("nan", NAN);
    // The last byte is not valid UTF-8 and comes back as the replacement character; the quotes and
    // the Cyrillic must return unchanged.
    Preferences::SetText("text", "Остров \"1\"\xff");
    Preferences::SetInt("gone", 1);
    Preferences::Remove("gone");
    {
        const FileHook hook(FullDisk);
        ExpectLoggedError("the disk is full");
        // A failed save keeps the values in memory, and the next one, with the hook gone, writes
        // them.
        EXPECT_FALSE(Preferences::Save());
    }
    EXPECT_TRUE(Preferences::Save());
    ResetGlobals();

    EXPECT_EQ(Preferences::GetInt("int"), -7);
    EXPECT_EQ(Preferences::GetFloat("float"), 4.7f);
    // NaN is not kept, so the caller's default is returned, as it is for a value of another type.
    EXPECT_EQ(Preferences::GetFloat("nan", 2), 2);
    EXPECT_EQ(Preferences::GetText("text"), "Остров \"1\"\uFFFD");
    EXPECT_EQ(Preferences::GetInt("text", 3), 3);
    EXPECT_FALSE(Preferences::Has("gone"));
}

TEST(Preferences, ADamagedFileFallsBackToDefaults) {
    ExpectLoggedError("preferences.json");
    // Empty, cut short, an array instead of an object, and not UTF-8.
    for (const char* damaged : {"", "{\"a\": 1", "[1]", "\xff\xfe"}) {
        Files::Replace(DataFolder::Path() / "preferences.json", AsBytes(damaged));
        ResetGlobals();
        EXPECT_EQ(Preferences::GetInt("a", 5), 5) << damaged;
    }
}

/// Either of the preferences' two files may be damaged without losing them, and what was there stays on the disk.
TEST(Preferences, ADamagedFileIsMendedFromTheOther) {
    Preferences::SetInt("signed in", 1);
    Preferences::Save();
    for (const char* file : {"preferences.json", "preferences-copy.json"}) {
        SCOPED_TRACE(file);
        Files::Replace(DataFolder::Path() / file, AsBytes("{\"signed in\": "));
        ResetGlobals();
        EXPECT_EQ(Preferences::GetInt("signed in"), 1);
        // Nothing has been set since the restart, yet this save has to mend the damaged file,
        // because the next round damages the other one.
        Preferences::Save();
        ResetGlobals();
        EXPECT_EQ(Preferences::GetInt("signed in"), 1);
    }
    const auto text = [](std::string_view file) {
        return std::string(AsText(Files::Read(DataFolder::Path() / file).value_or(Bytes())));
    };
    EXPECT_EQ(text("preferences.json.damaged"), "{\"signed in\": ");
    EXPECT_EQ(text("preferences.json"), text("preferences-copy.json"));
}

TEST(ProtectedStore, KeepsSecretsOutOfSight) {
    ProtectedStore::Set("token", "open sesame");
    // Used as a file name, this key would lead out of the store's folder. Its empty value must
    // also stay distinct from no value.
    ProtectedStore::Set("../empty", "");
    ResetGlobals();
    EXPECT_EQ(ProtectedStore::Get("token"), "open sesame");
    EXPECT_EQ(ProtectedStore::Get("../empty"), "");
    for (const auto& entry : fs::recursive_directory_iterator(DataFolder::Path())) {
        // Masks out the owner's rights; none may remain for group or others, on folders as well as
        // files.
        EXPECT_EQ(entry.status().permissions() & ~fs::perms::owner_all, fs::perms::none) << entry;
        if (entry.is_directory()) continue;
        EXPECT_THAT(TextOf(entry), Not(HasSubstr("sesame")));
    }
    ProtectedStore::Remove("token");
    EXPECT_EQ(ProtectedStore::Get("token"), std::nullopt);
}

TEST(ProtectedStore, RecoversFromALostKey) {
    ProtectedStore::Set("token", "first");
    // The value was stored under the key that this overwrites, so it reads as absent and an error
    // is logged. Storing a new value must work again.
    Files::Replace(DataFolder::Path() / "protected/key", AsBytes("short"));
    ExpectLoggedError("token is damaged");
    EXPECT_EQ(ProtectedStore::Get("token"), std::nullopt);
    ProtectedStore::Set("token", "second");
    EXPECT_EQ(ProtectedStore::Get("token"), "second");
}

TEST(Device, IdBelongsToTheDataFolderAndIsNeverGivenUnstored) {
    const std::string id = Device::Id();
    ResetGlobals();
    EXPECT_EQ(Device::Id(), id);
    DataFolder::Use(TemporaryFolder());
    {
        const FileHook hook(FullDisk);
        // An ID that could not be stored would be a different one after a restart, so the call
        // throws instead of returning it.
        EXPECT_THROW(Device::Id(), FileError);
    }
    EXPECT_NE(Device::Id(), id);
}

/// One of the two places that keep the device id may be lost or damaged without losing the player; what was there
/// stays on the disk.
TEST(Device, IdOutlivesTheLossOfEitherPlace) {
    const fs::path file = DataFolder::Path() / "device-id", copy = DataFolder::Path() / "protected";
    const auto damage = [&] { Files::Replace(file, AsBytes("not an id")); };
    const std::pair<std::string_view, std::function<void()>> losses[] = {
        {"the file is gone", [&] { Files::Remove(file); }},
        {"the file is damaged", damage},
        {"the copy is gone", [&] { fs::remove_all(copy); }},
    };
    const std::string id = Device::Id();
    for (const auto& [name, lose] : losses) {
        SCOPED_TRACE(name);
        lose();
        ResetGlobals();
        EXPECT_EQ(Device::Id(), id);
        EXPECT_EQ(AsText(*Files::Read(file)), id);
        ResetGlobals();
        // With the file gone again the ID can come only from the copy, which shows that the loss
        // was repaired in both places.
        fs::remove(file);
        EXPECT_EQ(Device::Id(), id) << "the copy was mended too";
    }
    EXPECT_EQ(AsText(*Files::Read(fs::path(file) += ".damaged")), "not an id");

    // With both places lost the call reports the damage and leaves the file as it is, instead of
    // making up a new ID.
    damage();
    fs::remove_all(copy);
    EXPECT_THAT(ErrorOf([] { Device::Id(); }), HasSubstr("device-id is damaged"));
    EXPECT_EQ(AsText(*Files::Read(file)), "not an id");
}

TEST(Device, LanguageComesFromTheLocale) {
    // The territory and encoding are cut off, the first entry of a list wins, and the C locale
    // counts as English.
    for (const auto& [locale, code] : {std::pair{"pt_BR.UTF-8", "pt"}, {"ru:en", "ru"}, {"C.UTF-8", "en"}}) {
        setenv("LANGUAGE", locale, 1);
        EXPECT_EQ(Device::Language(), code);
    }
}

TEST(Device, OpensOnlyWebAndMailAddresses) {
    // Other schemes, something that looks like an option, a plain path, a web address with a line
    // break and an empty text are all refused.
    for (const char* url : {"file:///bin/sh", "--help", "/tmp/x.desktop", "https://a\nb", ""})
        EXPECT_FALSE(Device::OpenUrl(url)) << url;
    // An unescaped & would begin another field of the mail address; ñ becomes its two UTF-8 bytes.
    EXPECT_TRUE(Device::OpenUrl("mailto:a@example.org?subject=" + EscapeUrl("a b+ñ&")));
    EXPECT_THAT(OpenedUrls(), ElementsAre("mailto:a@example.org?subject=a%20b%2B%C3%B1%26"));
}

} // namespace
} // namespace mt::test
