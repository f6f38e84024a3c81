/*
 * Walks the part tree and gathers its shapes into one mesh in model space, along with a collision
 * mesh and the bones. AddCopies settles what a part inherits and loops over its copies; AddCopy
 * adds the content of one copy and calls AddCopies for the parts within, handing the Context down
 * by value so that siblings do not affect each other. AddShape makes the facets, has Painter
 * colour them and moves them into place. Seeds derive from the parent's seed and the copy or child
 * number, so the same options give the same model.
 */
#include "engine/model/recipe/PartAssembly.h"

#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/model/SmoothNoise.h"

namespace mt {
namespace {

/// What a part inherits from those above it.
struct Context {
    // From the part's own space to the model's, mirror images included.
    Mat4 transform{1};
    /// -1 for each axis across which this is a mirror image.
    Vec3 reflection{1};
    uint64_t seed = 0;
    PartFinish finish;
    Recoloring recolor;
    float brightness = 1;
    // 0 stands for the model itself; bone i of the list has number i + 1.
    int bone = 0;
    std::optional<IVec2> levels;
};

float Either(Random& random, float most) { return random.Range(-most, most); }
Vec3 Either(Random& random, Vec3 most) {
    return {Either(random, most.x), Either(random, most.y), Either(random, most.z)};
}

// "xz" gives four: unchanged, flipped in x, flipped in z, and flipped in both. The inner loop runs
// over a copy because the list grows meanwhile.
std::vector<Vec3> Reflections(std::string_view axes) {
    std::vector<Vec3> reflections{Vec3(1)};
    for (const char axis : axes)
        for (Vec3 reflection : std::vector(reflections)) {
            reflection[axis - 'x'] *= -1;
            reflections.push_back(reflection);
        }
    return reflections;
}

/// "LegFrontR" becomes "LegFrontL" across x, and "LegBackR" across z.
std::string MirroredName(std::string name, Vec3 reflection) {
    if (reflection.x < 0 && (name.ends_with('R') || name.ends_with('L'))) name.back() = name.back() == 'R' ? 'L' : 'R';
    if (reflection.z > 0) return name;
    return name.find("Front") != std::string::npos ? ReplaceAll(name, "Front", "Back")
                                                   : ReplaceAll(name, "Back", "Front");
}

/// Turns faces into coloured triangles.
class Painter {
public:
    // Keeps a reference to the context, which must outlive the painter. The ramps are recoloured
    // once here rather than for each vertex.
    explicit Painter(const Context& context)
        : _context(context),
          _ramp(Colors(context.finish.color)),
          _stripes(Colors(context.finish.stripes)),
          _staves(Colors(context.finish.staves)) {}

    Mesh Paint(const Facets& facets) const {
        const PartFinish& finish = _context.finish;
        Random random(_context.seed);
        Mesh mesh;
        for (const Facets::Face& face : facets.faces) {
            // Drawn once per face, so that all triangles of a polygon share one brightness.
            const float brightness = _context.brightness * (1 + Either(random, finish.vary.value_or(0.03f)));
            // A fan round corner 0, which is right only for convex faces: five corners give three
            // triangles. Every triangle gets vertices of its own and so starts out flat-shaded.
            for (size_t i = 2; i < face.corners.size(); ++i) {
                const std::array corners{face.corners[0], face.corners[i - 1], face.corners[i]};
                const Vec3 normal = FaceNormal(corners[0].position, corners[1].position, corners[2].position);
                if (IsSliver(corners)) continue;
                const auto add = [&](const Facets::Point& point) {
                    const Color color = Brighten(Pick(face, point.along, normal), brightness);
                    return mesh.AddVertex({point.position, normal, color, {0, point.along}, 0, _context.bone});
                };
                const uint32_t a = add(corners[0]), b = add(corners[1]), c = add(corners[2]);
                mesh.AddTriangle(a, b, c);
            }
        }
        if (finish.smooth.value_or(false)) mesh.SmoothNormals();
        return mesh;
    }

private:
    /// Left where a quad narrows to a point.
    static bool IsSliver(const std::array<Facets::Point, 3>& corners) {
        const Vec3 ab = corners[1].position - corners[0].position, ac = corners[2].position - corners[0].position;
        // The cross product is twice the area. Comparing it with the squared edge lengths makes
        // the test independent of size, and <= also catches three coinciding points.
        return glm::length(glm::cross(ab, ac)) <= 1e-4f * (SquaredLength(ab) + SquaredLength(ac));
    }

    std::vector<Color> Colors(const std::optional<SwatchRamp>& ramp) const {
        return ramp ? ColorOf(*ramp, _context.recolor) : std::vector<Color>();
    }

    Color Pick(const Facets::Face& face, float along, Vec3 normal) const {
        // The normal is turned into model space, since the part may be tilted; the 0 leaves out
        // the translation. Above 0.8 means within about 37 degrees of straight up. This wins over
        // the face's own swatch, which in turn wins over the ramps.
        if (_context.finish.top && Normalized(Vec3(_context.transform * Vec4(normal, 0))).y > 0.8f)
            return ColorOf(*_context.finish.top, _context.recolor);
        if (face.swatch) return ColorOf(*face.swatch, _context.recolor);
        Color color = _ramp.empty() ? Color::White : ColorAt(_ramp, along);
        // Stripes and staves multiply the ramp's colour, which is white if there is none. With two
        // stripes, band 5 takes stripe 1.
        if (!_stripes.empty()) color = color * _stripes[face.band % _stripes.size()];
        if (!_staves.empty()) color = color * _staves[face.side % _staves.size()];
        return color;
    }

    const Context& _context;
    std::vector<Color> _ramp, _stripes, _staves;
};

void AddBackFaces(Mesh& mesh) {
    // A copy, because the loop adds to the mesh while it reads. The backs need their own vertices
    // for the opposite normals, and the swapped corners reverse the winding.
    const Mesh fronts = mesh;
    for (size_t i = 0; i < fronts.Indices().size(); i += 3) {
        std::array<uint32_t, 3> back{};
        for (size_t corner = 0; corner < 3; ++corner) {
            Vertex vertex = fronts.Vertices()[fronts.Indices()[i + corner]];
            vertex.normal = -vertex.normal;
            back[corner] = mesh.AddVertex(vertex);
        }
        mesh.AddTriangle(back[0], back[2], back[1]);
    }
}

class Assembler {
public:
    explicit Assembler(const AssemblyOptions& options) : _options(options) {}

    PartAssembly Finish() && { return std::move(_made); }

    void AddCopies(const RecipePart& part, Context context) {
        context.finish = part.finish.Over(context.finish);
        // The part's own recolouring acts first, then the one from above, so an outer part can
        // recolour what an inner one chose.
        if (!part.recolor.empty()) context.recolor = Chain(part.recolor, context.recolor);
        if (part.levels) context.levels = part.levels;
        // A fixed seed depends only on the options and this number, not on the part's place in the
        // tree.
        if (part.seed) context.seed = SubSeed(_options.seed, *part.seed);

        for (const Vec3& reflection : Reflections(part.mirror)) {
            // Mirror images share their seeds, so that they match.
            uint64_t copies = 0;
            for (const Vec3& at : part.at)
                for (int row = 0; row < part.repeat; ++row)
                    for (int spoke = 0; spoke < part.radial; ++spoke) {
                        Context copy = context;
                        // Numbers the copies in loop order: with repeat 2 and radial 3, position
                        // 1, row 1, spoke 2 is copy 6 + 3 + 2 = 11.
                        copy.seed = SubSeed(context.seed, copies++);
                        copy.reflection *= reflection;
                        // The name follows all reflections, but the frame gets only the inherited
                        // one, because this part's own reflection is multiplied in below.
                        if (!part.on.empty())
                            MoveOnto(MirroredName(part.on, copy.reflection), context.reflection, copy);
                        // The inverted seed keeps placement apart from the painting, which draws
                        // from the seed itself.
                        Random random(~copy.seed);
                        // The reflection stands left of the placement, so the position is mirrored
                        // as well as the shape.
                        copy.transform *= Compose({}, {}, reflection) * Placement(part, at, row, spoke, random);
                        copy.brightness *= 1 + Either(random, part.jitter.shade);
                        AddCopy(part, std::move(copy));
                    }
        }
    }

private:
    static Mat4 Placement(const RecipePart& part, Vec3 at, int row, int spoke, Random& random) {
        const auto steps = static_cast<float>(row), spokes = static_cast<float>(part.radial);
        // A whole circle starts straight ahead; a fan is centred there.
        const float bearing = part.spread >= 360 || part.radial == 1
                                  ? 360 * static_cast<float>(spoke) / spokes
                                  : part.spread * (static_cast<float>(spoke) / (spokes - 1) - 0.5f);
        const Quat heading = Euler(part.stepTurn * steps) * Euler(0, bearing, 0);
        // The draws happen in a fixed order even where the jitter is zero. Reordering them would
        // change existing models.
        const Vec3 shift = Either(random, part.jitter.at), twist = Either(random, part.jitter.turn);
        const float growth = std::pow(part.stepScale, steps) * (1 + Either(random, part.jitter.scale));
        return Compose(at + part.step * steps + heading * Axis::Forward * part.radius + shift,
                       heading * Euler(twist) * part.turn, part.scale * growth);
    }

    void MoveOnto(const std::string& name, Vec3 reflection, Context& context) const {
        const auto bone = std::ranges::find(_made.bones, name, &ModelData::Bone::name);
        // Only bones made so far can be found, so the part that makes the bone has to come earlier
        // in the walk.
        if (bone == _made.bones.end()) throw ContentError("a part is on \"{}\", which is no bone above it", name);
        context.bone = static_cast<int>(bone - _made.bones.begin()) + 1;
        const Pose& frame = _made.boneFrames[context.bone];
        // Replaces the inherited transform, so scale from the parts above no longer applies. A
        // pose holds no reflection, which is why it is put back here.
        context.transform = Compose(frame.position, frame.rotation, reflection);
    }

    void AddCopy(const RecipePart& part, Context context) {
        const size_t firstVertex = _made.mesh.Vertices().size();
        const uint64_t seed = context.seed;
        // The bone comes first, so that the shape and everything within are bound to it.
        if (!part.bone.empty()) context.bone = AddBone(part.bone, context);
        if (part.shape) AddShape(part.shape, context);
        if (part.used) AddCopies(*part.used, context);
        for (size_t i = 0; i < part.parts.size(); ++i) {
            // Seeds go by position in the list, so inserting a part reseeds those after it, except
            // where they set a seed.
            context.seed = SubSeed(seed, i + 1);
            AddCopies(part.parts[i], context);
        }
        // Runs last, so that it reaches all vertices this copy has added, at any depth.
        if (part.sway != 0) AddSway(firstVertex, Vec3(context.transform[3]), part.sway);
    }

    int AddBone(const std::string& written, const Context& context) {
        const std::string stem = MirroredName(written, context.reflection);
        std::string name = stem;
        const auto isTaken = [&](const ModelData::Bone& bone) { return bone.name == name; };
        // A second "Leg" becomes "Leg2", a third "Leg3". The test refers to `name` itself and so
        // sees each new attempt.
        for (int number = 2; std::ranges::any_of(_made.bones, isTaken); ++number) name = stem + std::to_string(number);

        // A node cannot be a mirror image: its axes are turned back, and the image stays in the vertices.
        const Mat4 axes = context.transform * Compose({}, {}, context.reflection);
        const Pose frame{Vec3(axes[3]), LookRotation(Vec3(axes[2]), Vec3(axes[1]))};
        const Pose parent = _made.boneFrames[context.bone];
        const Quat toParent = glm::inverse(parent.rotation);
        // Stored relative to the parent: under an unturned parent at height 2, a bone at height 3
        // gets height 1. The list of frames grows in step, which keeps its extra first entry
        // aligned with the bone numbers.
        _made.bones.push_back(
            {name, context.bone, {toParent * (frame.position - parent.position), toParent * frame.rotation}});
        _made.boneFrames.push_back(frame);
        return static_cast<int>(_made.bones.size());
    }

    void AddShape(const ShapeMaker& shape, const Context& context) {
        // Levels and size leave out shapes only. Bones were added before, and so stay the same at
        // every level.
        if (context.levels && (_options.level < context.levels->x || _options.level > context.levels->y)) return;
        const Facets facets = shape(_options.level, context.seed);
        // Painted before the mesh is moved, because Painter applies the transform to the normals
        // itself.
        Mesh mesh = Painter(context).Paint(facets);
        mesh.Transform(context.transform);
        // Comes before the size test, so a solid shape too small to be drawn still takes part in
        // collision.
        if (context.finish.solid.value_or(false)) _made.solid.Append(mesh);
        if (!context.levels && glm::length(mesh.GetBounds().Size()) < _options.smallestShape) return;

        // Comes before softening, so that the backs' normals are bent upwards too.
        if (facets.thin && _options.backFaces) AddBackFaces(mesh);
        if (const auto soften = context.finish.soften)
            for (Vertex& vertex : mesh.EditVertices())
                vertex.normal = Normalized(Lerp(vertex.normal, Axis::Up, *soften));
        _made.mesh.Append(mesh);
    }

    /// The root stays put and the farthest point moves most, so parts that sway within others never come apart.
    void AddSway(size_t firstVertex, Vec3 root, float sway) {
        const std::span vertices = _made.mesh.EditVertices().subspan(firstVertex);
        float farthest = 1e-6f;
        for (const Vertex& vertex : vertices) farthest = std::max(farthest, SquaredLength(vertex.position - root));
        // Grows with the square of the distance: at sway 0.2, a vertex halfway to the farthest
        // gets 0.05. It is added to the sway from inner parts. The small starting value of
        // `farthest` avoids a division by zero.
        for (Vertex& vertex : vertices) vertex.sway += sway * SquaredLength(vertex.position - root) / farthest;
    }

    const AssemblyOptions& _options;
    PartAssembly _made;
};

} // namespace

PartAssembly Assemble(const RecipePart& root, const AssemblyOptions& options) {
    Assembler assembler(options);
    // The options' recolouring enters as the outermost one and therefore acts last.
    assembler.AddCopies(root, {.seed = options.seed, .recolor = options.recolor});
    return std::move(assembler).Finish();
}

} // namespace mt
