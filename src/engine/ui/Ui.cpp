/*
 * Makes the toolkit's components known by name and lets content set common fields without naming
 * their component.
 */
#include "engine/ui/Ui.h"

namespace mt {

void RegisterUiComponents() {
    RegisterComponents<Rect, Canvas, Image, Label, Button, Toggle, ToggleGroup, Slider, Layout, ScrollView, DropDown,
                       TextInput, KeyBinding, KeyCap, ShownInReach>();
    // The arguments are the short name, the component and its field.
    for (const char* field : {"anchor", "pivot", "at", "size", "margin", "alpha", "floats"})
        RegisterShorthand(field, "Rect", field);
    for (const char* field : {"sprite", "color", "touchable"}) RegisterShorthand(field, "Image", field);
    for (const char* field : {"text", "literal", "fontSize", "align"}) RegisterShorthand(field, "Label", field);
    // "color" already leads to Image, so a label's colour goes by another name.
    RegisterShorthand("ink", "Label", "color");
    RegisterShorthand("onClick", "Button", "onClick");
    RegisterShorthand("key", "KeyBinding", "key");
}

} // namespace mt
