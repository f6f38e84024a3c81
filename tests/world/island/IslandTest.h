#pragma once

#include "app/Application.h"
#include "engine/model/terrain/Terrain.h"
#include "engine/scene/Scene.h"
#include "support/Driver.h"

namespace mt::test {

/// An island's scene with its map set out and its raft moored, but nobody playing.
class IslandTest : public testing::Test {
protected:
    IslandTest() { RegisterGameComponents(); }

    void Open(const std::string& scene) {
        Scene::Open(scene);
        Instantiate("Raft/island_raft", Scene::FindTagged("RaftSpawn"));
        game.Frames(1);
    }

    static Vec3 PlaceOf(std::string_view tag) { return Scene::FindTagged(tag)->Position(); }
    static Vec3 GroundAt(Vec3 point) { return Scene::Find<Terrain>()->GroundAt(point).position; }

    Driver game;
};

} // namespace mt::test
