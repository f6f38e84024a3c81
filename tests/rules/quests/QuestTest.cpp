/*
 * Follows quests from being taken, through counting and completion, to their reward, against a
 * small design that the fixture adds. GetActiveQuests does more than list: calling it takes the
 * quests whose requirements hold and notes where their counters start, so some tests call Active
 * just for that effect. CheckQuestCompleted then compares the statistics with the conditions, and
 * pays at once where the quest has AutoReward. Quests without it wait for CollectReward.
 */
#include "rules/ItemsTest.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/quests/QuestModule.h"
#include "rules/world/BuildModule.h"

namespace mt::test {
namespace {

using enum QuestParameterType;
using testing::ElementsAre;

class Quests : public ItemsTest {
protected:
    Quests() {
        // The requirements chain the quests: stone waits for wood, and the 100 experience from
        // stone lifts the player to the level that veteran needs. The quest called never has a
        // requirement that these tests do not meet.
        design.Add("QuestConfig", R"(
            {"Id": "wood", "FromStart": true, "AutoReward": true, "QuestRewardItem": {"res_wood": 12}, "QuestRewardMoney": 5},
            {"Id": "stone", "QuestRewardExp": 100}, {"Id": "veteran"}, {"Id": "builder"}, {"Id": "never"})");
        design.Add("QuestConditionsConfig", R"(
            {"QuestId": "wood", "ActionType": "Get", "ItemIds": ["res_wood", "res_plank"], "Counter": 5},
            {"QuestId": "stone", "ActionType": "Get", "ItemIds": ["res_stone"], "Counter": 2})");
        design.Add("QuestRequiresConfig", R"(
            {"QuestId": "stone", "QuestRequiresType": "QuestComplete", "CompareType": "None", "Requirement": "wood"},
            {"QuestId": "veteran", "QuestRequiresType": "PlayerLevel", "CompareType": "Greater", "Requirement": "1"},
            {"QuestId": "builder", "QuestRequiresType": "Buildings", "CompareType": "None", "Requirement": "42"},
            {"QuestId": "never", "QuestRequiresType": "OpenRegion", "CompareType": "None"})");
    }

    QuestModule& Log() const { return Get<QuestModule>(); }
    bool Check(std::string_view id) const { return Log().CheckQuestCompleted(*Log().GetQuestByID(id)); }

    std::vector<std::string> Active() const {
        std::vector<std::string> ids;
        for (const Quest* quest : Log().GetActiveQuests()) ids.push_back(quest->QuestId);
        return ids;
    }
};

TEST_F(Quests, FollowEachOtherAndCountFromWhereTheySay) {
    // These 10 wood come before the quest is taken, and FromStart leaves them out. The 4 wood and
    // 1 plank gathered later make the 5 it needs, since both items feed one counter. The stone
    // quest lacks FromStart, so the 2 stones already gathered complete it.
    Inventory().Add("res_wood", 10);
    Inventory().Add("res_stone", 2);
    EXPECT_THAT(Active(), ElementsAre("wood"));
    Inventory().Add("res_wood", 4);
    Reload();
    EXPECT_FALSE(Check("wood"));
    Inventory().Add("res_plank", 1);
    EXPECT_TRUE(Check("wood"));

    EXPECT_THAT(Active(), ElementsAre("stone"));
    // Collecting before the quest has been checked as complete pays nothing, and collecting twice
    // afterwards pays the 100 once.
    Log().CollectReward("stone");
    EXPECT_EQ(Get<ExperienceModule>().GetXP(), 0);
    EXPECT_TRUE(Check("stone"));
    Log().CollectReward("stone");
    Log().CollectReward("stone");
    EXPECT_EQ(Get<ExperienceModule>().GetXP(), 100);
    EXPECT_THAT(Active(), ElementsAre("veteran"));
}

TEST_F(Quests, PayOnceThoughTheirRewardCountsTowardThem) {
    Active();
    Log().SetQuestState(IsTracked, "wood", true);
    LeaveFreeSlots(1);
    // The reward is itself res_wood, which the quest counts, so paying it changes the statistics
    // and enters Check again in the middle of the payment.
    Get<StatisticModule>().onStatsChanged.Add(this, [this] { Check("wood"); });
    Listen<QuestRewardTakenEvent>();
    // Writes into the same list that Listen fills, so the order between the two kinds of event can
    // be checked.
    core->EventManager.SubscribeTo<ParameterQuestUpdatedEvent>(this, [this](const ParameterQuestUpdatedEvent& event) {
        heard.push_back(fmt::format("{} {}", NameOf(event.QuestParameterType), event.StateValue));
    });

    Inventory().Add("res_wood", 5);
    EXPECT_THAT(Heard(), ElementsAre("QuestRewardTakenEvent", "IsTracked false", "IsRewardTaken true",
                                     "IsTracked false", "IsCompleted true"));
    Check("wood");
    // Money includes the 5 of the reward once; a second payment would make it 40. Of the 5 + 12
    // wood, 10 fill the single free slot and 7 go to the mail.
    EXPECT_EQ(Get<MoneyModule>().GetMoneyAmount(), 35);
    EXPECT_EQ(Inventory().Count("res_wood"), 10);
    EXPECT_EQ(Get<MailStorageModule>().GetItemCountByID("res_wood"), 10 + 7);
}

TEST_F(Quests, NeedAllTheirRequirementsAtOnceButOnlyToBeTaken) {
    design.Add(
        "QuestRequiresConfig",
        R"({"QuestId": "builder", "QuestRequiresType": "PlayerEnergy", "CompareType": "Less", "Requirement": "90"})");
    Get<EnergyModule>().SpendEnergy(20);
    EXPECT_THAT(Active(), ElementsAre("wood"));
    // A day brings the energy back above 90, so the building now holds but the energy requirement
    // does not. Once both have held together, the quest stays taken when the energy recovers.
    Wait(Day);
    Get<BuildModule>().SetContainers({{.BuildID = 42}});
    EXPECT_THAT(Active(), ElementsAre("wood"));
    Get<EnergyModule>().SpendEnergy(20);
    EXPECT_THAT(Active(), ElementsAre("wood", "builder"));
    Wait(Day);
    EXPECT_THAT(Active(), ElementsAre("wood", "builder"));
}

TEST_F(Quests, OnlyOneIsTracked) {
    Log().SetQuestState(IsTracked, "wood", true);
    Log().SetQuestState(IsTracked, "stone", true);
    EXPECT_FALSE(Log().GetQuestState(IsTracked, "wood"));
    EXPECT_EQ(Log().GetTrackedQuest()->QuestId, "stone");
    // This quest has no conditions, and checking it leaves nothing tracked, though stone was the
    // tracked one.
    Check("veteran");
    EXPECT_EQ(Log().GetTrackedQuest(), nullptr);
    EXPECT_THROW(Log().SetQuestState(StartCounter, "wood", true), Error);
    EXPECT_EQ(ErrorOf([this] { Log().GetQuestState(IsSeen, "other"); }), "Sequence contains no matching element");
}

TEST_F(Quests, LoadingMendsStartValues) {
    Inventory().Add("res_wood", 3);
    Active();
    // Lowers the count from 3 to 1, below the 3 noted when the quest was taken. Loading brings the
    // start down to 1, and gives the condition added below a start at the present count of 4.
    Get<StatisticModule>().StoreStatitic(ActionType::Get, "res_wood", -2);
    Inventory().Add("res_ore", 4);
    design.Add("QuestConditionsConfig",
               R"({"QuestId": "wood", "ActionType": "Get", "ItemIds": ["res_ore"], "Counter": 1})");
    Reload();
    EXPECT_EQ(Log().GetQuestStartCounters("wood", 0), 1);
    EXPECT_EQ(Log().GetQuestStartCounters("wood", 1), 4);
}

} // namespace

} // namespace mt::test
