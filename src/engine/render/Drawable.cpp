#include "engine/render/Drawable.h"

#include "engine/render/Roster.h"

namespace mt {

Drawable::Drawable(std::string_view material) : _material(Material::Load(material)) { Roster<Drawable>::Join(*this); }

void Drawable::Declare(Fields& fields) { fields.Optional("material", _material); }

void Drawable::SetMaterial(MaterialPtr material) {
    if (material == _material) return;
    _material = std::move(material);
    _ownsMaterial = false;
    OnMaterialChanged();
}

const MaterialPtr& Drawable::OwnMaterial() {
    if (!_ownsMaterial && _material) {
        SetMaterial(_material->Copy());
        _ownsMaterial = true;
    }
    return _material;
}

Foreground::Foreground() { Roster<Foreground>::Join(*this); }

} // namespace mt
