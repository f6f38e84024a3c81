/*
 * Tells the player of trouble with the server or with saved progress, in dialogs put up through
 * `Ports::Dialogs`. Each function picks texts and actions and hands them to one helper, which logs
 * the message, closes the open dialog and shows the new one. Nothing here stops saving or the
 * start-up: that is left to the caller, as `OnErrorStatus` halts when `ShowDialogForStatus`
 * returns true.
 */
#include "host/ServerDialogs.h"

#include "engine/base/Text.h"
#include "engine/platform/Device.h"
#include "engine/scene/Frame.h"
#include "host/HostPorts.h"
#include "services/BuildSettings.h"
#include "services/localization/GameLocalization.h"

namespace mt {
namespace {

// `title` and the buttons are keys looked up here, but `description` is finished text, because
// some callers first put a folder, file names or a second line into it.
void Tell(std::string_view title, const std::string& description, std::string_view button, std::function<void()> action,
          std::string_view otherButton = {}, std::function<void()> otherAction = {},
          DialogPort::WayOut wayOut = DialogPort::WayOut::No) {
    // The log is all that an operator sees of it.
    Log::Warning("Told the player: {}: {}", Localize(title), description);
    Ports::Dialogs->CloseCurrent();
    Ports::Dialogs->Show(Localize(title), description, Localize(button), std::move(action),
                         otherButton.empty() ? std::string() : Localize(otherButton), std::move(otherAction), wayOut);
}

/// A game that this client cannot play ends there, like every other that has stopped.
void OpenStoreAndQuit() {
    // The address is itself a localized text, so the key decides which store page opens.
    Device::OpenUrl(Localize(Constants::IsProVersion() ? "googleplay_url_pro" : "googleplay_url"));
    Frame::RequestQuit();
}

} // namespace

bool ShowDialogForStatus(ResponseStatus status) {
    switch (status) {
        case ResponseStatus::BadVersion:
            Tell("wrong_version_title", Localize("wrong_version_description"), "go_store", OpenStoreAndQuit);
            return true;
        case ResponseStatus::BadToken:
            // `OnErrorStatus` has emptied the token before this dialog appears, so the start after
            // the reload registers without one.
            Tell("bad_token_title", Localize("bad_token_description"), "bad_token_confirmation",
                 [] { Ports::Scenes->FullReload(); });
            return true;
        case ResponseStatus::OtherGameStarted:
            ShowQuitDialog("game_in_progress_title", "game_in_progress_description", "yes_button_key");
            return true;
        case ResponseStatus::ReceiptInProcess:
            Log::Info("goed to this inprocess");
            ShowQuitDialog("server_save_modified_title", "server_save_modified_description", "yes_button_key");
            return true;
        default: return false;
    }
}

void ShowServerInteractionError(std::string_view detail, std::string_view moreKey) {
    // The detail is the client's own account, in its own terms: the player is told in their words.
    if (!detail.empty()) Log::Warning("The server's answer cannot be used: {}", detail);
    const std::string text = Localize("server_interaction_error_description");
    // `WatchSilence` passes a `moreKey`, so its player reads two lines; without a key no line
    // break is added.
    Tell("server_interaction_error_title", moreKey.empty() ? text : fmt::format("{}\n{}", text, Localize(moreKey)),
         "ok_key", Frame::RequestQuit);
}

void ShowDeprecatedClientDialog() {
    Tell("deprecated_cient_title", Localize("deprecated_cient_description"), "go_store", OpenStoreAndQuit);
}

void ShowQuitDialog(std::string_view title, std::string_view description, std::string_view button) {
    Tell(title, Localize(description), button, Frame::RequestQuit);
}

void AskToStartAgain(std::string_view folder, std::function<void()> startAgain) {
    // Quitting keeps the files as they are, and so is what Esc does.
    Tell("lost_game_title", Format(Localize("lost_game_description"), folder), "Quit", Frame::RequestQuit,
         "lost_game_new_key", std::move(startAgain), DialogPort::WayOut::Yes);
}

void TellDeltasSetAside(const std::vector<std::filesystem::path>& files) {
    std::string names;
    // The line break comes before each path, so two files give two breaks and the first path does
    // not run on from the text in front.
    for (const auto& file : files) names += fmt::format("\n{}", file.string());
    Tell("damaged_progress_title", Format(Localize("damaged_progress_description"), names), "ok_key", {});
}

} // namespace mt
