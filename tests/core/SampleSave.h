/*
 * Supplies a small slot record and a larger state record whose initialisers are deliberately not
 * blank, so that a test can tell a default from a value that was read.
 */
#pragma once

#include <algorithm>

#include "core/serialization/Serializer.h"
#include "engine/base/OrderedMap.h"

namespace mt::test {

struct SampleSlot {
    static constexpr bool NeverNull = true;

    uint8_t Count = 1;
    int32_t Durability = 100;

    auto Serialized() { return std::tie(Count, Durability); }
    // Brings a stored value back into range: 300 becomes 255 and -5 becomes 0.
    void AfterRead() { Durability = std::clamp(Durability, 0, 255); }
};

/// A state record with every shape of field.
struct SampleState {
    std::string Name = "Robin";
    float Health = 100;
    SampleSlot Hand;
    std::vector<std::shared_ptr<SampleSlot>> Slots = {std::make_shared<SampleSlot>()};
    OrderedMap<std::string, OrderedMap<int32_t, int64_t>> Times = {{"isle", {{-70000, 63700000000000}, {4, 0}}}};
    std::optional<std::string> Island = "home";
    std::shared_ptr<OrderedMap<int32_t, bool>> Rewards;
    // Left out of Serialized(), so reading a record must leave it at 3.
    int notStored = 3;

    auto Serialized() { return std::tie(Name, Health, Hand, Slots, Times, Island, Rewards); }
};

} // namespace mt::test
