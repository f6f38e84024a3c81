#pragma once

#include <string>

namespace mt {

/// The player's key to the game server. It is a secret: show or report `PublicId` in its place.
namespace TokenManager {

const std::string& Token();
void SetToken(std::string token);
/// Deletes the stored token. This process goes on with the one it holds.
void Reset();
std::string PublicId();

} // namespace TokenManager

} // namespace mt
