#include "hud/DeadPopUp.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "host/HostPorts.h"
#include "kit/FadeView.h"
#include "kit/SimpleUI.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/world/IslandObjectsModule.h"
#include "screens/purchases/AdsManager.h"
#include "screens/shop/Shortfalls.h"
#include "services/SceneNames.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"
#include "services/platform/BannerController.h"

namespace mt {

void DeadPopUp::Declare(Fields& fields) {
    PopUp::Declare(fields);
    fields.Required(MT_FIELD(_amountOfMarksText));
    fields.Required(MT_FIELD(_timerText));
    fields.Required(MT_FIELD(_freeButton));
    fields.Required(MT_FIELD(_buyButton));
}

void DeadPopUp::Show() {
    // The fall ends in black; the window lets the spot come back behind its dimming, since one way back is on it.
    SimpleUI::GetOrCreate<FadeView>().Show(LiftSeconds, SimpleUI::Hide<FadeView>, FadeType::FadeOut);
    SimpleUI::Show<DeadPopUp>();
    if (BannerController::ChanceShow(0.3f)) BannerController::Instance()->ShowPromo();
}

// The marks, and the time that the corpse still keeps the belongings for.
void DeadPopUp::OnCreate() { _redraw.Watch(this, &DeadPopUp::Draw).On<BlackMarksChangedEvent>().EverySecond(); }

void DeadPopUp::OnEnable() {
    _freeButton->onClick.Set(this, &DeadPopUp::RespawnForFree);
    _buyButton->onClick.Set(this, &DeadPopUp::RespawnByBlackMark);
    ShowWindow();
}

void DeadPopUp::Draw() {
    _amountOfMarksText->SetText(Localize("Amount_of_Black_Marks_key", Rules<BlackMarkModule>().GetMarksAmount()));
    const int seconds = Rules<IslandObjectsModule>().GetSecondsForCorpAlive();
    _timerText->SetText(Format("{0:00}:{1:00}:{2:00}", seconds / 3600, seconds / 60 % 60, seconds % 60));
}

void DeadPopUp::RespawnForFree() {
    _buyButton->onClick.Clear();
    AdsManager::Instance()->ShowAdForRespawn([window = Ref<DeadPopUp>(this)] {
        if (!window) return;
        Rules<IslandObjectsModule>().RessurectForFree();
        window->Leave({});
    });
}

void DeadPopUp::RespawnByBlackMark() {
    if (!Rules<IslandObjectsModule>().RessurectByBlackLabel()) return BlackMarkPanel::Show();
    Leave(SceneNames::CurrentScene());
    AnalManager::BlackMarkSpend(Rules<BlackMarkModule>().GetMarksAmount());
}

void DeadPopUp::Leave(std::string_view scene) {
    // The buttons can still be touched while the window slides out.
    _freeButton->onClick.Clear();
    _buyButton->onClick.Clear();
    DisableWindow();
    Ports::Scenes->Load(scene);
}

} // namespace mt
