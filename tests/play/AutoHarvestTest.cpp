/*
 * Lets the automatic harvester work on a field with known things and on the home island. The tests
 * start it by its button or by key, then follow the shared list of interactions, which a thing
 * leaves when it is taken. They also check that it yields to a creature's attack and to the
 * player's own steps.
 */
#include "actors/harvest/PlayerAutoHarvester.h"
#include "actors/input/CustomButton.h"
#include "actors/interactions/AutoHarvestObject.h"
#include "play/Creatures.h"

namespace mt::test {
namespace {

bool IsHarvesting() { return FindPlayer()->Require<PlayerAutoHarvester>().IsEnabled(); }
// Asks the shared list and not the node itself: a thing counts as taken once no interaction in the
// list belongs to it.
bool IsTaken(const Ref<Node>& node) {
    return std::ranges::none_of(*AutoHarvestObject::Interactions, [&](const auto& it) { return node == &it->Owner(); });
}

TEST(AutoHarvest, TakesTheNearestFirstFightsBackAndSaysWhenItIsDone) {
    Game game = GameOnAField(Holding("tool_axe_iron"));
    const Ref far = PlaceFromDesign("node_palm", {0, 0, 16});
    const Ref near = PlaceFromDesign("node_palm", {4, 0, 2});
    const Ref grass = PlaceFromDesign("pickup_grass", {-3, 0, 24});
    // The stone lies close by but is not work for the axe in hand, so it must be left alone and
    // must not keep the harvester from finishing.
    const Ref stone = PlaceFromDesign("node_stone", {-3, 0, 0});
    game.Tap("Auto");
    game.WaitUntil([&] { return IsTaken(near); }, 10);
    EXPECT_FALSE(IsTaken(far));

    // The boar comes in the middle of the work. The harvester has to kill it and then go back to
    // what is left, as the checks after it show.
    const Creature& boar = PlaceCreature("mob_boar", {0, 0, -4});
    game.WaitUntil([&] { return boar.IsDead; }, 15);
    game.WaitUntil([] { return !IsHarvesting(); }, 15);
    EXPECT_TRUE(IsTaken(far));
    EXPECT_TRUE(IsTaken(grass));
    EXPECT_FALSE(IsTaken(stone));
    EXPECT_GT(Carried("res_grass"), 0);
    game.WaitUntil([] { return IsTextShown(Localize("no_more_harvest")); }, 5);
}

TEST(AutoHarvest, GivesWayToThePlayerInTheMiddleOfAChop) {
    Game game = GameOnAField(Holding("tool_axe_stone"));
    const Ref palm = PlaceFromDesign("node_palm", {0, 0, 4});
    game.Press(Key::R);
    // Either sign will do that a chop is under way: the first wood, or the interaction button held
    // down by the harvester.
    game.WaitUntil([] { return Carried("res_wood") > 0 || CustomButton::Named("Interact").GetButton(); }, 3);
    game.Press(Key::S, 0.1f);
    EXPECT_FALSE(IsHarvesting());
    // The harvester presses the same button as the player would, so it must let go when it is
    // interrupted, or the chopping would go on.
    EXPECT_FALSE(CustomButton::Named("Interact").GetButton());
    game.Seconds(1.5f);
    const float before = glm::distance(FindPlayer()->Position(), palm->Position());
    // After the broken-off chop the player must be free to walk, and the harvester must not start
    // again by itself.
    game.Press(Key::S, 0.5f);
    EXPECT_GT(glm::distance(FindPlayer()->Position(), palm->Position()), before + 2);
    EXPECT_FALSE(IsTaken(palm));
}

TEST(AutoHarvest, WorksItsWayOverTheHomeIsland) {
    Game game({.prepare = Holding("tool_axe_iron")});
    const size_t before = AutoHarvestObject::Interactions->size();
    game.Press(Key::R);
    // Adding 8 to the present size avoids a subtraction of unsigned numbers, which would wrap
    // round if the list had grown.
    game.WaitUntil([&] { return AutoHarvestObject::Interactions->size() + 8 <= before; }, 50);
    Shot("auto-harvest");
}

} // namespace
} // namespace mt::test
