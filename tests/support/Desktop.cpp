/*
 * Gives tests a virtual X display, input through xdotool, and pictures of the screen to compare.
 * VirtualDisplay starts Xvfb, which writes its display number to one file and keeps the screen in
 * another. On reads the number to aim commands at that server, and Screen decodes the screen file
 * into a Bitmap. Waiting is done by polling files or pictures on the steady clock, with a short
 * doze between reads.
 */
#include "support/Desktop.h"

#include <fstream>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/render/Bitmap.h"
#include "support/Test.h"

namespace mt::test {

using namespace std::chrono_literals;

bool FileHas(const std::filesystem::path& file, std::string_view text) { return Occurrences(file, text) > 0; }

// Counts matches that do not overlap, so "aa" occurs twice in "aaaa". A file that is absent or
// cannot be read counts as 0. The text must not be empty, because the search advances by its
// length.
int Occurrences(const std::filesystem::path& file, std::string_view text) {
    std::optional<Bytes> bytes;
    try {
        bytes = Files::Read(file);
    } catch (const FileError&) {
        // The program may be replacing it.
    }
    int count = 0;
    for (size_t at = 0; bytes && (at = AsText(*bytes).find(text, at)) != std::string_view::npos; at += text.size())
        ++count;
    return count;
}

void RepeatUntilWritten(const std::filesystem::path& file, std::string_view text, const std::function<void()>& step,
                        std::chrono::seconds patience) {
    // The file is checked before each step, so no step is taken if the text is already there. The
    // deadline is tested only between steps, and a long step can overrun it.
    for (const auto end = std::chrono::steady_clock::now() + patience; !FileHas(file, text); step())
        if (std::chrono::steady_clock::now() > end) throw Error("{} never came to hold {}", file.string(), text);
}

void Doze() { std::this_thread::sleep_for(50ms); }

namespace {

std::filesystem::path MadeFolder(const std::filesystem::path& folder) {
    Files::MakeFolder(folder);
    return folder;
}

/// A display before this one left its number in the file, and a new server may be given another.
std::filesystem::path Emptied(const std::filesystem::path& file) {
    Files::Remove(file);
    return file;
}

// Joins four bytes into a number: 00 00 03 C0 is 960 with the big end first. Throws when fewer
// than four bytes are left, which also covers a dump caught half written.
uint32_t Word(ByteView bytes, size_t at, bool bigEndian = true) {
    if (at + 4 > bytes.size()) throw Error("the screen's picture is cut short");
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= uint32_t(bytes[at + i]) << (bigEndian ? 24 - 8 * i : 8 * i);
    return word;
}

/// The X server keeps the screen in a file of the X window dump format, with 32 bits to a pixel.
Bitmap ReadScreen(ByteView dump) {
    // The header is read with the big end first whatever the machine; only the pixels follow the
    // byte order that it names.
    const uint32_t headerSize = Word(dump, 0), width = Word(dump, 16), height = Word(dump, 20),
                   lsbFirst = Word(dump, 28) == 0, bitsPerPixel = Word(dump, 44), bytesPerLine = Word(dump, 48),
                   colours = Word(dump, 76);
    if (bitsPerPixel != 32) throw Error("the screen has {} bits to a pixel", bitsPerPixel);
    const uint32_t masks[] = {Word(dump, 56), Word(dump, 60), Word(dump, 64)};
    // The colour table lies between the header and the pixels, 12 bytes to an entry: a header of
    // 100 bytes and 256 colours put the first pixel at 3172.
    const size_t pixels = headerSize + size_t(colours) * 12;
    Bitmap picture({int(width), int(height)});
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            // Rows are found by the stated bytes per line, since a row may be padded beyond its
            // width.
            const uint32_t value = Word(dump, pixels + size_t(y) * bytesPerLine + x * 4, !lsbFirst);
            uint8_t channels[3];
            // Shifts by the mask's trailing zeros: with the mask 0xFF00, 0x123456 gives 0x34.
            for (int c = 0; c < 3; ++c) channels[c] = uint8_t((value & masks[c]) >> std::countr_zero(masks[c]));
            picture.At(int(x), int(y)) = {channels[0], channels[1], channels[2], 255};
        }
    return picture;
}

} // namespace

// The members are initialised in the order of their declaration: the old number is removed and the
// folder made before the server starts. A number left from an earlier run would end the wait below
// at once.
VirtualDisplay::VirtualDisplay(int width, int height)
    : _numberFile(Emptied(TemporaryFolder() / fmt::format("display-{}x{}", width, height))),
      _screenFolder(MadeFolder(TemporaryFolder() / fmt::format("screen-{}x{}", width, height))),
      _server(fmt::format("Xvfb -displayfd 1 -screen 0 {}x{}x24 -nolisten tcp -noreset -fbdir '{}' > '{}'", width,
                          height, _screenFolder.string(), _numberFile.string())) {
    // The line break comes after the digits, so waiting for it ensures that the number is
    // complete.
    RepeatUntilWritten(_numberFile, "\n", Doze);
}

std::string VirtualDisplay::On(std::string_view command) const {
    int number = 0;
    std::ifstream(_numberFile) >> number;
    return fmt::format("env DISPLAY=:{} {}", number, command);
}

void VirtualDisplay::Do(std::string_view gestures) const {
    if (Process(On(fmt::format("xdotool {}", gestures))).Wait() != 0) throw Error("cannot {}", gestures);
}

Bitmap VirtualDisplay::Screen() const { return ReadScreen(Files::Read(_screenFolder / "Xvfb_screen0").value()); }

bool VirtualDisplay::Settles(const Bitmap& look, IVec2 point, std::chrono::seconds patience) const {
    constexpr int Reads = 4;
    int alike = 0;
    for (const auto end = std::chrono::steady_clock::now() + patience;
         alike < Reads && std::chrono::steady_clock::now() < end;) {
        // One differing read sets the count back to 0, so the four matching reads have to be
        // consecutive.
        alike = LooksAlike(Screen(), look, point) ? alike + 1 : 0;
        if (alike < Reads) Doze();
    }
    return alike == Reads;
}

void VirtualDisplay::Shot(std::string_view name) const {
    Screen().SavePng(SourceFolder() / "build/shots" / fmt::format("{}.png", name));
}

std::string FocusOn(pid_t program) { return fmt::format("search --sync --onlyvisible --pid {} windowfocus", program); }

bool LooksAlike(const Bitmap& one, const Bitmap& other, IVec2 point, int side) {
    if (one.Size() != other.Size()) return false;
    int64_t difference = 0, count = 0;
    for (int y = std::max(0, point.y - side / 2); y < std::min(one.Size().y, point.y + side / 2); ++y)
        for (int x = std::max(0, point.x - side / 2); x < std::min(one.Size().x, point.x + side / 2); ++x, ++count) {
            const Pixel &a = one.At(x, y), &b = other.At(x, y);
            difference += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    // The mean difference per colour channel must stay below 6: for a full square of 24 by 24 the
    // sum must be under 576 * 3 * 6 = 10368. Alpha is ignored, and a square wholly outside the
    // picture matches nothing.
    return count > 0 && difference < count * 3 * 6;
}

} // namespace mt::test
