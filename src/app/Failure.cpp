#include "app/Failure.h"

#include "engine/base/Global.h"
#include "engine/desktop/Alert.h"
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

} // namespace

void Tell(std::string_view problem) {
    if (CanWord())
        Alert::Show(Localize("fatal_error_title"), Localize("fatal_error_description", problem));
    else
        Alert::Show("Marrowtide cannot go on", fmt::format("The game has to stop:\n\n{}", problem));
}

void End(std::string_view problem) {
    if (std::exchange(*ended, true)) return;
    Tell(problem);
    // The box has taken the focus, and frames stand still until the window has it again.
    StopSignals::Request();
    Frame::RequestQuit();
}

int ExitStatus() { return *ended ? 1 : 0; }

} // namespace mt::Failure
