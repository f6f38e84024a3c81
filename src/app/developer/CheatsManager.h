#pragma once

#include <map>
#include <span>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace mt {

/// The developer's panel, opened with F1. It holds no game state: every control calls the rules or a manager.
class CheatsManager : public Component {
public:
    /// Makes the panel, unless there is one. It outlasts scenes, until a full reload.
    static void Install();

    void Declare(Fields& fields) override;

private:
    /// A button's field in the template, and what pressing it does.
    struct Cheat {
        const char* button;
        void (*apply)(const CheatsManager& panel);
    };
    static std::span<const Cheat> Cheats();

    void OnCreate() override;
    void OnFrame() override;

    Ref<Node> _window;
    Ref<Button> _closeButton;
    Ref<DropDown> _dropdown;
    Ref<DropDown> _itemsDropdown;
    Ref<DropDown> _questsDropdown;
    Ref<DropDown> _specialOffersDropdown;
    Ref<DropDown> _eventIslandsDropdown;
    Ref<TextInput> _addItemsInputField;
    Ref<Label> _timeDataText;
    std::map<std::string_view, Ref<Button>> _buttons;
};

} // namespace mt
