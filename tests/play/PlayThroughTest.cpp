#include <set>

#include "actors/creatures/IslandMob.h"
#include "actors/nodes/InteractableIslandObject.h"
#include "engine/render/Camera.h"
#include "play/Builder.h"
#include "play/Creatures.h"
#include "play/Newcomer.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/quests/QuestModule.h"
#include "rules/world/RaftTravelModule.h"
#include "screens/shop/SpecialOffers.h"
#include "ui/hud/HUDView.h"
#include "ui/quests/QuestManagerUI.h"
#include "world/map/AreaIsland.h"
#include "world/travel/TravelManager.h"

namespace mt::test {
namespace {

bool AnyoneComing() {
    return std::ranges::any_of(Scene::FindAll<IslandMob>(), [](const Ref<IslandMob>& mob) {
        return !mob->IsDead && mob->IsAgressive() && IsAlerted(*mob) && FromPlayer(*mob) < 25;
    });
}
int Made(ActionType deed, std::string_view id) { return Rules<StatisticModule>().GetStatisticCount(deed, id); }
bool Done(std::string_view quest) {
    return Rules<QuestModule>().GetQuestState(QuestParameterType::IsRewardTaken, quest);
}

/// The whole game, as one player plays it: he gathers, crafts, builds, fights and sails, and only waits for the clock.
class Player : public Newcomer {
public:
    /// Hears out the mentor, who keeps quiet while something hostile is about.
    void Listen() {
        for (Frames(3); MentorSpeaks() && (*Dialog::Instance)->Owner().IsActive(); Frames(3)) Press(Key::Enter);
    }

    /// Pays for the tracked quest and hears out whoever speaks next.
    void Collect(std::string_view quest) {
        WaitUntil([&] { return Rules<QuestModule>().GetQuestState(QuestParameterType::IsCompleted, quest); }, 3);
        Listen();
        Press(Key::J);
        Tap(fmt::format("Content/{}", quest));
        Tap("Collect");
        EXPECT_TRUE(Done(quest)) << quest;
        BackToPlay();
        Seconds(1);
        Listen();
    }

    /// Closes the screens, one at a time, and hears out the mentor.
    void BackToPlay() {
        for (int moves = 0; MentorSpeaks() || !SimpleUI::IsLastActiveSibling<HUDView>(); ++moves) {
            if (moves == 12) throw Error("the screens do not close");
            // The mentor keeps quiet while something hostile is about.
            if (MentorSpeaks() && !(*Dialog::Instance)->Owner().IsActive() &&
                SimpleUI::IsLastActiveSibling<HUDView>()) {
                KillTheNearestFoe();
                continue;
            }
            const Ref<Node> next = FindControl("Dialog/Panel/Next");
            Press(next && Pointers::Reaches(*next) ? Key::Enter : Key::Escape);
            Seconds(0.4f);
        }
    }

    /// Takes what grows or lies about, from the nearest of its kind that can be walked to, until there is enough.
    void Gather(std::string_view kind, const std::function<bool()>& enough) {
        for (int taken = 0; !enough(); ++taken) {
            if (taken > 40) throw Error("no more {} to be had", kind);
            FightOff();
            const Ref node = NearestOfKind(kind);
            try {
                WalkTo(node->Owner().Position(), 1.8f, [] { return AnyoneComing(); });
                if (AnyoneComing()) continue;
            } catch (const Error&) {
                _outOfReach.insert(&node->Owner());
                continue;
            }
            LookAt(node->Owner());
            Send(InputEvents::KeyDown{Key::E});
            WaitUntil([&] { return !node || !node->IsEnabled(); }, 15);
            Send(InputEvents::KeyUp{Key::E});
            Seconds(0.5f);
        }
    }
    void Gather(std::string_view kind, std::string_view item, int count) {
        Gather(kind, [=] { return Carried(item) >= count; });
    }

    /// At the bench of the pockets, learning the recipe first if need be.
    void Craft(std::string_view item, int count = 1) {
        const int before = Made(ActionType::Craft, item);
        Press(Key::K);
        Tap(std::string(item));
        if (FindControl("Learn")) Tap("Learn");
        for (int made = 0; made < count; ++made) {
            Tap("Make");
            WaitUntil([&] { return Made(ActionType::Craft, item) > before + made; }, 20);
        }
        BackToPlay();
    }

    /// Chases creatures of these kinds down, the nearest first, until so many have died.
    void Hunt(std::initializer_list<std::string_view> kinds, int count = 1) {
        const auto killed = [&] {
            int all = 0;
            for (const std::string_view kind : kinds) all += Made(ActionType::Kill, kind);
            return all;
        };
        std::set<const IslandMob*> gotAway;
        for (const int before = killed(); killed() < before + count;) {
            auto mobs = Scene::FindAll<IslandMob>();
            std::erase_if(mobs, [&](const auto& mob) {
                return mob->IsDead || gotAway.contains(mob.Get()) ||
                       std::ranges::find(kinds, mob->GetMobID()) == kinds.end();
            });
            if (mobs.empty()) throw Error("nothing of the kind is left to hunt");
            IslandMob& prey = *std::ranges::min(mobs, {}, [](const auto& each) { return FromPlayer(*each); });
            if (!Kill(prey)) gotAway.insert(&prey);
        }
    }

    /// First of all, whatever has come for the player.
    void FightOff() {
        for (const Ref<IslandMob>& mob : Scene::FindAll<IslandMob>())
            if (mob && !mob->IsDead && mob->IsAgressive() && IsAlerted(*mob) && FromPlayer(*mob) < 25 && !Kill(*mob))
                throw Error("{} cannot be caught", mob->GetMobID());
    }

    /// Whoever else comes at the player on the way is fought first. One that keeps running away is let go.
    bool Kill(IslandMob& creature) {
        const Ref mob = &creature;
        for (int blows = 0; !mob->IsDead; ++blows) {
            if (blows == 30) return false;
            if (Rules<PlayerStatsModule>().GetHealth() < 40) Heal();
            const Ref<IslandMob> foe = Assailant();
            IslandMob& target = foe ? *foe : *mob;
            if (FromPlayer(target) > 2.2f)
                WalkTo(target.Owner().Position(), 1.6f, [&] { return FromPlayer(target) < 2 || Assailant(); });
            LookAt(target.Owner());
            Press(Key::Space, 0.3f);
        }
        Seconds(1.5f);
        Listen();
        WalkTo(mob->Owner());
        OpenByUsing(*this, *mob);
        Tap("TakeAll");
        BackToPlay();
        return true;
    }

    void KillTheNearestFoe() {
        auto mobs = Scene::FindAll<IslandMob>();
        std::erase_if(mobs, [](const auto& mob) { return mob->IsDead || !mob->IsAgressive(); });
        if (mobs.empty()) throw Error("the mentor keeps quiet with nobody about");
        if (!Kill(*std::ranges::min(mobs, {}, [](const auto& each) { return FromPlayer(*each); })))
            throw Error("the foe cannot be caught");
    }

    /// Builds a piece of furniture from the pockets, beside the house.
    void Furnish(std::string_view item, Vec3 spot) {
        WalkTo(At(-1, 0, 5), 0.3f);
        Press(Key::B);
        Seconds(0.5f);
        Tap("Tabs/Furniture");
        Tap(std::string(item));
        LookAt(spot);
        Frames(2);
        Press(Key::E);
        Frames(1);
        BackToPlay();
    }

    /// Puts the input and the fuel in, and waits for so many products.
    void Work(const Component& workshop, std::string_view input, std::string_view fuel, std::string_view product,
              int count) {
        const int before = Made(ActionType::Smelt, product);
        OpenByUsing(*this, workshop);
        Drag(Pocket(input), "Input");
        if (!fuel.empty()) Drag(Pocket(fuel), "Fuel");
        WaitUntil([&] { return Made(ActionType::Smelt, product) >= before + count; }, 600);
        DoubleTap(*this, "Output");
        BackToPlay();
    }

    /// Eats or dresses wounds from the pockets, one at a time, while there is need and something to take.
    void Heal() {
        Press(Key::I);
        Seconds(0.4f);
        for (const std::string_view item : {"med_bandage", "food_meat_fried", "food_rum", "food_coconut"}) {
            while (Rules<PlayerStatsModule>().GetHealth() < 80 && Carried(item) > 0) {
                Tap(Pocket(item));
                Tap("Use");
                Seconds(0.2f);
            }
        }
        BackToPlay();
    }

    /// Opens the chest that stands nearest the place, and takes all that it holds.
    void Loot(Vec3 place) {
        const Ref chest = std::ranges::min(Scene::FindAll<BoxInteraction>(), {}, [&](const auto& each) {
            return glm::distance(each->Owner().Position(), place);
        });
        WalkTo(chest->Owner());
        Press(Key::E);
        WaitUntil(SimpleUI::IsLastActiveSibling<InventoryView>, 8);
        Seconds(0.4f);
        Tap("TakeAll");
        BackToPlay();
    }

    /// Leaves in the chest at home whatever the pockets hold but tools and these.
    void Stow(std::initializer_list<std::string_view> kept) {
        const Ref box = Furniture(FurnIDEnum::furniture_box_wood);
        WalkTo(box->Owner());
        OpenByUsing(*this, *box);
        for (const SharedStack& slot : std::vector(Rules<PlayerInventoryModule>().GetAllElements())) {
            if (slot->IsEmpty() || slot->As<ToolsGameItem>() || std::ranges::find(kept, slot->ItemId()) != kept.end())
                continue;
            DoubleTap(*this, Pocket(slot->ItemId()));
        }
        BackToPlay();
    }

    /// Where there are no paths: up the stairs of the house to the smelter, and down again.
    void ClimbToLanding() {
        WalkTo(At(7, 0, 4));
        WalkStraightTo(At(7, 0, 7.4f));
        WalkStraightTo(At(10.6f, 0, 7.4f));
    }
    void ClimbDown() {
        WalkStraightTo(At(7, 0, 7.4f));
        WalkStraightTo(At(7, 0, 4));
    }
    void WalkStraightTo(Vec3 point) {
        LookAt({point.x, FindPlayer()->Position().y + 1.7f, point.z});
        Send(InputEvents::KeyDown{Key::W});
        WaitUntil([&] { return glm::length(Flat(point - FindPlayer()->Position())) < 0.25f; }, 3);
        Send(InputEvents::KeyUp{Key::W});
    }

    /// Mends a broken workshop from the pockets.
    void Repair(const FurnUnit& workshop, const ItemCounts& goods) {
        OpenByUsing(*this, workshop);
        // A stack at a time, as the pockets hold them.
        for (const auto& [id, count] : goods)
            for (const int before = Carried(id); Carried(id) > std::max(before - count, 0);) Drag(Pocket(id), id);
        Tap("Complete");
        Seconds(0.5f);
        BackToPlay();
    }

    /// From the raft at the shore to the beach of another island, by the slow way.
    void SailTo(std::string_view island, std::string_view scene) {
        const Vec3 raft = Scene::FindTagged("RaftSpawn")->Position();
        WalkTo(raft, 8);
        LookAt(raft + Axis::Up);
        Press(Key::W, 4);
        Tap("Yes");
        WaitUntil([] { return Scene::ActiveName() == "globalMap_1"; });
        WaitForArrival();
        // An island that has come up, or an offer, is shown first.
        for (int shown = 0; shown < 3 && (FindControl("Show on the map") || IsOpen<SpecialOfferUI>()); ++shown) {
            Tap(IsOpen<SpecialOfferUI>() ? "SpecialOfferUI/Panel/Close" : "Close");
            Seconds(0.5f);
        }
        TapAt(
            Vec2(Camera::Main()->WorldToScreen(TravelManager::Instance().GetIslandByName(island).Owner().Position())));
        Frames(3);
        Tap("Set sail");
        LeaveFor(Rules<RaftTravelModule>().GetTotalTime() + 1);
        WaitUntil([] { return IsTextShown("Go ashore"); });
        Tap("Go ashore");
        WaitUntil([&] { return Scene::ActiveName() == scene; });
        WaitForArrival();
        _outOfReach.clear();
    }

private:
    /// The nearest creature at the player's side that means harm, if any.
    static Ref<IslandMob> Assailant() {
        Ref<IslandMob> nearest;
        for (const Ref<IslandMob>& mob : Scene::FindAll<IslandMob>())
            if (!mob->IsDead && mob->IsAgressive() && IsAlerted(*mob) && FromPlayer(*mob) < 3 &&
                (!nearest || FromPlayer(*mob) < FromPlayer(*nearest)))
                nearest = mob;
        return nearest;
    }

    Ref<InteractableIslandObject> NearestOfKind(std::string_view kind) const {
        auto nodes = Scene::FindAll<InteractableIslandObject>();
        std::erase_if(nodes, [&](const auto& node) {
            return node->GetId() != kind || !node->IsEnabled() || _outOfReach.contains(&node->Owner());
        });
        if (nodes.empty()) throw Error("there is no {} here within reach", kind);
        return std::ranges::min(nodes, {}, [](const auto& each) {
            return glm::distance(each->Owner().Position(), FindPlayer()->Position());
        });
    }

    /// Where a walk got stuck: the player looks for another of the kind.
    std::set<const Node*> _outOfReach;
};

TEST(PlayThrough, FromTheFirstStartToCopperTools) {
    Player game;
    game.PlayTutorial([] {});
    game.Listen();
    Shot("playthrough_tutorial_done");

    // The first quest: a bag of grass.
    game.Gather("pickup_grass", [] { return Made(ActionType::Harvest, "res_grass") >= 16; });
    game.Craft("res_rope", 2);
    game.Craft("bag_grass");
    game.Collect("home_island_start_quest");

    // A stone pick, and the stones that it breaks.
    game.Gather("pickup_stone", "res_stone", 3);
    game.Gather("node_palm", "res_wood", 3);
    game.Craft("tool_pickaxe_stone");
    game.Gather("node_stone", [] { return Made(ActionType::Interact, "node_stone") >= 3; });
    game.Collect("quest_stone");

    // Supper: a fire, two creatures and their meat over it.
    game.Gather("node_palm", "res_wood", 8);
    game.Gather("node_stone", "res_stone", 5);
    game.Craft("furniture_campfire");
    game.Furnish("furniture_campfire", At(1, 0, 5));
    const Ref fire = Furniture(FurnIDEnum::furniture_campfire);
    ASSERT_TRUE(fire);
    game.Hunt({"mob_hen", "mob_goat"}, 2);
    Shot("playthrough_hunt");
    game.WalkTo(fire->Owner());
    game.Work(*fire, "food_meat_raw", "res_wood", "food_meat_fried", 2);
    game.Collect("quest_supper");

    // Out to sea, and the smugglers' cove.
    game.Gather("node_palm", "res_wood", 12);
    game.Stow({"res_wood", "res_rope", "res_stone"});
    game.SailTo("region1_palmrest", "PalmrestLocation");
    Shot("playthrough_palmrest");
    game.Collect("start_quest");
    game.Hunt({"mob_pirate_deckhand"}, 2);
    game.Loot({8, 12.2f, 45});
    Shot("playthrough_smugglers");
    game.Collect("quest_smugglers");
    game.Gather("node_palm", "res_wood", 25);

    // Home, where the saw blade mends the sawmill.
    game.SailTo(HomeIslandId, "HomeLocation");
    game.Stow({"res_wood", "res_rope", "res_stone", "quest_saw_blade"});
    const Ref sawmill = Furniture(FurnIDEnum::furniture_sawmill);
    game.WalkTo(sawmill->Owner());
    game.Repair(*sawmill, {{"quest_saw_blade", 1}, {"res_wood", 10}, {"res_rope", 3}});
    game.Work(*sawmill, "res_wood", "", "res_plank", 10);
    game.Collect("quest_sawmill");
    Shot("playthrough_sawmill");
    game.Gather("node_palm", "res_wood", 20);
    game.Stow({"res_wood", "res_rope", "res_plank"});

    // Copperhead: its ore, and the miner's chest behind the pirates.
    game.SailTo("region1_copperhead", "CopperheadLocation");
    game.Hunt({"mob_pirate_deckhand"}, 2);
    game.Loot({-4, 12.6f, 65});
    game.Gather("node_copper", "res_ore_copper", 30);
    game.Gather("node_stone", "res_stone", 15);
    Shot("playthrough_copperhead");
    game.Collect("quest_copperhead");

    // The smelter, mended with the miner's bellows.
    game.SailTo(HomeIslandId, "HomeLocation");
    game.Stow({"res_wood", "res_rope", "res_plank", "res_stone", "res_ore_copper", "res_charcoal", "quest_bellows",
               "food_meat_fried"});
    const Ref smelter = Furniture(FurnIDEnum::furniture_smelter);
    game.ClimbToLanding();
    game.Repair(*smelter, {{"quest_bellows", 1}, {"res_stone", 15}, {"res_plank", 5}});
    game.Work(*smelter, "res_ore_copper", "res_charcoal", "res_ingot_copper", 14);
    game.Collect("quest_smelter");
    Shot("playthrough_smelter");
    game.ClimbDown();

    // Copper tools, learnt with the points of the levels gained so far.
    game.Craft("tool_axe_copper");
    game.Craft("tool_pickaxe_copper");
    EXPECT_EQ(Carried("tool_axe_copper"), 1);
    EXPECT_EQ(Carried("tool_pickaxe_copper"), 1);
    Shot("playthrough_copper_tools");

    // Hardwood from Copperhead, with room made for it.
    game.Stow({"res_plank", "res_rope", "res_ingot_copper", "res_wood", "food_meat_fried", "med_bandage"});
    game.SailTo("region1_copperhead", "CopperheadLocation");
    game.Gather("node_hardwood", "res_hardwood", 8);
    game.Collect("quest_copper_tools");
    Shot("playthrough_hardwood");
}

} // namespace
} // namespace mt::test
