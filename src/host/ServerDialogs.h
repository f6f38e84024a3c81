#pragma once

#include <string_view>

#include "core/protocol/Messages.h"

namespace mt {

// What the player is told when the game cannot go on with the server. Each replaces any open dialog.

/// Tells whether the status is one that ends saving, and so has a dialog.
bool ShowDialogForStatus(ResponseStatus status);
/// The detail, in the client's terms, goes to the log only.
void ShowServerInteractionError(std::string_view detail = {});
void ShowDeprecatedClientDialog();
/// Title and description are keys; the one button quits.
void ShowQuitDialog(std::string_view title, std::string_view description, std::string_view button = "ok_key");

} // namespace mt
