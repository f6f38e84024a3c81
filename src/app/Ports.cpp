#include "app/Ports.h"

#include "hud/HUDView.h"
#include "rules/Ports.h"
#include "rules/design/Definitions.h"
#include "screens/inventory/InventoryView.h"
#include "services/SceneNames.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"
#include "ui/Icons.h"
#include "ui/SimpleUI.h"

namespace mt {
namespace {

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
    bool IsInventoryOnTop() const override { return SimpleUI::IsLastActiveSibling<InventoryView>(); }
    void Notify(const ItemNotice& notice) override {
        const GameItem& item = Definitions::Item(notice.itemId);
        const std::string name = notice.showsName ? Localize(item.GetNameKey()) : "";
        HUDView::Notify(Localize(notice.formatKey, notice.count, name), LoadIcon(item));
    }
};

} // namespace

void ConnectRulePorts() {
    Ports::Analytics.Connect(std::make_shared<Analytics>());
    Ports::Screen.Connect(std::make_shared<Display>());
}

} // namespace mt
