/*
 * Shows whether the player is signed in to the social network and switches that state on a click.
 * OnClick needs a server connection, saves the game, holds further saving and then either signs
 * out on the spot or starts a sign-in whose answer arrives in OnSignInResult. From there the host
 * takes over the switch, or saving resumes if the sign-in failed.
 */
#include "screens/settings/SocialButton.h"

#include "engine/platform/Preferences.h"
#include "engine/ui/Ui.h"
#include "host/TessarySharedLogic.h"
#include "kit/SimpleUI.h"
#include "kit/dialogs/NoInternetDialog.h"
#include "kit/dialogs/WaitingPopUp.h"
#include "services/analytics/AnalManager.h"
#include "services/platform/SocialManager.h"

namespace mt {
namespace {

constexpr std::string_view SocialConnected = "gp_title_connected";
constexpr std::string_view SocialDisconnected = "gp_title_disconnected";

} // namespace

void SocialButton::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_connectButton));
    fields.Required(MT_FIELD(_socialConnectedText));
    fields.Required(MT_FIELD(_userLabelText));
}

void SocialButton::OnEnable() { UpdateInfo(); }

void SocialButton::OnStart() { _connectButton->onClick.Set(this, &SocialButton::OnClick); }

void SocialButton::UpdateInfo() {
    const ISocialNetwork& social = SocialManager::ISocial();
    _socialConnectedText->SetKey(social.IsAuthenticated() ? SocialConnected : SocialDisconnected);
    _userLabelText->SetText(social.IsAuthenticated() ? social.GetUserName() : "");
}

void SocialButton::OnClick() {
    TessarySharedLogic& host = *TessarySharedLogic::Instance();
    if (host.GetConnectionState() != ServerConnectionState::Connected) {
        // The dialog's callback runs the whole click again, connection test included. The button
        // may be gone by then, hence the check of self.
        return NoInternetDialog::Show([self = Ref(this)] {
            if (self) self->OnClick();
        });
    }

    // The side that is being left gets its last save; nothing more is saved until the switch is settled.
    host.Save();
    // Must follow Save, or that last save would be held too. Each way out has to settle the hold:
    // sign-out and successful sign-in hand over to the host, and a failed sign-in resumes saving
    // itself.
    host.HoldSaving();
    ISocialNetwork& social = SocialManager::ISocial();
    if (social.IsAuthenticated()) {
        Log::Info("SignOut");
        social.SignOut();
        host.ProceedSocialSignOut();
        return UpdateInfo();
    }
    Log::Info("Authenticate");
    // Raised before the request, because OnSignInResult reports the outcome on this same pop-up.
    SimpleUI::GetOrCreate<WaitingPopUp>().ShowAndWait();
    AnalManager::OnGPClick();
    social.Authenticate([self = Ref(this)](bool signedIn) {
        if (self) self->OnSignInResult(signedIn);
    });
}

void SocialButton::OnSignInResult(bool signedIn) {
    Log::Info(" GP Auth result is {}", signedIn ? "True" : "False");
    TessarySharedLogic& host = *TessarySharedLogic::Instance();
    WaitingPopUp& popUp = SimpleUI::GetOrCreate<WaitingPopUp>();
    if (signedIn) {
        popUp.PositiveReslut("ConnectionCompleted_key");
        host.ProceedSocialConnection();
        AnalManager::OnGPSuccess();
    } else {
        popUp.NegativeResult("ConnectionError_key");
        // A failed attempt also clears the stored connected flag, so that it doesn't claim a
        // connection that wasn't made.
        Preferences::SetInt(TessarySharedLogic::IsSocialConnected, 0);
        host.ResumeSaving();
    }
    UpdateInfo();
}

} // namespace mt
