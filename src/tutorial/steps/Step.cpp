/*
 * Carries out what the tutorial's steps have in common: the mentor's dialogs, the HUD's buttons,
 * the player's view and stock, and the cleanup on leaving. Brief and DialogOpen set the lines,
 * SayFrom links them through the dialogs' callbacks, and the last one returns after a delay until
 * the step is left. Exit undoes all this whatever the step has used, so the next step starts from
 * the normal HUD and view.
 */
#include "tutorial/steps/Step.h"

#include "actors/input/CustomButton.h"
#include "actors/input/CustomJoyStick.h"
#include "actors/player/FPTargetFinder.h"
#include "actors/player/FirstPersonControl.h"
#include "actors/player/Player.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/dialogs/Dialog.h"
#include "kit/minimap/WayNotifier.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/items/StoragesModule.h"
#include "screens/inventory/InventoryView.h"
#include "services/localization/GameLocalization.h"
#include "world/building/menu/BuildingShower.h"

namespace mt {
namespace {

constexpr float ReminderDelay = 40;
constexpr float GlanceTime = 2;
constexpr std::array Distractions{"Sneak", "Auto",     "Inventory", "Craft",      "Shop", "Aiming",
                                  "Build", "FastSlot", "Quest",     "QuestPanel", "Raft"};

} // namespace

void Step::Exit() {
    // Runs first, while the targets and buttons are still as the step left them: the pirate's
    // body, for one, is looked up by its target name there.
    Leave();
    // A reminder or the end of a glance that is still pending would otherwise act in the middle of
    // the next step.
    Cancel(_openDialogAfterDelay);
    Cancel(_glance);
    Dialog::DestroyCurrent();
    ShowViews(true);

    Buttons().SetToStartingStateAllButtons();
    Buttons().SetActiveOfButton("Joystick", true);
    SetJoystickType(0);
    if (const Ref<Node> attack = Buttons().GetButtonObj("Action")) attack->Require<CustomButton>().SetEnabled(true);
    _entity->GetGestureManager().DeleteGesture();
    Targets().DeleteAllTargets();
    if (_wayNotifObj) _wayNotifObj->Destroy();

    LockWalking(false);
    if (const Ref<Node> player = FindPlayer()) {
        player->Require<FirstPersonControl>().SetLookAtTarget({});
        player->Require<FPTargetFinder>().SetEnabled(true);
    }
}

int Step::Counter() const { return Rules<TutorialModule>().GetTutorialStepCounter(_id); }
void Step::AddCount() { Rules<TutorialModule>().IncreaseTutorialStepCounter(_id); }

void Step::Brief(std::vector<std::string> lines) {
    _lines = std::move(lines);
    _openDialogAfterDelay = CallLater(this, 0, [this] { SayFrom(0); });
}

void Step::DialogOpen(std::string line) {
    _lines = {std::move(line)};
    SayFrom(0);
}

// Needs at least one line. With two, index 0 says the first and its callback calls this with 1,
// which is the instruction. The reminder captures that last index, so the lines before it are not
// repeated.
void Step::SayFrom(size_t index) {
    ShowViews(false);
    if (index + 1 < _lines.size()) return Say(_lines[index], [this, index] { SayFrom(index + 1); });
    OnDialogOpen();
    Say(_lines[index], [this, index] {
        ShowViews(true);
        _openDialogAfterDelay = CallLater(this, ReminderDelay, [this, index] { SayFrom(index); });
        OnDialogClosed();
    });
}

void Step::Say(const std::string& line, const std::function<void()>& then) {
    // Keeps the reminder from coming up over this line. A new one is scheduled only when an
    // instruction is closed.
    Cancel(_openDialogAfterDelay);
    const bool isFound = _id > TutorialStep::OpenContainer;
    // The topic is completed to a text key here: "look_intro" becomes
    // "tutorial_mentor_look_intro". The same callback serves a tap on the dialog, its closing and
    // a tap beside it.
    Dialog::Show(isFound ? "tutorial_mentor_name2" : "tutorial_mentor_name1", "tutorial_mentor_" + line,
                 Sprite::Load(isFound ? "Tutorial/amulet" : "Tutorial/chest"),
                 {.onClick = then, .onClose = then, .onClickBackground = then});
}

void Step::ShowViews(bool shown) {
    // The canvas is looked up only on hiding. Showing with nothing hidden before does nothing, so
    // Exit can call it in any case.
    if (!shown) _simpleUICanvasGroup = SimpleUI::GetCanvas().Owner().GetOrAdd<Rect>();
    if (_simpleUICanvasGroup) _simpleUICanvasGroup->alpha = shown ? 1 : 0;
}

// Keeping "Build", for example, disables all the others in the list. Exit brings them back.
void Step::WithholdAllBut(std::initializer_list<std::string_view> kept) {
    for (const char* name : Distractions)
        if (std::ranges::count(kept, name) == 0) Buttons().DisableButton(name);
}

void Step::WithholdAttack() { Buttons().GetButtonObj("Action")->Require<CustomButton>().SetEnabled(false); }

void Step::SetJoystickType(int type) {
    if (const Ref<Node> stick = Buttons().GetButtonObj("Joystick")) stick->Require<CustomJoyStick>().SetNewType(type);
}

void Step::OfferInteraction(bool applies, float koeff) {
    // The button stays in sight all along: only the hole over it comes and goes.
    if (applies)
        Buttons().ActiveButtonOn("Interaction", koeff);
    else
        Buttons().ActiveButtonOff();
}

bool Step::IsBuilding() {
    const Ref<BuildingShower>& shower = *BuildingShower::Current;
    return shower && shower->GetBuildingUIState() == BuildingUIState::Show;
}

void Step::LockWalking(bool locked) { *Dialog::IsLockMove = locked; }

// The target finder also steers the view, so it is switched off first. It stays off even for a
// null target, until a glance with `thenAims` ends or the step is left.
void Step::LookAt(const Ref<Node>& target) {
    FindPlayer()->Require<FPTargetFinder>().SetEnabled(false);
    FindPlayer()->Require<FirstPersonControl>().SetLookAtTarget(target);
}

void Step::GlanceAt(const Ref<Node>& target, bool thenAims) {
    LookAt(target);
    _glance = CallLater(this, GlanceTime, [this, thenAims] {
        LookAt({});
        if (thenAims) FindPlayer()->Require<FPTargetFinder>().SetEnabled(true);
    });
}

void Step::ShowWay(std::vector<Vec3> stops) {
    WayNotifier& way = WayNotifier::Create();
    way.ShowWay(*FindPlayer(), std::move(stops), 3);
    _wayNotifObj = way.Owner();
}

float Step::DistanceTo(const Node& node) { return glm::distance(FindPlayer()->Position(), node.Position()); }

// Adds only what is missing, so it can be called in every run: asked for 3 with 1 in stock it adds
// 2, and with 5 it adds none.
void Step::Provide(std::string_view itemId, int count) {
    auto& inventory = Rules<PlayerInventoryModule>();
    if (const int missing = count - inventory.Count(itemId); missing > 0) inventory.Add(itemId, missing);
}

void TakeAllStep::Execute() {
    if (!IsOpen<InventoryView>()) return GoBack();
    const InventoryView& screen = *SimpleUI::Get<InventoryView>();
    Buttons().ActiveButtonOn(screen.GetTakeAllBtnRect());
    // Looks at the storage and not at the button, so taking the things out one by one completes
    // the step too.
    if (Rules<StoragesModule>().IsEmpty(screen.GetOtherInventoryIndex())) Advance();
}

// Runs on advancing and on going back alike, so the screen is closed whichever step follows.
void TakeAllStep::Leave() { SimpleUI::Hide<InventoryView>(); }

} // namespace mt
