/*
 * Connects calls named in content to component methods. Reading a bound call settles its receiver
 * once, and running it goes through `Expose` again to find the method by name.
 */
#include "engine/scene/Event.h"

namespace mt {

bool Operations::Call(Component& component, std::string_view name, const Argument& argument) {
    Operations operations(component, name, &argument);
    Guarded([&] { component.Expose(operations); });
    return operations._found;
}

// With no argument, `Wants` notes the match but returns false, so `Add` calls nothing.
bool Operations::Has(Component& component, std::string_view name) {
    Operations operations(component, name, nullptr);
    component.Expose(operations);
    return operations._found;
}

bool Operations::Wants(std::string_view name) {
    if (_found || name != _name) return false;
    // Set before the operation runs, so `Call` returns true even if it throws.
    _found = true;
    return _argument != nullptr;
}

void BoundCall::Run(const Argument& fromEvent) const {
    const Argument argument = _with.IsNull() ? fromEvent : Argument{_with};
    // A component that exposes "SetActive" itself comes before the node's own. Once a receiver is
    // gone, other operations do nothing.
    if (_receiver)
        Operations::Call(*_receiver, _operation, argument);
    else if (_target && _operation == "SetActive")
        Guarded([&] { _target->SetActive(argument.value.AsBool()); });
}

void Read(const Json& json, BoundCall& call) {
    // Stands when "target" is left out.
    call._target = NodeBeingRead(json);
    Fields fields(json);
    fields.Optional("target", call._target);
    fields.Required("call", call._operation);
    fields.Optional("with", call._with);
    fields.RejectUnread();

    for (const Ref<Component>& component : call._target->GetAll<Component>())
        if (!call._receiver && Operations::Has(*component, call._operation)) call._receiver = component;
    fields.Check(call._receiver || call._operation == "SetActive", "call",
                 fmt::format("no component of \"{}\" exposes \"{}\"", call._target->Name(), call._operation));
}

void Relink(BoundCall& call, const Relinker& relinker) {
    Relink(call._target, relinker);
    Relink(call._receiver, relinker);
}

} // namespace mt
