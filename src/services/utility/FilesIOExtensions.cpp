/*
 * Lists, names, writes and reads picture files on disk. ReadSprite builds on ReadTexture2D and
 * turns its exceptions into null, so callers choose between handling a failure and going without
 * the picture.
 */
#include "services/utility/FilesIOExtensions.h"

#include <fnmatch.h>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace mt::FilesIOExtensions {

std::vector<std::string> GetCachedFilesNames(const std::filesystem::path& directory, const std::string& searchPattern) {
    std::vector<std::string> names;
    // Iterating over a missing folder would throw.
    if (!is_directory(directory)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.is_regular_file() && fnmatch(searchPattern.c_str(), entry.path().filename().c_str(), 0) == 0)
            names.push_back(entry.path().stem());
    // A directory is iterated in no fixed order, so sorting makes the result repeatable.
    std::ranges::sort(names);
    return names;
}

void CreateDirectoryIfNotExists(const std::filesystem::path& directory) { Files::MakeFolder(directory); }

std::string ClearNameImg(std::string text) {
    // Dots go as well, so "img/a-1.png" becomes "imga-1png" and the caller adds the extension
    // afterwards. Different texts can give the same name: "a.b" and "ab" both give "ab".
    std::erase_if(text, [](char letter) { return std::string_view("@,.;'/:").find(letter) != std::string_view::npos; });
    return text;
}

void WriteTexture2DToPng(const std::filesystem::path& file, const Texture& texture) {
    Files::Replace(file, texture.GetBitmap().EncodePng());
}

TexturePtr ReadTexture2D(const std::filesystem::path& file) {
    const std::optional<Bytes> bytes = Files::Read(file);
    if (!bytes) throw FileError("there is no file {}", file.string());
    return std::make_shared<Texture>(Bitmap::Decode(*bytes));
}

SpritePtr ReadSprite(const std::filesystem::path& file) {
    try {
        return Sprite::FromTexture(ReadTexture2D(file));
    } catch (const std::exception& failure) {
        Log::Info("Failed to load sprite : {}", failure.what());
        return nullptr;
    }
}

} // namespace mt::FilesIOExtensions
