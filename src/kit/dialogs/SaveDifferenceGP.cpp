/*
 * Sets out two games side by side and runs the callback of the one chosen. ShowInformation reads
 * both games into text, then makes the window, words it for the direction of the switch and wires
 * the buttons. Choose takes the first answer, runs it and closes the window.
 */
#include "kit/dialogs/SaveDifferenceGP.h"

#include "core/SharedTime.h"
#include "engine/ui/Ui.h"
#include "kit/Click.h"
#include "rules/player/ExperienceModule.h"
#include "services/localization/GameLocalization.h"

namespace mt {
namespace {

/// Shown for a game that has never gained experience.
constexpr int64_t DefaultTimeStamp = 63'686'941'939'938;

} // namespace

void SaveDifferenceGP::Declare(Fields& fields) {
    PopUp::Declare(fields);
    fields.Required(MT_FIELD(_onPhoneSaveInfo));
    fields.Required(MT_FIELD(_onServerSaveInfo));
    fields.Required(MT_FIELD(_setPhoneSave));
    fields.Required(MT_FIELD(_setServerSave));
    fields.Required(MT_FIELD(_setPhoneSaveBtnTextMesh));
    fields.Required(MT_FIELD(_setServerSaveBtnTextMesh));
    fields.Required(MT_FIELD(_chooseSaveInfoTitle));
}

// The flag connectionToGP changes the wording alone: `device` and `keep` belong to the first text
// and button, `other` and `take` to the second, in both directions.
void SaveDifferenceGP::ShowInformation(SharedLogicCore& device, SharedLogicCore& other, bool connectionToGP,
                                       std::function<void()> keep, std::function<void()> take) {
    // First, since either game may turn out to be unreadable.
    const std::string deviceInfo = GetSaveInfoText(device, "current_progress_title_key");
    const std::string otherInfo =
        GetSaveInfoText(other, connectionToGP ? "gp_progress_title_key" : "device_progress_title_key");

    // Nothing has been created up to here, so a failed read above leaves no half-filled window
    // behind.
    auto& window = Instantiate<SaveDifferenceGP>("UI/YesNoDialog/SaveDifferenceGP");
    window._onPhoneSaveInfo->SetText(deviceInfo);
    window._onServerSaveInfo->SetText(otherInfo);
    window._chooseSaveInfoTitle->SetKey(connectionToGP ? "choose_save_info_gp_to_device_key"
                                                       : "choose_save_info_device_to_gp_key");
    window._setPhoneSaveBtnTextMesh->SetKey(connectionToGP ? "save_progress_to_gp_key" : "save_progress_to_device_key");
    window._setServerSaveBtnTextMesh->SetKey(connectionToGP ? "load_progress_from_gp_key"
                                                            : "load_progress_from_device_key");
    window._setPhoneSave->onClick.Add(&window, [&window, keep = std::move(keep)] { window.Choose(keep); });
    window._setServerSave->onClick.Add(&window, [&window, take = std::move(take)] { window.Choose(take); });
    // A change of scene does not take the window away, so the question stays until it is answered.
    window.Owner().KeepAcrossScenes();
    window.ShowWindow();
}

std::string SaveDifferenceGP::GetSaveInfoText(SharedLogicCore& core, std::string_view headingKey) {
    const auto& experience = core.Get<ExperienceModule>();
    const int64_t time = experience.GetLastTimestamp() == 0 ? DefaultTimeStamp : experience.GetLastTimestamp();
    // The pattern is itself a localized text, so each language can order the date in its own way.
    const std::string when = SharedTime::DateTimeFromMs(time).ToText(Localize("short_date_time_pattern"));
    return fmt::format("<b>{}</b> \n{}", Localize(headingKey),
                       Localize("save_level_data_info", experience.GetLvl(), when));
}

void SaveDifferenceGP::Choose(const std::function<void()>& action) {
    // Both buttons lose their handlers first, so a second tap while the window closes makes no
    // second choice.
    _setPhoneSave->onClick.Clear();
    _setServerSave->onClick.Clear();
    PlayClick();
    // Called without a test, so callers must pass both functions: an empty std::function throws
    // when called.
    action();
    DisableWindow();
}

} // namespace mt
