/*
 * Holds the settings that drawing shares in one place for the whole program. The quality level
 * picks a row from a fixed table, from which the shadow resolution follows; shader detail follows
 * the level itself unless it is set. The values for shaders are kept apart from these and start
 * out parsed from a resource.
 */
#include "engine/render/Graphics.h"

#include "engine/base/Fields.h"
#include "engine/base/Resources.h"

namespace mt::Graphics {
namespace {

// The index is the quality level, so the rows must stay in order, one for each level. Rows that
// leave out the last two fields pool meshes and do not merge distant ones.
constexpr QualityProfile Profiles[HighestQuality + 1] = {
    {.maxHeight = 720,
     .samples = 1,
     .shadowResolution = 0,
     .shadowRadius = 0,
     .detailRange = 0.46f,
     .poolsMeshes = false,
     .mergesDistant = true},
    {.maxHeight = 1080,
     .samples = 1,
     .shadowResolution = 0,
     .shadowRadius = 0,
     .detailRange = 0.7f,
     .poolsMeshes = false,
     .mergesDistant = true},
    {.maxHeight = 1080, .samples = 1, .shadowResolution = 1024, .shadowRadius = 32, .detailRange = 0.85f},
    {.maxHeight = 1440, .samples = 2, .shadowResolution = 2048, .shadowRadius = 42, .detailRange = 1},
    {.maxHeight = 2160, .samples = 4, .shadowResolution = 2048, .shadowRadius = 50, .detailRange = 1.2f},
    {.maxHeight = 2160, .samples = 4, .shadowResolution = 3072, .shadowRadius = 64, .detailRange = 1.5f},
};

struct Settings {
    int quality = 3;
    std::optional<int> shaderDetail;
    std::set<std::string, std::less<>> keywords;
    MaterialPtr sky;
    Signal<DrawList&> overlay;
};

Global<Settings> Current;
Global<ShaderValues> Values{[] { return Parse<ShaderValues>(Resources::ParseJson("Shaders/Globals")); }};

} // namespace

int Quality() { return Current->quality; }

// `Profile` indexes its table with this unchecked, so the clamp is what keeps it in bounds.
void SetQuality(int level) { Current->quality = std::clamp(level, 0, HighestQuality); }

const QualityProfile& Profile() { return Profiles[Quality()]; }

int ShadowResolution(int lines) {
    constexpr int FullLines = 1080, Step = 256;
    const int full = Profile().shadowResolution;
    // Rounded up to a multiple of 256 and never above the profile's own. At level 3, 720 lines
    // give 2048 * 720 / 1080 = 1365, which becomes 1536. A profile without shadows stays at 0.
    const int64_t scaled = int64_t{full} * std::min(lines, FullLines) / FullLines;
    return std::min(full, static_cast<int>((scaled + Step - 1) / Step * Step));
}

// Level 0 gives 100, level 3 gives 400 and level 5 gives 600.
int ShaderDetail() { return Current->shaderDetail.value_or(Quality() * 100 + 100); }

void SetShaderDetail(std::optional<int> detail) { Current->shaderDetail = detail; }

const ShaderValues& Globals() { return *Values; }

void SetGlobal(std::string_view name, ShaderValue value) {
    Values->insert_or_assign(std::string(name), std::move(value));
}

Vec4 GlobalVector(std::string_view name) {
    // A value of another kind than `Vec4` yields null here, and so zero below.
    const Vec4* value = std::get_if<Vec4>(Find(*Values, name));
    return value ? *value : Vec4(0);
}

const std::set<std::string, std::less<>>& Keywords() { return Current->keywords; }

void SetKeyword(std::string_view name, bool on) {
    if (on)
        Current->keywords.emplace(name);
    else
        Current->keywords.erase(std::string(name));
}

MaterialPtr SkyMaterial() { return Current->sky ? Current->sky : Material::Load("Materials/Sky"); }

void SetSkyMaterial(MaterialPtr material) { Current->sky = std::move(material); }

Signal<DrawList&>& Overlay() { return Current->overlay; }

} // namespace mt::Graphics
