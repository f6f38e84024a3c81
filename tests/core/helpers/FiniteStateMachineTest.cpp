/*
 * Drives a state machine whose states write each entry, update and exit into one string, so a
 * single comparison checks the order of all callbacks. One state switches again from inside its
 * own entry.
 */
#include "core/helpers/FiniteStateMachine.h"
#include "support/Test.h"

namespace mt::test {
namespace {

struct Gull {
    enum class States { Perch, Startle, Fly, Dive };

    std::string trace;
    FiniteStateMachine<Gull, States> brain{*this, "Gull+States"};
};

template <Gull::States Id>
struct GullState : FSMState<Gull, Gull::States> {
    Gull::States StateID() const override { return Id; }
    void Enter() override {
        _entity->trace += "+" + NameOf(Id);
        // The entry is logged before the nested switch, which then leaves Startle and enters Fly
        // before the outer ChangeState returns.
        if (Id == Gull::States::Startle) _entity->brain.ChangeState(Gull::States::Fly);
    }
    void Execute() override { _entity->trace += "." + NameOf(Id); }
    void Exit() override { _entity->trace += "-" + NameOf(Id); }
};

TEST(FiniteStateMachine, SwitchesAlsoFromInsideAState) {
    using enum Gull::States;
    Gull gull;
    auto& perch = gull.brain.RegisterState<GullState<Perch>>();
    gull.brain.RegisterState<GullState<Startle>>();
    gull.brain.RegisterState<GullState<Fly>>();
    EXPECT_THROW(gull.brain.RegisterState<GullState<Fly>>(), Error);

    gull.brain.ChangeState(Startle);
    gull.brain.Update();
    gull.brain.ChangeState(Perch);
    // Going back also swaps the previous state, so two calls lead from Perch to Fly and to Perch
    // again.
    gull.brain.RevertToPreviousState();
    gull.brain.RevertToPreviousState();
    EXPECT_EQ(gull.trace, "+Startle-Startle+Fly.Fly-Fly+Perch-Perch+Fly-Fly+Perch");

    gull.brain.UnregisterState(perch);
    EXPECT_EQ(ErrorOf([&] { gull.brain.ChangeState(Perch); }),
              "There is no State assiciated with that definition Gull+States");
    // Neither unregistering the current state nor the failed switch replaces it.
    EXPECT_EQ(gull.brain.GetCurrentState(), &perch);
}

} // namespace
} // namespace mt::test
