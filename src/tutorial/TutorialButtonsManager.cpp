/*
 * Hides, restores and highlights controls of the HUD, which are found by name through their paths
 * on each call. Disabling records how every graphic stood before switching it off, and enabling
 * plays that record back and discards it. Highlighting works apart from this, through the hole of
 * the modal blocker.
 */
#include "tutorial/TutorialButtonsManager.h"

#include "engine/ui/Ui.h"
#include "hud/HUDView.h"
#include "kit/SimpleUI.h"
#include "kit/hints/ModalBlockerUI.h"
#include "screens/settings/SettingsUI.h"

namespace mt {

Ref<Node> TutorialButtonsManager::GetButtonObj(const std::string& btnName) const {
    const auto hud = SimpleUI::Get<HUDView>();
    const auto unit = _buttonUnits.find(btnName);
    return hud && unit != _buttonUnits.end() ? hud->Owner().Find(unit->second) : nullptr;
}

void TutorialButtonsManager::DisableButton(const std::string& btnName) {
    const Ref<Node> control = GetButtonObj(btnName);
    // A second call would record the graphics as already off, and enabling could never bring them
    // back.
    if (!control || _withheld.contains(btnName)) return;
    // Inactive children are included, or they would show up undimmed if activated while the
    // control is withheld.
    for (const Ref<Graphic>& graphic : control->GetAllInChildren<Graphic>(Inactive::Include))
        _withheld[btnName].push_back(
            {graphic, std::exchange(graphic->drawn, false), std::exchange(graphic->touchable, false)});
}

void TutorialButtonsManager::EnableButton(const std::string& btnName) {
    // Taking the record out lets a later DisableButton read the state afresh. A name that was not
    // withheld has none and is left alone.
    const auto unit = _withheld.extract(btnName);
    if (!unit) return;
    for (const auto& [graphic, drawn, touchable] : unit.mapped()) {
        if (!graphic) continue;
        graphic->drawn = drawn;
        graphic->touchable = touchable;
    }
}

void TutorialButtonsManager::SetActiveOfButton(const std::string& btnName, bool state) {
    if (const Ref<Node> control = GetButtonObj(btnName)) control->SetActive(state);
}

void TutorialButtonsManager::SetToStartingStateAllButtons() {
    // Undoes DisableButton only; what SetActiveOfButton changed stays.
    for (const auto& [name, path] : _buttonUnits) EnableButton(name);
    ActiveButtonOff();
}

void TutorialButtonsManager::ActiveButtonOn(const std::string& btnName, float koeff) {
    // The name must lead to a node in a live HUD, since the result is used without a check.
    ActiveButtonOn(GetButtonObj(btnName)->Require<Rect>(), koeff);
}

void TutorialButtonsManager::ActiveButtonOn(const Rect& control, float koeff) {
    // The blocker would cover the open settings, so it is taken down; calls on later frames bring
    // it back once they close.
    if (const auto settings = SimpleUI::Get<SettingsUI>(); settings && settings->IsLive()) return ActiveButtonOff();
    // A drag through the hole could carry the control out of sight.
    if (const auto list = control.Owner().GetInParents<ScrollView>()) list->Reveal(control);
    // Comes after the list has scrolled, so that the hole is cut where the control ends up.
    SimpleUI::Show<ModalBlockerUI>().ActivateHole(control, koeff);
}

void TutorialButtonsManager::ActiveButtonOff() { SimpleUI::Hide<ModalBlockerUI>(); }

} // namespace mt
