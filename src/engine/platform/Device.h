#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace mt {

/// What the game may know of the machine that it runs on, and ask of it.
namespace Device {

/// Random, and stored in the data folder on first use, with a copy in the protected store that stands in for a lost or
/// damaged file. Throws `FileError` rather than give an id that would be another at the next start, or another id when
/// the stored one is damaged and its copy gone.
std::string Id();

std::string OperatingSystem();
std::string Model();
std::string Processor();
int64_t MemoryMegabytes();
/// Gives the system back what has been freed but is still held for later: after a change of scene, much is, in pieces
/// between what lives on.
void ReleaseFreedMemory();
/// The player's language as a lower-case code: "pt". "en" when the system names none.
std::string Language();

/// With a graphics processor, not a software rasteriser. The window finds out; false without one.
bool IsPowerful();
void SetPowerful(bool powerful);

/// Hands an http, https or mailto address to the player's browser or mail program. Anything else, or a system with
/// nothing to open it, is logged and gives false.
bool OpenUrl(std::string_view url);
/// Takes the system's place in `OpenUrl`, also after a restart; an empty function gives it back. Tests never open
/// anything: see `test::OpenedUrls`.
void SetUrlOpener(std::function<void(const std::string& url)> opener);

} // namespace Device

/// Percent-encodes all but letters, digits and "-._~", for use inside an address.
std::string EscapeUrl(std::string_view text);

} // namespace mt
