#include "world/island/IslandRaft.h"

#include "actors/input/CustomButton.h"
#include "engine/physics/Collider.h"
#include "host/Game.h"
#include "host/HostPorts.h"
#include "kit/Notifications.h"
#include "kit/dialogs/YesNoDialog.h"
#include "kit/minimap/WayNotifier.h"
#include "rules/player/StatisticModule.h"
#include "rules/quests/QuestModule.h"
#include "rules/world/IslandObjectsModule.h"
#include "services/SceneNames.h"
#include "services/localization/GameLocalization.h"

namespace mt {
namespace {

/// Within this, the player stands at the raft and a way to it would be too short to see.
constexpr float HereDistance = 6;
/// The half-angle of the view in which a thing is ahead, and of the one behind.
constexpr float AheadAngle = 45;

/// Whether the quest that sends the player to sea for the first time is in this state.
bool FirstVoyage(QuestParameterType state) { return Rules<QuestModule>().GetQuestState(state, "start_quest"); }

} // namespace

void IslandRaft::Declare(Fields& fields) {
    fields.Required("Arrow", _arrow);
    fields.Optional(MT_FIELD(_wayRedrawPeriod));
}

void IslandRaft::GoToWorldMap() {
    Rules<IslandObjectsModule>().ExitIsland(Scene::ActiveName());
    Rules<StatisticModule>().StoreTempStats(TemporaryStats::LastIsland, Scene::ActiveName());
    Ports::Scenes->Load(SceneNames::WorldMap);
}

void IslandRaft::InstantiateTarget() const {
    Node& arrow = Instantiate(_arrow, Pose{Owner().Position() + Axis::Up * 12.0f});
    arrow.SetLocalScale(arrow.LocalScale() * 2.0f);
}

void IslandRaft::OnFrame() {
    // There is no button until the HUD has shown it.
    const Ref<CustomButton>* button = Find(*CustomButton::AllButtons1, "Raft");
    if (!button || !*button || !(*button)->GetButtonUp()) return;
    ShowWay();
    if (const Ref<Node> player = Scene::FindTagged("Player")) TellTheWay(*player);
}

void IslandRaft::TellTheWay(const Node& player) {
    const Vec3 toRaft = Flat(Owner().Position() - player.Position());
    const float distance = glm::length(toRaft);
    std::string text;
    if (distance < HereDistance) {
        text = Localize("raft_way_here");
    } else {
        const Vec3 forward = glm::normalize(Flat(player.Forward()));
        const float angle = glm::degrees(std::acos(std::clamp(glm::dot(forward, toRaft / distance), -1.0f, 1.0f)));
        const bool right = glm::dot(Flat(player.Right()), toRaft) > 0;
        const char* key = angle <= AheadAngle         ? "raft_way_ahead"
                          : angle >= 180 - AheadAngle ? "raft_way_behind"
                          : right                     ? "raft_way_right"
                                                      : "raft_way_left";
        text = Localize(key, RoundToInt(distance));
    }
    std::erase_if(*Notifications::Queue, [this](const NotifSettings& waiting) { return waiting.Text == _told; });
    _told = text;
    Notifications::Add({.Text = std::move(text), .NotifType = NotifType::Big});
}

void IslandRaft::OnTouched(Collider& other) {
    if (!other.Owner().Root().HasTag("Player")) return;
    YesNoDialog::ShowWithFade(Localize("back_to_worldmap_title"), Localize("back_to_worldmap_description"),
                              Localize("yes_button_key"), GoToWorldMap, Localize("no_button_key"));
}

Routine IslandRaft::GuideNewcomer() {
    // Switched off and on, a collider meets afresh whoever arrived standing in it.
    for (const Ref<Collider>& collider : Owner().GetAllInChildren<Collider>(Inactive::Include)) {
        collider->SetEnabled(false);
        co_await NextFrame();
        collider->SetEnabled(true);
    }
    co_await Seconds(1);
    if (!HasGame() || Scene::ActiveName() != SceneNames::HomeScene ||
        Rules<IslandObjectsModule>().IsFirstIslandExitted() || FirstVoyage(QuestParameterType::IsCompleted))
        co_return;
    while (!FirstVoyage(QuestParameterType::IsTaken)) co_await Seconds(1);
    InstantiateTarget();
    InitWay();
}

Routine IslandRaft::DrawWay(float period) {
    while (true) {
        ShowWay();
        co_await Seconds(period);
    }
}

void IslandRaft::ShowWay() {
    if (_wayNotifObj) _wayNotifObj->Destroy();
    const Ref<Node> player = Scene::FindTagged("Player");
    if (!player) return;
    auto& way = Instantiate<WayNotifier>("WayNotifier");
    _wayNotifObj = way.Owner();
    way.ShowWay(player->Position(), Owner().Position(), 3, false);
}

} // namespace mt
