/*
 * Stages encounters for play tests: a bare field, creatures at chosen offsets, and a strike that
 * waits until it lands. The Game must exist first, since the other helpers look up the player and
 * the creatures in the running scene. Placing goes from an id in the design data to its prefab,
 * and then gives the new node a living, active state.
 */
#pragma once

#include "actors/ai/CreatureBrain.h"
#include "actors/creatures/IslandMob.h"
#include "app/SceneLoader.h"
#include "engine/audio/Audio.h"
#include "engine/navigation/Navigation.h"
#include "kit/HudTest.h"
#include "play/ItemScreens.h"
#include "rules/design/WorldRecords.h"
#include "rules/items/EquipmentModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/world/IslandObjectsModule.h"

namespace mt::test {

/// A level, empty field with the player at its middle, facing north.
inline Game GameOnAField(std::function<void(SharedLogicCore&)> prepare = {}) {
    // The coast is a diamond with its corners 70 from the middle, so its sides come as near as
    // about 49.5: larger offsets can fall outside it.
    Resources::Provide("Scenes/Field", R"({ "from": "Islands/Island", "set": { "RaftSpawn": null, "IslandObjects": null,
        "Island": { "components": { "Terrain": { "coast": [[0, -70], [-70, 0], [0, 70], [70, 0]] }, "Scatter": null } },
        "PlayerSpawn": { "position": [0, 0, 0] } } })");
    return Game({.prepare = std::move(prepare), .scene = "Field"});
}

inline void Travel(Game& game, std::string_view scene) {
    SceneLoader::Load(scene);
    game.Frames(2);
    game.WaitForArrival();
}

inline auto Holding(std::string_view weapon, float durabilityLeft = 1) {
    // The capture copies the view, not its characters, so the weapon's name must outlive the
    // returned function, as a literal does.
    return [=](SharedLogicCore& save) { PutOn(save, EquipType::weapon, weapon, 1, durabilityLeft); };
}

/// Puts something of the design data on the ground, so far from the player in his own directions.
inline Node& PlaceFromDesign(const std::string& id, Vec3 offset, float heading = 0) {
    // The result can differ from the offset asked for, as it moves to the nearest navigation
    // point; there must be one.
    const Vec3 place = *Navigation::NearestPoint(FindPlayer()->ToWorld(offset));
    Node& node = Instantiate(Definitions::GetIIslandSpawnable(id).GetPrefabName(), Pose{place, Euler(0, heading, 0)});
    node.Require<IIslandObject>().SetState({.ConfigID = id, .DropID = "drop_" + id, .IsActive = true},
                                           std::make_shared<IslandObject>(IslandObject{.IsAlive = true}));
    return node;
}

inline Creature& PlaceCreature(const std::string& id, Vec3 offset, float heading = 0) {
    return PlaceFromDesign(id, offset, heading).Require<Creature>();
}

inline Creature& FirstOfKind(std::string_view id) {
    const auto all = Scene::FindAll<IslandMob>();
    // At least one mob of the kind must be in the scene, because the search result is used
    // unchecked.
    return **std::ranges::find(all, id, [](const auto& mob) { return mob->GetMobID(); });
}

/// Swings or shoots until it is hurt.
inline void Strike(Game& game, const Creature& creature) {
    const float before = creature.Health;
    game.LookAt(creature.Owner());
    game.Send(InputEvents::KeyDown{Key::Space});
    game.WaitUntil([&] { return creature.Health < before; }, 3);
    game.Send(InputEvents::KeyUp{Key::Space});
}

inline bool IsAlerted(const Creature& creature) { return creature.Owner().Require<CreatureBrain>().IsAlerted(); }
inline float PlayerHealth() { return Rules<PlayerStatsModule>().GetHealth(); }

inline float FromPlayer(const Component& other) {
    return glm::distance(other.Owner().Position(), FindPlayer()->Position());
}

} // namespace mt::test
