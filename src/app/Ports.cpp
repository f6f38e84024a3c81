/*
 * Adapters that let code in lower layers reach analytics, notices, dialogs, scenes and the HUD
 * through abstract ports, without including any of these. ConnectPorts makes one object of each
 * class and hands it to the matching slot in Ports; from then on a call on a port lands in a
 * static function or a shared instance named here. The adapters hold no state, so whatever lasts
 * between calls lives behind them. Their overrides are private and can be reached only through the
 * port's interface.
 */
#include "app/Ports.h"

#include "actors/HudPort.h"
#include "app/SceneLoader.h"
#include "host/Game.h"
#include "host/HostPorts.h"
#include "host/TessarySharedLogic.h"
#include "hud/AimingIndicators.h"
#include "hud/DeadPopUp.h"
#include "hud/HUDView.h"
#include "kit/Icons.h"
#include "kit/Notifications.h"
#include "kit/SimpleUI.h"
#include "kit/StatusesShower.h"
#include "kit/dialogs/SaveDifferenceGP.h"
#include "kit/dialogs/YesNoDialog.h"
#include "rules/Ports.h"
#include "rules/design/Definitions.h"
#include "rules/player/ExperienceModule.h"
#include "screens/inventory/InventoryView.h"
#include "services/SceneNames.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"

namespace mt {
namespace {

// Passes its arguments on unchanged and in the same order. The level comes from the caller here,
// unlike the one that AnalManager reads for itself through the function set in ConnectPorts.
class Analytics : public AnalyticsPort {
    void DayilyRewardGet(int day, const Counts& rewards, int level) override {
        AnalManager::DayilyRewardGet(day, rewards, level);
    }
    void TradeStarted(std::string_view id, int level, const Counts& needed) override {
        AnalManager::TradeStarted(id, level, needed);
    }
    void TradeEnded(std::string_view id, int level, const Counts& reward) override {
        AnalManager::TradeEnded(id, level, reward);
    }
    void MailObjectAdded(std::string_view item, int count, std::string_view source, int level) override {
        AnalManager::MailObjectAdded(item, count, source, level);
    }
    void OnQuestTaken(std::string_view id, int level, std::string_view scene) override {
        AnalManager::OnQuestTaken(id, level, scene);
    }
    void OnQuestDone(std::string_view id, int level, std::string_view scene) override {
        AnalManager::OnQuestDone(id, level, scene);
    }
    void OnInteracted(std::string_view object, std::string_view item, int count, int level,
                      std::string_view scene) override {
        AnalManager::OnInteracted(object, item, count, level, scene);
    }
};

class Display : public ScreenPort {
    std::string CurrentScene() const override { return SceneNames::CurrentScene(); }
    void Notify(const ItemNotice& notice) override {
        // A pick-up is not announced while the inventory is the last active sibling. Other notices
        // still appear then, and the test comes first so that a dropped notice costs no look-up.
        if (notice.pickedUp && SimpleUI::IsLastActiveSibling<InventoryView>()) return;
        const GameItem& item = Definitions::Item(notice.itemId);
        const std::string name = notice.showsName ? Localize(item.GetNameKey()) : "";
        // The count is the first format argument and the name the second, whether or not the
        // notice shows the name, so the texts can rely on these positions.
        Notifications::Notify(Localize(notice.formatKey, notice.count, name), LoadIcon(item));
    }
};

class Dialogs : public DialogPort {
    void Show(std::string_view title, std::string_view description, std::string_view yesButton, Action yes,
              std::string_view noButton, Action no, WayOut wayOut) override {
        // The actions are moved, since this call is their last use here. The braces fill a
        // parameter that the port does not offer to its callers.
        YesNoDialog::Show(title, description, yesButton, std::move(yes), noButton, std::move(no), {}, wayOut);
    }
    void CloseCurrent() override { YesNoDialog::DestroyCurrent(); }
    void ChooseSave(SharedLogicCore& device, SharedLogicCore& other, bool connectionToGP, Action keep,
                    Action take) override {
        SaveDifferenceGP::ShowInformation(device, other, connectionToGP, std::move(keep), std::move(take));
    }
    void Notify(std::string text) override { Notifications::Notify(std::move(text)); }
    void WatchStartUp(TessarySharedLogic& host) override { StatusesShower::Instance()->Init(&host); }
};

class Scenes : public ScenePort {
    void Load(std::string_view scene) override { SceneLoader::Load(scene); }
    void FullReload() override { SceneLoader::FullReload(); }
};

class Hud : public HudPort {
    void ShowDeath() override { DeadPopUp::Show(); }
    void AimAt(Ref<Node> target, bool canHit) override {
        // Without a HUD the target is dropped: Get is tested for null, and no view is made just
        // for aiming.
        if (const auto hud = SimpleUI::Get<HUDView>()) hud->AimingIndicators->SetRangedWeaponTarget(target, canHit);
    }
};

} // namespace

void ConnectPorts() {
    Ports::Analytics.Connect(std::make_shared<Analytics>());
    Ports::Screen.Connect(std::make_shared<Display>());
    Ports::Dialogs.Connect(std::make_shared<Dialogs>());
    Ports::Scenes.Connect(std::make_shared<Scenes>());
    Ports::Hud.Connect(std::make_shared<Hud>());
    // The level is read when analytics asks for it, not now, so the ports can be connected before
    // a game exists. Until then the answer is 0, because the rules are asked only once HasGame is
    // true.
    AnalManager::ReadLevelWith([] { return HasGame() ? Rules<ExperienceModule>().GetLvl() : 0; });
}

} // namespace mt
