/*
 * Plays the tutorial by looking at the game afresh each turn and answering with one move.
 * PlayTutorial reports a new step, else hears out the mentor, else calls MakeAMove, which clears
 * the settings or a blocker before it tries the step's own action. Between turns only the furthest
 * step and a count of turns are kept, so a move that was cut short is simply made again.
 */
#pragma once

#include "actors/interactions/BoxInteraction.h"
#include "actors/interactions/ChopInteraction.h"
#include "actors/interactions/PickupInteraction.h"
#include "engine/physics/Collider.h"
#include "kit/dialogs/Dialog.h"
#include "kit/hints/ModalBlockerUI.h"
#include "play/ItemScreens.h"
#include "rules/player/TutorialModule.h"
#include "screens/settings/SettingsUI.h"
#include "services/SceneNames.h"
#include "tutorial/TutorialManager.h"

namespace mt::test {

inline TutorialStep Step() { return Rules<TutorialModule>().GetStep(); }
// An answered dialog can still be the current one; it no longer counts as speech, so it gets no
// further Enter.
inline bool MentorSpeaks() { return Dialog::Current() && !Dialog::Current()->IsAnswered(); }

template <class View>
inline bool IsOpen() {
    return SimpleUI::Get<View>() && SimpleUI::Get<View>()->IsLive();
}

template <class Interaction>
inline Node& Nearest() {
    // The scene must hold at least one, as an empty range has no minimum. Distance is a straight
    // line, height included.
    return std::ranges::min(Scene::FindAll<Interaction>(), {},
                            [](const Ref<Interaction>& each) {
                                return glm::distance(each->Owner().Position(), FindPlayer()->Position());
                            })
        ->Owner();
}

/// A stranger on his first run, who does as he is told.
class Newcomer : public Game {
public:
    /// From the agreement, as the program first starts.
    Newcomer() : Game({.scene = std::string(SceneNames::PrivacyPolicyScene), .fresh = true, .arrives = false}) {
        Tap("Toggle");
        Tap("I agree");
        WaitForArrival();
        // Set by hand, since the two taps had to come before the arrival could be waited for.
        arrives = true;
    }

    /// `onStep` runs once in each step, before it is played.
    void PlayTutorial(const std::function<void()>& onStep) {
        TutorialStep reached{};
        for (int moves = 0; Step() != Completed; ++moves) {
            // Counts turns since the last new step, Enter presses included: 60 may follow it, and
            // the next one throws.
            if (moves > 60) throw Error("stuck at {}", NameOf(Step()));
            Frames(3);
            // Steps compare in the order of their enumerators, so falling back to an earlier one
            // does not run onStep again.
            if (Step() > reached && Step() != Completed) {
                reached = Step();
                moves = 0;
                onStep();
            } else if (MentorSpeaks()) {
                Press(Key::Enter);
            } else {
                MakeAMove();
            }
        }
    }

private:
    using enum TutorialStep;

    static Node& Place(const std::string& name) {
        return *Scene::Find<TutorialManager>()->GetTargetManager().GetTargetObj(name);
    }

    /// Whatever the blocker leaves free.
    bool TapTheHole() {
        if (!IsOpen<ModalBlockerUI>()) return false;
        Seconds(0.4f);
        // Still true though nothing was tapped: the blocker went away during the wait, and the
        // next turn should look again.
        if (!IsOpen<ModalBlockerUI>()) return true;
        const Vec2 hole = SimpleUI::Get<ModalBlockerUI>()->HoleCenter();
        Step() == Chop || Step() == War ? HoldAt(hole, 2) : TapAt(hole);
        Seconds(0.3f);
        return true;
    }

    /// A step may take the controls away on the way there.
    void Approach(const Node& thing, float within) {
        // Copied before the walk, so that the condition below can tell when the step has changed.
        const TutorialStep step = Step();
        WalkTo(thing.Position(), within,
               [step] { return Step() != step || MentorSpeaks() || IsOpen<ModalBlockerUI>(); });
    }

    void ApproachAndFace(const Ref<Node>& thing) {
        Approach(*thing, 2);
        // Aims at the middle of the collider, as a node's position may lie elsewhere, such as at
        // its foot.
        TurnTo(thing->Require<Collider>().GetBounds().Center());
    }

    void MakeAMove() {
        if (IsOpen<SettingsUI>()) return Press(Key::Escape);
        if (TapTheHole()) return;
        // The view is not the player's own while the step turns it.
        Seconds(Step() == EyeControl || Step() == MoveControl ? 0 : 2);
        // Asked again because the wait above may have brought up either one.
        if (IsOpen<ModalBlockerUI>() || MentorSpeaks()) return;
        switch (Step()) {
            case EyeControl: return Look({100, 0});
            case MoveControl: return Press(Key::W, 0.5f);
            case MoveControlToChest: return Approach(Place("StartChest"), 1);
            case OpenContainer: return ApproachAndFace(Nearest<BoxInteraction>());
            case ItemsEquiping: return Drag(Pocket("weapon_machete_iron"), "Weapon");
            case ResourceCollection: return ApproachAndFace(Nearest<PickupInteraction>());
            case Chop: return ApproachAndFace(Nearest<ChopInteraction>());
            case OpenPirateContainer: return Press(Key::W, 0.8f);
            case Build: return Approach(Place("BuildingPlace_0"), 0.5f);
            // Steps without a move of their own, War among them, just let the time pass until a
            // blocker, the mentor or a new step turns up.
            default: return;
        }
    }
};

} // namespace mt::test
