#pragma once

#include "engine/scene/Singleton.h"

namespace mt {

class AggroIslandMob;
struct AggroMobs;
struct MobsDef;

/// On the islands that have hunters, sends one after the player, and the next a while after each has died.
class AggroMobManager : public SingletonTrellact<AggroMobManager> {
public:
    /// Begins with the current scene, and again with every later one.
    void Setup();

private:
    void OnFrame() override;
    void Reset();
    Routine Prepare();
    void Spawn();

    const AggroMobs* _config = nullptr;
    const MobsDef* _enemyToSpawn = nullptr;
    Ref<Node> _player;
    /// Empty while no hunter can come.
    std::vector<Ref<Node>> _possibleSpawnPoints;
    Ref<AggroIslandMob> _currentAggroMob;
    float _timer = 0;
    bool _spawnedOnce = false;
};

} // namespace mt
