/*
 * Counts the base's furniture and lays out what a new game starts with: three workshops, a table
 * and a filled chest. The workshops and the chest are first registered with FabriquesModule and
 * StoragesModule, and the id that comes back is kept in the piece's IntID.
 */
#include "rules/world/FurnitureModule.h"

#include "rules/crafting/FabriquesModule.h"
#include "rules/design/Definitions.h"
#include "rules/items/StoragesModule.h"

namespace mt {

int FurnitureModule::GetContainersCount(FurnIDEnum id) const {
    return std::ranges::count(State.Containers, id, &FurnitureContainer::ID);
}

void FurnitureModule::Reset() {
    using enum FurnIDEnum;
    constexpr SharedVector3 along{0, 200.5529f, 0};
    constexpr SharedVector3 across{0, 110.5529f, 0};
    const auto workshop = [this](FurnIDEnum id, FabriqueState state) {
        return Get<FabriquesModule>().RegisterNew(NameOf(id), state);
    };
    // The entries are evaluated from top to bottom, so the registrations happen in this order, and
    // the old list is replaced only after the last of them.
    State.Containers = {
        {{191.9371f, 14.24f, 104.4664f}, furniture_smelter, across, workshop(furniture_smelter, FabriqueState::Broken)},
        {{191.2349f, 12.57f, 102.5937f}, furniture_sawmill, across, workshop(furniture_sawmill, FabriqueState::Broken)},
        {{192.6393f, 12.59f, 106.3391f}, decor_table_wood, along, 0},
        {{196.2678f, 12.68f, 101.7747f}, furniture_garden, along, workshop(furniture_garden, FabriqueState::Normal)},
        {{199.6616f, 12.565f, 107.9781f}, furniture_box_copper, along, MakeStarterChest()},
    };
}

int FurnitureModule::MakeStarterChest() {
    constexpr std::pair<std::string_view, int> contents[] = {
        {"firearm_handmade_pistol_iron", 1},
        {"armor_hat_copper", 1},
        {"armor_shirt_copper", 1},
        {"armor_pants_copper", 1},
        {"armor_boots_copper", 1},
        {"food_meat_fried", 10},
        {"res_scrap_copper", 5},
        {"res_rope", 5},
    };
    auto& storages = Get<StoragesModule>();
    // The size comes from the design record, which has to leave room for the eight different items
    // above.
    const int chest = storages.RegisterStorage(Definitions::Require<FurnituresItems>("furniture_box_copper").Slots);
    for (const auto& [item, count] : contents) storages.Add(chest, item, count);
    return chest;
}

} // namespace mt
