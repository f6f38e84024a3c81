/*
 * The basic services are tested here: rotations and rounding, text formatting, names of enums and
 * types, reading of JSON fields, mounted resources, signals and handles, globals and the log.
 * Basket and Counter are the small types that the field tests and the signal tests work on. The
 * resource test writes real files to temporary folders and mounts them, so it has to unmount and
 * delete them again.
 */
#include <fstream>

#include <unistd.h>

#include "engine/base/Fields.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/base/Signal.h"
#include "engine/base/Text.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The values leave gaps, below 1 and from 4 to 254, so that a value without a name can be tried.
// Сherry starts with a Cyrillic letter, which checks that names need not be ASCII.
enum class Fruit : uint8_t { Apple = 1, Pear, Сherry, Last = 255 };

// A missing kind is an error, while the optional fields keep the values they are declared with,
// such as 7 for count.
struct Basket {
    void Declare(Fields& fields) {
        fields.Required(MT_FIELD(kind));
        fields.Optional(MT_FIELD(count));
        fields.Optional(MT_FIELD(prices));
        fields.Optional(MT_FIELD(tint));
        // The condition looks at the value that was read, so the check has to come after the line
        // that reads count.
        fields.Check(count != 13, "count", "unlucky");
    }

    Fruit kind{};
    uint8_t count = 7;
    OrderedMap<std::string, float> prices;
    Color tint;
};

// Being Tracked is what lets Ref point to a Counter and LiveCount include it.
struct Counter : Tracked {
    void Count() { ++calls; }
    void Add(int amount) { calls += amount; }
    int calls = 0;
};

TEST(Math, EulerAnglesFollowTheConventions) {
    // Yaw turns forward to the right, and a positive pitch looks down.
    EXPECT_TRUE(Near(Euler(0, 90, 0) * Axis::Forward, Axis::Right));
    EXPECT_TRUE(Near(Euler(90, 0, 0) * Axis::Forward, -Axis::Up));
    // Angles come back between 0 and 360, hence 350 rather than -10. At a pitch of 90 yaw and roll
    // turn about the same axis, and the whole turn is expected as yaw.
    for (const Vec3& angles : {Vec3(0, 200.5529f, 0), Vec3(0, 180, 0), Vec3(350, 30, 45), Vec3(90, 40, 0)})
        EXPECT_TRUE(Near(EulerAngles(Euler(angles)), angles, 0.01f));
    // Left and down in equal parts is a pitch of 45, and left is a yaw of 270.
    EXPECT_TRUE(Near(EulerAngles(LookRotation({-1, -1, 0})), {45, 270, 0}));
    // Opposite directions leave the axis of the turn open, so only where the turn leads is
    // checked.
    EXPECT_TRUE(Near(FromToRotation(Axis::Up, -Axis::Up) * Axis::Up, -Axis::Up));
}

TEST(Math, DegenerateInputsAreHarmless) {
    EXPECT_EQ(Normalized(Vec3(0)), Vec3(0));
    EXPECT_EQ(LookRotation(Vec3(0)), Quat());
    // The factor is clamped: 9 stops at the end value, and NaN counts as 0.
    EXPECT_EQ(Lerp(2.0f, 4.0f, 9), 4);
    EXPECT_EQ(Lerp(2.0f, 4.0f, NAN), 2);
    // Halves go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2, and what does not fit an
    // int stops at its limit.
    EXPECT_THAT((std::array{RoundToInt(0.5), RoundToInt(1.5), RoundToInt(-2.5), RoundToInt(1e30)}),
                ElementsAre(0, 2, -2, INT32_MAX));
}

TEST(Text, FormatFillsWhatItCanAndKeepsTheRest) {
    // Zeros in a pattern are a least width: 5 becomes 05, while 123 keeps its three digits.
    EXPECT_EQ(Format("{1} {0:00}:{2:00}", 5, "at", 123), "at 05:123");
    // A # digit appears only when it is needed, 2.5 rounds up to 3, and -0.01 rounds to 0 without
    // a minus sign.
    EXPECT_EQ(Format("{0} {1:0.0#} {2:0} {3:0.#}", 0.1f, 2.0, 2.5f, -0.01), "0.1 2.0 3 0");
    // Doubled braces become single ones. An index without an argument, a name and a lone brace
    // stay as written, and an unknown pattern prints the plain value.
    EXPECT_EQ(Format("{{0}} {3} {x} {0:q} {", 1), "{0} {3} {x} 1 {");
}

TEST(Text, FixedPointRoundsHalvesAwayFromZero) {
    // 1.25 and 2.5 are exact in binary, so these are true halves and not numbers just beside one.
    const std::tuple<double, int, std::string_view> cases[] = {{1.25, 1, "1.3"}, {-1.25, 1, "-1.3"}, {2, 1, "2.0"},
                                                               {0.04, 1, "0.0"}, {4.99, 2, "4.99"},  {2.5, 0, "3"}};
    for (const auto& [number, decimals, text] : cases) EXPECT_EQ(FixedPoint(number, decimals), text) << number;
}

TEST(Text, CaseCoversAccentsAndCyrillic) {
    EXPECT_EQ(ToUpper("ação ñ ёж"), "AÇÃO Ñ ЁЖ");
    // A byte that is not valid UTF-8 becomes the replacement character instead of ending the text.
    EXPECT_EQ(DecodeUtf8("a\xFF"), U"a\uFFFD");
}

TEST(Names, EnumsAndTypesKnowTheirNames) {
    EXPECT_THAT(ValuesOf<Fruit>(), ElementsAre(Fruit::Apple, Fruit::Pear, Fruit::Сherry, Fruit::Last));
    EXPECT_EQ(NameOf(Fruit::Сherry), "Сherry");
    EXPECT_EQ(NameOf(Fruit{9}), "9");
    EXPECT_EQ(TypeName<Basket>(), "Basket");
}

TEST(Fields, ReadInWrittenOrder) {
    // The keys are written z before a, so a map that sorted them would fail. Comments are allowed
    // in the JSON, and count is left out to show its default.
    const auto basket = Parse<Basket>(
        Json::Parse(R"({"kind": "Pear", /* cheap */ "prices": {"z": 1, "a": 2.5}, "tint": ["black", 0.5]})", "b"));
    EXPECT_EQ(basket.kind, Fruit::Pear);
    EXPECT_EQ(basket.count, 7);
    EXPECT_THAT(basket.prices, ElementsAre(std::pair("z", 1), std::pair("a", 2.5f)));
    EXPECT_EQ(basket.tint, Color::Black.WithAlpha(0.5f));
}

TEST(Fields, BadContentNamesItsPlace) {
    // Line breaks in the texts move the faulty field to the line that the message must give. 256
    // is one more than a uint8_t holds, and the last text nests far deeper than the parser allows.
    const std::pair<std::string, const char*> cases[] = {
        {"{}", "b.json:1: \"kind\" is missing"},
        {"{\n\"kind\": \"Plum\"}", "b.json:2: kind: \"Plum\" is not one of Apple, Pear"},
        {"{\"kind\": \"Pear\",\n\"count\": 256\n}", "b.json:2: count: out of range"},
        {"{\"kind\": \"Pear\", \"count\": 13}", "count: unlucky"},
        {"{\"kind\": \"Pear\",\n\n\"cuont\": 1}", "b.json:3: cuont: unknown field"},
        {"{\"kind\": \"Pear\", \"kind\": \"Pear\"}", "written twice"},
        {"{\n\"kind\" 1}", "b.json:2: syntax error"},
        {std::string(100000, '['), "nested too deeply"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_THAT(ErrorOf([&text = text] { Parse<Basket>(Json::Parse(text, "b.json")); }), HasSubstr(message));
}

TEST(Resources, PathsCannotLeaveTheContent) {
    EXPECT_TRUE(Resources::Exists("Configs/Palette"));
    EXPECT_THAT(Resources::List("Configs"), testing::Contains("Configs/Palette"));
    // Three ways out are tried: straight up, up from within a folder, and an absolute path.
    for (const std::string& path : {std::string("../CMakePresets"), std::string("Configs/../../CMakePresets"),
                                    (SourceFolder() / "CMakePresets").string()})
        EXPECT_FALSE(Resources::TryLoadText(path)) << path;
    EXPECT_THAT(Resources::List(".."), testing::IsEmpty());
}

TEST(Resources, AFileIsFoundInTheTopmostFolderAlsoWhenWrittenOrMountedLater) {
    // The process id in the names keeps test runs at the same time out of each other's folders.
    const std::filesystem::path below = std::filesystem::temp_directory_path() / fmt::format("below-{}", getpid()),
                                above = std::filesystem::temp_directory_path() / fmt::format("above-{}", getpid());
    std::filesystem::create_directories(below);
    std::filesystem::create_directories(above);
    // The stream is a temporary, so the file is flushed and closed before the next statement reads
    // it.
    const auto write = [](const std::filesystem::path& file, std::string_view text) { std::ofstream(file) << text; };
    Resources::Mount(below);
    // This lookup misses before the file exists. If the miss were remembered, the read after
    // writing would fail.
    EXPECT_FALSE(Resources::Exists("Late")) << "not yet written";
    write(below / "Late.json", "below");
    EXPECT_EQ(Resources::TryLoadText("Late"), "below");
    EXPECT_EQ(Resources::TryLoadText("Late"), "below");
    write(above / "Late.json", "above");
    Resources::Mount(above);
    EXPECT_EQ(Resources::TryLoadText("Late"), "above");
    // One call takes away both mounted folders, while the game's own content stays.
    Resources::Unmount();
    EXPECT_FALSE(Resources::Exists("Late"));
    EXPECT_TRUE(Resources::Exists("Configs/Palette"));
    std::filesystem::remove_all(below);
    std::filesystem::remove_all(above);
}

TEST(Signal, ListenersAreWeakAndRemovableByIdentity) {
    Signal<int> signal;
    Counter kept;
    auto gone = std::make_unique<Counter>();
    signal.Add(&kept, &Counter::Count);
    signal.Add(&kept, &Counter::Add);
    signal.Add(gone.get(), &Counter::Count);
    // The handle is taken while the object lives, so that it can be seen to turn empty when the
    // object goes.
    const Ref handle(gone.get());
    gone.reset();
    signal.Remove(&kept, &Counter::Count);
    // Of three listeners only Add is left: one was removed by its method and one died with its
    // object. Had Count stayed, calls would be 11 instead of 10.
    signal.Raise(10);
    EXPECT_EQ(kept.calls, 10);
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->Count(), Error);
}

TEST(Ref, TheLiveCountHoldsWhatAHandleStillPointsTo) {
    const int64_t before = Tracked::LiveCount();
    Ref<Counter> handle;
    {
        Counter object;
        handle = &object;
        const Ref copy = handle;
        // Two handles and one object count as one, because handles add nothing of their own.
        EXPECT_EQ(Tracked::LiveCount(), before + 1);
    }
    // The object is destroyed by now, yet it is counted until the last handle to it lets go.
    EXPECT_EQ(Tracked::LiveCount(), before + 1);
    handle = nullptr;
    EXPECT_EQ(Tracked::LiveCount(), before);
}

TEST(Signal, AListenerMayChangeOrDestroyTheList) {
    auto signal = std::make_unique<Signal<>>();
    Counter counter;
    // The listener replaces the list and destroys the signal while it is being called, then reads
    // its own capture. The callable must therefore outlive both steps: the capture gives 100, and
    // exactly one call of Count makes 101.
    signal->Add(&counter, [&, alive = std::make_shared<int>(100)] {
        signal->Set(&counter, &Counter::Count);
        signal.reset();
        counter.calls += *alive;
    });
    signal->Add(&counter, &Counter::Count);
    signal->Raise();
    EXPECT_EQ(counter.calls, 101);
}

TEST(Global, ResetStartsAfresh) {
    static Global<int> number([] { return 5; });
    ++*number;
    // The value was raised before this, so 5 can only come from running the initializer again.
    ResetGlobals();
    EXPECT_EQ(*number, 5);
}

TEST(Log, AHookThatLogsIsNotReentered) {
    std::vector<std::string> lines;
    // The hook logs from within itself. Passing that line on to the hook would call it without
    // end, so only the outer line may arrive. The list is declared first and so outlives the hook.
    const LogHook hook([&](LogLevel, std::string_view line) {
        lines.emplace_back(line);
        Log::Info("echo");
    });
    Log::Info("{} ship", 1);
    EXPECT_THAT(lines, ElementsAre("1 ship"));
}

} // namespace
} // namespace mt::test
