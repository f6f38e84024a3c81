#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "core/protocol/Messages.h"

namespace mt {

// What the player is told when the game cannot go on with the server. Each replaces any open dialog.

/// Tells whether the status is one that ends saving, and so has a dialog.
bool ShowDialogForStatus(ResponseStatus status);
/// The detail, in the client's terms, goes to the log only; the text of `moreKey`, when given, is a line of the
/// player's own below the description.
void ShowServerInteractionError(std::string_view detail = {}, std::string_view moreKey = {});
void ShowDeprecatedClientDialog();
/// Title and description are keys; the one button quits.
void ShowQuitDialog(std::string_view title, std::string_view description, std::string_view button = "ok_key");
/// The server holds no game, though this device has played one. The player quits, which changes nothing, or starts a
/// new game, whose action keeps the old files aside in the folder.
void AskToStartAgain(std::string_view folder, std::function<void()> startAgain);
/// The game goes on from the server's save, without the progress that the device could not read.
void TellDeltasSetAside(const std::vector<std::filesystem::path>& files);

} // namespace mt
