/*
 * Plays the first-person body through its input: walking, looking, striking, aiming, thirst and
 * death. Input events or key presses go in, time passes, and the tests read the player's pose, the
 * rules' figures and the damage that a dummy creature has noted. Targets are placed relative to
 * the eyes, so a weapon must be in hand and the view settled before a shot. Distances and waits
 * come from the weapon definitions where these give them.
 */
#include "actors/creatures/AbstractMob.h"
#include "actors/player/FirstPersonControl.h"
#include "actors/player/Player.h"
#include "actors/stats/SharedLogicPlayerStats.h"
#include "actors/weapons/AbstractTool.h"
#include "actors/weapons/IDamageable.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "hud/DeadPopUp.h"
#include "kit/SimpleUI.h"
#include "kit/dialogs/Dialog.h"
#include "rules/design/Definitions.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "support/Game.h"

namespace mt::test {
namespace {

// A target that adds up the damage it receives and never loses health, so a test can compare the
// exact sum. isAlive changes only whether it says it can be damaged; its collider stays either
// way.
class Dummy : public AbstractMob, public IDamageable {
public:
    float taken = 0;

    bool IsHuman() const override { return false; }
    bool IsAgressive() const override { return false; }
    bool CanBeDamaged() const override { return isAlive; }
    bool CanBeCritical() const override { return true; }
    Node& GetRangedAimPoint() const override { return Owner(); }
    std::string GetMobID() const override { return "Undefined"; }
    float GetHealth() const override { return 100; }
    void Damage(float value, Node&) override { taken += value; }

    bool isAlive = true;
};

Node& Eyes() { return FindPlayer()->Require<FirstPersonControl>().CameraParent(); }

// The position is in the axes of the eyes, with z straight ahead, so the dummy appears where the
// player looks at that moment. It does not follow later turns.
Dummy& PlaceDummy(Vec3 fromEyes) {
    Node& node = Node::Create("Dummy");
    node.SetLayer(Layer::Named("Creature"));
    node.SetPosition(Eyes().ToWorld(fromEyes));
    node.Add<SphereCollider>();
    return node.Add<Dummy>();
}

// Empties the weapon slot first, so asking for the empty weapon just leaves the slot bare. Any
// other item goes through the inventory and is equipped from its first place, where it has to have
// landed. The wait lets the change of weapon finish before the caller strikes.
const ToolsGameItem& Equip(Game& game, std::string_view id) {
    auto& equipment = Rules<EquipmentModule>();
    equipment.DeleteSlotitem(EquipType::weapon);
    if (id != EquipmentModule::EmptyWeapon) {
        Rules<PlayerInventoryModule>().Add(id, 1);
        equipment.EquipWeapon(0, 0);
    }
    game.Seconds(0.7f);
    return equipment.GetWeaponInfo();
}

TEST(Body, WalksByKeysOrStickUnlessADialogHoldsIt) {
    Game game;
    const auto distanceIn = [&](float seconds) {
        const Vec3 start = FindPlayer()->Position();
        game.Seconds(seconds);
        return glm::length(Flat(FindPlayer()->Position() - start));
    };
    const auto stepsSound = [] { return Audio::IsPlaying("Steps", *FindPlayer()); };

    // Only the press is sent, so the key stays down through the next checks. That is why standing
    // still during the dialog is the dialog's doing.
    game.Send(InputEvents::KeyDown{Key::W});
    EXPECT_NEAR(distanceIn(0.5f), 3, 0.2);
    EXPECT_TRUE(stepsSound());
    game.Press(Key::C);
    // 3 in half a second is a speed of 6. After the C key it is 1.68 in the same time, or 3.36 a
    // second.
    EXPECT_NEAR(distanceIn(0.5f), 1.68, 0.2);
    Dialog::Show("Halt", "Stay there", {});
    EXPECT_EQ(distanceIn(0.2f), 0);
    EXPECT_FALSE(stepsSound());
    Dialog::DestroyCurrent();
    game.Send(InputEvents::KeyUp{Key::W});

    const Pose start = FindPlayer()->GetPose();
    const Vec2 stick = game.Aim("Joystick");
    game.DragAt(stick, stick - Vec2(0, 400), 0.5f);
    // The stick was pulled down, so the way covered points against the view and its product with
    // the forward direction is negative.
    EXPECT_LT(glm::dot(FindPlayer()->Position() - start.position, FindPlayer()->Forward()), -1);
    EXPECT_LT(distanceIn(0.2f), 0.01);

    const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
    game.DragAt(middle, middle + Vec2(200, 0));
    // A drag of 200 pixels turns the body by 30 degrees, which is 0.15 for each pixel.
    EXPECT_NEAR(DeltaAngle(EulerAngles(start.rotation).y, FindPlayer()->Angles().y), 30, 0.5);
    game.Look({0, 5000});
    // However far the drag goes, the view stops 75 degrees above the horizon. Angles run from 0 to
    // 360, so that reads as 285.
    EXPECT_NEAR(Eyes().LocalAngles().x, 360 - 75, 0.1);
}

TEST(Body, EveryWeaponHitsOnceAtItsRangeAndWears) {
    Game game;
    for (const ToolsGameItem& item : Definitions::GetAll<ToolsGameItem>()) {
        SCOPED_TRACE(item.Id);
        Equip(game, item.Id);
        Shot("holding-" + item.Id);
        // The dummy stands at the very end of the weapon's range, but no farther than 8 for those
        // that reach beyond.
        const Ref dummy = PlaceDummy({0, 0, std::min(item.Range, 8.0f)});
        game.Press(Key::Space);
        game.Seconds(item.Ats);
        const bool isMelee = item.CrosshairType == CrosshairType::Melee;
        // The dummy accepts critical hits, and a melee blow straight at it counts as one, so its
        // damage is multiplied; ranged weapons do their plain damage. A second hit within the same
        // stroke would double the sum.
        EXPECT_EQ(dummy->taken, item.Damage * (isMelee ? item.CritMultiplier : 1));
        // Bare hands leave the slot empty and have nothing to wear out.
        if (const auto slot = Rules<EquipmentModule>().GetEquip(EquipType::weapon); !slot->IsEmpty()) {
            EXPECT_EQ(slot->Durability(), item.Durability - 1);
        }
        dummy->Owner().Destroy();
    }
}

TEST(Body, TheAimMarkSuitsTheWeaponInHand) {
    Game game;
    const std::string_view pistol = "firearm_handmade_pistol_iron";
    // The pistol comes twice so that the mark is seen to change in both directions.
    for (const std::string_view id : {pistol, EquipmentModule::EmptyWeapon, pistol}) {
        SCOPED_TRACE(id);
        const bool ranged = Equip(game, id).CrosshairType == CrosshairType::Ranged;
        EXPECT_EQ(static_cast<bool>(FindControl("Aim/Ranged")), ranged);
        EXPECT_EQ(static_cast<bool>(FindControl("Aim/Dot")), !ranged);
    }
}

TEST(Body, AimAssistTurnsToACreatureButItsTwinStopsTheShot) {
    Game game;
    const ToolsGameItem& pistol = Equip(game, "firearm_handmade_pistol_iron");
    // The target lies at exactly twice the twin's offset, so both are on one line from the eyes
    // with the twin in front.
    const Ref twin = PlaceDummy({2, 0, 3});
    const Ref target = PlaceDummy({4, 0, 6});
    // The aim passes over a creature that cannot be damaged, but its collider still catches the
    // shot.
    twin->isAlive = false;
    game.Tap("Aiming");
    game.Seconds(0.5f);
    EXPECT_LT(Angle(Flat(Eyes().Forward()), Flat(target->Owner().Position() - Eyes().Position())), 2);

    game.Press(Key::Space);
    Shot("shot");
    game.Seconds(pistol.Ats);
    EXPECT_EQ(target->taken, 0);
    twin->Owner().Destroy();
    game.Press(Key::Space);
    EXPECT_EQ(target->taken, pistol.Damage);
    // Both shots wear the pistol, the one that was stopped as well.
    EXPECT_EQ(Rules<EquipmentModule>().GetEquip(EquipType::weapon)->Durability(), pistol.Durability - 2);
}

TEST(Body, GrowsThirstyAndThenWeak) {
    // The save is changed before the game starts, leaving 1 of 100 points against thirst. In 21 s
    // hunger and thirst each lose one point, and with thirst at 0 health loses one too.
    Game game({.prepare = [](SharedLogicCore& save) { save.Get<PlayerStatsModule>().AddThirst(-99); }});
    game.Seconds(21);
    const auto& stats = Rules<PlayerStatsModule>();
    EXPECT_EQ(stats.GetHunger(), 99);
    EXPECT_EQ(stats.GetThirst(), 0);
    EXPECT_EQ(stats.GetHealth(), 99);
}

TEST(Body, FallsAndThenOffersToComeBack) {
    Game game;
    SharedLogicPlayerStats::PlayerStats->Get()->HeroDie();
    game.Seconds(1.4f);
    Shot("falling");
    // The eyes have sunk close to the ground while the body is still falling. The pop-up comes
    // only after that, within the next two seconds.
    EXPECT_LT(Eyes().Position().y - FindPlayer()->Position().y, 0.7);
    EXPECT_FALSE(FindPlayer()->Require<IDamageable>().CanBeDamaged());
    game.WaitUntil([] { return SimpleUI::IsLastActiveSibling<DeadPopUp>(); }, 2);
}

} // namespace
} // namespace mt::test
