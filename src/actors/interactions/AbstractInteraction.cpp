/*
 * Keeps track of the enabled interactions and of the selected one, and paints the outlines that
 * show it. `OnEnable` enters an interaction in the registry of its type under its node, and
 * `OnDisable` takes it out and ends its selection. The shared `CurrentSelected` decides whether a
 * new resting colour is painted at once. `InteractionSelector` paints its own list of nodes
 * through the same `SetOutline`.
 */
#include "actors/interactions/AbstractInteraction.h"

#include "actors/nodes/InteractableIslandObject.h"
#include "engine/render/MeshRenderer.h"

namespace mt {
namespace {

constexpr std::string_view OutlineProperty = "_outlineColor";
constexpr Color SelectedOutline{0.30859375f, 0.96875f, 0.375f, 0};

} // namespace

void SetOutline(const Node& node, Color color) {
    for (const Ref<MeshRenderer>& renderer : node.GetAllInChildren<MeshRenderer>(Inactive::Include)) {
        // Only what has been outlined gets a material of its own.
        const MaterialPtr& material = renderer->SharedMaterial();
        // Black stands for no outline, so painting it skips a material that has none to remove.
        if (material && material->HasProperty(OutlineProperty) && (color != Color::Black || material->IsOutlined()))
            renderer->OwnMaterial()->SetColor(OutlineProperty, color);
    }
}

void AbstractInteraction::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_currentIconInteraction));
    fields.Optional(MT_FIELD(_interactionType));
}

// Deselecting clears `CurrentSelected` only while it still points here, so a selection that has
// already passed to another interaction is kept.
void AbstractInteraction::SetSelected(bool isSelected) {
    SetOutline(Outlined(), isSelected ? SelectedOutline : _restingOutline);
    if (isSelected)
        *CurrentSelected = this;
    else if (*CurrentSelected == this)
        *CurrentSelected = {};
}

void AbstractInteraction::SetRestingOutline(Color color) {
    _restingOutline = color;
    // While this one is selected the colour is only stored, and it appears when the selection
    // ends.
    if (*CurrentSelected != this) SetOutline(Outlined(), color);
}

bool AbstractInteraction::CanBeDroppedInInventory() const {
    const Ref<InteractableIslandObject> node = Owner().Get<InteractableIslandObject>();
    // A node without an `InteractableIslandObject` has no drop to find room for, so it counts as
    // fitting.
    return !node || node->CanDropBePickuped();
}

void AbstractInteraction::OnEnable() {
    // `emplace` leaves an existing entry as it is, so the first interaction keeps its place and
    // the second one throws.
    if (!Registry(_interactionType).emplace(Owner(), this).second)
        throw Error("{} has two interactions of type {}", Owner().Path(), NameOf(_interactionType));
}

void AbstractInteraction::OnDisable() {
    ByNode& registry = Registry(_interactionType);
    // The entry must be this very interaction, or one that was refused in `OnEnable` would remove
    // the one that holds the place.
    if (const auto entry = registry.find(Ref(Owner())); entry != registry.end() && entry->second == this)
        registry.erase(entry);
    if (*CurrentSelected == this) SetSelected(false);
}

void UseEventInteraction::Declare(Fields& fields) {
    AbstractInteraction::Declare(fields);
    fields.Optional(MT_FIELD(_useAction));
}

void InteractionSelector::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_meshRenderers));
    fields.Optional(MT_FIELD(_notSelectColor));
    fields.Optional(MT_FIELD(_selectColor));
}

void InteractionSelector::Expose(Operations& operations) {
    operations.Add("Select", &InteractionSelector::Select);
    operations.Add("UnSelect", &InteractionSelector::UnSelect);
}

void InteractionSelector::Paint(Color color) {
    for (const Ref<Node>& node : _meshRenderers) SetOutline(*node, color);
}

} // namespace mt
