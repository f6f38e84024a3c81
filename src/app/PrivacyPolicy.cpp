/*
 * Decides at the start whether the player must accept the agreement before the game loads. OnStart
 * compares the version in the configuration with the one kept in Preferences: if they match it
 * goes straight on, otherwise it shows the view and waits for OnAgree. Both ways meet in
 * AgreementHandler, which raises OnAgreement and starts the routine that shows the banner and
 * loads the next scene.
 */
#include "app/PrivacyPolicy.h"

#include "engine/base/Resources.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Ui.h"
#include "services/SceneNames.h"
#include "services/platform/BannerController.h"

namespace mt {
namespace {

constexpr std::string_view VersionKey = "PrivacyPolicyVersion";

} // namespace

void AgreementConfig::Declare(Fields& fields) {
    fields.Required(MT_FIELD(Version));
    fields.Required(MT_FIELD(Agreement));
}

void PrivacyPolicyView::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_text));
    fields.Required(MT_FIELD(_agreeToggle));
    fields.Required(MT_FIELD(_acceptBtn));
    fields.Required(MT_FIELD(_viewObj));
    fields.Required(MT_FIELD(_agreeBtnText));
}

void PrivacyPolicyView::OnCreate() {
    _agreeToggle->onChanged.Add(this, [this](bool on) { _acceptBtn->SetInteractable(on); });
    _acceptBtn->onClick.Add(this, [this] {
        _viewObj->SetActive(false);
        OnAgree.Raise();
    });
}

void PrivacyPolicyView::Show(const AgreementConfig& config) {
    _text->SetKey(config.Agreement);
    _agreeBtnText->SetKey("I agree");
    _acceptBtn->SetInteractable(false);
    _agreeToggle->SetOn(false);
    _viewObj->SetActive(true);
}

bool PrivacyPolicyController::IsAgreementConfirmed() { return Preferences::Has(VersionKey); }
void PrivacyPolicyController::CleanAgreenmentVersion() { Preferences::Remove(VersionKey); }

void PrivacyPolicyController::OnStart() {
    const auto config = Parse<AgreementConfig>(Resources::ParseJson("Configs/PrivacyPolicy"));
    // Requested before the check, so that the banner can load while the player is still reading.
    BannerController::Instance()->LoadPromo(BannerController::GameLaunch);
    // With version 2 stored and 3 configured, the agreement is shown again; so it is with nothing
    // stored.
    if (IsAgreementConfirmed() && Preferences::GetInt(VersionKey) == config.Version) return AgreementHandler(true);

    // The old acceptance goes before the panel appears, so quitting without accepting leaves none
    // behind.
    CleanAgreenmentVersion();
    const Ref<PrivacyPolicyView> view = Scene::Find<PrivacyPolicyView>();
    // The version is copied because config is gone by the time the player accepts.
    view->OnAgree.Add(this, [this, version = config.Version] {
        Preferences::SetInt(VersionKey, version);
        AgreementHandler(false);
    });
    view->Show(config);
}

void PrivacyPolicyController::AgreementHandler(bool awaitsBanner) {
    OnAgreement.Raise(true);
    Start(Leave(awaitsBanner));
}

Routine PrivacyPolicyController::Leave(bool awaitsBanner) {
    const Ref banners = BannerController::Instance();
    while (awaitsBanner && banners->IsLoading()) co_await NextFrame();
    banners->ShowPromo();
    while (banners->IsShowing()) co_await NextFrame();
    Scene::Load(SceneNames::LoadingScene);
}

} // namespace mt
