/*
 * Builds a receiver's pictures under the map's node and enters the receiver in the map's list. The
 * map then calls Place for each entry on every late frame, with the origin's position and heading.
 * Place uses the main picture unchecked, so a receiver must be in the list only while it has one.
 */
#include "kit/minimap/MiniMapReceiver.h"

#include "engine/ui/Ui.h"
#include "kit/Icons.h"
#include "kit/minimap/MiniMapMain.h"
#include "rules/design/Definitions.h"

namespace mt {
namespace {

Image& AddPicture(std::string name, Node& map, SpritePtr sprite, Vec2 size) {
    Node& node = Node::Create(std::move(name), map);
    // The first placement switches it on.
    node.SetActive(false);
    Rect& rect = node.Add<Rect>();
    rect.anchor = Anchor::At(Vec2(0.5f));
    rect.size = size;
    Image& image = node.Add<Image>();
    image.sprite = std::move(sprite);
    image.keepsAspect = true;
    return image;
}

void Remove(Ref<Image>& picture) {
    if (picture) picture->Owner().Destroy();
}

} // namespace

void MiniMapUnit::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_sprite));
    fields.Optional(MT_FIELD(_size));
    fields.Optional(MT_FIELD(_isLockRotation));
    fields.Optional(MT_FIELD(_drawPointer));
    fields.Optional(MT_FIELD(_pointerSprite));
    fields.Optional(MT_FIELD(_pointerSize));
}

SpritePtr MiniMapReceiver::GetMiniMapSprite(std::string_view name) {
    return Sprite::TryLoad(fmt::format("Atlasses/minimapAtlas/{}", name));
}

void MiniMapReceiver::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_mapUnit));
    fields.Optional(MT_FIELD(_isOrigin));
}

void MiniMapReceiver::Reset() {
    // Done before the checks, so a receiver without a map, or no longer live, ends up with no
    // marker.
    RemoveMarker();
    const Ref<MiniMapMain> map = MiniMapMain::HasInstance() ? MiniMapMain::Instance() : nullptr;
    if (!map || !IsLive()) return;

    const SpritePtr sprite = _mapUnit._sprite ? _mapUnit._sprite : LoadIcon(Definitions::GetAll<ToolsGameItem>().at(0));
    _image = AddPicture(Owner().Name(), map->Owner(), sprite, _mapUnit._size);
    _image->material = map->_materialForMiniMapUnit;
    if (_mapUnit._drawPointer)
        _pointerImage = AddPicture("pointer", map->Owner(), _mapUnit._pointerSprite, _mapUnit._pointerSize);
    map->_units.emplace_back(this);
    if (_isOrigin)
        map->_originUnit = this;
    else
        _image->Owner().SetAsFirstSibling();
}

void MiniMapReceiver::RemoveMarker() {
    // The entry leaves the list before the picture is destroyed, so the map does not place a
    // receiver without one.
    if (_image && MiniMapMain::HasInstance()) std::erase(MiniMapMain::Instance()->_units, Ref(this));
    Remove(_image);
    Remove(_pointerImage);
}

void MiniMapReceiver::UnenablePointer() {
    // With the flag cleared, a later Reset builds no pointer either.
    _mapUnit._drawPointer = false;
    Remove(_pointerImage);
}

void MiniMapReceiver::Place(const MiniMapMain& map, Vec3 origin, float heading) {
    const Vec3 offset = Owner().Position() - origin;
    const float squaredDistance = SquaredLength(offset);
    const bool inRange = squaredDistance <= map._sqrRadiusToShow + glm::length(_mapUnit._size);
    _image->Owner().SetActive(inRange);
    // A pointer still needs the place worked out below, for its direction.
    if (!inRange && !_pointerImage) return;

    // Turning back by the heading puts the way ahead at the top. At heading 90, an object 10
    // metres along x comes to z 10, and scale 5 draws it 50 units up.
    const Vec3 seen = Euler(0, -heading, 0) * offset;
    const Vec2 place = Vec2(seen.x, seen.z) * map._scale;
    _image->GetRect().position = place;
    if (!_mapUnit._isLockRotation) _image->Owner().SetLocalAngles({0, 0, DeltaAngle(Owner().Angles().y, heading)});
    if (!_pointerImage) return;

    const float squaredRim = map._sqrRadiusToShow + glm::length(_mapUnit._pointerSize);
    _pointerImage->Owner().SetActive(squaredDistance > squaredRim);
    // Fades in over squared distance: for a squared rim of 400, alpha is 0 at 400, a half at 500
    // and reaches 1 at 600.
    _pointerImage->color.a = InverseLerp(squaredRim, 1.5f * squaredRim, squaredDistance);
    _pointerImage->GetRect().position = Normalized(place) * std::sqrt(squaredRim) * map._scale;
    // Up is angle 0, so a place straight to the right gives -90 degrees.
    _pointerImage->Owner().SetLocalAngles({0, 0, Degrees(std::atan2(-place.x, place.y))});
}

} // namespace mt
