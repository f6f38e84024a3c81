#pragma once

#include "actors/interactions/AutoHarvestObject.h"
#include "rules/design/GameItem.h"

namespace mt {

class FPCharacterAttacker;

/// Chopping or mining: borrows the right tool into the hand, faces the node and swings for as long as "Interact" is
/// held, and at least once. The hits themselves are the tool's business.
class ChopInteraction : public HarvestInteraction {
public:
    /// A node has been chopped down.
    static inline Global<Signal<>> OnTutorChop;

    /// In the pockets, the hand or the fast slot.
    static bool PlayerHasTool(std::string_view toolID);

    void Declare(Fields& fields) override;
    void Run(Node& interactor) override;

    /// Unless silent, a refusal tells the player which tool is missing.
    bool CanChop(bool isSilence) const;
    bool IsChopping() const { return static_cast<bool>(_choping); }
    /// Also gives the earlier weapon back.
    void Stop();
    void OnFinish() { OnTutorChop->Raise(); }

    /// Inside the collider. The player faces it, and steps up to within `ChopDistance` of it.
    Ref<Node> LookAtTarget;
    float ChopDistance = 1.5f;
    /// Either this very tool works, or else any of the type and at least the tier.
    bool IsConreteTool = false;
    std::string RequiredTool;
    ToolTypes ToolType = ToolTypes::hand;
    int MinToolTier = 0;

private:
    enum class ToolSource { Hand, FastSlot, Inventory };

    void OnDisable() override;

    /// In the order of the design data, whether owned or not.
    std::vector<const ToolsGameItem*> SuitableTools() const;
    void BorrowTool(const std::string& toolID);
    void ReturnTool();
    Routine Chop(std::string toolID);
    void StepCloser(float speed);
    void StopInteraction() { _stopping = true; }

    Ref<Task> _choping;
    bool _stopping = false;
    /// Set while chopping.
    Ref<FPCharacterAttacker> _attacker;
    ToolSource _toolSource = ToolSource::Hand;
    int _itemIndx = -1;
};

} // namespace mt
