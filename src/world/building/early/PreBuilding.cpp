/*
 * Runs the earlier way of building, from a chosen toggle to a placed piece. BuildingManager
 * creates a preview by name; the preview follows the camera each frame and uses the shared anchor
 * search with a fit from its own BuildParameters. It needs a Stability on the same node, which
 * decides whether letting go of the button builds. Once a piece is placed, the site's stability is
 * calculated a frame later.
 */
#include "world/building/early/PreBuilding.h"

#include "actors/input/CustomButton.h"
#include "engine/base/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Toggle.h"
#include "world/building/Building.h"
#include "world/building/PreBuildingUnit.h"
#include "world/building/early/Stability.h"

namespace mt {

void BuildParameters::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_anchorTag));
    fields.Required(MT_FIELD(_checkLayers));
    fields.Optional(MT_FIELD(_offsetPos));
    fields.Optional(MT_FIELD(_offsetRot));
    fields.Required(MT_FIELD(_colliders));
}

bool BuildParameters::CheckVolume(const Node& piece, const Pose& pose) const {
    // Undoing the piece's present rotation gives each box's place in the piece's own axes, which
    // is then carried over to the tried pose. The piece need not move for the test: unturned at x
    // = 5 with a box at x = 6, a try at x = 10 tests the box at x = 11.
    const Quat inverse = glm::inverse(piece.Rotation());
    return std::ranges::all_of(_colliders, [&](const Ref<BoxCollider>& box) {
        const Node& holder = box->Owner();
        const Quat turn = inverse * holder.Rotation();
        const Pose boxPose{pose.position + pose.rotation * (inverse * (holder.Position() - piece.Position())),
                           pose.rotation * turn};
        return IsVolumeFree(boxPose, box->Center(), box->Size(), _checkLayers, 1);
    });
}

// The result views _anchorTag and captures this object and the piece by address, so it must not
// outlive either.
AnchorFit BuildParameters::Fit(const Node& piece, int deltaRot) const {
    return {_anchorTag, _offsetPos, _offsetRot,
            deltaRot,   false,      [this, &piece](const Pose& pose) { return CheckVolume(piece, pose); }};
}

void PreBuilding::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_nextBuildingLevel));
    fields.Required(MT_FIELD(_builds));
    fields.Required(MT_FIELD(_buildingLayers));
    fields.Optional(MT_FIELD(_buildDistance));
    fields.Optional(MT_FIELD(_buildWidth));
    fields.Optional(MT_FIELD(_deltaRot));
    fields.Check(_deltaRot > 0, "_deltaRot", "must be positive");
}

void PreBuilding::OnFrame() {
    auto& stability = Owner().Require<Stability>();
    // Cleared every frame, so a preview that finds no anchor does not keep the firmness of an
    // earlier one.
    stability.SetStability(0);
    const auto camera = Camera::Main();
    if (!camera) return;
    const Node& eye = camera->Owner();
    const Ray ray{eye.Position(), eye.Forward()};
    // Triggers are included, so an anchor whose collider is a trigger can stop the ray as well.
    const auto hit = Physics::Raycast(ray, _buildDistance, {}, Triggers::Include);
    if (!hit) {
        Owner().SetPose({ray.At(_buildDistance), Quat(1, 0, 0, 0)});
        return;
    }

    const auto build = std::ranges::find_if(_builds, [&](const auto& entry) { return entry.CheckAnchor(*hit->node); });
    // Without a match the last entry stays chosen, so looking just beside an anchor can still snap
    // to it.
    if (build != _builds.end()) _actualBuild = build - _builds.begin();

    if (_actualBuild) {
        std::array<Ref<Collider>, 10> buffer;
        const AnchorFit fit = _builds[*_actualBuild].Fit(Owner(), _deltaRot);
        if (const auto found =
                FitOnNearestAnchor(hit->point, _buildWidth, _buildingLayers, buffer, fit, eye.Angles().y)) {
            // As it stood in the last frame: it settles a frame after it moves.
            stability.CalculateStability(false);
            Owner().SetPose(found->pose);
            // The pose and this parent have to be set before Build, which reads both.
            _parentTransform = found->anchor->Parent();
            if (stability.GetStability() >= stability.GetMinStability() && CustomButton::Named("Build").GetButtonUp())
                Build();
            return;
        }
    }
    Owner().SetPose({hit->point, Quat(1, 0, 0, 0)});
}

void PreBuilding::Build() {
    Node& piece = Instantiate(_nextBuildingLevel, Owner().GetPose(), _parentTransform);
    // Gives the new piece the firmness the preview had, so it has a value before the site is
    // calculated next frame.
    if (const auto stability = piece.Get<Stability>())
        stability->SetStability(Owner().Require<Stability>().GetStability());
    Start(SettleAfterFrame(piece));
}

Routine PreBuilding::SettleAfterFrame(Ref<Node> piece) {
    co_await NextFrame();
    // The piece may have been destroyed during the wait.
    if (!piece) co_return;
    if (const auto building = piece->GetInParents<Building>()) building->CalcStability();
}

void BuildingManager::Expose(Operations& operations) {
    operations.Add("GetFound", &BuildingManager::GetFound);
    operations.Add("GetColumn", &BuildingManager::GetColumn);
    operations.Add("GetStair", &BuildingManager::GetStair);
    operations.Add("GetWall", &BuildingManager::GetWall);
    operations.Add("GetWallWindow", &BuildingManager::GetWallWindow);
    operations.Add("GetWallDoor", &BuildingManager::GetWallDoor);
    operations.Add("GetHalfWall", &BuildingManager::GetHalfWall);
    operations.Add("SetStartBuild", &BuildingManager::SetStartBuild);
    operations.Add("RemoveAll", &BuildingManager::RemoveAll);
}

void BuildingManager::GetAfterFrame(bool state, std::string name) {
    if (state)
        Start(AfterFrame(std::move(name)));
    else
        RemoveAll();
}

// The name is taken by value because the routine goes on after its caller has returned, when a
// reference could dangle.
Routine BuildingManager::AfterFrame(std::string name) {
    co_await NextFrame();
    InstantiateObject(name);
}

void BuildingManager::InstantiateObject(std::string_view name) {
    const std::string path = _defaultPath + std::string(name);
    // Checked before RemoveAll, so an unknown name leaves the present preview standing. With the
    // default path, "StairWoodPreBuild" is looked up as "Builds/PreBuilds/StairWoodPreBuild".
    if (!Resources::Exists(path)) return;
    RemoveAll();
    _actualObject = Instantiate(path);
}

void BuildingManager::RemoveAll() {
    if (_actualObject) _actualObject->Destroy();
}

void BuildingManager::SetStartBuild() {
    if (!IsLive()) return;
    for (const auto& toggle : Owner().GetAllInChildren<Toggle>())
        if (toggle->IsOn()) toggle->onChanged.Raise(true);
}

void Buildbutton::OnStart() { _builder = Scene::Find<Building>(); }

} // namespace mt
