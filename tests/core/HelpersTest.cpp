/*
 * Pins down the small helpers: weighted picks, handler chains, property bags, list tools, and text
 * and enumeration conversion. Random picks are checked by drawing thousands of times and allowing
 * a margin around the expected count. Much of the rest fixes what happens on empty, missing or
 * badly formed input.
 */
#include <map>

#include "core/helpers/AbstractDiceTable.h"
#include "core/helpers/AbstractHandler.h"
#include "core/helpers/ListUtils.h"
#include "core/helpers/PropertyContainer.h"
#include "core/helpers/Utils.h"
#include "core/helpers/WeightedList.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using testing::ElementsAre;

struct Row {
    float Weight;
};

TEST(DiceTable, PicksInProportionToWeight) {
    const Row light{1}, weightless{0}, heavy{3};
    AbstractDiceTable<Row> table;
    EXPECT_EQ(table.Dice(), nullptr);
    // The light row is added twice but counts once: its share is 1 of 1 + 0 + 3, or 2000 of 8000
    // picks. One removal below is therefore enough to take it out.
    for (const Row* row : {&light, &weightless, &heavy, &light}) table.AddUnit(row);

    std::map<const Row*, int> picks;
    for (int i = 0; i < 8000; ++i) ++picks[table.Dice()];
    EXPECT_NEAR(picks[&light], 2000, 150);
    EXPECT_EQ(picks[&light] + picks[&heavy], 8000);

    table.RemoveUnit(&light);
    table.RemoveUnit(&heavy);
    // The weightless row is still in the table, but it can't be picked.
    EXPECT_EQ(table.Dice(), nullptr);
}

TEST(DiceTable, ADrawRoundedUpToTheTotalPicksTheLastUnitWithWeight) {
    struct HighestDraw : AbstractDiceTable<Row> {
        // Forces the draw that rounding can produce, equal to the whole total. The pick must
        // neither run off the end nor fall on the weightless last row.
        float GetRandomValue(float totalWeight) override { return totalWeight; }
    } table;
    const Row rows[] = {{0.1f}, {0.7f}, {0}};
    for (const Row& row : rows) table.AddUnit(&row);
    EXPECT_EQ(table.Dice(), &rows[1]);
}

TEST(WeightedList, TheLastPairTakesWhatIsLeftOfAHundred) {
    using namespace WeightedListExtensions;
    const auto list = CreateWeightedList(std::map<char, float>{{'a', 30}, {'b', 10}, {'c', 20}});
    std::map<char, int> picks;
    for (int i = 0; i < 10'000; ++i) ++picks[PeekRandomKey(list)];
    // The counts fit an order by rising weight: b takes 10 of the hundred, c takes 20, and a comes
    // last and gets the remaining 70 despite its weight of 30.
    EXPECT_NEAR(picks['b'], 1000, 150);
    EXPECT_NEAR(picks['a'], 7000, 200);

    // With nothing to pick from, a key falls back to the default value, while a pair throws.
    EXPECT_EQ(PeekRandomKey(WeightedList<int>()), 0);
    EXPECT_THROW(PeekRandomPair(WeightedList<int>()), Error);
}

TEST(WeightedList, RedistributingKeepsTheTotal) {
    using namespace WeightedListExtensions;
    WeightedList<char> list{{'c', 50}, {'a', 20}};
    Add(list, 'b', 30);
    RedistributeWeights(list, GetPair(list, 'c'), 20);
    // Lowering c from 50 to 20 frees 30, which is split evenly and not by weight: 15 each for a
    // and b.
    EXPECT_EQ(list, (WeightedList<char>{{'c', 20}, {'a', 35}, {'b', 45}}));
    EXPECT_THROW(GetPair(list, 'z'), Error);
}

TEST(Chain, EndsAtTheFirstLinkThatHandlesUnlessItPassesOn) {
    struct Divisible : AbstractHandler<int> {
        Divisible(int divisor, std::vector<int>& handled) : divisor(divisor), handled(handled) {}
        bool CanHandle(const int& number) const override { return number % divisor == 0; }
        void Execute(const int&) override {
            handled.push_back(divisor);
            if (divisor == 2) Next();
        }
        int divisor;
        std::vector<int>& handled;
    };
    std::vector<int> handled;
    Divisible first(2, handled);
    // SetNext returns the link just added, so the second call extends the chain behind 3.
    first.SetNext(std::make_shared<Divisible>(3, handled)).SetNext(std::make_shared<Divisible>(5, handled));
    for (const int number : {30, 7, 5}) first.Handle(number);
    // 30 is handled by 2, which passes it on to 3, where it ends. 7 is handled by none, and 5 by
    // the last link.
    EXPECT_THAT(handled, ElementsAre(2, 3, 5));
}

TEST(Properties, ConvertAsTheyAreRead) {
    PropertyContainer bag(PropertyMap{{"text", "100"}, {"three", 3}, {"half", 2.5f}, {"yes", "TRUE"}, {"word", "x"}});
    EXPECT_EQ(bag.GetProperty<float>("text"), 100);
    EXPECT_EQ(bag.GetProperty<float>("three"), 3);
    EXPECT_EQ(bag.GetProperty<int>("half"), 2);
    EXPECT_TRUE(bag.GetProperty<bool>("yes"));
    // Names are case-sensitive, and an unknown one reads as zero instead of throwing.
    EXPECT_EQ(bag.GetProperty<float>("Three"), 0);
    EXPECT_THROW(bag.GetProperty<float>("word"), Error);
    EXPECT_THROW(bag.GetProperty<bool>("word"), Error);

    bag.SetProperty("three", 0.1f);
    EXPECT_EQ(bag.GetProperty<std::string>("three"), "0.1");
    bag.SetProperty("three", 300);
    // 300 doesn't fit into uint8_t and must throw, not wrap to 44.
    EXPECT_THROW(bag.GetProperty<uint8_t>("three"), Error);
    bag.RemoveProperty("three");
    EXPECT_FALSE(bag.ContainsProperty("three"));
}

TEST(Properties, ReadAsLists) {
    const PropertyContainer bag(PropertyMap{{"many", "[1, 2]"}, {"one", "7"}});
    EXPECT_THAT(PropertyExtensions::GetList<int>(bag, "many"), ElementsAre(1, 2));
    EXPECT_THAT(PropertyExtensions::GetList<int>(bag, "one"), ElementsAre(7));
    EXPECT_THAT(PropertyExtensions::GetList<int>(bag, "none"), ElementsAre());
}

TEST(Lists, TheShuffleKeepsItsBiasAndLeavesTheSharedGeneratorAlone) {
    std::vector<int> empty;
    SomeUtils::RandomChilds(empty);
    // A copy of the shared generator. If the shuffles drew from the shared one, its next number
    // would no longer match the copy's at the end.
    Random shared = Random::Shared();

    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 27'000; ++i) {
        std::vector list{1, 2, 3};
        ++orders[SomeUtils::RandomChilds(list)];
    }
    // The counts fit a shuffle that swaps each place with any of the three: of its 27 equally
    // likely paths, 4 lead to 1 2 3 and 5 to 1 3 2. An even shuffle would give 4500 each.
    EXPECT_NEAR((orders[{1, 2, 3}]), 4000, 250);
    EXPECT_NEAR((orders[{1, 3, 2}]), 5000, 250);
    EXPECT_EQ(Random::Shared().Next(), shared.Next());
}

TEST(Lists, TolerateEmptinessAndBadIndices) {
    using namespace ArraysExtensions;
    std::vector list{1, 2};
    // The first two swaps have an index outside the list and do nothing; only the third takes
    // effect.
    Swap(list, 0, 2);
    Swap(list, -1, 0);
    Swap(list, 0, 1);
    EXPECT_THAT(list, ElementsAre(2, 1));
    EXPECT_EQ(PopRandomItem(list) + PopRandomItem(list), 3);
    EXPECT_EQ(PopRandomItem(list), 0);

    // The limits are the wrong way round. The lower one is tested first, so 5 gives 10, while 15
    // passes it and is cut to 1.
    EXPECT_EQ(SomeUtils::Clamp(5, 10, 1), 10);
    EXPECT_EQ(SomeUtils::Clamp(15, 10, 1), 1);
}

enum class Tide : uint8_t { Low, High };

TEST(Utils, TextsSpansAndEnumerations) {
    EXPECT_EQ(Utils::RemoveBracketsInText("Palm (1) tree (Copy) "), "Palm  tree");
    // A removal runs from an opening bracket to the nearest closing one, so "((b)" goes and "c)"
    // stays. A bracket that is never closed stays too.
    EXPECT_EQ(Utils::RemoveBracketsInText("a((b)c) (d"), "ac) (d");
    EXPECT_EQ(Utils::RemoveBracketsInText(" (all)"), "");
    EXPECT_EQ(Utils::Truncate(-95, 10), -90);
    EXPECT_EQ(Utils::Truncate(95, 0), 0);
    EXPECT_EQ(Utils::GetEnum<Tide>("High"), Tide::High);
    // A number in text form works as well as a name, but names must match in case.
    EXPECT_EQ(Utils::GetEnum<Tide>("1"), Tide::High);
    EXPECT_EQ(ErrorOf([] { Utils::GetEnum<Tide>("high"); }), "I can't convert high to test::Tide!");

    Resources::Provide("Tests/Tides", R"(["Low"])");
    EXPECT_EQ(ResourcesExtensions::GetData<std::vector<Tide>>("Tests/Tides"), std::vector{Tide::Low});
    EXPECT_FALSE(ResourcesExtensions::GetData<int>("Tests/Nothing"));
}

} // namespace
} // namespace mt::test
