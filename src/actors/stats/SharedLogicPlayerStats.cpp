/*
 * Carries news both ways between the player's body in the scene and the rules: damage goes in to
 * PlayerStatsModule, while level-up, starvation and dehydration events come out and are passed on.
 * Death happens once per body: HeroDie sets _isDied, after which ProceedDamage ignores further
 * hits. HeroDie also starts Collapse, a routine that waits on the death clip before the screen
 * fades.
 */
#include "actors/stats/SharedLogicPlayerStats.h"

#include "actors/AnimatorHashes.h"
#include "actors/HudPort.h"
#include "actors/audio/IslandObjectSoundController.h"
#include "actors/creatures/AbstractMob.h"
#include "actors/stats/StatsTicker.h"
#include "engine/animation/Animator.h"
#include "host/Game.h"
#include "host/TessarySharedLogic.h"
#include "kit/FadeView.h"
#include "kit/SimpleUI.h"
#include "kit/dialogs/YesNoDialog.h"
#include "rules/economy/MoneyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/world/IslandObjectsModule.h"
#include "services/analytics/AnalManager.h"
#include "services/platform/BannerController.h"

namespace mt {
namespace {

constexpr float FadeSeconds = 2;

} // namespace

void SharedLogicPlayerStats::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(OnDie));
    fields.Optional(MT_FIELD(OnStarved));
    fields.Optional(MT_FIELD(OnDehydrated));
}

void SharedLogicPlayerStats::OnEnable() {
    *PlayerStats = this;
    Events().SubscribeTo<LevelUpEvent>(this, &SharedLogicPlayerStats::OnLevelUp);
    Events().SubscribeTo<PlayerStatsStarvedEvent>(this, &SharedLogicPlayerStats::Starve);
    Events().SubscribeTo<PlayerStatsDehydratedEvent>(this, &SharedLogicPlayerStats::Dehydrate);
}

void SharedLogicPlayerStats::OnDisable() {
    // Another body may have registered itself before this one is disabled, and its entry must
    // stay.
    if (*PlayerStats == this) *PlayerStats = {};
    Events().UnSubscribeTo<LevelUpEvent>(this, &SharedLogicPlayerStats::OnLevelUp);
    Events().UnSubscribeTo<PlayerStatsStarvedEvent>(this, &SharedLogicPlayerStats::Starve);
    Events().UnSubscribeTo<PlayerStatsDehydratedEvent>(this, &SharedLogicPlayerStats::Dehydrate);
}

void SharedLogicPlayerStats::OnLevelUp() { AnalManager::PushLvlUp(Rules<MoneyModule>().GetMoneyAmount()); }

void SharedLogicPlayerStats::ProceedDamage(float value, Node& sender) {
    if (_isDied) return;
    // The attacker's sound comes before the rules are asked, so it does not depend on what the
    // damage does.
    if (const auto voice = sender.Get<IslandObjectSoundController>(); voice && voice->IsEnabled())
        voice->PlaySingle(SoundType::Attack);
    // A true result is taken as a killing hit. Only an "Enemy" sender is reported from here.
    if (!Rules<PlayerStatsModule>().ProceedDamage(value) || !sender.HasTag("Enemy")) return;
    const auto killer = sender.Get<AbstractMob>();
    AnalManager::PlayerDied(killer ? killer->GetMobID() : "Undefined");
}

void SharedLogicPlayerStats::HeroDie() {
    // The exchange sets the flag and tests its old value in one step, so a second call cannot
    // register or save the death again.
    if (std::exchange(_isDied, true)) return;
    Owner().Require<Animator>().SetTrigger(AnimatorHashes::Death);
    OnDie.Raise();
    Rules<IslandObjectsModule>().RegisterDeath(SharedVector3::FromVector(Owner().Position()));
    YesNoDialog::DestroyCurrent();
    TessarySharedLogic::Instance()->Save();
    Start(Collapse());
    BannerController::Instance()->LoadPromo(BannerController::PlayerDeath);
}

Routine SharedLogicPlayerStats::Collapse() {
    // The trigger need not change the state in the same frame. Read too early, ClipLength would
    // belong to the clip before "Death".
    const Ref animator = Owner().Require<Animator>();
    while (animator->StateName() != "Death") co_await EndOfFrame();
    // The fade is timed to end with the clip: a clip of 5 seconds is left alone for 3 and fades
    // over the last 2.
    co_await Seconds(animator->ClipLength() - FadeSeconds);
    SimpleUI::PutOnTop<FadeView>().Show(
        FadeSeconds, [] { Ports::Hud->ShowDeath(); }, FadeType::FadeIn);
    Owner().Require<StatsTicker>().SetEnabled(false);
}

} // namespace mt
