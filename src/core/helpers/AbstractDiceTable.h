#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <vector>

#include "core/helpers/RandomExts.h"

namespace mt {

template <class T>
concept DiceUnit = requires(const T& unit) {
    { unit.Weight } -> std::convertible_to<float>;
};

/// Picks among units with chances in proportion to their `Weight`. The units, usually rows of the design data, are
/// told apart by address and must outlive the table.
template <DiceUnit T>
class AbstractDiceTable {
public:
    virtual ~AbstractDiceTable() = default;

    const std::vector<const T*>& Units() const { return _units; }

    void AddUnit(const T* unit) {
        if (std::ranges::find(_units, unit) == _units.end()) _units.push_back(unit);
    }
    void RemoveUnit(const T* unit) { std::erase(_units, unit); }

    /// Null when nothing weighs anything.
    const T* Dice() {
        const float total = GetTotalWeight();
        // Rounding to a float can raise a draw to the total, which no running sum exceeds.
        const float draw = std::min(GetRandomValue(total), std::nextafter(total, 0.0f));
        float sum = 0;
        for (const T* unit : _units) {
            sum += unit->Weight;
            if (draw < sum) return unit;
        }
        return nullptr;
    }

protected:
    /// In [0, totalWeight].
    virtual float GetRandomValue(float totalWeight) {
        return RandomExts::NextFloat(RandomExts::PrivateGenerator<AbstractDiceTable>(), 0, totalWeight);
    }

private:
    float GetTotalWeight() const {
        float total = 0;
        for (const T* unit : _units) total += unit->Weight;
        return total;
    }

    std::vector<const T*> _units;
};

} // namespace mt
