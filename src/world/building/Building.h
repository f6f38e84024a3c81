#pragma once

#include "engine/model/ModelData.h"
#include "engine/scene/Template.h"

namespace mt {

/// The building site: a grid of places for foundations, counted from this node. A scene that has one can be built in.
class Building : public Component {
public:
    static constexpr float CellSize = 2;

    void Declare(Fields& fields) override;

    void ShowGrid(bool shown) { _buildingVfx->SetActive(shown); }
    /// Lets every piece feel for its support once, the firmest first.
    void CalcStability();

private:
    void OnCreate() override;

    Ref<Node> _buildingVfx;
    TemplatePath _cell;
    IVec2 _firstCell, _cells;
};

/// Sets up the saved structure when the scene starts, and writes the pieces below its node back to the rules.
class BuildSaver : public Component {
public:
    void Save();

private:
    void OnStart() override;
};

/// What a saver below this tree would load to set out the structure and the furniture of the player's game. The tree
/// has not been created.
std::vector<ModelData::Order> ModelsOfSavedBuilds(const Node& tree);

/// Hands the scene's structure and furniture to the rules. They reach the disk with the next save of the game.
void SaveBuilds();

} // namespace mt
