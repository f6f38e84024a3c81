#pragma once

#include <optional>

#include "ContactSheet.h"
#include "engine/render/Renderer.h"

namespace mt {

struct PreviewOptions {
    /// A tile's side; 0 suits it to the subject.
    int size = 0;
    /// How many sides of a thing to show, up to `MostViews`.
    int views = 1;
    int quality = 5;
    /// How long to let things run first.
    float seconds = 0.1f;
    IVec2 screen{1280, 720};
    /// Where to look at a scene from, in place of its own camera, and what at.
    std::optional<Vec3> from;
    Vec3 at;

    static constexpr int MostViews = 6;
};

/// Pictures of an icon, sound, scene, model or template, told apart by its resource path. Starts from fresh globals.
std::vector<Tile> DrawSubject(const std::string& path, const PreviewOptions& options, Renderer& renderer);

/// Whether the path names a sound group.
bool IsSound(std::string_view path);
Bytes EncodeWav(std::string_view path);

} // namespace mt
