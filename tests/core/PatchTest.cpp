/*
 * Checks the binary patches that turn old save data into new: their layout, their exact bytes for
 * fixed input, the result of applying them, and the errors for damaged ones. A patch has a header
 * and three blocks. The control block holds triples: how many old bytes to take with differences
 * added, how many extra bytes to insert, and how far to jump in the old data. The delta test at
 * the end covers the wrapper that stores a patch with its hashes.
 */
#include "core/HashHelper.h"
#include "core/Hex.h"
#include "core/Mutation.h"
#include "core/SamplePatch.h"
#include "core/patch/BinaryPatchUtility.h"
#include "core/patch/SaveDeltaStruct.h"
#include "core/serialization/Serializer.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using BinaryPatchUtility::Apply;
using BinaryPatchUtility::Create;

Bytes Text(std::string_view text) { return ToBytes(AsBytes(text)); }

TEST(Patch, HasTheStoredLayout) {
    // The header is four 8-byte numbers: signature, control length 24, difference length 0 and new
    // length 2. Then come the one triple 0, 2, 0 and the extra bytes "hi".
    EXPECT_EQ(Create({}, Text("hi")), Hex("26 A5 D2 33 FB 42 00 00  18 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 "
                                          "02 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  02 00 00 00 00 00 00 00 "
                                          "00 00 00 00 00 00 00 00  68 69"));
    EXPECT_EQ(Create(Text("hi"), {}), SamplePatch{}.Plain());
    EXPECT_EQ(Create(Text("abcde"), Text("abcde")), (SamplePatch{5, Numbers({5, 0, -5}), Bytes(5)}.Plain()));
    // A negative number is stored as its magnitude with the top bit of the last byte set, not as
    // two's complement.
    EXPECT_EQ(Numbers({-5}), Hex("05 00 00 00 00 00 00 80"));
}

TEST(Patch, FollowsMovedStretchesThroughSmallChanges) {
    const Bytes patch = Create(Text("the tide comes in, the tide goes out, the raft drifts on"),
                               Text("the raft drifts on; the tide Comes in, the tide goes out!"));
    // The triples jump to 38, where the raft phrase starts, take 17 bytes and step back 39 to 16.
    // They take three bytes there, "n, " turning into "n; ", and step back 19 to 0, then take 36
    // bytes and add the extra "!".
    SamplePatch expected{57, Numbers({0, 0, 38, 17, 0, -39, 3, 0, -19, 36, 1, 0}), Bytes(56), Text("!")};
    // The one extra byte comes last, so an index into the differences is also a place in the new
    // text: 18 is the semicolon and 29 the capital C.
    expected.diff[18] = ';' - ',';
    expected.diff[29] = static_cast<uint8_t>('C' - 'c');
    EXPECT_EQ(patch, expected.Plain());
}

TEST(Patch, RestoresEditedData) {
    Random random(3);
    for (int round = 0; round < 600; ++round) {
        // Few distinct bytes make many near matches, and so overlapping runs.
        const int alphabet = std::array{1, 2, 4, 256}[round % 4];
        Bytes oldData(random.Range(0, 600));
        for (uint8_t& byte : oldData) byte = static_cast<uint8_t>(random.Range(0, alphabet));
        const Bytes newData = Mutated(Mutated(oldData, random), random);
        const Bytes patch = Create(oldData, newData);
        ASSERT_EQ(Apply(oldData, patch), newData) << "round " << round;
        // A PatchSource prepared from the old data must give the same bytes as Create.
        ASSERT_EQ(PatchSource(oldData).PatchTo(newData), patch) << "round " << round;
    }
}

TEST(Patch, KeepsItsBytesForEditedDataOfEveryKind) {
    // From one repeated byte to noise, and from nothing to tens of kilobytes: the bytes of every patch, as the
    // stored deltas of earlier versions were made.
    Random random(11);
    Bytes patches;
    for (int round = 0; round < 400; ++round) {
        const int alphabet = std::array{1, 2, 4, 16, 256}[round % 5];
        // One round in nine uses large data. As 9 and 5 share no factor, the large rounds go
        // through all five alphabets.
        Bytes oldData(round % 9 == 0 ? random.Range(5'000, 40'000) : random.Range(0, 3000));
        for (uint8_t& byte : oldData) byte = static_cast<uint8_t>(random.Range(0, alphabet));
        const Bytes newData = Mutated(Mutated(oldData, random), random);
        const Bytes patch = Create(oldData, newData);
        patches.insert(patches.end(), patch.begin(), patch.end());
    }
    // These values depend on the random draws and on the edits in Mutated as well as on Create, so
    // a change to either of those shifts them too.
    EXPECT_EQ(patches.size(), 1630929u);
    EXPECT_EQ(HashHelper::ComputeHash(patches), -1901020311);
}

/// An inbox's worth of entries that differ little from each other, as saves are full of.
struct Entry {
    std::string item;
    int32_t count = 0;
    int64_t start = 0;
    bool forever = false;

    // The order of the fields shapes the serialized bytes, and with them the size and hash pinned
    // below.
    auto Serialized() { return std::tie(item, count, start, forever); }
};

Bytes Inbox(std::span<const Entry> entries) {
    return Serializer::Serialize(std::vector(entries.begin(), entries.end()));
}

TEST(Patch, KeepsItsBytesForAFixedSave) {
    std::vector<Entry> entries;
    for (int i = 0; i < 3000; ++i)
        entries.push_back({i % 3 ? "res_plank" : "res_rope", 1 + i % 29, 63'700'000'000 + i * 37, i % 5 == 0});
    const Bytes oldState = Inbox(entries);
    // Three kinds of change: a removal that shifts all later entries, an edit in place and an
    // addition at the end.
    entries.erase(entries.begin() + 1234);
    entries[2500].count = 99;
    entries.push_back({"res_nails", 4, 63'800'000'000, false});
    const Bytes newState = Inbox(entries);
    const PatchSource source(oldState);
    for (const Bytes& patch : {Create(oldState, newState), source.PatchTo(newState)}) {
        EXPECT_EQ(patch.size(), 65083u);
        EXPECT_EQ(HashHelper::ComputeHash(patch), 1224332486);
    }
    EXPECT_EQ(Apply(oldState, source.PatchTo(newState)), newState);
}

TEST(Patch, AppliesPlainAndCompressedBlocks) {
    // The second run jumps back, and the third reads past the end of the old data.
    const SamplePatch patch{8, Numbers({2, 1, -2, 1, 0, 2, 3, 1, 0}), Hex("01 FF 00 00 78 79"), Text("-!")};
    EXPECT_EQ(Apply(Text("abcd"), patch.Plain()), Text("ba-adxy!"));
    EXPECT_EQ(Apply(Text("abcd"), patch.Packed()), Text("ba-adxy!"));
    EXPECT_EQ(AsText(patch.Packed()).substr(0, 8), "VORHKIVP");
}

TEST(Patch, RejectsCorruptOnes) {
    const auto with = [](std::initializer_list<int64_t> control) {
        // Both blocks hold more than the four new bytes need, so a failure comes from the control
        // numbers and not from a lack of data.
        return SamplePatch{4, Numbers(control), Bytes(8), Bytes(8)}.Plain();
    };
    constexpr int64_t plain = PatchFormat::PlainSignature;
    const Bytes tooMuch(BinaryPatchUtility::MaxExpandedBlockSize + 1);
    const SamplePatch truncated{1, Compressed(Numbers({0, 1, 0})), {}, Text("BZh1")};
    // For the negative position, the triple 1, 0, -2 takes one byte and then jumps to 1 - 2 = -1
    // before the next run.
    const std::pair<std::string_view, Bytes> cases[] = {
        {"signature", Numbers({plain + 1, 0, 0, 0})},
        {"negative control length", Numbers({plain, -1, 0, 0})},
        {"negative diff length", Numbers({plain, 0, -1, 0})},
        {"negative new length", Numbers({plain, 0, 0, -1})},
        {"control block past the end", Numbers({plain, 1, 0, 0})},
        {"lengths whose sum overflows", Numbers({plain, INT64_MAX, INT64_MAX, 0})},
        {"negative diff run", with({-1, 5, 0})},
        {"negative extra run", with({1, -1, 0, 4, 0, 0})},
        {"diff run past the new length", with({5, 0, 0})},
        {"extra run past the new length", with({2, 3, 0})},
        {"negative old position", with({1, 0, -2, 3, 0, 0})},
        {"old position overflows", with({1, 0, INT64_MAX, 3, 0, 0})},
        {"truncated stream", truncated.Plain(PatchFormat::CompressedSignature)},
        {"block that expands too far", SamplePatch{1, Numbers({0, 1, 0}), {}, tooMuch}.Packed()},
    };
    for (const auto& [fault, patch] : cases)
        EXPECT_EQ(ErrorOf([&bytes = patch] { Apply(Text("abcd"), bytes); }), "Corrupt patch.") << fault;

    // 31 bytes are one short of the header; 1, 1, 0 makes two of the four new bytes and no triple
    // follows; the last promises INT64_MAX bytes from an empty difference block.
    for (const Bytes& patch : {Bytes(31), with({1, 1, 0}), SamplePatch{INT64_MAX, Numbers({INT64_MAX, 0, 0})}.Plain()})
        EXPECT_EQ(ErrorOf([&] { Apply(Text("abcd"), patch); }), "The patch ends early.");
}

TEST(SaveDelta, KnowsItsBaseAndNoticesDamage) {
    Bytes file = Serializer::Serialize(SaveDeltaStruct::Between(Text("abc"), Text("abd")));
    EXPECT_EQ(Serializer::Serialize(SaveDeltaStruct::Between(PatchSource(Text("abc")), Text("abd"))), file);
    const Bytes patch = Create(Text("abc"), Text("abd"));
    // The stored order is the patch's hash, the hash of the base it applies to, here "abc", and
    // the patch itself.
    EXPECT_EQ(file, Serializer::Serialize(std::tuple(HashHelper::ComputeHash(patch), -34757373, patch)));
    EXPECT_TRUE(SaveDeltaStruct::Decode(file)->AppliesTo(Text("abc")));
    EXPECT_FALSE(SaveDeltaStruct::Decode(file)->AppliesTo(Text("abd")));
    // The single byte C0 gives no delta, without an error.
    EXPECT_FALSE(SaveDeltaStruct::Decode(Hex("C0")));

    // The last byte belongs to the patch, so flipping one bit makes its stored hash wrong.
    file.back() ^= 1;
    EXPECT_EQ(ErrorOf([&] { SaveDeltaStruct::Decode(file); }), "Save delta was modifed");
}

} // namespace
} // namespace mt::test
