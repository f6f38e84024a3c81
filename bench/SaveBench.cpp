#include "Bench.h"
#include "core/logic/ModuleRegistry.h"
#include "core/patch/BinaryPatchUtility.h"
#include "core/patch/SaveDeltaStruct.h"
#include "engine/base/Random.h"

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

template <class T>
struct Keeper : ModuleBase<Groups<T>> {
    using ModuleBase<Groups<T>>::ModuleBase;
};

class LateGame {
public:
    LateGame() {
        for (int island = 0; island < 12; ++island)
            for (int id = 0; id < 280; ++id) Group<Prop>(island).push_back({.id = id, .hash = SomeHash(25)});
        for (int chest = 0; chest < 160; ++chest)
            for (int slot = 0; slot < 24; ++slot) Group<Slot>(chest).push_back(SomeSlot());
        for (int i = 0; i < 500; ++i) Build();
    }

    /// About what happens between two saves.
    void Play() {
        for (int i = 0; i < 20; ++i) {
            Prop& prop = Group<Prop>(_random.Range(0, 12))[_random.Range(0, 280)];
            prop.alive = !prop.alive;
            Group<Slot>(_random.Range(0, 160))[_random.Range(0, 24)] = SomeSlot();
        }
        Group<Piece>(0).erase(Group<Piece>(0).begin() + _random.Range(0, 500));
        Build();
    }

    SharedLogicCore& Core() { return _core; }

private:
    template <class T>
    std::vector<T>& Group(int32_t key) {
        return _core.Get<Keeper<T>>().State.groups[key];
    }

    int32_t SomeHash(int kinds) { return static_cast<int32_t>(Random(_random.Range(0, kinds)).Next()); }

    Slot SomeSlot() {
        if (_random.Value() < 0.4f) return {};
        const auto count = static_cast<uint8_t>(_random.Range(1, 21));
        return {SomeHash(120), count, _random.Value() < 0.2f ? _random.Range(1, 256) : 0, count};
    }

    void Build() {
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

    Random _random{1};
    ModuleRegistry _registry{{ModuleType::Of<Keeper<Prop>>("Islands"), ModuleType::Of<Keeper<Slot>>("Chests"),
                              ModuleType::Of<Keeper<Piece>>("Base")}};
    SharedLogicCore _core{_registry};
};

} // namespace

void MeasureSave() {
    LateGame game;
    SharedLogicCore& core = game.Core();
    core.UpdateSerializedState();

    std::vector<double> times;
    for (int i = 0; i < 100; ++i) {
        const Bytes acknowledged = core.SerializedState();
        game.Play();
        Bytes file;
        times.push_back(MillisecondsOf([&] {
            core.UpdateSerializedState();
            file = Serializer::Serialize(SaveDeltaStruct::Between(acknowledged, core.SerializedState()));
        }));
        if (BinaryPatchUtility::Apply(acknowledged, SaveDeltaStruct::Decode(file)->Data) != core.SerializedState())
            throw Error("the delta does not restore the save");
    }
    Note("a save of {} bytes", core.SerializedState().size());
    Report("save_ms", Percentile(times, 0.5), 8.0);
}

} // namespace mt::bench
