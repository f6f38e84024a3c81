/*
 * Lists the game's modules with their saved names and the commands that can be run on them by
 * name, and builds logic cores from that list. The list is turned into a registry once, and the
 * cores made here are all built from it. A new game needs nothing more; a saved one also brings
 * its decoded save map, and its module states are checked before the caller gets the core. The
 * registry carries the migration step for older saves as well. Two small adapters take the place
 * of methods whose arguments an encoded command cannot express.
 */
#include "rules/save/ConcreteSLCreater.h"

#include "core/logic/ModuleRegistry.h"
#include "rules/Lookup.h"
#include "rules/crafting/BrokenFabriquesModule.h"
#include "rules/crafting/CraftModule.h"
#include "rules/crafting/FabriquesModule.h"
#include "rules/design/Definitions.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/DailyRewardsModule.h"
#include "rules/economy/ItemsTradeModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/economy/ProVersionModule.h"
#include "rules/economy/ShopModule.h"
#include "rules/economy/SpecialOfferModule.h"
#include "rules/economy/TradeIslandModule.h"
#include "rules/items/DropModule.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/ItemsUsingModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/player/SkillpointsModule.h"
#include "rules/player/StatisticModule.h"
#include "rules/player/TimeModule.h"
#include "rules/player/TutorialModule.h"
#include "rules/quests/QuestModule.h"
#include "rules/save/SampleModules.h"
#include "rules/save/SavesMigrationModule.h"
#include "rules/world/BuildModule.h"
#include "rules/world/FurnitureModule.h"
#include "rules/world/GlobalMapRegionModule.h"
#include "rules/world/IslandObjectsInteractionResolver.h"
#include "rules/world/IslandObjectsModule.h"
#include "rules/world/RaftTravelModule.h"
#include "rules/world/RandomIslandsGeneratorModule.h"

namespace mt {
namespace {

// An encoded command cannot point at a record, so it names a card by its id and an entry by its contents.

void SetShopElementById(ShopModule& shop, std::string_view id) {
    // The command's id is looked up among the design's own shop cards, so a command can choose a
    // card but cannot make one up. `RequireBy` throws for an unknown id, and the shop's element is
    // then left as it was.
    shop.SetShopElement(RequireBy(Definitions::GetAll<ShopResource>(), &ShopResource::id, id));
}

// The decoded `entry` is a separate object, never one that the mailbox holds, so the stored entry
// equal to it is found first and that one is handed to `RemoveObject`.
void RemoveEqualMail(MailStorageModule& mail, const MailObject& entry) {
    // A `SharedMail` only refers to a mail. Looking through it makes the search compare contents
    // with contents, which rests on the equality of `MailObject`: a field left out of that
    // comparison would let the wrong mail match.
    const auto contents = [](const SharedMail& stored) { return *stored; };
    // Without a match nothing happens, so running the same removal twice is no error. One call
    // removes at most one entry: of two mails with equal contents, the first call leaves one and
    // the second call takes it.
    if (const SharedMail* stored = FindBy(mail.GetAllItems(), contents, entry)) mail.RemoveObject(*stored);
}

/// The names are part of the save format, and their order gives the command codes.
std::vector<ModuleType> ConcreteLogicTypes() {
    // Keep the literals as they are, with their differing prefixes and odd spellings: state saved
    // under one name would not be found under another. Renaming a C++ class or method does not
    // touch them. Inserting or moving an entry shifts the codes of those after it, so commands
    // encoded earlier would reach other methods. A module without commands, such as `MoneyModule`,
    // still needs its entry to be known to the cores. `AddItem` of the mailbox has more than one
    // form, so its address alone would be ambiguous; the lambda picks one, and its `+` makes it a
    // plain function pointer.
    return {
        ModuleType::Of<BlackMarkModule>("SharedLogic.ConcreteSharedLogic.src.Modules.BlackMarkModule"),
        ModuleType::Of<BrokenFabriquesModule>("SharedLogic.ConcreteSharedLogic.src.Modules.BrokenFabriquesModule"),
        ModuleType::Of<BuildModule>("ConcreteSharedLogic.Modules.BuildModule",
                                    {{"Reset", &BuildModule::Reset}, {"SetContainers", &BuildModule::SetContainers}}),
        ModuleType::Of<CraftModule>("SharedLogic.ConcreteSharedLogic.src.Modules.CraftModule",
                                    {{"Craft", &CraftModule::Craft},
                                     {"CompleteCraft", &CraftModule::CompleteCraft},
                                     {"OpenRecipe", &CraftModule::OpenRecipe},
                                     {"MarkAsWatched", &CraftModule::MarkAsWatched},
                                     {"Reset", &CraftModule::Reset}}),
        ModuleType::Of<DailyRewardsModule>("SharedLogic.ConcreteSharedLogic.src.Modules.DailyRewardsModule"),
        ModuleType::Of<DebugModule>("SharedLogic.ConcreteSharedLogic.src.Modules.DebugModule"),
        ModuleType::Of<DropModule>("SharedLogic.ConcreteSharedLogic.src.Modules.DropModule"),
        ModuleType::Of<EnergyModule>(
            "ConcreteSharedLogic.Modules.EnergyModule",
            {{"SpendEnergy", &EnergyModule::SpendEnergy}, {"BuyEnergy", &EnergyModule::BuyEnergy}}),
        ModuleType::Of<EquipmentModule>("SharedLogic.ConcreteSharedLogic.src.Modules.EquipmentModule",
                                        {{"EquipArmor", &EquipmentModule::EquipArmor},
                                         {"ProccedAttack", &EquipmentModule::ProccedAttack},
                                         {"EquipFastUsageSlot", &EquipmentModule::EquipFastUsageSlot},
                                         {"SwapFastUsageSlot", &EquipmentModule::SwapFastUsageSlot},
                                         {"EquipWeapon", &EquipmentModule::EquipWeapon},
                                         {"DeleteSlotitem", &EquipmentModule::DeleteSlotitem},
                                         {"UseFastUsageSlot", &EquipmentModule::UseFastUsageSlot},
                                         {"EquipBug", &EquipmentModule::EquipBug},
                                         {"ProceedInteract", &EquipmentModule::ProceedInteract}}),
        ModuleType::Of<ExampleModule>("ConcreteSharedLogic.Modules.ExampleModule", {{"Sum", &ExampleModule::Sum}}),
        ModuleType::Of<ExampleModule2>("ConcreteSharedLogic.Modules.ExampleModule2", {{"Sum", &ExampleModule2::Sum}}),
        ModuleType::Of<ExperienceModule>("ConcreteSharedLogic.Modules.ExperienceModule",
                                         {{"AddExp", &ExperienceModule::AddExp}}),
        ModuleType::Of<FabriquesModule>("SharedLogic.ConcreteSharedLogic.src.Modules.FabriquesModule",
                                        {{"RegisterNew", &FabriquesModule::RegisterNew},
                                         {"SpeedUpCurReciepe", &FabriquesModule::SpeedUpCurReciepe},
                                         {"UpdateState", &FabriquesModule::UpdateState}}),
        ModuleType::Of<FurnitureModule>(
            "ConcreteSharedLogic.Modules.FurnitureModule",
            {{"Reset", &FurnitureModule::Reset}, {"SetContainers", &FurnitureModule::SetContainers}}),
        ModuleType::Of<GlobalMapRegionModule>("ConcreteSharedLogic.Modules.GlobalMapRegionModule",
                                              {{"ChangeRegionState", &GlobalMapRegionModule::ChangeRegionState},
                                               {"AddRegion", &GlobalMapRegionModule::AddRegion}}),
        ModuleType::Of<IslandObjectsInteractionResolver>(
            "SharedLogic.ConcreteSharedLogic.src.Modules.IslandObjectsInteractionResolver",
            {{"OnFinishInteractWith", &IslandObjectsInteractionResolver::OnFinishInteractWith}}),
        ModuleType::Of<IslandObjectsModule>("SharedLogic.ConcreteSharedLogic.src.Modules.IslandObjectsModule",
                                            {{"ExitIsland", &IslandObjectsModule::ExitIsland},
                                             {"RegisterIslandState", &IslandObjectsModule::RegisterIslandState},
                                             {"RegisterObjectInfo", &IslandObjectsModule::RegisterObjectInfo},
                                             {"UpdateObjectInfo", &IslandObjectsModule::UpdateObjectInfo},
                                             {"EnterIsland", &IslandObjectsModule::EnterIsland}}),
        ModuleType::Of<ItemsTradeModule>("ConcreteSharedLogic.src.Modules.ItemsTradeModule"),
        ModuleType::Of<ItemsUsingModule>("SharedLogic.ConcreteSharedLogic.src.Modules.ItemsUsingModule",
                                         {{"UseItem", &ItemsUsingModule::UseItem}}),
        ModuleType::Of<MailStorageModule>(
            "ConcreteSharedLogic.Modules.MailStorageModule",
            {{"RemoveObject", &RemoveEqualMail},
             {"AddItem", +[](MailStorageModule& mail, MailObject entry) { mail.AddItem(std::move(entry)); }}}),
        ModuleType::Of<MoneyModule>("SharedLogic.ConcreteSharedLogic.src.Modules.MoneyModule"),
        ModuleType::Of<PlayerInventoryModule>("ConcreteSharedLogic.src.Modules.PlayerInventoryModule",
                                              {{"Remove", &PlayerInventoryModule::Remove},
                                               {"Add", &PlayerInventoryModule::Add},
                                               {"Separate", &PlayerInventoryModule::Separate},
                                               {"RemoveAt", &PlayerInventoryModule::RemoveAt},
                                               {"RemoveOneAt", &PlayerInventoryModule::RemoveOneAt}}),
        ModuleType::Of<PlayerStatsModule>("ConcreteSharedLogic.Modules.PlayerStatsModule",
                                          {{"AddHunger", &PlayerStatsModule::AddHunger},
                                           {"AddThirst", &PlayerStatsModule::AddThirst},
                                           {"ProceedDamage", &PlayerStatsModule::ProceedDamage},
                                           {"ChangeName", &PlayerStatsModule::ChangeName},
                                           {"Reset", &PlayerStatsModule::Reset},
                                           {"ProceedCrystalDamage", &PlayerStatsModule::ProceedCrystalDamage}}),
        ModuleType::Of<ProVersionModule>("SharedLogic.ConcreteSharedLogic.src.Modules.ProVersionModule"),
        ModuleType::Of<QuestModule>(
            "ConcreteSharedLogic.Modules.QuestModule",
            {{"AddQuest", &QuestModule::AddQuest}, {"SetQuestState", &QuestModule::SetQuestState}}),
        ModuleType::Of<RaftTravelModule>("ConcreteSharedLogic.Modules.RaftTravelModule",
                                         {{"SetFastTravel", &RaftTravelModule::SetFastTravel},
                                          {"StartTravelTo", &RaftTravelModule::StartTravelTo},
                                          {"EndTravel", &RaftTravelModule::EndTravel}}),
        ModuleType::Of<RandomIslandsGeneratorModule>("ConcreteSharedLogic.Modules.RandomIslandsGeneratorModule",
                                                     {{"Reset", &RandomIslandsGeneratorModule::Reset},
                                                      {"SetNewIsland", &RandomIslandsGeneratorModule::SetNewIsland}}),
        ModuleType::Of<SavesMigrationModule>("SharedLogic.ConcreteSharedLogic.src.Modules.SavesMigrationModule"),
        ModuleType::Of<ShopModule>(
            "SharedLogic.ConcreteSharedLogic.src.Modules.ShopModule",
            {{"PurchaseItem", &ShopModule::PurchaseItem}, {"SetShopElement", &SetShopElementById}}),
        ModuleType::Of<SkillpointsModule>("SharedLogic.ConcreteSharedLogic.src.Modules.SkillpointsModule",
                                          {{"Consume", &SkillpointsModule::Consume}}),
        ModuleType::Of<SpecialOfferModule>("ConcreteSharedLogic.Modules.SpecialOfferModule",
                                           {{"AddItem", &SpecialOfferModule::AddItem}}),
        ModuleType::Of<StatisticModule>(
            "SharedLogic.ConcreteSharedLogic.src.Modules.StatisticModule",
            {{"StoreStatitic", &StatisticModule::StoreStatitic}, {"StoreTempStats", &StatisticModule::StoreTempStats}}),
        ModuleType::Of<StoragesModule>(
            "SharedLogic.ConcreteSharedLogic.src.Modules.StoragesModule",
            {{"Remove", &StoragesModule::Remove},
             {"TakeAllFromConcreteStackToPlayerInventory", &StoragesModule::TakeAllFromConcreteStackToPlayerInventory},
             {"Swap", &StoragesModule::Swap},
             {"Add", &StoragesModule::Add},
             {"Separate", &StoragesModule::Separate},
             {"RemoveAt", &StoragesModule::RemoveAt},
             {"TakeAllFromToPlayerInventory", &StoragesModule::TakeAllFromToPlayerInventory},
             {"RemoveOneAt", &StoragesModule::RemoveOneAt},
             {"AddFrom", &StoragesModule::AddFrom}}),
        ModuleType::Of<TimeModule>("ConcreteSharedLogic.Modules.TimeModule", {{"Reset", &TimeModule::Reset}}),
        ModuleType::Of<TradeIslandModule>("SharedLogic.ConcreteSharedLogic.src.Modules.TradeIslandModule"),
        ModuleType::Of<TutorialModule>("SharedLogic.ConcreteSharedLogic.src.Modules.TutorialModule"),
    };
}

} // namespace

const ModuleRegistry& ConcreteSLCreater::Registry() {
    // Made on the first call and kept until the program ends, so the returned reference stays
    // good. The language sees to it that a local static is initialized once, even if several
    // threads arrive together. An exception while the list is built leaves it unmade, and the next
    // call tries again.
    static const ModuleRegistry registry(ConcreteLogicTypes(), [](SharedLogicCore& core, SaveMap& states) {
        // Captures nothing, because one registry serves many cores: the core to work on comes as
        // an argument. The states come by reference, so `Migrate` can rewrite old layouts in
        // place. The module is asked from the core like any other and therefore has to be in the
        // list above.
        core.Get<SavesMigrationModule>().Migrate(states);
    });
    return registry;
}

std::shared_ptr<SharedLogicCore> ConcreteSLCreater::CreateNewSharedLogic() {
    // Each call makes a separate core. There are no saved states to try, so the check made in the
    // other overload has no place here.
    return std::make_shared<SharedLogicCore>(Registry());
}

std::shared_ptr<SharedLogicCore> ConcreteSLCreater::CreateNewSharedLogic(ByteView serializedsate) {
    // Reading a save has two stages. This line decodes the outer map, and bytes that are no save
    // map throw here, before there is a core. The state of each module is read into its own type
    // later, and the check below brings those failures forward. In both cases the exception
    // reaches the caller and the `shared_ptr` frees whatever was built, so nobody is left holding
    // a core with an unreadable state.
    auto core = std::make_shared<SharedLogicCore>(Registry(), Serializer::Deserialize<SaveMap>(serializedsate));
    // Modules are made as they are first asked for, and a state that one cannot read would fail the game over and
    // over from then on; it is told at once instead.
    core->CheckSavedStates();
    return core;
}

// Promises less than a successful `CreateNewSharedLogic`: a sound map in which one module's state
// is damaged gives true here and still throws there. It builds no core and migrates nothing, so it
// also says nothing about whether the save's version is accepted.
bool ConcreteSLCreater::CheckIsCorrect(ByteView serializedsate) {
    try {
        // Decoded only to see whether it throws; the resulting map is dropped at once.
        Serializer::Deserialize<SaveMap>(serializedsate);
        return true;
    } catch (const SerializationError&) {
        // Only a `SerializationError` means "no". Another kind of exception, such as one for lack
        // of memory, goes on to the caller, since it tells nothing about the bytes.
        return false;
    }
}

} // namespace mt
