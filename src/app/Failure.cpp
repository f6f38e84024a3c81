#include "app/Failure.h"

#include "engine/base/Global.h"
#include "engine/base/Resources.h"
#include "engine/desktop/Alert.h"
#include "engine/desktop/MainLoop.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/StopSignals.h"
#include "engine/scene/Frame.h"
#include "services/localization/GameLocalization.h"
#include "services/settings/SettingsController.h"

namespace mt::Failure {
namespace {

Global<bool> ended;

/// The failure may be that the texts themselves cannot be read, or that there is no data folder to say which language
/// the player chose.
bool CanWord() {
    if (GameLocalization::IsLoaded()) return true;
    for (const auto language : {&SettingsController::Language, &GameLocalization::GetDefaultLanguage}) {
        try {
            GameLocalization::ChangeLanguage(language());
            return true;
        } catch (const std::exception&) {
            continue;
        }
    }
    return false;
}

/// Bad content says first which file it is in: "Scenes/HomeLocation.json:12: ...".
std::string_view FileOf(std::string_view account) {
    const std::string_view file = account.substr(0, account.find(':'));
    return file.size() < account.size() && file.find(' ') == std::string_view::npos &&
                   file.find('.') != std::string_view::npos
               ? file
               : std::string_view();
}

/// What the player is told of the failure.
std::string Problem(const std::exception& error) {
    if (const auto* install = dynamic_cast<const InstallError*>(&error))
        return Localize("fatal_error_installation", install->File());
    if (const auto* told = dynamic_cast<const ToldError*>(&error)) return Localize(told->Key(), told->Subject());
    if (dynamic_cast<const FolderInUse*>(&error)) return Localize("fatal_error_folder_in_use");
    if (dynamic_cast<const FileError*>(&error)) return Localize("fatal_error_data_folder");
    if (const std::string_view file = FileOf(error.what()); !file.empty()) return Localize("fatal_error_file", file);
    return Localize("fatal_error_unknown");
}

} // namespace

void Tell(const std::exception& error) {
    Log::Error("The game has to stop: {}", error.what());
    if (CanWord())
        return Alert::Show(Localize("fatal_error_title"), Localize("fatal_error_description", Problem(error)),
                           Localize("ok_key"));
    // Without its texts the game has only the error's own account, which begins as a sentence would go on.
    std::string account = error.what();
    if (!account.empty()) account[0] = char(std::toupper(static_cast<unsigned char>(account[0])));
    Alert::Show("Marrowtide cannot go on", fmt::format("The game has to stop:\n\n{}", account));
}

void End(const std::exception& error) {
    if (std::exchange(*ended, true)) return;
    MainLoop::SetExitStatus(1);
    Tell(error);
    // The box has taken the focus, and frames stand still until the window has it again.
    StopSignals::Request();
    Frame::RequestQuit();
}

int ExitStatus() { return *ended ? 1 : 0; }

} // namespace mt::Failure
