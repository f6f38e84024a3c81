/*
 * Runs the settings window: quality steps, sound, frame rate lock, language, web pages, support
 * mail and progress reset. Handlers write to SettingsController, and Close applies what is pending
 * before hiding the window. Sound and language have their own calls that act at once. OnStart
 * wires the controls a single time, while OnEnable refreshes the quality title on each opening.
 */
#include "screens/settings/SettingsUI.h"

#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "host/TessarySharedLogic.h"
#include "host/TokenManager.h"
#include "kit/SimpleUI.h"
#include "kit/dialogs/WaitingPopUp.h"
#include "kit/dialogs/YesNoDialog.h"
#include "rules/player/TutorialModule.h"
#include "services/BuildSettings.h"
#include "services/analytics/AnalManager.h"
#include "services/settings/SettingsController.h"

namespace mt {
namespace {

using enum SettingsType;

// Indexed by quality level from 0, so the order matters, and Graphics::HighestQuality must not
// exceed 5, the last index here.
constexpr std::string_view LocalizeLabels[] = {"ultra_low_key", "low_key",        "medium_key",
                                               "high_key",      "ultra_high_key", "unbelivable_key"};

// Works from the pending value, not the applied one, so that several clicks before closing add up.
// The setting is a float: 2.6 rounds to level 3, and anything outside the range is clamped to its
// nearest end, which keeps the label index valid.
int PendingQuality() {
    return std::clamp(RoundToInt(SettingsController::GetPending(GlobalSettings)), 0, Graphics::HighestQuality);
}

void Warn(std::string_view key) { YesNoDialog::Show(Localize("warning_key"), Localize(key), Localize("ok_key")); }

void OpenPage(const std::string& url) {
    // A missing address and one the device fails to open end in the same warning.
    if (url.empty() || !Device::OpenUrl(url)) Warn("no_address_key");
}

void WriteToSupport() {
    const std::string& address = BuildSettings::Get().supportMail;
    const std::string subject = Format("Marrowtide help request {0}", TokenManager::PublicId());
    // With no support address an empty string is passed on, so OpenPage warns instead of opening a
    // letter without a recipient. Subject and body are escaped because spaces and other special
    // characters would break the mailto address.
    OpenPage(address.empty() ? ""
                             : fmt::format("mailto:{}?subject={}&body={}", address, EscapeUrl(subject),
                                           EscapeUrl("Describe your problem here.")));
}

} // namespace

void SettingsUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_graphicBetter));
    fields.Required(MT_FIELD(_graphicLower));
    fields.Required(MT_FIELD(_graphicsTitle));
    fields.Required(MT_FIELD(_rulesButton));
    fields.Required(MT_FIELD(_supportButton));
    fields.Required(MT_FIELD(_agreementButton));
    fields.Required(MT_FIELD(_blogButton));
    fields.Required(MT_FIELD(_resetProgress));
    fields.Required(MT_FIELD(_exitButton));
    fields.Required(MT_FIELD(_background));
    fields.Required(MT_FIELD(_soundToggle));
    fields.Optional(MT_FIELD(_musicToggle));
    fields.Required(MT_FIELD(_60FpsLockToggle));
    fields.Required(MT_FIELD(_languageDropDown));
    fields.Required(MT_FIELD(_languages));
}

void SettingsUI::OnEnable() { ShowQuality(); }

void SettingsUI::OnStart() {
    _graphicBetter->onClick.Add(this, [this] { ChangeQuality(+1); });
    _graphicLower->onClick.Add(this, [this] { ChangeQuality(-1); });

    // The toggle means muted, the reverse of the level: level 1 shows it off and level 0 shows it
    // on. Any level below 1, such as 0.5, also shows as muted.
    _soundToggle->SetOnQuietly(SettingsController::GetSettingsByType(SoundLevel) < 1);
    _soundToggle->onChanged.Add(this, [](bool muted) {
        SettingsController::SetSettingsByType(SoundLevel, muted ? 0 : 1);
        // Without this call the new level would stay pending until the window closes.
        SettingsController::ApplySoundSettings();
    });
    _60FpsLockToggle->SetOnQuietly(SettingsController::GetSettingsByTypeAsBool(FpsLock));
    _60FpsLockToggle->onChanged.Add(this, [](bool on) {
        SettingsController::SetSettingsByTypeAsBool(FpsLock, on);
        Warn("changes_apply_after_game_restart");
    });
    // The options go in before the value, which is an index into them.
    _languageDropDown->SetOptions(_languages);
    _languageDropDown->SetValueQuietly(static_cast<int>(SettingsController::Language()));
    _languageDropDown->onChanged.Add(this, [](int index) {
        // The index is stored as the language number, so the entries of _languages must follow the
        // numbering that Language() uses.
        SettingsController::SetSettingsByType(LanguageNumber, static_cast<float>(index));
        // Comes after the store, so that Language() is asked once the new number is in place.
        GameLocalization::ChangeLanguage(SettingsController::Language());
    });

    _resetProgress->onClick.Add(this, [] { TessarySharedLogic::Instance()->DeleteSave(); });
    // Pressing the background counts as leaving, so it applies the settings just as the exit
    // button does.
    for (const Ref<Button>& button : {_exitButton, _background}) button->onClick.Add(this, &SettingsUI::Close);
    for (const Ref<Button>& button : {_rulesButton, _agreementButton})
        button->onClick.Add(this, [] { OpenPage(BuildSettings::Get().privacyPolicyUrl); });
    _supportButton->onClick.Add(this, WriteToSupport);
    _blogButton->onClick.Add(this, [] {
        AnalManager::OnFBClick();
        OpenPage(BuildSettings::Get().socialPageUrl);
    });
}

// The tutorial raises its blocker above everything, which must not lock the player out of this window.
void SettingsUI::OnLateFrame() {
    // The waiting pop-up keeps its place: while it is on top, this window doesn't climb over it.
    if (SimpleUI::IsLastActiveSibling<WaitingPopUp>()) return;
    // Repeated every frame until the tutorial is completed, since the blocker may be raised again
    // at any time.
    if (!Rules<TutorialModule>().IsTutorialCompleted()) Owner().SetAsLastSibling();
}

void SettingsUI::ChangeQuality(int step) {
    const int level = PendingQuality() + step;
    // A step past either end is ignored: at level 0, a step of -1 gives -1 and changes nothing.
    if (level < 0 || level > Graphics::HighestQuality) return;
    SettingsController::SetSettingsByType(GlobalSettings, static_cast<float>(level));
    Log::Info("current graphics level {}", level);
    ShowQuality();
}

void SettingsUI::ShowQuality() { _graphicsTitle->SetKey(LocalizeLabels[PendingQuality()]); }

void SettingsUI::Close() {
    SettingsController::ApplySettings();
    SimpleUI::Hide<SettingsUI>();
}

} // namespace mt
