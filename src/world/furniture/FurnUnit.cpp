/*
 * Runs a piece of furniture from preview to placed object and back into the inventory. The
 * component's enabled flag tells the two apart: while enabled, OnLateFrame moves the piece along
 * the camera's view and judges the spot, and Build disables it to make it real. Storages and
 * workshops also own an entry in a rules module, whose id links the piece to its contents.
 * SetupFromSave attaches that id for both new and loaded pieces, and Remove gives the entry up.
 * FurnPlacer hangs the piece on the structure below it.
 */
#include "world/furniture/FurnUnit.h"

#include "actors/input/CustomButton.h"
#include "actors/interactions/BoxInteraction.h"
#include "engine/audio/Audio.h"
#include "engine/navigation/NavSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "host/Game.h"
#include "kit/Notifications.h"
#include "rules/crafting/FabriquesModule.h"
#include "rules/design/Definitions.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/StatisticModule.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"
#include "world/building/BuildUnit.h"
#include "world/furniture/FabriqueStateSwitcher.h"

namespace mt {
namespace {

enum class Contents { None, Storage, Workshop };

// Decides which module, if any, keeps the contents. A type not listed throws, so a new one must be
// added here before it can be built, loaded or removed.
Contents ContentsOf(const FurnituresItems& item) {
    switch (item.Type) {
        case FurnitureType::box: return Contents::Storage;
        case FurnitureType::oven:
        case FurnitureType::factory: return Contents::Workshop;
        case FurnitureType::decor: return Contents::None;
        default: throw Error("furnitureItem.Type");
    }
}

} // namespace

int FurnAnchor::GetLevel() const {
    const auto piece = Owner().GetInParents<BuildUnit>();
    // An anchor outside a building piece counts as level 0.
    return piece ? piece->GetLevel() : 0;
}

Ref<FurnUnit> FurnUnit::Create(FurnIDEnum id, const Pose& pose) {
    // noUse and everything after it has no template, so callers must expect an empty reference.
    if (id >= FurnIDEnum::noUse) return {};
    return Instantiate<FurnUnit>(TemplateOf(id), pose);
}

void FurnUnit::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_idEnum));
    fields.Required(MT_FIELD(_type));
    fields.Optional(MT_FIELD(_deltaAngle));
    fields.Optional(MT_FIELD(_buildDistance));
    fields.Required(MT_FIELD(_layerMask));
    fields.Required(MT_FIELD(_placingLayer));
    fields.Required(MT_FIELD(_checkVolumeLayers));
    fields.Required(MT_FIELD(_boxCollider));
    fields.Required(MT_FIELD(_look));
    fields.Required(MT_FIELD(_green));
    fields.Required(MT_FIELD(_red));
    fields.Optional(MT_FIELD(_offsetPos));
}

const FurnituresItems& FurnUnit::Item() const { return Definitions::Require<FurnituresItems>(NameOf(_idEnum)); }

void FurnUnit::OnEnable() {
    // Remembered before the preview colour replaces it, for OnDisable to put back.
    _normal = _look->SharedMaterial();
    _look->SetMaterial(_red);
    SetPlaced(false);
}

void FurnUnit::OnDisable() {
    if (IsEnabled()) return; // The preview is only being thrown away.
    _look->SetMaterial(_normal);
    SetPlaced(true);
}

void FurnUnit::SetPlaced(bool placed) {
    // Off during the preview, so that the piece does not get in the way of its own ray and volume
    // tests.
    _boxCollider->SetEnabled(placed);
    Owner().Require<FurnPlacer>().SetEnabled(placed);
    if (const auto cutout = Owner().Get<NavCutout>()) cutout->SetEnabled(placed);
}

void FurnUnit::OnLateFrame() {
    // Read before the camera test, so a turn counts even in a frame without a camera.
    if (CustomButton::Named("Rotate").GetButtonUp()) _rotationOffset += _deltaAngle;
    const auto camera = Camera::Main();
    if (!camera) return;
    const Ray ray{camera->Owner().Position(), camera->Owner().Forward()};

    Pose pose;
    if (const auto hit = Physics::Raycast(ray, _buildDistance, _layerMask); hit && CorrectAnchor(*hit)) {
        const Pose anchor = hit->node->GetPose();
        // The offset turns with the anchor. For an unturned anchor at (4, 1, 2), an offset of (0,
        // 0.5, 0) puts the piece at (4, 1.5, 2). The player's rotation is added on top and does
        // not shift the position.
        pose = {anchor.position + anchor.rotation * _offsetPos, anchor.rotation * Euler(0, _rotationOffset, 0)};
        _correct = IsVolumeFree(pose, _boxCollider->Center(), _boxCollider->Size(), _checkVolumeLayers);
    } else {
        const auto ground = Physics::Raycast(ray, _buildDistance, _placingLayer, Triggers::Include);
        // Without a fitting anchor the piece follows the camera's heading: 30 degrees plus an
        // offset of 90 gives 120. The rotation is set first because the position below uses it.
        pose.rotation = Euler(0, camera->Owner().Angles().y + _rotationOffset, 0);
        pose.position = ground ? ground->point + pose.rotation * _offsetPos : ray.At(_buildDistance);
        // Ground only gives the preview somewhere to stand; furniture can be built on an anchor
        // alone.
        _correct = false;
    }
    Owner().SetPose(pose);
    _look->SetMaterial(_correct ? _green : _red);
}

bool FurnUnit::CorrectAnchor(const Hit& hit) const {
    const auto anchor = hit.node->Get<FurnAnchor>();
    // The anchor's piece must have reached the item's Floor: an item with Floor 2 is refused at
    // level 1 and accepted at level 2 or above.
    return anchor && anchor->IsLive() && anchor->GetType() == _type && anchor->GetLevel() >= Item().Floor;
}

void FurnUnit::Build() {
    OnTutorBuild->Raise();
    const FurnituresItems& item = Item();
    // Storages and workshops are registered here to obtain their id. Decor gets none and skips
    // SetupFromSave.
    switch (ContentsOf(item)) {
        case Contents::Storage: SetupFromSave(Rules<StoragesModule>().RegisterStorage(item.Slots)); break;
        case Contents::Workshop:
            SetupFromSave(Rules<FabriquesModule>().RegisterNew(item.Id, FabriqueState::Normal));
            break;
        case Contents::None: break;
    }
    // Triggers OnDisable, which restores the material and the collider. It must happen before the
    // furniture is saved, as FurnSaver skips enabled units.
    SetEnabled(false);
    Audio::PlayOn("Build_Wood", Owner());
    AnalManager::OnBuild(item.Id);
}

void FurnUnit::SetupFromSave(int furnitureId) {
    // Stored first, since the box and the switcher below both take their id from it.
    _furnitureId = furnitureId;
    if (ContentsOf(Item()) == Contents::None) return;
    Owner().Add<BoxInteraction>([this](BoxInteraction& box) {
        box.FurnitureType = Item().Type;
        box.Id = _furnitureId;
        box._boxNameKey = Item().GetNameKey();
        box._currentIconInteraction =
            Item().Type == FurnitureType::box ? IconInteractionType::BoxOpen : IconInteractionType::Furniture;
    });
    if (const auto switcher = Owner().Get<FabriqueStateSwitcher>()) switcher->Setup(_furnitureId);
}

// Also tells the player why a removal is refused, so it is more than a silent query. Decor can
// always be removed.
bool FurnUnit::CanRemove() const {
    const Contents contents = ContentsOf(Item());
    if (contents == Contents::Storage && !Rules<StoragesModule>().IsEmpty(_furnitureId))
        Notifications::Notify(Localize("buildingUI_ChestNotEmpty"));
    else if (contents == Contents::Workshop && !Rules<FabriquesModule>().IsFabriqueEmpty(_furnitureId))
        Notifications::Notify(Localize("buildingUI_FactoryIsWorking"));
    else
        return true;
    return false;
}

void FurnUnit::Remove() {
    if (!CanRemove()) return;
    // Refers to the definitions and not to this unit, so it stays usable after the node is
    // destroyed.
    const FurnituresItems& item = Item();
    Audio::PlayOn("Build_Remove", Owner());
    // First, so that the switcher does not hear of its own workshop's end.
    Owner().Destroy();
    if (ContentsOf(item) == Contents::Storage) Rules<StoragesModule>().UnRegisterStorage(_furnitureId);
    if (ContentsOf(item) == Contents::Workshop) Rules<FabriquesModule>().UnRegisterFabrique(_furnitureId);
    Rules<PlayerInventoryModule>().Add(item.Id, 1);
    AnalManager::OnRemove(item.Id);
    // Takes back the 1 that FurnManager::Place counted.
    Rules<StatisticModule>().StoreStatitic(ActionType::Build, item.Id, -1);
}

void FurnPlacer::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_layerMask));
    fields.Optional(MT_FIELD(_rayDistance));
    fields.Required(MT_FIELD(_rayOriginPoint));
}

void FurnPlacer::OnStart() { Start(Hang()); }

Routine FurnPlacer::Hang() {
    // The ray is cast two frames after the start, so it meets the structure as it stands by then.
    co_await NextFrame();
    co_await NextFrame();
    // At most eight hits are looked at; a building piece that is not among them is not found, and
    // the parent stays as it was.
    std::array<Hit, 8> buffer;
    // The first piece of the structure that the ray meets, whatever else lies on it.
    for (const Hit& hit :
         Physics::RaycastAll({Owner().ToWorld(_rayOriginPoint), -Axis::Up}, _rayDistance, buffer, _layerMask))
        if (hit.node->Get<BuildUnit>()) {
            // The world pose is kept, so only the parent changes and the furniture does not move.
            Owner().SetParent(hit.node, Keep::WorldPose);
            break;
        }
}

} // namespace mt
