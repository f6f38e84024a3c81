/*
 * Keeps an index into a list of strings, shows the chosen one in the caption, and holds one cloned
 * item per option while open. A click builds the items and then switches the list on. A click on
 * an item closes the list before it sets the value, so onChanged is raised with the list already
 * shut.
 */
#include "engine/ui/DropDown.h"

namespace mt {

void DropDown::Declare(Fields& fields) {
    Control::Declare(fields);
    fields.Optional("options", _options);
    fields.Optional("translates", _translates);
    fields.Optional("value", _value);
    fields.Required("caption", _caption);
    fields.Required("list", _list);
    fields.Required("item", _item);
    fields.Optional(MT_FIELD(onChanged));
}

void DropDown::OnCreate() {
    Control::OnCreate();
    SetValueQuietly(_value);
}

void DropDown::OnDisable() {
    Control::OnDisable();
    Close();
}

void DropDown::Show(Label& label, std::string_view option) const {
    if (_translates)
        label.SetKey(option);
    else
        label.SetText(option);
}

void DropDown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    SetValueQuietly(_value);
}

void DropDown::SetValueQuietly(int index) {
    // The outer max comes last for the sake of an empty list: the min gives at most -1, which
    // becomes 0. With three options, 7 becomes 2.
    _value = std::max(std::min(index, static_cast<int>(_options.size()) - 1), 0);
    Show(*_caption, _options.empty() ? std::string_view() : _options[_value]);
}

void DropDown::SetValue(int index) {
    const int before = _value;
    SetValueQuietly(index);
    if (_value != before) onChanged.Raise(_value);
}

void DropDown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable() || _list->IsActiveSelf()) return;
    PlaySound();
    for (int index = 0; index < std::ssize(_options); ++index) {
        Node& item = *_items.emplace_back(_item->Owner().Clone(_item->Owner().Parent()));
        item.SetName(_options[index]);
        Show(*item.GetInChildren<Label>(Inactive::Include), _options[index]);
        item.Require<Graphic>().drawn = index == _value;
        item.Require<Button>().onClick.Add(this, [this, index] {
            Close();
            SetValue(index);
        });
        item.SetActive(true);
    }
    _list->SetActive(true);
}

void DropDown::Close() {
    _list->SetActive(false);
    // Emptying _items first means that a nested Close finds nothing to destroy.
    for (const Ref<Node>& item : std::exchange(_items, {})) item->Destroy();
}

} // namespace mt
