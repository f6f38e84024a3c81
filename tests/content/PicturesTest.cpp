/*
 * Gathers the path of each picture that the design data names, then loads and rasterises them one
 * by one to see that they exist and are not blank. The paths form a set, so a picture shared by
 * many records is drawn once.
 */
#include <algorithm>

#include "content/Content.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Sprite.h"

namespace mt::test {
namespace {

using Pictures = ContentTest;

Ids NamedPictures() {
    Ids paths;
    // Records without a picture leave the name empty; the folder alone would be no picture.
    const auto add = [&](std::string_view folder, std::string_view name) {
        if (!name.empty()) paths.insert(std::string(folder).append(name));
    };
    for (const GameItem& item : GetAll<GameItem>()) {
        add(ItemIconFolder, item.IconName());
        add(ItemIconFolder, item.RarityIconName());
    }
    for (const BuildItem& piece : GetAll<BuildItem>()) add(ItemIconFolder, piece.IconName());
    for (const PreBuilds& ruin : GetAll<PreBuilds>()) add(ItemIconFolder, ruin.Icon);
    for (const QuestConfig& quest : GetAll<QuestConfig>()) add(ItemIconFolder, quest.QuestIconName);
    for (const QuestConditionsConfig& goal : GetAll<QuestConditionsConfig>()) add(ItemIconFolder, goal.IconId);
    for (const ShopResource& card : GetAll<ShopResource>()) {
        // A single item on these two tabs borrows the item's own icon: "res_wood" becomes
        // "res_wood_icon" in the item folder. Packs and the other tabs have pictures in the shop
        // folder.
        const bool sellsGoods = card.ShopType == ShopType::Resource || card.ShopType == ShopType::Equipment;
        if (sellsGoods && !card.IsPack)
            add(ItemIconFolder, card.ImageName + "_icon");
        else
            add(ShopIconFolder, card.ImageName);
    }
    for (const LootboxConfig& box : GetAll<LootboxConfig>()) add(ShopIconFolder, box.IconName);
    for (const SpecialOfferConfig& offer : GetAll<SpecialOfferConfig>()) {
        add(ShopIconFolder, offer.IconName);
        // This is already a full path, so it goes in without a folder and without the check for an
        // empty name.
        paths.insert(offer.IllustrationPath());
    }
    for (const Island& island : GetAll<Island>()) {
        paths.insert(island.IllustrationPath());
        for (const std::string& marker : island.Resources) add("Atlasses/minimapAtlas/", marker);
    }
    return paths;
}

// The rasteriser skips what it does not understand, so a broken picture comes out blank instead of failing.
TEST_F(Pictures, AllThatTheDesignDataNamesExistAndShowSomething) {
    for (const std::string& path : NamedPictures()) {
        const SpritePtr sprite = Sprite::TryLoad(path);
        EXPECT_TRUE(sprite) << path;
        if (!sprite) continue;
        Bitmap bitmap = Bitmap::FromSvg(sprite->Svg(), {64, 0});
        const auto covered = std::ranges::count_if(bitmap.Pixels(), [](Pixel pixel) { return pixel.a > 0; });
        // More than a tenth of the pixels must be at least partly opaque. Of 4096 pixels, 409 are
        // too few and 410 are enough.
        EXPECT_GT(covered, std::ssize(bitmap.Pixels()) / 10) << path;
    }
}

} // namespace
} // namespace mt::test
