/*
 * Guides the player through the inventory and craft screens by singling out, in each run, the
 * control to press next. The steps don't listen for presses: they poll which screen is open, what
 * is equipped or how many items are owned, and advance once that shows the result. Opening,
 * crafting and closing are registered twice, so those classes get their id and texts from outside.
 * Several steps show their screen in Enter, so a game resumed there finds it open.
 */
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/Definitions.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "screens/craft/CraftView.h"
#include "screens/inventory/InventoryView.h"
#include "tutorial/steps/Step.h"
#include "tutorial/steps/Steps.h"

namespace mt {
namespace {

InventoryView& Inventory() { return SimpleUI::GetOrCreate<InventoryView>(); }

class OpenInventoryStep : public Step {
public:
    OpenInventoryStep() : Step(TutorialStep::OpenInvetory) {}

private:
    void Enter() override {
        WithholdAllBut({"Inventory"});
        Buttons().SetActiveOfButton("Joystick", false);
        Buttons().DisableButton("Touchpad");
        LockWalking();
        Brief({"inventory_intro"});
    }

    void Execute() override {
        Buttons().ActiveButtonOn("Inventory");
        // IsOpen is asked first because Inventory() would create the view if there were none.
        if (IsOpen<InventoryView>() && Inventory().CurrentContext == InventoryViewContext::PlayerDoll) Advance();
    }
};

class ItemsEquipingStep : public Step {
public:
    ItemsEquipingStep() : Step(TutorialStep::ItemsEquiping) {}

private:
    static constexpr std::string_view Amulet = "amulet";

    void Enter() override {
        Inventory().ShowWtihPlayerDoll();
        LockWalking();
        IdleTime = 0;
    }

    void Execute() override {
        if (!IsOpen<InventoryView>()) return GoBack();
        if (!_amuletGetted) {
            // As long as the inventory has a cell for the amulet, the hand points at the cell and,
            // once it is selected, at the use button. When the cell is gone, the amulet has been
            // put to use and the weapon's turn comes.
            if (const Ref<Rect> cell = Inventory().GetRectTransformByName(Amulet))
                return Buttons().ActiveButtonOn(Inventory().IsSelectedItemByName(Amulet) ? Inventory().GetUseBtnRect()
                                                                                         : *cell);
            // Makes the change to the second part happen once: the amulet is not looked for again
            // while the step goes on.
            _amuletGetted = true;
            Buttons().ActiveButtonOff();
            Inventory().PlayEquipingAnim();
            Say("equip_intro");
        }
        if (!Rules<EquipmentModule>().GetEquip(EquipType::weapon)->IsEmpty()) return Advance();

        // The animation returns after five seconds without a touch or a key. A touch stops it and
        // starts the wait from zero, even at 4.9 seconds.
        if (!Input::Fingers().empty() || Input::IsAnyHeld()) {
            Inventory().StopPlayingEquipingAnim();
            IdleTime = 0;
        } else if ((IdleTime += Time::Delta()) >= 5) {
            Inventory().PlayEquipingAnim();
            IdleTime = 0;
        }
    }

    bool _amuletGetted = false;
    float IdleTime = 0;
};

class CloseInventoryStep : public Step {
public:
    CloseInventoryStep() : Step(TutorialStep::CloseInventory) {}

private:
    void Enter() override { LockWalking(); }

    void Execute() override {
        if (!IsOpen<InventoryView>()) return Advance();
        Buttons().ActiveButtonOn(Inventory().GetCloseBtnRect());
    }
};

// The next three come twice: for the axe, and for the box.

class OpenCraftStep : public Step {
public:
    OpenCraftStep(TutorialStep id, std::vector<std::string> briefing) : Step(id), _briefing(std::move(briefing)) {}

private:
    void Enter() override {
        WithholdAllBut({"Inventory", "Craft"});
        // Passes a copy, so the lines are still there if the step is entered again.
        Brief(_briefing);
    }

    void Execute() override {
        Buttons().ActiveButtonOn("Craft");
        if (IsOpen<CraftView>()) Advance();
    }

    std::vector<std::string> _briefing;
};

class CraftStep : public Step {
public:
    CraftStep(TutorialStep id, std::string_view product) : Step(id), _product(product) {}

private:
    void Enter() override {
        // Tops up each ingredient to what the recipe asks, so the craft cannot fail for want of
        // material: with 1 of 3 in stock, 2 are added. The product has to be an item with a
        // recipe.
        for (const auto& [id, count] : Definitions::TryGetRecipe(_product)->Requirements) Provide(id, count);
        SimpleUI::Show<CraftView>();
        LockWalking();
    }

    void Execute() override {
        const CraftView& screen = *SimpleUI::Get<CraftView>();
        // Two stages in one line: first the product's entry, then the craft button. Selecting
        // something else leads the hand back to the entry.
        Buttons().ActiveButtonOn(screen.CurrentSelected == _product ? screen.GetRectOfCraftButton()
                                                                    : screen.GetRectOf(_product));
        // Goes by the stock and not by the craft itself, so a player who already owns the product
        // advances in the first run.
        if (Rules<PlayerInventoryModule>().Count(_product) > 0) Advance();
    }

    // Only a view of the text, so the name passed in must outlive the step. The registrations
    // below pass string literals.
    std::string_view _product;
};

class CloseCraftStep : public Step {
public:
    using Step::Step;

private:
    void Enter() override {
        SimpleUI::Show<CraftView>();
        LockWalking();
    }

    void Execute() override {
        // Comes before the line below, which uses the view without testing it.
        if (!IsOpen<CraftView>()) return Advance();
        Buttons().ActiveButtonOn(SimpleUI::Get<CraftView>()->GetCloseButtonRect());
    }
};

} // namespace

void RegisterScreenSteps(TutorialManager& tutorial) {
    using Lines = std::vector<std::string>;
    // What follows the type is passed on to the state's constructor. The id tells apart the two
    // states made from one class.
    auto& steps = tutorial.FSM;
    steps.RegisterState<OpenInventoryStep>();
    steps.RegisterState<ItemsEquipingStep>();
    steps.RegisterState<CloseInventoryStep>();
    steps.RegisterState<OpenCraftStep>(TutorialStep::OpenCraftForAxe,
                                       Lines{"resground_after", "craftinstrument_intro"});
    steps.RegisterState<CraftStep>(TutorialStep::CraftAxe, "tool_axe_stone");
    steps.RegisterState<CloseCraftStep>(TutorialStep::CloseCraftAfterAxe);
    steps.RegisterState<OpenCraftStep>(TutorialStep::OpenCraftForBox, Lines{"craftchest_intro"});
    steps.RegisterState<CraftStep>(TutorialStep::CraftBox, "furniture_box_wood");
    steps.RegisterState<CloseCraftStep>(TutorialStep::CloseCraftAfterBox);
}

} // namespace mt
