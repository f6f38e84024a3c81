/*
 * Enters each drawable in the grid as it is constructed, passes on word of later moves, and keeps
 * track of whether its material is shared or a copy of its own.
 */
#include "engine/render/Drawable.h"

#include "engine/render/DrawableGrid.h"
#include "engine/render/Roster.h"

namespace mt {
namespace {

Global<MeshPtr> Quad{[]() -> MeshPtr {
    std::vector<Vertex> corners;
    for (const Vec2& uv : {Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)})
        corners.push_back({.position = {uv.x - 0.5f, 0.5f - uv.y, 0}, .normal = -Axis::Forward, .uv = uv});
    return std::make_shared<Mesh>(std::move(corners), std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
}};

} // namespace

const MeshPtr& UnitQuad() { return *Quad; }

Drawable::Drawable(std::string_view material) : _material(Material::Load(material)) { DrawableGrid::Get().Join(*this); }

void Drawable::ExtentChanged() { DrawableGrid::Get().Refresh(*this); }

void Drawable::Declare(Fields& fields) { fields.Optional("material", _material); }

void Drawable::SetMaterial(MaterialPtr material) {
    // Setting the material it already has changes nothing, so a component keeps its claim to its
    // own copy.
    if (material == _material) return;
    _material = std::move(material);
    _ownsMaterial = false;
    OnMaterialChanged();
}

const MaterialPtr& Drawable::OwnMaterial() {
    if (!_ownsMaterial && _material) {
        SetMaterial(_material->Copy());
        // Raised only after `SetMaterial`, which lowers it; the other way round, each call would
        // make another copy.
        _ownsMaterial = true;
    }
    return _material;
}

Foreground::Foreground() { Roster<Foreground>::Join(*this); }

} // namespace mt
