/*
 * Times how long it takes to encode a save and make its delta against the state last acknowledged,
 * for a synthetic late game and for rule-built state with a full mail box. Both go through
 * MedianSave, which changes the state, times the work with and without a source prepared
 * beforehand, and proves each delta by applying it. Random seeds are fixed, so that runs draw the
 * same sequence of changes.
 */
#include "Bench.h"
#include "core/HashHelper.h"
#include "core/SharedTime.h"
#include "core/logic/ModuleRegistry.h"
#include "core/patch/BinaryPatchUtility.h"
#include "core/patch/SaveDeltaStruct.h"
#include "engine/base/Random.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/save/ConcreteSLCreater.h"
#include "support/LargeBase.h"

// A made-up late game with the shapes that fill real saves: island objects, chests and a large base.

namespace mt::bench {
namespace {

struct Prop {
    int32_t id = 0;
    bool alive = true;
    int32_t inventory = 0;
    std::optional<std::vector<float>> place;
    bool touched = false;
    int32_t hash = 0;

    auto Serialized() { return std::tie(id, alive, inventory, place, touched, hash); }
};

struct Slot {
    int32_t item = 0;
    uint8_t count = 0;
    int32_t durability = 0;
    uint8_t collected = 0;

    auto Serialized() { return std::tie(item, count, durability, collected); }
};

struct Piece {
    float x = 0, y = 0, z = 0, stability = 1;
    uint8_t kind = 0;
    int32_t id = 0, parent = 0;
    float pitch = 0, yaw = 0, roll = 0;
    int32_t level = 0;

    auto Serialized() { return std::tie(x, y, z, stability, kind, id, parent, pitch, yaw, roll, level); }
};

template <class T>
struct Groups {
    OrderedMap<int32_t, std::vector<T>> groups;

    auto Serialized() { return std::tie(groups); }
};

// A module type of its own for each T, since the core looks modules up by type.
template <class T>
struct Keeper : ModuleBase<Groups<T>> {
    using ModuleBase<Groups<T>>::ModuleBase;
};

class LateGame {
public:
    // 3,360 props, 3,840 slots and 500 pieces. Play draws its indices from these same sizes, so a
    // change here must be made there too.
    LateGame() {
        for (int island = 0; island < 12; ++island)
            for (int id = 0; id < 280; ++id) Group<Prop>(island).push_back({.id = id, .hash = SomeHash(25)});
        for (int chest = 0; chest < 160; ++chest)
            for (int slot = 0; slot < 24; ++slot) Group<Slot>(chest).push_back(SomeSlot());
        for (int i = 0; i < 500; ++i) Build();
    }

    /// About what happens between two saves.
    void Play() {
        // Twenty props and twenty slots are drawn with repeats, so fewer may really change: a prop
        // drawn twice is flipped back.
        for (int i = 0; i < 20; ++i) {
            Prop& prop = Group<Prop>(_random.Range(0, 12))[_random.Range(0, 280)];
            prop.alive = !prop.alive;
            Group<Slot>(_random.Range(0, 160))[_random.Range(0, 24)] = SomeSlot();
        }
        // One piece goes and one comes, which keeps the count at 500 and the drawn index valid on
        // every call. Erasing from the middle also moves all later pieces forward in the list.
        Group<Piece>(0).erase(Group<Piece>(0).begin() + _random.Range(0, 500));
        Build();
    }

    SharedLogicCore& Core() { return _core; }

private:
    template <class T>
    std::vector<T>& Group(int32_t key) {
        // The constructor relies on operator[] to create a group at its first use.
        return _core.Get<Keeper<T>>().State.groups[key];
    }

    // Seeds a generator with one of `kinds` small numbers and takes its first output, so that
    // values look like hashes yet repeat: the 3,360 props share at most 25 of them.
    int32_t SomeHash(int kinds) { return static_cast<int32_t>(Random(_random.Range(0, kinds)).Next()); }

    // Two slots in five stay empty. A filled one holds 1 to 20 and repeats that number in
    // `collected`; one in five of these has a durability from 1 to 255.
    Slot SomeSlot() {
        if (_random.Value() < 0.4f) return {};
        const auto count = static_cast<uint8_t>(_random.Range(1, 21));
        return {SomeHash(120), count, _random.Value() < 0.2f ? _random.Range(1, 256) : 0, count};
    }

    void Build() {
        // Puts values on a grid: step(16, 3) gives 0, 3, up to 45, and step(4, 90) gives a quarter
        // turn.
        const auto step = [this](int steps, int size) { return static_cast<float>(_random.Range(0, steps) * size); };
        Group<Piece>(0).push_back({.x = step(16, 3),
                                   .y = step(3, 3),
                                   .z = step(16, 3),
                                   .kind = static_cast<uint8_t>(_random.Range(0, 8)),
                                   .id = static_cast<int32_t>(_random.Next()),
                                   .parent = Group<Piece>(0).empty() ? 0 : Group<Piece>(0).back().id,
                                   .yaw = step(4, 90),
                                   .level = _random.Range(0, 3)});
    }

    // The core is built from the registry, so the registry must stay declared before it; members
    // are initialized in that order and destroyed in reverse.
    Random _random{1};
    ModuleRegistry _registry{{ModuleType::Of<Keeper<Prop>>("Islands"), ModuleType::Of<Keeper<Slot>>("Chests"),
                              ModuleType::Of<Keeper<Piece>>("Base")}};
    SharedLogicCore _core{_registry};
};

/// The medians of encode and patch for one save, from the state that the server acknowledged.
struct SaveTimes {
    /// Sorting the acknowledged state's suffixes included.
    double cold = 0;
    /// With that state sorted on its own thread while the game waited for the answer, as the game does.
    double sortedAhead = 0;
};

/// Over `rounds` saves, each after a call to `play`.
template <class Play>
SaveTimes MedianSave(SharedLogicCore& core, int rounds, Play&& play) {
    // Gives the first round a serialized state to start from; later rounds start from the one that
    // the round before left.
    core.UpdateSerializedState();
    std::vector<double> cold, sortedAhead;
    for (int i = 0; i < rounds; ++i) {
        // Taken before play, because the update below replaces the core's serialized state. The
        // source is built outside the timers, which is what keeps its sorting out of
        // `sortedAhead`.
        const Bytes acknowledged = core.SerializedState();
        const PatchSource source(acknowledged);
        play();
        // The state is encoded once and its time added to both figures: with 1 ms of encoding,
        // patches of 3 ms and 1.5 ms count as 4 and 2.5.
        const double encoding = MillisecondsOf([&] { core.UpdateSerializedState(); });
        Bytes file, fromSource;
        cold.push_back(encoding + MillisecondsOf([&] {
                           file = Serializer::Serialize(SaveDeltaStruct::Between(acknowledged, core.SerializedState()));
                       }));
        sortedAhead.push_back(encoding + MillisecondsOf([&] {
                                  fromSource =
                                      Serializer::Serialize(SaveDeltaStruct::Between(source, core.SerializedState()));
                              }));
        // Both checks run outside the timers. The two times can be compared only if both ways
        // yield the same bytes, and a fast delta is worth nothing unless it turns the acknowledged
        // state into the new one.
        if (fromSource != file) throw Error("a delta from the sorted state differs");
        if (BinaryPatchUtility::Apply(acknowledged, SaveDeltaStruct::Decode(file)->Data) != core.SerializedState())
            throw Error("the delta does not restore the save");
    }
    return {Percentile(cold, 0.5), Percentile(sortedAhead, 0.5)};
}

} // namespace

// Here the cold time is held to the budget, and the time with the base sorted ahead is only noted;
// MeasureMailSave does the reverse.
void MeasureSave() {
    LateGame game;
    const SaveTimes times = MedianSave(game.Core(), 100, [&] { game.Play(); });
    Note("a save of {} bytes; {:.2f} ms with its base sorted ahead", game.Core().SerializedState().size(),
         times.sortedAhead);
    Report("save_ms", times.cold, 8.0);
}

void MeasureMailSave() {
    SharedTime::SyncTime(SharedTime::MakeSyncData(SharedTime::GetTimestamp(false)), SharedTime::GetTicks());
    const auto core = ConcreteSLCreater::CreateNewSharedLogic();
    test::BuildLargeBase(*core);
    auto& mail = core->Get<MailStorageModule>();
    constexpr std::array items{"res_plank", "res_rope", "res_ingot_iron", "res_leather", "res_cloth", "res_nails"};
    Random random(2);
    // About three entries in ten are bought and kept forever; the rest get thirty days.
    const auto receive = [&] {
        const bool bought = random.Value() < 0.3f;
        mail.AddItem(items[random.Range(0, items.size())], random.Range(1, 30), "bench", false,
                     bought ? MailStorageModule::Forever : MailStorageModule::ThirtyDays);
    };
    // Filled by the size of the box and not by the number of calls, so it reaches 5,000 whatever a
    // single call adds.
    constexpr int Entries = 5000;
    while (mail.GetAllItems().size() < Entries) receive();
    // Between two saves, one entry is taken into the inventory and another arrives.
    const SaveTimes times = MedianSave(*core, 100, [&] {
        // The index is drawn from the full 5,000, so the removal comes first and the arrival then
        // makes up for it.
        mail.RemoveItem(mail.GetAllItems()[random.Range(0, Entries)]);
        receive();
    });
    Note("a save with {} mail entries: {} bytes; {:.2f} ms with its base sorted at the save", Entries,
         core->SerializedState().size(), times.cold);
    Report("mail5000_save_ms", times.sortedAhead, 8.0);
}

} // namespace mt::bench
