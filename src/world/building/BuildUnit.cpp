/*
 * Runs the life of one building piece, from preview through built levels to removal.
 * `_actualLevel` drives it all: `SetLevel` switches model, colliders, navigation and tint
 * together, and `_init` holds whichever routine is running, the preview or the appearance of a
 * level. A piece that the player places starts at level 0, follows the camera in `Preview`, and is
 * raised by `Build`; a saved one goes straight to its level through `InitVoid`. Removal works out
 * anew which of the carried pieces can still stand, and `PreBuildColor` shows the same stability
 * as a tint during the preview.
 */
#include "world/building/BuildUnit.h"

#include "engine/audio/Audio.h"
#include "engine/base/Resources.h"
#include "engine/model/Model.h"
#include "engine/navigation/NavSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/DistantMerge.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "rules/design/Definitions.h"

namespace mt {

Ref<BuildUnit> BuildUnit::Create(BuildPathBad path) {
    // Paths after `WindowWoodNew` in the enum get an empty reference, so callers must check the
    // result. `ModelsOfSavedBuilds` applies the same limit.
    if (path > BuildPathBad::WindowWoodNew) return {};
    return Instantiate<BuildUnit>(TemplateOf(path));
}

void BuildUnit::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_pathEnum));
    fields.Required(MT_FIELD(_buildType));
    fields.Required(MT_FIELD(_preBuilding));
    fields.Required(MT_FIELD(_stability));
    fields.Required(MT_FIELD(_look));
    fields.Required(MT_FIELD(_levels));
    fields.Check(_levels.size() >= 2, "_levels", "needs a preview and a built look");
    fields.Required(MT_FIELD(_previewMaterial));
}

void BuildUnit::OnCreate() {
    // Later, other pieces and furniture hang below this one.
    _colls = Owner().GetAllInChildren<Collider>(Inactive::Include);
    _rotations = Owner().GetAllInChildren<PermanentRotation>(Inactive::Include);
    // Comes after the two lists are filled, because `SetLevel` goes through `_colls`.
    SetLevel(0);
}

void BuildUnit::OnStart() {
    // A saved piece that `InitVoid` has already raised must not start following the camera.
    if (_actualLevel == 0) _init = Start(Preview());
}

const BuildItem* BuildUnit::FindItem(int level) const {
    return Definitions::Get<BuildItem>(
        [&](const BuildItem& item) { return item.BuildType == _buildType && item.Level == level; });
}

MeshRenderer& BuildUnit::Look() const { return *_look; }

void BuildUnit::ShowLook(int level) {
    const bool isPreview = level == 0;
    const auto model = ModelData::Load(_levels[level].path);
    _look->SetMaterial(isPreview ? _previewMaterial : model->material);
    _look->castsShadows = !isPreview;
    _look->Show(_levels[level].path);
}

void BuildUnit::SetLevel(int level) {
    _actualLevel = level;
    ShowLook(level);
    const bool isPreview = level == 0;
    // As triggers, the colliders of a preview don't push anything away while it is moved about.
    for (const auto& collider : _colls) collider->SetTrigger(isPreview);
    if (const auto cutout = Owner().Get<NavCutout>()) cutout->SetEnabled(!isPreview);
    if (const auto tint = Owner().Get<PreBuildColor>()) tint->SetEnabled(isPreview);
    // The merge group is searched for among the parents, so a piece must hang in its final place
    // before it gets a built level.
    if (const auto merge = isPreview ? Ref<DistantMerge>() : Owner().GetInParents<DistantMerge>()) merge->Add(*_look);
}

void BuildUnit::SetPermanentAngles() {
    for (const auto& part : _rotations) part->SetAngle();
}

void BuildUnit::InitVoid(int level) {
    // Level 0 is the preview, so the lowest allowed is 1. With three looks, a saved 0 becomes 1, 2
    // stays 2, and 7 becomes 2.
    SetLevel(std::clamp(level, 1, static_cast<int>(_levels.size()) - 1));
    SetPermanentAngles();
}

void BuildUnit::Build() {
    // With three looks the levels are 0 to 2, so a piece at 2 stops here, before the signal and
    // the sound.
    if (_actualLevel + 1 >= std::ssize(_levels)) return;
    OnTutorBuild->Raise();
    Audio::PlayOn("Build_Wood", Owner());
    // The preview would go on moving the piece if left running. An appearance cut short leaves its
    // material copy behind, which `SetLevel` then replaces.
    if (_init) _init->Stop();
    SetLevel(_actualLevel + 1);
    _init = Start(Appear());
}

Routine BuildUnit::Preview() {
    // The wait is the loop's step, so each `continue` below still passes to the next frame instead
    // of spinning.
    for (;; co_await NextFrame()) {
        // Each frame starts without support, so a piece moved off its anchor keeps neither its old
        // parent nor its old stability.
        _stability.SetStability(0);
        _stability.SetNullParent();
        const auto camera = Camera::Main();
        if (!camera) continue;
        const auto [pose, isAnchored] = _preBuilding.FindPlacement(camera->Owner());
        Owner().SetPose(pose);
        if (!isAnchored) continue;
        CalculateStability();
        SetPermanentAngles();
    }
}

Routine BuildUnit::Appear() {
    // Read before `OwnMaterial`, which puts a copy on the renderer; it is put back at the end.
    const MaterialPtr shared = Look().SharedMaterial();
    const MaterialPtr material = Look().OwnMaterial();
    material->SetShader("Materialize");
    for (float time = 0; time <= 1; time += Time::Delta()) {
        material->SetFloat("_preBuildBlend", time);
        co_await NextFrame();
    }
    // Kept, the copy would cost draw calls of its own, and keep the piece from being merged with its neighbours.
    Look().SetMaterial(shared);
}

void BuildUnit::Remove() {
    Audio::PlayOn("Build_Remove", Owner());
    // All start from nothing, so that none can prop up another with a firmness that it owed to this piece.
    auto carried = Owner().GetAllInChildren<BuildUnit>();
    for (const auto& piece : carried) piece->_stability.SetStability(0);
    // The first entry is this piece itself. It stays at 0 and takes no part in the passes below.
    carried.erase(carried.begin());

    // A piece may be visited before the one that supports it, so passes repeat until none gains
    // stability. If A rests on B but comes first, B gains in the first pass, A in the second, and
    // the third finds no change and ends the loop.
    for (bool changed = true; std::exchange(changed, false);) {
        for (const auto& piece : carried) {
            const float before = piece->GetStability();
            piece->CalculateStability();
            changed |= piece->GetStability() > before;
        }
    }
    // Destroying a piece takes along those below its node, so a later reference in the list may be
    // empty by now.
    for (const auto& piece : carried)
        if (piece && !piece->_stability.IsStable()) piece->Owner().Destroy();
    Owner().Destroy();
}

void PreBuildColorUnit::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_color));
    fields.Optional(MT_FIELD(_minStability));
    fields.Optional(MT_FIELD(_maxStability));
}

std::optional<Color> ColorFor(std::span<const PreBuildColorUnit> bands, float stability) {
    // Searched from the back, so later bands win. With bands 0 to 50 and 50 to 100, a stability of
    // 50 takes the second colour.
    const auto covering = std::ranges::find_if(bands.rbegin(), bands.rend(),
                                               [&](const PreBuildColorUnit& band) { return band.Covers(stability); });
    if (covering == bands.rend()) return {};
    return covering->_color;
}

void PreBuildColor::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_looseColor));
    fields.Required(MT_FIELD(_colorUnits));
}

void PreBuildColor::OnLateFrame() {
    auto& piece = Owner().Require<BuildUnit>();
    const float stability = piece.GetStability();
    // The loose colour serves both a piece without a parent and a stability that no band covers.
    const auto banded = piece.GetStabilityUnit().GetParent() ? ColorFor(_colorUnits, stability) : std::nullopt;
    // Set on the piece's own material, so that the tint doesn't spread to others that share the
    // preview material.
    piece.Look().OwnMaterial()->SetColor("_color", banded.value_or(_looseColor));
}

} // namespace mt
