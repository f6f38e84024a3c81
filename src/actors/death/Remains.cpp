/*
 * Turns a dead body into a box of loot and later closes it. `Offer` comes first, since it adds the
 * interaction. The corpse then polls `IsPickedClean` with the same storage id and ends with
 * `Close`.
 */
#include "actors/death/Remains.h"

#include "actors/death/DieController.h"
#include "engine/physics/Collider.h"
#include "host/Game.h"
#include "kit/SimpleUI.h"
#include "kit/minimap/MiniMapReceiver.h"
#include "rules/items/StoragesModule.h"
#include "screens/inventory/InventoryView.h"

namespace mt {
namespace {

constexpr Color LootOutline{1, 0.75f, 0.3f, 1};

} // namespace

BoxInteraction& Remains::Offer(Node& body, int inventoryId, std::string nameKey) {
    // Off the creatures' layer it neither blocks the way nor stops a shot.
    body.SetLayer(Layer::Named("Pickup"));
    // Dying switches colliders off, so this has to come after `Die`, or the box could not be
    // reached.
    body.Require<BoxCollider>().SetEnabled(true);
    auto& box = body.Add<BoxInteraction>();
    box.Id = inventoryId;
    box._boxNameKey = std::move(nameKey);
    box._currentIconInteraction = IconInteractionType::BoxOpen;
    box.SetRestingOutline(LootOutline);
    return box;
}

bool Remains::IsPickedClean(int inventoryId) {
    const auto screen = SimpleUI::Get<InventoryView>();
    // Any live `InventoryView` holds the answer back, whichever storage it shows, so the box does
    // not close while the player still has the screen open.
    return HasGame() && Rules<StoragesModule>().IsEmpty(inventoryId) && !(screen && screen->IsLive());
}

void Remains::Close(Node& body) {
    if (const auto box = body.Get<BoxInteraction>()) box->SetRestingOutline(Color::Black);
    SwitchOff<BoxInteraction, MiniMapReceiver>(body);
    SwitchOffColliders(body);
}

} // namespace mt
