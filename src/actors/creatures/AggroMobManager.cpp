#include "actors/creatures/AggroMobManager.h"

#include "actors/ai/CreatureBrain.h"
#include "actors/creatures/Creature.h"
#include "engine/navigation/Navigation.h"
#include "rules/design/Definitions.h"
#include "rules/design/WorldRecords.h"

namespace mt {

void AggroMobManager::Setup() {
    Reset();
    Scene::Changed().Add(this, [this](const std::string&) { Reset(); });
}

void AggroMobManager::Reset() {
    StopRoutines();
    _possibleSpawnPoints.clear();
    _currentAggroMob = {};
    _timer = 0;
    _spawnedOnce = false;
    _config = Definitions::Get<AggroMobs>([](const AggroMobs& it) { return it.IslandName == Scene::ActiveName(); });
    if (!_config) return Log::Info("no aggro config for {}", Scene::ActiveName());
    Start(Prepare());
}

Routine AggroMobManager::Prepare() {
    while (!(_player = Scene::FindTagged("Player"))) co_await NextFrame();
    _enemyToSpawn = &Definitions::Require<MobsDef>(_config->EnemyName);
    _possibleSpawnPoints = Scene::FindAllTagged("AggroMobPoint");
    if (_possibleSpawnPoints.empty()) Log::Error("no spawn points for {}", Scene::ActiveName());
}

void AggroMobManager::OnFrame() {
    if (_possibleSpawnPoints.empty() || !_player || (_currentAggroMob && !_currentAggroMob->IsDead)) return;
    _timer += Time::Delta();
    if (_timer <= static_cast<float>(_spawnedOnce ? _config->SpawnAfterFirst : _config->SpawnTime)) return;
    _timer = 0;
    _spawnedOnce = true;
    Spawn();
}

void AggroMobManager::Spawn() {
    const auto distance = [&](const Ref<Node>& point) {
        return SquaredLength(point->Position() - _player->Position());
    };
    const Vec3 farthest = std::ranges::max(_possibleSpawnPoints, {}, distance)->Position();
    const Pose pose{Navigation::NearestPoint(farthest).value_or(farthest), Quat()};
    _currentAggroMob = Instantiate<AggroIslandMob>(_enemyToSpawn->PrefabName, pose);
    _currentAggroMob->SetMob(*_enemyToSpawn);
    _currentAggroMob->Owner().Require<CreatureBrain>().Alert();
}

} // namespace mt
