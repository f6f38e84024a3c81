/*
 * Reads the numbers of an island from content and turns down those that would not make one. Each
 * Declare names its fields first and then checks the values read into them, so a new check belongs
 * below the fields that it tests.
 */
#include "engine/model/terrain/TerrainShape.h"

namespace mt {
namespace {

void RequirePositive(Fields& fields, std::string_view name, float value) {
    fields.Check(value > 0, name, "must be above zero");
}

} // namespace

void Read(const Json& json, MapLine& line) {
    // Only the first item is looked at: [3, 4] is one point, while [[3, 4], [5, 6]] is a line of
    // two.
    const bool several = !json.Items().empty() && json.Items()[0].IsArray();
    line.points = several ? Parse<std::vector<Vec2>>(json) : std::vector{Parse<Vec2>(json)};
}

void TerrainShape::Hill::Declare(Fields& fields) {
    fields.Required(MT_FIELD(at));
    fields.Required(MT_FIELD(radius));
    fields.Required(MT_FIELD(height));
    fields.Optional(MT_FIELD(flat));
    fields.Optional(MT_FIELD(rugged));
    RequirePositive(fields, "radius", radius);
    // Below 1, some of the radius is left for the sides: a radius of 20 with 0.75 flat leaves 5.
    fields.Check(flat >= 0 && flat < 1, "flat", "must be at least 0 and below 1");
}

void TerrainShape::Site::Declare(Fields& fields) {
    fields.Required(MT_FIELD(at));
    fields.Required(MT_FIELD(radius));
    fields.Required(MT_FIELD(height));
    fields.Optional(MT_FIELD(blend));
    RequirePositive(fields, "blend", blend);
}

void TerrainShape::Path::Declare(Fields& fields) {
    fields.Required(MT_FIELD(at));
    fields.Optional(MT_FIELD(width));
}

void TerrainShape::Colors::Declare(Fields& fields) {
    fields.Required(MT_FIELD(seabed));
    fields.Required(MT_FIELD(sand));
    fields.Required(MT_FIELD(grass));
    fields.Required(MT_FIELD(rock));
    fields.Required(MT_FIELD(path));
}

void TerrainShape::Declare(Fields& fields) {
    fields.Required(MT_FIELD(coast));
    fields.Optional(MT_FIELD(seed));
    fields.Optional(MT_FIELD(cell));
    fields.Optional(MT_FIELD(beachWidth));
    fields.Optional(MT_FIELD(beachHeight));
    fields.Optional(MT_FIELD(inlandHeight));
    fields.Optional(MT_FIELD(bumps));
    fields.Optional(MT_FIELD(shelfWidth));
    fields.Optional(MT_FIELD(depth));
    fields.Optional(MT_FIELD(rockSlope));
    fields.Optional(MT_FIELD(hills));
    fields.Optional(MT_FIELD(sites));
    fields.Optional(MT_FIELD(paths));
    fields.Required(MT_FIELD(colors));
    fields.Check(coast.size() >= 3, "coast", "expected at least three points");
    RequirePositive(fields, "cell", cell);
    RequirePositive(fields, "beachWidth", beachWidth);
    RequirePositive(fields, "shelfWidth", shelfWidth);
    RequirePositive(fields, "depth", depth);
    // Bounds the size of the grid. With a cell of 2 and a shelf of 45, each point must be less
    // than 1955 from the first one. An empty coast never gets to coast[0], since the loop does not
    // run.
    for (const Vec2& point : coast)
        fields.Check(glm::distance(point, coast[0]) + shelfWidth < cell * 1000, "cell", "too small for this coast");
}

} // namespace mt
