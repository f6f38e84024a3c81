#include <set>

#include "actors/creatures/IslandMob.h"
#include "actors/interactions/AbstractInteraction.h"
#include "actors/nodes/InteractableIslandObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Toggle.h"
#include "hud/HUDView.h"
#include "hud/quests/QuestManagerUI.h"
#include "play/Builder.h"
#include "play/Creatures.h"
#include "play/Newcomer.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/quests/QuestModule.h"
#include "rules/world/RaftTravelModule.h"
#include "screens/shop/SpecialOffers.h"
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
        for (Frames(3); MentorSpeaks() && Dialog::Current()->Owner().IsActive(); Frames(3)) Press(Key::Enter);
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
            if (moves == 12) {
                Shot("dbg_screens");
                throw Error("the screens do not close");
            }
            // The mentor keeps quiet while something hostile is about.
            if (MentorSpeaks() && !Dialog::Current()->Owner().IsActive() && SimpleUI::IsLastActiveSibling<HUDView>()) {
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
        // The weapon swings for as long as the button is held.
        bool swinging = false;
        const auto swing = [&](bool on) {
            if (on != std::exchange(swinging, on))
                Send(on ? InputEvent(InputEvents::KeyDown{Key::Space}) : InputEvents::KeyUp{Key::Space});
        };
        for (int blows = 0; !mob->IsDead;) {
            if (blows == 40) {
                swing(false);
                return false;
            }
            if (Rules<PlayerStatsModule>().GetHealth() < 40) {
                swing(false);
                Heal();
            }
            const Ref<IslandMob> foe = Assailant();
            IslandMob& target = foe ? *foe : *mob;
            // Blows at others who joined in do not count.
            if (&target == mob.Get()) ++blows;
            if (FromPlayer(target) > 2.2f) {
                swing(false);
                WalkTo(target.Owner().Position(), 1.6f, [&] { return FromPlayer(target) < 2 || Assailant(); });
            }
            try {
                LookAt(target.Owner());
            } catch (const Error&) {
                // It moves about as fast as the view turns: swing at where it was.
            }
            // A tree or a rock that the view grazes on the way takes the hand, and the attack button dims.
            if (const Ref<AbstractInteraction> inTheWay = *AbstractInteraction::CurrentSelected;
                inTheWay && !Pointers::Reaches(HudNode("Actions/Action"))) {
                swing(false);
                StepAsideOf(inTheWay->Owner());
                continue;
            }
            swing(true);
            Seconds(0.35f);
        }
        swing(false);
        Seconds(1.5f);
        Listen();
        WalkTo(mob->Owner());
        OpenByUsing(*this, *mob);
        Tap("TakeAll");
        BackToPlay();
        return true;
    }

    /// A step to the side away from it, as it stands on the screen.
    void StepAsideOf(const Node& thing) {
        const Key away = Camera::Main()->WorldToViewport(thing.Position()).x > 0.5f ? Key::A : Key::D;
        Send(InputEvents::KeyDown{away});
        Seconds(0.25f);
        Send(InputEvents::KeyUp{away});
    }

    void KillTheNearestFoe() {
        auto mobs = Scene::FindAll<IslandMob>();
        std::erase_if(mobs, [](const auto& mob) { return mob->IsDead || !mob->IsAgressive(); });
        if (mobs.empty()) throw Error("the mentor keeps quiet with nobody about");
        if (!Kill(*std::ranges::min(mobs, {}, [](const auto& each) { return FromPlayer(*each); })))
            throw Error("the foe cannot be caught");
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

    /// Eats or dresses wounds from the pockets, while there is need and something to take.
    void Heal(float enough = 80) {
        Press(Key::I);
        Seconds(0.4f);
        for (const std::string_view item : {"med_bandage", "food_meat_fried", "food_rum", "food_coconut"}) {
            if (Rules<PlayerStatsModule>().GetHealth() >= enough || Carried(item) == 0) continue;
            Tap(Pocket(item));
            // The stack stays chosen while it lasts.
            while (Rules<PlayerStatsModule>().GetHealth() < enough && Carried(item) > 0) {
                const int before = Carried(item);
                Tap("Use");
                if (Carried(item) == before) throw Error("{} is not taken", item);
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
        PutToSea();
        SetSailFor(island);
        GoAshore(scene);
    }
    void PutToSea() {
        const Vec3 raft = Scene::FindTagged("RaftSpawn")->Position();
        // Whatever comes after the player on the way is fought off first.
        do {
            FightOff();
            WalkTo(raft, 8, AnyoneComing);
        } while (AnyoneComing());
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
    }
    /// Drags the map until the island is in view, and waits out the voyage there.
    void SetSailFor(std::string_view island) {
        const Node& place = TravelManager::Instance()->GetIslandByName(island).Owner();
        const auto onScreen = [&] { return Vec2(Camera::Main()->WorldToScreen(place.Position())); };
        const Vec2 size(Screen::Size());
        for (int drags = 0;
             glm::any(glm::lessThan(onScreen(), size * 0.2f)) || glm::any(glm::greaterThan(onScreen(), size * 0.8f));
             ++drags) {
            if (drags == 6) throw Error("{} does not come into view", island);
            // On the open sea, below the buttons that stand over the islands.
            const Vec2 way = glm::clamp(size * 0.5f - onScreen(), -size * 0.3f, size * 0.3f);
            const Vec2 from = Vec2(size.x * 0.5f, size.y * 0.75f) - way * 0.5f;
            DragAt(from, from + way, 0.5f);
            Seconds(1);
        }
        TapAt(onScreen());
        Frames(3);
        Tap("Set sail");
        LeaveFor(Rules<RaftTravelModule>().GetTotalTime() + 1);
        WaitUntil([] { return !TravelManager::IsUnderWay(); });
    }
    void GoAshore(std::string_view scene) {
        WaitUntil([] { return IsTextShown("Go ashore"); });
        Tap("Go ashore");
        WaitUntil([&] { return Scene::ActiveName() == scene; });
        WaitForArrival();
        _outOfReach.clear();
    }

    /// Builds a piece of the house, or of furniture from the pockets, beside the house.
    void Build(std::string_view tab, std::string_view item, Vec3 spot) {
        WalkTo(At(-1, 0, 5), 0.3f);
        Press(Key::B);
        Seconds(0.5f);
        Tap(fmt::format("Tabs/{}", tab));
        // A piece chosen before stays chosen, and a tap would let it go.
        const Ref<Toggle> choice = FindControl(std::string(item))->Get<Toggle>();
        if (!choice || !choice->IsOn()) Tap(std::string(item));
        LookAt(spot);
        Frames(2);
        Press(Key::E);
        Frames(1);
        Press(Key::Escape);
        Seconds(0.5f);
        BackToPlay();
        // What is built may bring a quest, and the mentor with it.
        Seconds(1);
        Listen();
    }

    /// Throws away whatever the pockets hold of these, to make room.
    void Discard(std::initializer_list<std::string_view> items) {
        Press(Key::I);
        Seconds(0.4f);
        for (const std::string_view item : items) {
            if (Carried(item) == 0) continue;
            Tap(Pocket(item));
            Tap("Buttons/Delete");
            Tap("Yes");
            Seconds(0.6f);
        }
        BackToPlay();
    }

    /// Takes the weapon from the pockets in hand.
    void Wield(std::string_view weapon) {
        Press(Key::I);
        Seconds(0.4f);
        Drag(Pocket(weapon), "Weapon");
        BackToPlay();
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

TEST(PlayThrough, FromTheFirstStartToTheSecondRegion) {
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
    game.Build("Furniture", "furniture_campfire", At(1, 0, 5));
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

    // Hides for a copper sword, and leather tanned at home on a floor of its own.
    game.Hunt({"mob_boar"}, 2);
    // Boars and their hides are a quest of their own, which pays by itself, and the mentor speaks of it.
    game.Seconds(1);
    game.BackToPlay();
    game.SailTo(HomeIslandId, "HomeLocation");
    game.Stow({"res_wood", "res_rope", "res_bone", "res_hide", "res_ingot_copper", "res_plank", "res_charcoal",
               "food_meat_raw", "food_meat_fried", "med_bandage"});
    game.Discard({"tool_axe_stone", "tool_pickaxe_stone"});
    game.Gather("node_palm", "res_wood", 30);
    game.Craft("furniture_tanning_rack");
    game.Build("Structures", "build_found_1", At(-1, 0, 3));
    game.Build("Furniture", "furniture_tanning_rack", At(-0.5f, Floor, 2.5f));
    const Ref rack = Furniture(FurnIDEnum::furniture_tanning_rack);
    ASSERT_TRUE(rack);
    game.WalkTo(rack->Owner());
    game.Work(*rack, "res_hide", "", "res_leather", 1);
    Shot("playthrough_leather");

    // Planks for the sword and the lighthouse, the sword itself, and supper for the fight.
    // The home is a fresh scene after every voyage, so its workshops are found again.
    const Ref mill = Furniture(FurnIDEnum::furniture_sawmill);
    game.WalkTo(mill->Owner());
    game.Work(*mill, "res_wood", "", "res_plank", 10);
    game.Craft("weapon_sword_copper");
    game.Wield("weapon_sword_copper");
    const Ref hearth = Furniture(FurnIDEnum::furniture_campfire);
    game.WalkTo(hearth->Owner());
    game.Work(*hearth, "food_meat_raw", "res_charcoal", "food_meat_fried", 9);

    // The gunner on Copperhead, who keeps the keeper's lens: the deckhands on the way first, then him, well fed.
    game.SailTo("region1_copperhead", "CopperheadLocation");
    game.Hunt({"mob_pirate_deckhand"}, 2);
    game.Heal(100);
    game.Hunt({"mob_pirate_gunner"});
    game.Heal();
    // Room for the lens.
    game.Discard({"res_scrap_copper", "res_bone", "food_water"});
    game.Loot({64, 12.4f, 85});
    EXPECT_EQ(Carried("quest_lens"), 1);
    Shot("playthrough_lens");
    game.Collect("quest_lens");

    // The lighthouse, under the mist, opens the way to the second region.
    game.PutToSea();
    game.SetSailFor("region1_lighthouse");
    game.WaitUntil([] { return TravelManager::Instance()->GetIslandByName("region2_ironfang").CanTravel(); }, 10);
    game.Seconds(2);
    Shot("playthrough_lighthouse");
    game.SetSailFor("region2_ironfang");
    game.GoAshore("IronfangLocation");
    game.Collect("quest_lighthouse");
    Shot("playthrough_ironfang");
}

} // namespace
} // namespace mt::test
