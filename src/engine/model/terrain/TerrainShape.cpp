#include "engine/model/terrain/TerrainShape.h"

namespace mt {
namespace {

void RequirePositive(Fields& fields, std::string_view name, float value) {
    fields.Check(value > 0, name, "must be above zero");
}

} // namespace

void Read(const Json& json, MapLine& line) {
    const bool several = !json.Items().empty() && json.Items()[0].IsArray();
    line.points = several ? Parse<std::vector<Vec2>>(json) : std::vector{Parse<Vec2>(json)};
}

void TerrainShape::Hill::Declare(Fields& fields) {
    fields.Required("at", at);
    fields.Required("radius", radius);
    fields.Required("height", height);
    fields.Optional("flat", flat);
    fields.Optional("rugged", rugged);
    RequirePositive(fields, "radius", radius);
    fields.Check(flat >= 0 && flat < 1, "flat", "must be at least 0 and below 1");
}

void TerrainShape::Site::Declare(Fields& fields) {
    fields.Required("at", at);
    fields.Required("radius", radius);
    fields.Required("height", height);
    fields.Optional("blend", blend);
    RequirePositive(fields, "blend", blend);
}

void TerrainShape::Path::Declare(Fields& fields) {
    fields.Required("at", at);
    fields.Optional("width", width);
}

void TerrainShape::Colors::Declare(Fields& fields) {
    fields.Required("seabed", seabed);
    fields.Required("sand", sand);
    fields.Required("grass", grass);
    fields.Required("rock", rock);
    fields.Required("path", path);
}

void TerrainShape::Declare(Fields& fields) {
    fields.Required("coast", coast);
    fields.Optional("seed", seed);
    fields.Optional("cell", cell);
    fields.Optional("beachWidth", beachWidth);
    fields.Optional("beachHeight", beachHeight);
    fields.Optional("inlandHeight", inlandHeight);
    fields.Optional("bumps", bumps);
    fields.Optional("shelfWidth", shelfWidth);
    fields.Optional("depth", depth);
    fields.Optional("rockSlope", rockSlope);
    fields.Optional("hills", hills);
    fields.Optional("sites", sites);
    fields.Optional("paths", paths);
    fields.Required("colors", colors);
    fields.Check(coast.size() >= 3, "coast", "expected at least three points");
    RequirePositive(fields, "cell", cell);
    RequirePositive(fields, "beachWidth", beachWidth);
    RequirePositive(fields, "shelfWidth", shelfWidth);
    RequirePositive(fields, "depth", depth);
    for (const Vec2& point : coast)
        fields.Check(glm::distance(point, coast[0]) + shelfWidth < cell * 1000, "cell", "too small for this coast");
}

} // namespace mt
