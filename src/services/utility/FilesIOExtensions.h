#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

/// Pictures that are cached as files.
namespace mt::FilesIOExtensions {

inline constexpr std::string_view PNG_KEY = ".png";

/// The files directly in a folder that match a pattern like "*.png", without their extensions, sorted. A missing folder
/// has none.
std::vector<std::string> GetCachedFilesNames(const std::filesystem::path& directory, const std::string& searchPattern);
void CreateDirectoryIfNotExists(const std::filesystem::path& directory);
/// Leaves out the punctuation of an address, to make a file name of it.
std::string ClearNameImg(std::string text);

void WriteTexture2DToPng(const std::filesystem::path& file, const Texture& texture);
/// Throws when the file cannot be read or is no picture.
TexturePtr ReadTexture2D(const std::filesystem::path& file);
/// A failure is logged, and gives null.
SpritePtr ReadSprite(const std::filesystem::path& file);

} // namespace mt::FilesIOExtensions
