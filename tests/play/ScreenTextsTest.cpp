/*
 * Goes through the crafting, quest and daily screens in four languages and expects no label to be
 * clipped. Each language gets its own game, whose save has the configured quests already taken,
 * and one shared check runs after each change of screen.
 */
#include "hud/quests/QuestRows.h"
#include "play/ItemScreens.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/Definitions.h"
#include "rules/quests/QuestModule.h"
#include "screens/craft/CraftView.h"

namespace mt::test {
namespace {

class ScreenTexts : public testing::TestWithParam<LanguageType> {};
INSTANTIATE_TEST_SUITE_P(Played, ScreenTexts,
                         testing::Values(LanguageType::en, LanguageType::es, LanguageType::pt, LanguageType::ru));

TEST_P(ScreenTexts, EveryRecipeQuestAndGiftFitsItsPlace) {
    const auto takeAllQuests = [](SharedLogicCore& save) {
        auto& quests = save.Get<QuestModule>();
        // The quest loop below walks the active quests alone, so a quest not taken here would go
        // unchecked.
        for (const QuestConfig& each : Definitions::GetAll<QuestConfig>())
            quests.TakeQuest(*quests.GetQuestByID(each.Id));
    };
    Game game({.prepare = takeAllQuests, .language = GetParam()});
    const auto check = [&](std::string_view what) {
        // The frame lets the change just made reach the labels before they are examined.
        game.Frames(1);
        EXPECT_THAT(ClippedLabels(), testing::IsEmpty()) << what;
    };

    game.Press(Key::K);
    for (const CraftRecipe& recipe : Definitions::GetAll<CraftRecipe>()) {
        SimpleUI::Get<CraftView>()->NotifyOnSelect(recipe.ProductId);
        check(recipe.ProductId);
    }
    game.Press(Key::Escape);

    game.Press(Key::J);
    for (const Quest* quest : Rules<QuestModule>().GetActiveQuests()) {
        const Ref<Node> row = FindControl("Content/" + quest->QuestId);
        // A row far down the list may be out of view, so it is scrolled in before the tap.
        row->GetInParents<ScrollView>()->Reveal(row->Require<Rect>());
        game.Tap(row);
        // The HUD's panel shows it too.
        Rules<QuestModule>().SetQuestState(QuestParameterType::IsTracked, quest->QuestId, true);
        game.Seconds(0.6f);
        check(quest->QuestId);
        for (const Ref<QuestHintTouchHandler>& tip : Scene::FindAll<QuestHintTouchHandler>()) {
            game.Tap(tip->Owner());
            check(quest->QuestId);
            // Closes the hint, so that the next tap does not land on it.
            game.Press(Key::Escape);
        }
    }

    game.Tap("DailyTab");
    for (int day = 1; day <= 31; ++day) {
        game.Tap(fmt::format("Day{}", day));
        check(std::to_string(day));
    }
}

} // namespace
} // namespace mt::test
