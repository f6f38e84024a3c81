#pragma once

#include "engine/base/Resources.h"
#include "engine/ui/Ui.h"
#include "hud/HUDView.h"
#include "kit/SimpleUI.h"
#include "rules/design/Definitions.h"
#include "rules/items/EquipmentModule.h"
#include "support/Game.h"

namespace mt::test {

/// The game in a place that has the HUD, a camera and nothing else.
inline Game GameOnBareGround(Game::Options options = {}) {
    Resources::Provide("Scenes/Bare", R"({ "children": [{ "name": "Eyes", "components": { "Camera": {} } }] })");
    options.scene = "Bare";
    return Game(std::move(options));
}

inline Node& HudNode(std::string_view path) { return *SimpleUI::Get<HUDView>()->Owner().Find(path); }

template <class T>
T& HudPart(std::string_view path) {
    return HudNode(path).Require<T>();
}

/// Tells no listener.
inline void PutOn(SharedLogicCore& game, EquipType type, std::string_view id, int count = 1, float durabilityLeft = 1) {
    GameItemsStack& slot = *game.Get<EquipmentModule>().GetEquip(type);
    slot = GameItemsStack::Create(Definitions::Item(id), count);
    slot.SetDurability(RoundToInt(static_cast<float>(slot.Durability()) * durabilityLeft));
    // As a change of the slots would, so that the views hear of it.
    game.Get<EquipmentModule>().InvokeChange();
}

} // namespace mt::test
