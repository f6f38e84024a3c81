#pragma once

#include <optional>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Node.h"

namespace mt {

/// The nodes and components that are on in one state.
template <class T>
struct SwapContainer {
    T State{};
    std::vector<Ref<Node>> Objects;
    std::vector<Ref<Component>> Components;

    void Declare(Fields& fields) {
        fields.Required("_state", State);
        fields.Optional("_objects", Objects);
        fields.Optional("_components", Components);
    }

    void SetActive(bool isActive) const {
        for (const Ref<Node>& object : Objects) object->SetActive(isActive);
        for (const Ref<Component>& component : Components) component->SetEnabled(isActive);
    }
};

/// Keeps one of several containers on. Kept for scenes that switch groups; nothing in the game uses it.
template <class T>
class SwapManager {
public:
    SwapManager() = default;
    explicit SwapManager(const std::vector<SwapContainer<T>>& containers) {
        for (const SwapContainer<T>& container : containers) AddItem(container);
    }

    std::vector<SwapContainer<T>> Items() const {
        std::vector<SwapContainer<T>> items;
        for (const auto& [state, container] : _items) items.push_back(container);
        return items;
    }
    /// The one that was switched on last.
    const std::optional<SwapContainer<T>>& ActiveContainer() const { return _activeContainer; }
    T CurrentState() const { return _activeContainer ? _activeContainer->State : T(); }

    void AddItem(const SwapContainer<T>& container) {
        if (!_items.emplace(container.State, container).second) throw Error("two containers have the same state");
    }
    void RemoveItem(const T& state) { _items.erase(state); }

    /// Forcing matters only for switching to `T()` before anything is on. A state without a container switches the
    /// active one off, though that remains the current state.
    void Switch(const T& newState, bool forceSwitch = false) {
        if (CurrentState() == newState && (_activeContainer || !forceSwitch)) return;
        if (_activeContainer) _activeContainer->SetActive(false);
        if (const SwapContainer<T>* next = Find(_items, newState)) {
            _activeContainer = *next;
            next->SetActive(true);
        }
    }

    void SetupInitialState(const T& state) {
        for (const auto& [key, container] : _items) container.SetActive(false);
        Switch(state, true);
    }

private:
    OrderedMap<T, SwapContainer<T>> _items;
    std::optional<SwapContainer<T>> _activeContainer;
};

} // namespace mt
