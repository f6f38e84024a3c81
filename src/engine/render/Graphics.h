#pragma once

#include <set>

#include "engine/base/Signal.h"
#include "engine/render/Material.h"

namespace mt {

class DrawList;

/// What a quality level buys.
struct QualityProfile {
    /// A taller picture of the world is drawn this tall and stretched. The overlay is always sharp.
    int maxHeight;
    /// Samples for each pixel, against jagged edges.
    int samples;
    /// The side of the shadow map for a picture of 1080 lines or more; 0 for no shadows.
    int shadowResolution;
    float shadowRadius;
    /// Scales the distances at which meshes lose detail and vanish.
    float detailRange;
    /// Different meshes share draw calls, at a price for each vertex that only a software rasteriser would notice.
    bool poolsMeshes = true;
    /// Still things far off are drawn merged where they are given to a `DistantMerge`.
    bool mergesDistant = false;
};

/// The settings that all drawing shares. None of this needs a graphics context.
namespace Graphics {

inline constexpr int HighestQuality = 5;

int Quality();
/// Clamped to 0..5.
void SetQuality(int level);
const QualityProfile& Profile();
/// The side of the shadow map for a picture of so many lines. A shorter picture has proportionally fewer texels, as
/// sharp on the screen as the profile's are on 1080 lines, at a fraction of the memory.
int ShadowResolution(int lines);

/// What shaders see as DETAIL: 100 asks for their cheapest form and 600 for their richest. While unset, it follows the
/// quality level.
int ShaderDetail();
void SetShaderDetail(std::optional<int> detail);

/// Values for every shader whose material has none of that name. They start as in "Shaders/Globals". "_lightMain", the
/// direction towards the sun, also aims the shadows.
const ShaderValues& Globals();
void SetGlobal(std::string_view name, ShaderValue value);
inline void SetGlobal(std::string_view name, float value) { SetGlobal(name, ShaderValue(Vec4(value, 0, 0, 0))); }
inline void SetGlobal(std::string_view name, Vec3 value) { SetGlobal(name, ShaderValue(Vec4(value, 0))); }
inline void SetGlobal(std::string_view name, Color value) { SetGlobal(name, ShaderValue(value.ToVec4())); }
/// Zero when there are no such numbers.
Vec4 GlobalVector(std::string_view name);

/// Names that are defined in every shader while they are on.
const std::set<std::string, std::less<>>& Keywords();
void SetKeyword(std::string_view name, bool on);

/// "Materials/Sky" until set, and again when set to none.
MaterialPtr SkyMaterial();
void SetSkyMaterial(MaterialPtr material);

/// Raised for each frame that is really drawn, after the cameras: listeners add what lies over the world.
Signal<DrawList&>& Overlay();

} // namespace Graphics
} // namespace mt
