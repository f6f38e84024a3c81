#pragma once

#include "actors/interactions/AbstractInteraction.h"

namespace mt {

struct BuildItem;

/// Raises a piece by a level, for resources.
class BuildUpgradeInteraction : public AbstractInteraction {
public:
    BuildUpgradeInteraction() { _interactionType = InteractionType::Upgrade; }

    void Run(Node& interactor) override;
    void SetSelected(bool isSelected) override;

protected:
    /// Pays and builds; gives the level that was reached, or tells the player why not.
    const BuildItem* TryUpgrade();

private:
    const Node& Outlined() const override;
};

/// Takes a piece away, unless furniture stands on it or on what it carries.
class BuildRemoveInteraction : public AbstractInteraction {
public:
    BuildRemoveInteraction() { _interactionType = InteractionType::Destroy; }

    void Run(Node& interactor) override;
    void SetSelected(bool isSelected) override;

private:
    const Node& Outlined() const override;
};

/// Takes empty furniture back into the inventory.
class FurnRemoveInteraction : public AbstractInteraction {
public:
    FurnRemoveInteraction() { _interactionType = InteractionType::Destroy; }

    void Run(Node& interactor) override;
    void SetSelected(bool isSelected) override;
};

// The rest are for pieces outside a building site. They never save.

class RemoveInteraction : public AbstractInteraction {
public:
    RemoveInteraction() { _interactionType = InteractionType::Destroy; }

    void Run(Node& interactor) override;
};

/// Shows the next level, and leaves it to bound controls to act.
class BuildInteraction : public BuildUpgradeInteraction {
public:
    void Expose(Operations& operations) override;

    void Run(Node&) override {}
    void Upgrade() { TryUpgrade(); }
    void Remove();
    void DestroyThis() { Owner().Destroy(); }
};

/// For developers: only says whether the next level could be paid for.
class UpgradeInteraction : public AbstractInteraction {
public:
    void Expose(Operations& operations) override;

    void Run(Node& interactor) override;
    bool CanInteract(InteractionType) const override { return true; }
    void DestroyThis() { Owner().Destroy(); }
};

/// Takes the price of a level from the inventory, or tells the player that it is not all there.
bool PayFor(const BuildItem& item);

} // namespace mt
