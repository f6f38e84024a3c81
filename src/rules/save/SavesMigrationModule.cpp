/*
 * Brings the serialized states of other modules up to the current layouts, working directly on the
 * bytes in the save map. Migrate refuses a save that is newer than the core, lets SavesMigrator
 * run the steps the save still lacks, oldest first, and records the new version last, so a step
 * that throws leaves State.Version as it was. The steps go through Rewrite, which decodes one
 * module's entry and puts the converted state back in its place.
 */
#include "rules/save/SavesMigrationModule.h"

#include "core/logic/ModuleRegistry.h"
#include "engine/base/Log.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/SkillpointsModule.h"
#include "rules/player/TutorialModule.h"
#include "rules/save/ConcreteSLCreater.h"
#include "rules/save/OldRecords.h"

namespace mt {
namespace {

/// Decodes the module's entry, if there is one, as `Old`, and stores what `convert` makes of it.
template <class Module, class Old, class Convert = std::identity>
void Rewrite(SaveMap& saves, Convert convert = {}) {
    // Without an entry convert is not called, so no step ever adds an entry to the map.
    if (Bytes* entry = Find(saves, ConcreteSLCreater::Registry().HashOf<Module>()))
        *entry = Serializer::Serialize(convert(Serializer::Deserialize<Old>(*entry)));
}

/// The equipment moved from named slots into a storage.
void VersionOneMigrator(SaveMap& saves) {
    Rewrite<EquipmentModule, EquipmentModuleStateOld>(saves, [](const EquipmentModuleStateOld& old) {
        EquipmentModuleState state{GameItemStorage::CreateByCapacity(EquipmentModule::EquipKeys.size())};
        const auto wear = [&](EquipType slot, const WithDurabilitySerializedItem& item, int count) {
            if (!item.Id.empty()) state.Equips.SetAt(static_cast<int>(slot), item.Id, count, count, item.Durability);
        };
        wear(EquipType::fastslot, old.FastUsagSlot, old.FastUsagSlot.Count);
        // An old main weapon equal to EmptyWeapon is not carried over, which leaves the weapon
        // slot empty.
        if (old.MainWeapon.Id != EquipmentModule::EmptyWeapon) wear(EquipType::weapon, old.MainWeapon, 1);
        wear(EquipType::bag, {old.BugSlot}, 1);
        for (const auto& [slot, item] : old.Equips) wear(slot, item, 1);
        return state;
    });
}

void VersionTwoMigrator(SaveMap& saves) {
    Rewrite<SkillpointsModule, SkillpointsStateOld>(saves, [](SkillpointsStateOld old) {
        // 998 stays 998, while 999 and above become 0.
        return SkillpointsState{old.Value < 999 ? static_cast<int32_t>(old.Value) : 0};
    });
    // These two kept their layouts.
    Rewrite<EnergyModule, Energy>(saves);
    Rewrite<MailStorageModule, MailStorageObject>(saves);
}

void DropStoragesOf(const IslandObjectStateOld& old, StoragesModuleState& storages) {
    for (const auto& [island, spheres] : old.Info) {
        Log::Info("migrate island objects for island {}", island);
        for (const auto& [key, sphere] : spheres) {
            for (const IslandObjectOld& object : sphere.IslandObjects) {
                // Smaller ids were not handed out by registration, so whatever is stored under
                // them is left alone.
                if (object.InventoryId < StoragesModule::FirstRegisteredId) continue;
                Log::Info("migrate object {} with inventory id {} for island {}", object.Id, object.InventoryId,
                          island);
                storages.Storages.erase(object.InventoryId);
            }
        }
    }
}

/// Islands start afresh.
void VersionFourMigrator(SaveMap& saves) {
    Rewrite<IslandObjectsModule, IslandObjectStateOld>(saves, [&](const IslandObjectStateOld& old) {
        // The old island state is the only list of the storages to drop, so this runs before it is
        // replaced. Nesting is possible because the inner call overwrites an existing entry and
        // inserts nothing.
        Rewrite<StoragesModule, StoragesModuleState>(saves, [&](StoragesModuleState storages) {
            DropStoragesOf(old, storages);
            return storages;
        });
        // The death record is kept, and so is its corpse's storage, as only the storages of island
        // objects were dropped.
        return IslandObjectState{{}, old.TimeStamps, old.CurrentIsland, old.DieInfo, old.FirstIslandExited};
    });
}

/// A game that is still in the old tutorial starts again.
void VersionFiveMigrator(SaveMap& saves) {
    bool unfinished = false;
    Rewrite<TutorialModule, TutorialState>(saves, [&](TutorialState tutorial) {
        unfinished = tutorial.CurrentStep != TutorialStep::Completed;
        return tutorial;
    });
    // The map is cleared only here because Rewrite still writes to the entry after the lambda
    // returns. A save without a tutorial entry counts as finished and is kept.
    if (!unfinished) return;
    saves.clear();
    Log::Info("$$$$$$$$$$$$$$$$$$$$ MIGRATION");
}

// The tests are cumulative: version 0 runs all four steps, versions 2 and 3 only the last two.
void SavesMigrator(SaveMap& saves, uint16_t savedVersion) {
    if (savedVersion < 1) VersionOneMigrator(saves);
    if (savedVersion < 2) VersionTwoMigrator(saves);
    if (savedVersion < 4) VersionFourMigrator(saves);
    if (savedVersion < 5) VersionFiveMigrator(saves);
}

} // namespace

void SavesMigrationModule::Migrate(SaveMap& saves) {
    if (State.Version > SharedLogicCore::CurrentVersion) throw DeprecatedClientExcepton();
    SavesMigrator(saves, State.Version);
    State.Version = SharedLogicCore::CurrentVersion;
}

} // namespace mt
