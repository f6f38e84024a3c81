/*
 * Lays out the cells of a building site, and carries its pieces between the scene and the saved
 * records. `BuildSaver::Save` walks the tree and numbers the built pieces, and `OnStart` uses
 * those numbers to hang each piece below its parent again. `ModelsOfSavedBuilds` follows the same
 * records without setting anything out, to list the models that loading will ask for, so its
 * limits must match those in `OnStart` and `BuildUnit`. `SaveBuilds` is the entry point for code
 * that has changed a piece or furniture.
 */
#include "world/building/Building.h"

#include <map>
#include <set>

#include "engine/model/Model.h"
#include "engine/scene/Blueprint.h"
#include "engine/scene/Scene.h"
#include "host/Game.h"
#include "rules/world/FurnitureModule.h"
#include "world/building/BuildUnit.h"
#include "world/furniture/FabriqueStateSwitcher.h"
#include "world/furniture/FurnSaver.h"
#include "world/furniture/FurnUnit.h"

namespace mt {

void Building::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_buildingVfx));
    fields.Required(MT_FIELD(_cell));
    fields.Required(MT_FIELD(_firstCell));
    fields.Required(MT_FIELD(_cells));
}

void Building::OnCreate() {
    Node& grid = Node::Create("Grid", Owner());
    for (int x = 0; x < _cells.x; ++x) {
        for (int z = 0; z < _cells.y; ++z) {
            // The half moves from a cell's corner to its centre: with a first cell of -2, the
            // first centre lies at -1.5 times `CellSize`. The y of the cell vectors counts along z
            // in the world.
            const Vec2 center = (Vec2(_firstCell + IVec2(x, z)) + 0.5f) * CellSize;
            Instantiate(_cell, grid).SetLocalPosition({center.x, 0, center.y});
        }
    }
}

void Building::CalcStability() {
    // Earlier pieces too, which are supports of their own kind.
    auto pieces = Owner().GetAllInChildren<AbstractStability>();
    // The order follows the stability from before this run, firmest first, and the stable sort
    // leaves equal pieces in tree order.
    std::ranges::stable_sort(pieces, std::greater(), [](const auto& piece) { return piece->GetStability(); });
    for (const auto& piece : pieces) piece->CalculateStability();
}

void BuildSaver::OnStart() {
    if (!HasGame()) return;
    std::vector<std::pair<const BuildContainer*, Ref<BuildUnit>>> loaded;
    std::unordered_map<int, Ref<Node>> byId;
    for (const BuildContainer& record : Rules<BuildModule>().GetContainers()) {
        // Records at level 0 or without a template are skipped. Pieces that name such a record as
        // their parent end up on the site itself.
        const auto piece = record.Level == 0 ? Ref<BuildUnit>() : BuildUnit::Create(record.BuildPath);
        if (!piece) continue;
        loaded.emplace_back(&record, piece);
        byId.emplace(record.BuildID, piece->Owner());
    }
    // Parents are set in a second pass, since a record may name one that comes later in the list.
    for (const auto& [record, piece] : loaded) {
        Node& node = piece->Owner();
        // An unknown number, 0 included, gives an empty reference here.
        const Ref<Node> parent = byId[record->BuildParentID];
        // Guards against a loop in the records. If A and B name each other, A goes below B, and B,
        // finding A inside itself, goes on the site.
        node.SetParent(parent && !parent->IsInside(node) ? *parent : Owner());
        // Position and angles are local to the parent, so they must follow `SetParent`.
        node.SetLocalPosition({record->LocalPositionX, record->LocalPositionY, record->LocalPositionZ});
        node.SetLocalAngles({record->LocalRotationX, record->LocalRotationY, record->LocalRotationZ});
        piece->GetStabilityUnit().SetStability(record->Stability);
    }
    // Levels come last, because `InitVoid` looks for a merge group among the parents and sets
    // fixed world angles, which a later move would spoil.
    for (const auto& [record, piece] : loaded) piece->InitVoid(record->Level);
}

void BuildSaver::Save() {
    std::vector<BuildContainer> records;
    // Parents are met before their children; the site itself has no number, which reads as 0.
    std::unordered_map<const Node*, int> ids;
    for (const auto& piece : Owner().GetAllInChildren<BuildUnit>()) {
        // A preview still in the player's hands is not saved.
        if (piece->GetLevel() == 0) continue;
        const Node& node = piece->Owner();
        // Numbers start at 1 to keep 0 for the site. A floor on the site gets 1 with parent 0, and
        // a wall hung on it gets 2 with parent 1.
        const int id = ids[&node] = static_cast<int>(records.size()) + 1;
        const Vec3 at = node.LocalPosition();
        const Vec3 angles = node.LocalAngles();
        records.push_back({at.x, at.y, at.z, piece->GetStability(), piece->GetEnumPath(), id, ids[node.Parent().Get()],
                           angles.x, angles.y, angles.z, piece->GetLevel()});
    }
    // Replaces the whole list, so pieces that are gone drop out of the records.
    Rules<BuildModule>().SetContainers(std::move(records));
}

std::vector<ModelData::Order> ModelsOfSavedBuilds(const Node& tree) {
    std::vector<ModelData::Order> orders;
    const auto add = [&](const Node& made) { std::ranges::move(ModelsIn(made), std::back_inserter(orders)); };
    if (!tree.GetAllInChildren<BuildSaver>(Inactive::Include).empty()) {
        // A piece shows its preview when it is created, and then its level, as `OnStart` sets them out.
        std::map<BuildPathBad, std::set<int>> levels;
        // The sets keep one entry for each path and level, so ten equal walls cost one template.
        for (const BuildContainer& record : Rules<BuildModule>().GetContainers())
            if (record.Level != 0 && record.BuildPath <= BuildPathBad::WindowWoodNew)
                levels[record.BuildPath].insert(record.Level);
        for (const auto& [path, used] : levels) {
            // Built just to read its models and looks, and dropped at the end of the turn.
            const std::unique_ptr<Node> piece = Assembly::Build(Blueprint::Load(BuildUnit::TemplateOf(path)));
            add(*piece);
            const std::vector<ModelPath>& looks = piece->Require<BuildUnit>().Levels();
            orders.push_back({looks[0].path});
            // The clamp is that of `InitVoid`. With two looks, saved levels 1 and 3 both order the
            // look at index 1, so an order can occur twice.
            for (const int level : used)
                orders.push_back({looks[std::clamp(level, 1, static_cast<int>(looks.size()) - 1)].path});
        }
    }
    if (!tree.GetAllInChildren<FurnSaver>(Inactive::Include).empty()) {
        std::set<FurnIDEnum> kinds;
        for (const FurnitureContainer& record : Rules<FurnitureModule>().GetContainers())
            if (record.ID < FurnIDEnum::noUse) kinds.insert(record.ID);
        for (const FurnIDEnum kind : kinds) {
            const std::unique_ptr<Node> unit = Assembly::Build(Blueprint::Load(FurnUnit::TemplateOf(kind)));
            add(*unit);
            for (const Ref<FabriqueStateSwitcher>& switcher :
                 unit->GetAllInChildren<FabriqueStateSwitcher>(Inactive::Include))
                std::ranges::copy(switcher->Looks(), std::back_inserter(orders));
        }
    }
    return orders;
}

// Saves pieces and furniture together; a scene without one of the savers skips that half.
void SaveBuilds() {
    if (const auto saver = Scene::Find<BuildSaver>()) saver->Save();
    if (const auto saver = Scene::Find<FurnSaver>()) saver->Save();
}

} // namespace mt
