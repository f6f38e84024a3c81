#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace mt {

/// Shows one of its options, and all of them in a list while it is open. Options are localization keys,
/// unless "translates" is off.
class DropDown : public Control, public IClickHandler {
public:
    Event<int> onChanged;

    void Declare(Fields& fields) override;
    void Expose(Operations& operations) override { operations.Add("Close", &DropDown::Close); }

    void SetOptions(std::vector<std::string> options);
    int Value() const { return _value; }
    int OptionCount() const { return static_cast<int>(_options.size()); }
    /// Throws when there are no options.
    const std::string& Chosen() const { return _options.at(_value); }
    void SetValue(int index);
    void SetValueQuietly(int index);
    void Close();

    void OnPointerClick(const PointerEvent&) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void Show(Label& label, std::string_view option) const;

    std::vector<std::string> _options;
    bool _translates = true;
    int _value = 0;
    Ref<Label> _caption;
    /// Switched on while open.
    Ref<Node> _list;
    /// Switched off itself, and copied beside itself for each option.
    Ref<Button> _item;
    std::vector<Ref<Node>> _items;
};

} // namespace mt
