#pragma once

#include "engine/ui/Button.h"

namespace mt {

class Toggle;

/// Keeps at most one of the toggles below it on. Those of an inner group are not its own.
class ToggleGroup : public Component {
public:
    /// Whether a tap may switch the last one off. Code always may.
    bool allowsNone = false;

    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(allowsNone)); }

    Ref<Toggle> Chosen() const;
    void SetAllOff();
};

class Toggle : public Control, public IClickHandler {
public:
    /// In a group, the old toggle's "off" comes before the new one's "on".
    Event<bool> onChanged;

    void Declare(Fields& fields) override;

    bool IsOn() const { return _on; }
    void SetOn(bool on) { Set(on, true); }
    void SetOnQuietly(bool on) { Set(on, false); }

    void OnPointerClick(const PointerEvent&) override;

private:
    void OnCreate() override;
    void Set(bool on, bool announce);
    void ShowValue();

    bool _on = false;
    Ref<Node> _whenOn;
    Ref<Node> _whenOff;
};

} // namespace mt
