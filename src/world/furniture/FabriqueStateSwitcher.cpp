/*
 * Keeps a workshop's model and its removal interaction in step with the state of the fabrique
 * whose id Setup receives.
 */
#include "world/furniture/FabriqueStateSwitcher.h"

#include "host/Game.h"
#include "rules/crafting/FabriquesModule.h"
#include "world/building/BuildInteractions.h"

namespace mt {

void FabriqueStateSwitcher::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_look));
    fields.Required(MT_FIELD(NormalMesh));
    fields.Required(MT_FIELD(BrokenMesh));
}

void FabriqueStateSwitcher::Setup(int fabriqueId) {
    _currentFabriqueId = fabriqueId;
    Events().SubscribeTo<FabriqueStateChangeEvent>(this, &FabriqueStateSwitcher::UpdateState);
    // The event tells only of later changes, so the present state is applied at once.
    UpdateState();
}

void FabriqueStateSwitcher::UpdateState() {
    const auto& fabrique = Rules<FabriquesModule>().GetConcreteFabriqueinfo(_currentFabriqueId);
    const bool broken = fabrique.StateOfFabrique == FabriqueState::Broken;
    // _shownBroken starts empty, which equals neither state, so the first call always sets the
    // look; later calls act only on a change.
    if (std::exchange(_shownBroken, broken) == broken) return;
    _look->Show((broken ? BrokenMesh : NormalMesh).path);
    if (const auto removal = Owner().Get<FurnRemoveInteraction>()) removal->SetEnabled(!broken);
}

} // namespace mt
