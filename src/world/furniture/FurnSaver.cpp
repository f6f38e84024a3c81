/*
 * Carries placed furniture between the scene and FurnitureModule, which holds one record for each
 * piece.
 */
#include "world/furniture/FurnSaver.h"

#include "engine/scene/Scene.h"
#include "host/Game.h"
#include "world/furniture/FurnUnit.h"

namespace mt {

void FurnSaver::OnStart() {
    if (!HasGame()) return;
    for (const FurnitureContainer& record : Rules<FurnitureModule>().GetContainers()) {
        // Despite their names, these fields hold world values: Save fills them from Position and
        // Angles.
        const Pose pose{record.LocalPosition.ToVector3(), Euler(record.LocalRotation.ToVector3())};
        // One bad record must not cost the others, which the next save would leave out.
        if (const auto unit = FurnUnit::Create(record.ID, pose)) Guarded([&] { unit->SetupFromSave(record.IntID); });
    }
}

void FurnSaver::Save() {
    std::vector<FurnitureContainer> records;
    for (const auto& unit : Scene::FindAll<FurnUnit>()) {
        // A unit is enabled only while it is a preview, which must not be saved.
        if (const bool isPreview = unit->IsEnabled(); isPreview) continue;
        records.push_back({SharedVector3::FromVector(unit->Owner().Position()), unit->GetIDEnum(),
                           SharedVector3::FromVector(unit->Owner().Angles()), unit->FurnitureId()});
    }
    // Replaces the whole list, so a piece no longer in the scene loses its record.
    Rules<FurnitureModule>().SetContainers(std::move(records));
}

} // namespace mt
