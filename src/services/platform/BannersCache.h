#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/render/Bitmap.h"

/// The banners' pictures, kept in the data folder by their address. Failures throw `Error`.
namespace mt::BannersCache {

/// Nothing when the picture has not been stored.
std::optional<Bitmap> Load(std::string_view url);
/// Takes a downloaded PNG or JPEG file, unless it is too large a picture.
Bitmap Store(std::string_view url, ByteView file);

} // namespace mt::BannersCache
