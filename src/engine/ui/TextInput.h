#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace mt {

/// One line of text. A tap gives it the keyboard; Enter, Esc or a touch elsewhere takes it away.
class TextInput : public Control, public IClickHandler {
public:
    /// With every edit by the player.
    Event<const std::string&> onChanged;

    void Declare(Fields& fields) override;

    const std::string& Text() const { return _text; }
    /// Raises nothing.
    void SetText(std::string_view text);

    void OnPointerClick(const PointerEvent&) override { SetEditing(IsInteractable()); }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
    void SetEditing(bool editing);
    void Show();

    std::string _text;
    int _maxLength = 24;
    Ref<Label> _label;
    /// Shown while there is no text.
    Ref<Node> _placeholder;
    bool _editing = false;
};

} // namespace mt
