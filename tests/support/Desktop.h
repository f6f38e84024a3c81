#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/render/Bitmap.h"
#include "support/Process.h"

namespace mt::test {

bool FileHas(const std::filesystem::path& file, std::string_view text);
int Occurrences(const std::filesystem::path& file, std::string_view text);

/// Takes the step until the file holds the text, by the wall clock, and with the patience that a busy machine needs.
void RepeatUntilWritten(const std::filesystem::path& file, std::string_view text, const std::function<void()>& step,
                        std::chrono::seconds patience = std::chrono::seconds(120));
void Doze();

/// Whether the square of the side around the point (in pixels from the top left) looks the same in both pictures, to
/// within what drawing the same thing twice may differ by.
bool LooksAlike(const Bitmap& one, const Bitmap& other, IVec2 point, int side = 24);

/// The xdotool gestures that give the keyboard to the program's window: the one that it has mapped, whatever other
/// windows of its kind there are or were, waited for while it is not yet there. The keys that follow go to it, as the
/// display takes one client's requests in order.
std::string FocusOn(pid_t program);

/// An X server that shows nothing.
class VirtualDisplay {
public:
    explicit VirtualDisplay(int width = 960, int height = 540);

    /// The command, set to run on this display.
    std::string On(std::string_view command) const;
    /// Runs xdotool with these arguments.
    void Do(std::string_view gestures) const;
    /// What the screen shows.
    Bitmap Screen() const;
    /// Waits until the square around the point looks as in the picture, and goes on looking so over a few reads: a
    /// look passed on the way, as a dialog that grows past its size and back, is not yet in place.
    bool Settles(const Bitmap& look, IVec2 point, std::chrono::seconds patience) const;
    /// Writes what the screen shows to build/shots/NAME.png.
    void Shot(std::string_view name) const;
    /// As when the X server ends or its connection breaks.
    void End() { _server.Terminate(); }

private:
    std::filesystem::path _numberFile;
    std::filesystem::path _screenFolder;
    Process _server;
};

} // namespace mt::test
