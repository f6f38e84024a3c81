#include "engine/platform/Screen.h"
#include "engine/ui/Ui.h"
#include "rules/design/Definitions.h"
#include "rules/economy/MoneyModule.h"
#include "rules/items/EquipmentModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "support/Game.h"
#include "ui/Icons.h"
#include "ui/SimpleUI.h"
#include "ui/hud/DamageShower.h"
#include "ui/hud/HUDView.h"

namespace mt::test {
namespace {

using testing::IsEmpty;

void Equip(SharedLogicCore& save, EquipType type, std::string_view id, int count, int durability = 0) {
    GameItemsStack& slot = *save.Get<EquipmentModule>().GetEquip(type);
    slot = GameItemsStack::Create(Definitions::Item(id), count);
    slot.SetDurability(durability);
}

/// So that every widget has something to show.
void WearOut(SharedLogicCore& save) {
    save.Get<MoneyModule>().AddMoney(1250);
    save.Get<ExperienceModule>().AddExp(400);
    save.Get<PlayerStatsModule>().AddThirst(-85);
    save.Get<PlayerStatsModule>().AddHunger(-85);
    Equip(save, EquipType::weapon, "tool_axe_stone", 1, 15);
    Equip(save, EquipType::shirt, "armor_shirt_cloth", 1, 2);
    Equip(save, EquipType::fastslot, "food_banana", 4);
}

class HudLook : public testing::TestWithParam<LanguageType> {};

TEST_P(HudLook, FitsEveryWindowShape) {
    Game game({.prepare = WearOut, .language = GetParam()});
    const GameItem& item = Definitions::Item("res_stone");
    HUDView::Notify(Localize("added_key_format", 3, Localize(item.GetNameKey())), LoadIcon(item));
    Rules<PlayerStatsModule>().ProceedCrystalDamage(28);
    DamageShower::Notify(Localize(item.GetNameKey()), 60, 100, 12, EnemyType::Aggressive);
    game.Seconds(0.4f);

    for (const auto& [shape, size] : {std::pair("", IVec2(1280, 720)), {"_4x3", {960, 720}}, {"_21x9", {1680, 720}}}) {
        Screen::SetSize(size);
        game.Frames(1);
        Shot(fmt::format("hud_{}{}", NameOf(GetParam()), shape));
        EXPECT_THAT(ClippedLabels(), IsEmpty()) << shape;
    }
}

INSTANTIATE_TEST_SUITE_P(Hud, HudLook, testing::Values(LanguageType::en, LanguageType::ru));

} // namespace
} // namespace mt::test
