#pragma once

#include <array>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Scene.h"

namespace mt {

/// The detector's modes. The last two are build mode's, run by the buttons "Build" and "Delete".
enum class InteractionType { Default, Upgrade, Destroy };
/// What the interaction button shows.
enum class IconInteractionType { Default, StoneChop, TreeChop, PickUp, BoxOpen, Furniture };

/// Something that the player can use by looking at it. It sits on the very node that has the collider, and a node has
/// at most one of each type.
class AbstractInteraction : public Component {
public:
    using ByNode = OrderedMap<Ref<Node>, Ref<AbstractInteraction>>;

    /// The one that is outlined.
    static inline Global<Ref<AbstractInteraction>> CurrentSelected;

    /// The enabled ones, in the order in which they were enabled.
    static const ByNode& Interactions(InteractionType type) { return Registry(type); }

    void Declare(Fields& fields) override;

    /// The interactor is the player's root.
    virtual void Run(Node& interactor) = 0;
    virtual bool CanInteract(InteractionType type) const { return type == _interactionType; }
    virtual void SetSelected(bool isSelected);
    /// How it is outlined while it is not selected.
    void SetRestingOutline(Color color);

    /// Whether the pockets have room for what this usually gives. True for all but resource nodes.
    bool CanBeDroppedInInventory() const;

    IconInteractionType _currentIconInteraction = IconInteractionType::Default;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Where the outline starts.
    virtual const Node& Outlined() const { return Owner(); }

    InteractionType _interactionType = InteractionType::Default;

private:
    static ByNode& Registry(InteractionType type) { return (*_interactions)[static_cast<size_t>(type)]; }

    static inline Global<std::array<ByNode, 3>> _interactions;
    Color _restingOutline = Color::Black;
};

/// Gives every outline-capable material at and below the node this outline. Black is none.
void SetOutline(const Node& node, Color color);

/// Leaves it to the content to say what happens.
class UseEventInteraction : public AbstractInteraction {
public:
    void Declare(Fields& fields) override;
    void Run(Node& interactor) override { _useAction.Raise(interactor); }

private:
    Event<Node&> _useAction;
};

/// An outline that content switches.
class InteractionSelector : public Component {
public:
    void Declare(Fields& fields) override;
    void Expose(Operations& operations) override;

    void Select() { Paint(_selectColor); }
    void UnSelect() { Paint(_notSelectColor); }

private:
    void Paint(Color color);

    std::vector<Ref<Node>> _meshRenderers;
    Color _notSelectColor = Color::Black;
    Color _selectColor{0, 1, 0, 1};
};

} // namespace mt
