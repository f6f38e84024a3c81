/*
 * Switches that can exclude one another within a group. The group stores no choice: Chosen
 * searches the toggles below it each time. Taps and code both end in Set, which turns the old
 * choice off before the new one on.
 */
#include "engine/ui/Toggle.h"

namespace mt {

Ref<Toggle> ToggleGroup::Chosen() const {
    // Hidden toggles count too, or a second one could be turned on beside them.
    for (const Ref<Toggle>& toggle : Owner().GetAllInChildren<Toggle>(Inactive::Include))
        if (toggle->IsOn() && toggle->Owner().GetInParents<ToggleGroup>().Get() == this) return toggle;
    return {};
}

void ToggleGroup::SetAllOff() {
    if (const Ref<Toggle> chosen = Chosen()) chosen->SetOn(false);
}

void Toggle::Declare(Fields& fields) {
    Control::Declare(fields);
    fields.Optional("on", _on);
    fields.Optional("whenOn", _whenOn);
    fields.Optional("whenOff", _whenOff);
    fields.Optional(MT_FIELD(onChanged));
}

void Toggle::OnCreate() {
    Control::OnCreate();
    ShowValue();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    const Ref<ToggleGroup> group = Owner().GetInParents<ToggleGroup>();
    // Tapping the chosen toggle of a group that needs one does nothing, not even a sound.
    if (!IsInteractable() || (_on && group && !group->allowsNone)) return;
    PlaySound();
    SetOn(!_on);
}

void Toggle::Set(bool on, bool announce) {
    if (on == _on) return;
    if (const Ref<ToggleGroup> group = Owner().GetInParents<ToggleGroup>(); on && group) {
        if (const Ref<Toggle> chosen = group->Chosen()) chosen->Set(false, announce);
        // Whoever heard that "off" may have made a choice of their own, which stands.
        if (group && group->Chosen()) return;
    }
    // Stored before the event, so that listeners already find the new value.
    _on = on;
    ShowValue();
    if (announce) onChanged.Raise(on);
}

void Toggle::ShowValue() {
    if (_whenOn) _whenOn->SetActive(_on);
    if (_whenOff) _whenOff->SetActive(!_on);
}

} // namespace mt
