#pragma once

#include "engine/model/ModelData.h"
#include "engine/render/MeshRenderer.h"

namespace mt {

/// Draws a model recipe; in a template, `"model": "Models/Nature/Palm"`.
///
/// Each of the recipe's bones becomes a node below this one. A node that is already there under a bone's name is taken
/// for it and moved into place, which is how a template hangs things on a bone or points a field at one.
class Model : public MeshRenderer {
public:
    void Declare(Fields& fields) override;

    /// A material that was chosen for this renderer stays; otherwise the recipe's is used. Before the create hook too,
    /// which then builds nothing again.
    void Show(std::string_view path, int seed = 0, const Recoloring& recolor = {});
    /// What the create hook will build, if anything.
    std::optional<ModelData::Order> ToBuild() const;

protected:
    void OnCreate() override;

private:
    void Build();
    std::vector<Ref<Node>> PlaceBones(const ModelData& model);

    ModelPath _model;
    int _seed = 0;
    Recoloring _recolor;
    /// Adds a mesh collider of the recipe's solid parts, or of all of it when it marks none.
    bool _solid = false;
    MaterialPtr _automaticMaterial = SharedMaterial();
    bool _built = false;
};

/// Gives a renderer the model's levels of detail, at rest unless `rigged`.
void SetMeshes(MeshRenderer& renderer, const ModelData& model, bool rigged = false);

/// What the models and the strewing of a tree that has not been created yet will load when it is.
std::vector<ModelData::Order> ModelsIn(const Node& tree);

void RegisterModelComponents();

} // namespace mt
