#include "core/Mutation.h"
#include "core/SamplePatch.h"
#include "core/SampleSave.h"
#include "core/patch/BinaryPatchUtility.h"
#include "core/protocol/Messages.h"
#include "core/protocol/SaveRecords.h"
#include "support/Test.h"

// Saves, replies and patches come from outside. Whatever was done to them, reading ends in a value or in the reader's
// own error; the sanitizers watch for the rest.

namespace mt::test {
namespace {

using Serializer::Deserialize;
using Serializer::Serialize;

template <class CleanError, class Read>
void ReadMutationsOf(const Bytes& valid, int rounds, Read read) {
    read(valid);
    Random random(2024);
    int refused = 0;
    for (int round = 0; round < rounds; ++round) {
        // A copy has no spare capacity to hide a read past its end.
        const Bytes input = ToBytes(Mutated(valid, random));
        try {
            read(input);
        } catch (const CleanError&) {
            ++refused;
        }
    }
    // Both outcomes must come up, or the edits miss what they are meant to reach.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, rounds);
}

Bytes SampleSave() { return Serialize(SaveMap{{-42445159, Serialize(SampleState())}, {7, Serialize(SampleState())}}); }

TEST(DamagedInput, Saves) {
    ReadMutationsOf<SerializationError>(SampleSave(), 20'000, [](const Bytes& input) {
        for (const auto& [hash, bytes] : Deserialize<SaveMap>(input)) {
            const Bytes rewritten = Serialize(Deserialize<SampleState>(bytes));
            ASSERT_EQ(Serialize(Deserialize<SampleState>(rewritten)), rewritten);
        }
    });
}

TEST(DamagedInput, Replies) {
    const CmdResponse reply{.Time = 123456789, .Token = "token", .Data = Serialize(StructSaveData{Bytes(9), -1})};
    ReadMutationsOf<SerializationError>(Serialize(reply), 20'000, [](const Bytes& input) {
        Deserialize<StructSaveData>(Deserialize<CmdResponse>(input).Data);
    });
}

TEST(DamagedInput, Patches) {
    const Bytes save = SampleSave();
    const SamplePatch patch{40, Numbers({10, 2, 50, 8, 0, -60, 15, 5, 0}), Bytes(33, 1), Bytes(7, 2)};
    const auto apply = [&](const Bytes& input) { BinaryPatchUtility::Apply(save, input); };
    ReadMutationsOf<PatchError>(patch.Plain(), 20'000, apply);
    ReadMutationsOf<PatchError>(patch.Packed(), 3'000, apply);
}

} // namespace
} // namespace mt::test
