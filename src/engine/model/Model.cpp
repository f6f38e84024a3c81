/*
 * Turns a model's path, seed and recolouring into meshes, bone nodes, a material and, if solid, a
 * collider on the owner. `Build` does this once from `OnCreate`, or at each call of `Show`.
 * `ModelsIn` builds nothing: it lists what a tree's unbuilt models and its scatter rules will ask
 * for.
 */
#include "engine/model/Model.h"

#include "engine/model/terrain/Scatter.h"
#include "engine/model/terrain/Terrain.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

namespace mt {

// `PlaceBones` puts the owner ahead of the bones, so the renderer gets one node more than the
// model has bones.
static_assert(ModelData::MostBones + 1 == MeshRenderer::MaxBones);

void Model::Declare(Fields& fields) {
    MeshRenderer::Declare(fields);
    fields.Optional("model", _model);
    fields.Optional("seed", _seed);
    fields.Optional("recolor", _recolor);
    fields.Optional("solid", _solid);
}

void Model::Show(std::string_view path, int seed, const Recoloring& recolor) {
    _model.path = path;
    _seed = seed;
    _recolor = recolor;
    Build();
}

std::optional<ModelData::Order> Model::ToBuild() const {
    if (_model.path.empty() || _built) return std::nullopt;
    return ModelData::Order{_model.path, _seed, _recolor};
}

void Model::OnCreate() {
    if (!_model.path.empty() && !_built) Build();
}

void Model::Build() {
    _built = true;
    const auto model = ModelData::Load(_model.path, _seed, _recolor);
    SetMeshes(*this, *model, !model->bones.empty());
    SetBones(PlaceBones(*model));
    // Replaces only the material that the last build set; one chosen since then stays.
    if (SharedMaterial() == _automaticMaterial) SetMaterial(model->material);
    _automaticMaterial = model->material;
    if (_solid) Owner().GetOrAdd<MeshCollider>().SetMesh(model->CollisionShape());
}

std::vector<Ref<Node>> Model::PlaceBones(const ModelData& model) {
    if (model.bones.empty()) return {};
    // The owner is entry 0 and bone i is entry i + 1. `bone.parent` indexes this list, so a parent
    // must come before its children.
    std::vector<Ref<Node>> nodes{Owner()};
    for (const ModelData::Bone& bone : model.bones) {
        Ref<Node> node;
        // Bones are matched by name, so building again reuses their nodes, and the search starts
        // below the owner.
        for (const Ref<Node>& child : Owner().Children())
            if (!node) node = child->FindDescendant(bone.name);
        if (!node) {
            node = Node::Create(bone.name, nodes[bone.parent]);
            node->SetLayer(Owner().GetLayer());
        } else if (node->Parent() != nodes[bone.parent]) {
            node->SetParent(nodes[bone.parent]);
        }
        node->SetLocalPosition(bone.pose.position);
        node->SetLocalRotation(bone.pose.rotation);
        nodes.push_back(node);
    }
    return nodes;
}

void SetMeshes(MeshRenderer& renderer, const ModelData& model, bool rigged) {
    std::vector<DetailLevel> levels;
    for (const ModelData::Level& level : model.levels)
        levels.push_back({rigged ? level.rigged : level.mesh, level.fromDistance});
    // Needs at least one level. The first becomes the mesh and its distance is not passed on; of
    // three levels, two go on as detail levels.
    renderer.SetMesh(levels.front().mesh);
    renderer.SetDetailLevels({levels.begin() + 1, levels.end()});
}

std::vector<ModelData::Order> ModelsIn(const Node& tree) {
    std::vector<ModelData::Order> orders;
    for (const Ref<Model>& model : tree.GetAllInChildren<Model>(Inactive::Include))
        if (auto order = model->ToBuild()) orders.push_back(std::move(*order));
    for (const Ref<Scatter>& scatter : tree.GetAllInChildren<Scatter>(Inactive::Include))
        for (const auto& [name, rule] : scatter->GetLayout().rules)
            if (rule)
                for (const ModelPath& model : rule->models) orders.push_back({model.path});
    return orders;
}

void RegisterModelComponents() {
    RegisterComponents<Model, Terrain, Scatter, OnGround>();
    RegisterShorthand("model", "Model", "model");
    RegisterShorthand("recolor", "Model", "recolor");
    RegisterShorthand("solid", "Model", "solid");
    RegisterShorthand("onGround", "OnGround", "height");
}

} // namespace mt
