/*
 * Arranges pictures in a grid of equal cells, each as large as the largest picture plus a gap and
 * a caption. Smaller pictures are centred on a mount.
 */
#include "ContactSheet.h"

#include "Caption.h"

namespace mt {
namespace {

constexpr int Gap = 8;
constexpr int UsualWidth = 1700;
constexpr Color Ground = Color::Hex(0x23201C);
constexpr Color Mount = Color::Hex(0x4A4238);

// Blends by the picture's alpha and writes opaque pixels. Nothing is clipped, so the picture must
// fit on the sheet at that corner.
void Lay(Bitmap& sheet, const Bitmap& picture, IVec2 corner, Color behind) {
    for (int y = 0; y < picture.Size().y; ++y) {
        for (int x = 0; x < picture.Size().x; ++x) {
            const Color color = picture.At(x, y).ToColor();
            sheet.At(corner.x + x, corner.y + y) = Pixel::From(Lerp(behind, color.WithAlpha(1), color.a));
        }
    }
}

} // namespace

Bitmap MakeContactSheet(const std::vector<Tile>& tiles, int columns) {
    IVec2 room{1};
    for (const Tile& tile : tiles) room = glm::max(room, tile.picture.Size());
    const IVec2 cell = room + IVec2(Gap, Gap + CaptionHeight);
    const int count = int(tiles.size());
    // Pictures 270 wide make cells of 278, so 1700 / 278 gives 6 columns, or fewer when there are
    // fewer tiles. The inner max keeps the clamp valid for an empty list.
    columns = std::clamp(columns > 0 ? columns : UsualWidth / cell.x, 1, std::max(count, 1));

    // Rows round up: 7 tiles in 3 columns take 3. The extra Gap closes the right and bottom edges.
    Bitmap sheet(cell * IVec2(columns, (count + columns - 1) / columns) + Gap, Pixel::From(Ground));
    for (int i = 0; i < count; ++i) {
        const Tile& tile = tiles[size_t(i)];
        const IVec2 corner = cell * IVec2(i % columns, i / columns) + Gap;
        sheet.Paste(Bitmap(room, Pixel::From(Mount)), corner);
        Lay(sheet, tile.picture, corner + (room - tile.picture.Size()) / 2, Mount);
        Lay(sheet, DrawCaption(tile.caption, room.x), corner + IVec2(0, room.y), Ground);
    }
    return sheet;
}

} // namespace mt
