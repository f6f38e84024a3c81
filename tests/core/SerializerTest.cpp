/*
 * Pins the serializer to exact MessagePack bytes, since saves and messages are compared byte for
 * byte. Most checks go through one helper that encodes a value, decodes the expected bytes and
 * encodes them again. The rest feed in bytes that the writer itself would not produce: wider
 * integers, nulls, surplus elements, truncated input and extreme nesting.
 */
#include "core/Hex.h"
#include "core/SampleSave.h"
#include "core/protocol/Messages.h"
#include "core/protocol/SaveRecords.h"
#include "core/serialization/Serializer.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using Serializer::Deserialize;
using Serializer::Serialize;
using testing::HasSubstr;

template <class T>
void ExpectEncoding(const T& value, std::string_view hex) {
    SCOPED_TRACE(hex);
    EXPECT_EQ(Serialize(value), Hex(hex));
    // Comparing the second encoding instead of the values spares T an equality operator.
    EXPECT_EQ(Serialize(Deserialize<T>(Hex(hex))), Hex(hex));
}

TEST(Serializer, WritesIntegersInTheirShortestForm) {
    // The values sit on both sides of the points where the encoding grows: -32 still fits in one
    // byte, -33 needs the D0 prefix.
    const std::pair<int64_t, std::string_view> cases[] = {
        {0, "00"},
        {127, "7F"},
        {128, "CC 80"},
        {255, "CC FF"},
        {256, "CD 01 00"},
        {65535, "CD FF FF"},
        {65536, "CE 00 01 00 00"},
        {INT32_MAX, "CE 7F FF FF FF"},
        {INT64_MAX, "CF 7F FF FF FF FF FF FF FF"},
        {-32, "E0"},
        {-33, "D0 DF"},
        {-128, "D0 80"},
        {-129, "D1 FF 7F"},
        {-32769, "D2 FF FF 7F FF"},
        {INT64_MIN, "D3 80 00 00 00 00 00 00 00"},
    };
    for (const auto& [value, hex] : cases) ExpectEncoding(value, hex);
    ExpectEncoding(UINT64_MAX, "CF FF FF FF FF FF FF FF FF");
    // Reading is laxer than writing: a 7 spread over eight signed bytes still fits a uint8_t.
    EXPECT_EQ(Deserialize<uint8_t>(Hex("D3 00 00 00 00 00 00 00 07")), 7);
}

TEST(Serializer, WritesEachKindOfField) {
    struct Empty {
        auto Serialized() { return std::tie(); }
    };
    ExpectEncoding(Empty{}, "90");
    EXPECT_NO_THROW(Deserialize<Empty>(Hex("92 01 02")));
    ExpectEncoding(100.0f, "CA 42 C8 00 00");
    ExpectEncoding(std::optional<std::string>(), "C0");
    // An empty string must stay distinct from an absent one, which is C0.
    ExpectEncoding(std::optional<std::string>(""), "A0");
    // Entries keep their insertion order, so 9 comes before -1.
    ExpectEncoding(OrderedMap<int32_t, bool>{{9, true}, {-1, false}}, "82 09 C3 FF C2");
    ExpectEncoding(SaveMap(), "80");
    ExpectEncoding(SaveData{{{1, Hex("90")}}}, "91 81 01 C4 01 90");
    // 31 characters are the most a one-byte string header can hold; the 32nd forces D9.
    EXPECT_EQ(Serialize(std::string(32, 'x'))[0], 0xD9);
}

TEST(Serializer, WritesTheWireRecords) {
    ExpectEncoding(CmdRequest{.Time = 5000, .Command = CommandsCodes::LoadData}, "95 CD 13 88 A0 05 04 C4 00");
    ExpectEncoding(CmdResponse{1, "t", 5, CommandsCodes::SaveData, ResponseStatus::NetworkError, Hex("AB")},
                   "96 01 A1 74 05 03 CC FF C4 01 AB");
    ExpectEncoding(CmdRegistrationData{.UserGuid = "d", .UserDataString = "p"}, "93 01 A1 64 A1 70");
    ExpectEncoding(CommandData{1, 2, 3, Hex("90")}, "94 01 02 03 C4 01 90");
    // A null where bytes are expected reads as an empty block.
    EXPECT_EQ(Deserialize<CmdResponse>(Hex("96 01 C0 05 03 00 C0")).Data, Bytes());
    EXPECT_EQ(ErrorOf([] { Deserialize<StructSaveData>(Hex("C0")); }), "typecode is null, struct not supported");
}

TEST(Serializer, SkipsUnknownElementsAndTrailingBytes) {
    // The third and fourth elements, a map and an extension value, are unknown to the slot and
    // must be stepped over whole. C1 is no valid type code, so reading past the array would fail.
    const auto slot = Deserialize<SampleSlot>(Hex("94 01 02 81 A1 6B 91 C0 D4 01 00 C1 FF"));
    EXPECT_EQ(Serialize(slot), Hex("92 01 02"));
}

TEST(Serializer, MissingElementsAreBlankWhateverTheInitialisersSay) {
    // An array without elements and one filled with nulls must give the same blank record. Hand
    // comes out as 92 00 00 instead of C0 because its type is NeverNull.
    for (const char* hex : {"90", "97 C0 00 C0 C0 C0 C0 C0"}) {
        const auto state = Deserialize<SampleState>(Hex(hex));
        EXPECT_EQ(Serialize(state), Hex("97 A0 CA 00 00 00 00 92 00 00 90 80 C0 C0"));
        EXPECT_EQ(state.notStored, 3);
    }
    EXPECT_FALSE(Deserialize<std::optional<SampleState>>(Hex("C0")));
}

TEST(Serializer, RecordsMendThemselvesAndCanRefuseToBeNull) {
    // CD 01 2C is 300, which AfterRead clamps to 255 (CC FF). The null slot turns into a blank one
    // with zeros, not with the initialisers 1 and 100.
    const auto slots = Deserialize<std::vector<std::shared_ptr<SampleSlot>>>(Hex("92 92 01 CD 01 2C C0"));
    EXPECT_EQ(Serialize(slots), Hex("92 92 01 CC FF 92 00 00"));
}

TEST(Serializer, RejectsWhatDoesNotFitTheRecord) {
    // Some headers promise billions of elements or bytes that do not follow, so a length must not
    // be believed before the data is there. The last two values lie one past either end of
    // int32_t: 2147483648 and -2147483649. They are refused before AfterRead could clamp them.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "ends early"},
        {"92 01", "ends early"},
        {"DD FF FF FF FF", "ends early"},
        {"93 00 00 DF 7F FF FF FF 00", "ends early"},
        {"93 00 00 C6 FF FF FF FF", "ends early"},
        {"C1", "not MessagePack"},
        {"80", "an array"},
        {"91 C0", "an integer"},
        {"91 A1 31", "an integer"},
        {"91 CD 01 00", "too large"},
        {"91 FF", "too large"},
        {"92 00 CE 80 00 00 00", "too large"},
        {"92 00 D3 FF FF FF FF 7F FF FF FF", "too large"},
    };
    for (const auto& [hex, problem] : cases)
        EXPECT_THAT(ErrorOf([bytes = Hex(hex)] { Deserialize<SampleSlot>(bytes); }), HasSubstr(problem)) << hex;
}

TEST(Serializer, LimitsNesting) {
    // Each 0x91 opens an array of one element, so the depth equals the number of those bytes. A
    // million levels must end in an error, not in an exhausted stack.
    const auto nested = [](size_t depth) {
        Bytes bytes(depth, 0x91);
        bytes.push_back(0);
        return bytes;
    };
    EXPECT_NO_THROW(PackedDocument{nested(PackedDocument::MaxDepth)});
    EXPECT_THAT(ErrorOf([&] { PackedDocument{nested(1'000'000)}; }), HasSubstr("too deeply"));
}

} // namespace
} // namespace mt::test
