#pragma once

#include "actors/interactions/BoxInteraction.h"
#include "actors/player/Player.h"
#include "engine/ui/Ui.h"
#include "kit/SimpleUI.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/items/StoragesModule.h"
#include "screens/inventory/InventoryView.h"
#include "support/Game.h"

namespace mt::test {

/// A game that starts with these in the pockets, in this order.
inline Game::Options WithPockets(ItemCounts items, LanguageType language = LanguageType::en) {
    return {.prepare =
                [items = std::move(items)](SharedLogicCore& save) {
                    for (const auto& [id, count] : items) save.Get<PlayerInventoryModule>().Add(id, count);
                },
            .language = language};
}

inline int Carried(std::string_view item) { return Rules<PlayerInventoryModule>().Count(item); }

/// The cell of the pockets, or else of the bag, that holds the item.
inline std::string Pocket(std::string_view item) {
    const int index = Rules<PlayerInventoryModule>().GetIndexOf(item);
    if (index >= PlayerInventoryModule::PocketSize)
        return fmt::format("Bag/Cell{}", index - PlayerInventoryModule::PocketSize);
    return fmt::format("Pockets/Cell{}", index);
}

inline void DoubleTap(Game& game, const Target& cell) {
    game.Tap(cell);
    game.Tap(cell);
    game.Seconds(0.4f);
}

/// Puts something usable in front of the player.
template <class Interaction>
Interaction& PlaceAhead() {
    Resources::Provide("Fixtures/Crate",
                       R"({"layer": "Interactive", "components": {"BoxCollider": {"size": [1, 2, 1]}}})");
    return Instantiate("Fixtures/Crate", Pose{FindPlayer()->ToWorld({0, 1, 2})}).Add<Interaction>();
}

inline BoxInteraction& PlaceChest(const ItemCounts& contents, int slots = 12) {
    auto& chest = PlaceAhead<BoxInteraction>();
    chest.Id = Rules<StoragesModule>().RegisterStorage(slots);
    for (const auto& [id, count] : contents) Rules<StoragesModule>().Add(chest.Id, id, count);
    return chest;
}

/// Also waits until its new cells no longer take a press for the second of a double tap.
inline void OpenByUsing(Game& game, const Component& thing) {
    game.LookAt(thing.Owner());
    game.Frames(5);
    game.Press(Key::E);
    game.WaitUntil(SimpleUI::IsLastActiveSibling<InventoryView>, 2);
    game.Seconds(0.4f);
}

/// Takes the screen's picture in the game's language, and sees that no text is cut off.
inline void CheckScreen(std::string_view name, LanguageType language) {
    Shot(fmt::format("{}-{}", name, language == LanguageType::ru ? "ru" : "en"));
    EXPECT_THAT(ClippedLabels(), testing::IsEmpty()) << name;
}

class InBothLanguages : public testing::TestWithParam<LanguageType> {};

} // namespace mt::test
