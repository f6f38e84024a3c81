#pragma once

#include "play/ItemScreens.h"
#include "rules/player/StatisticModule.h"
#include "world/building/BuildUnit.h"
#include "world/furniture/FurnUnit.h"

namespace mt::test {

/// The height of a floor's top, over the site.
constexpr float Floor = 0.25f;
constexpr float UpperFloor = Floor + 2.67f;

/// A point of the building site, in the world.
inline Vec3 At(float x, float y, float z) { return Scene::FindTagged("BuildingSite")->ToWorld({x, y, z}); }

/// As quests count it.
inline int TimesBuilt(std::string_view id) { return Rules<StatisticModule>().GetStatisticCount(ActionType::Build, id); }

inline Ref<BuildUnit> PieceAt(float x, float y, float z) {
    for (const auto& piece : Scene::FindAll<BuildUnit>())
        if (piece->GetLevel() > 0 && glm::distance(piece->Owner().Position(), At(x, y, z)) < 0.01f) return piece;
    return {};
}

inline Ref<BuildUnit> SupportOf(const Component& thing) {
    const Ref<Node> parent = thing.Owner().Parent();
    return parent ? parent->Get<BuildUnit>() : nullptr;
}

inline Ref<FurnUnit> Furniture(FurnIDEnum id) {
    for (const auto& unit : Scene::FindAll<FurnUnit>())
        if (unit->GetIDEnum() == id) return unit;
    return {};
}

/// A game with these in the pockets.
class Builder : public Game {
public:
    explicit Builder(ItemCounts items = {}, LanguageType language = LanguageType::en)
        : Game(WithPockets(std::move(items), language)) {}

    /// On the open ground beside the house.
    void StartBuilding() {
        WalkTo(At(-1, 0, 5), 0.3f);
        Press(Key::B);
        Seconds(0.5f);
    }
    void StopBuilding() {
        Press(Key::Escape);
        Seconds(0.5f);
    }
    /// Where there are no paths: up the stairs.
    void WalkStraightTo(Vec3 point) {
        LookAt({point.x, FindPlayer()->Position().y + 1.7f, point.z});
        Send(InputEvents::KeyDown{Key::W});
        WaitUntil([&] { return glm::length(Flat(point - FindPlayer()->Position())) < 0.25f; }, 3);
        Send(InputEvents::KeyUp{Key::W});
    }
    void ClimbToLanding() {
        WalkTo(At(7, 0, 4));
        WalkStraightTo(At(7, 0, 7.4f));
        WalkStraightTo(At(10.6f, 0, 7.4f));
    }
    void UseOn(Vec3 point) {
        LookAt(point);
        Frames(2);
        Press(Key::E);
        Frames(1);
    }
    void Place(const std::string& cell, Vec3 point) {
        Tap(cell);
        UseOn(point);
        Tap(cell);
    }
    /// And waits while a placed piece hangs itself under the floor.
    void Furnish(const std::string& item, Vec3 point) {
        Tap("Tabs/Furniture");
        Tap(item);
        UseOn(point);
        Frames(2);
    }
    void ExpectNotice(std::string_view key, Caller caller = Caller::Here()) {
        WaitUntil([&] { return IsTextShown(Localize(key)); }, 12, caller);
    }
};

} // namespace mt::test
