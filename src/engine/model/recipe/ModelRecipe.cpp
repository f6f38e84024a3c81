/*
 * Reads a recipe file into a tree of parts plus settings for the whole model. A name that the file
 * does not define leads back into the same loading, with the current reader as the outer one, so
 * the chain of readers follows the chain of files being read. ReadPart calls itself for child
 * parts and holds used parts by shared pointer. Finishes are stored with their gaps, which Over
 * fills once the part above is known.
 */
#include "engine/model/recipe/ModelRecipe.h"

#include "engine/base/Resources.h"

namespace mt {
namespace {

constexpr int MostCopies = 256;

/// Reads one file. `outer` is the reader of the file that uses this one.
class RecipeReader {
public:
    static std::shared_ptr<const ModelRecipe> Load(std::string_view path, const RecipeReader* outer) {
        return Resources::Shared<ModelRecipe>(path,
                                              [&](std::string_view) { return RecipeReader(path, outer).ReadFile(); });
    }

private:
    RecipeReader(std::string_view path, const RecipeReader* outer) : _path(path), _outer(outer) {}

    ModelRecipe ReadFile() {
        const Json json = Resources::ParseJson(_path);
        Fields fields(json);
        // A variant of another recipe starts with that one's settings.
        const Json* base = json.Find("use");
        // A copy, because the shared recipe is const. Only its settings last: the root is replaced
        // below, where ReadPart reads "use" again and takes in the other recipe's root as a used
        // part.
        ModelRecipe recipe = base && Resources::Exists(base->AsText())
                                 ? *Include(*base)
                                 : ModelRecipe{.material = Material::Load("Materials/Default")};
        fields.Optional(MT_FIELD(recipe.material));
        fields.Optional(MT_FIELD(recipe.distances));
        fields.Optional(MT_FIELD(recipe.shade));
        fields.Optional(MT_FIELD(recipe.grounded));
        // Each definition is stored only after it has been read, so it can use those above it but
        // neither itself nor those below.
        for (const Json& definition : fields.Members("define"))
            _defined.emplace(definition.Key(), std::make_shared<RecipePart>(ReadPart(Fields(definition))));
        // Read last, so that the parts can use every definition.
        recipe.root = ReadPart(std::move(fields));
        return recipe;
    }

    RecipePart ReadPart(Fields fields) const {
        RecipePart part{.shape = ReadShape(fields)};
        if (Json name; fields.Optional("use", name)) part.used = Use(name);
        ReadPlacement(fields, part);
        part.finish.Declare(fields);
        fields.Optional(MT_FIELD(part.recolor));
        fields.Optional(MT_FIELD(part.sway));
        fields.Optional(MT_FIELD(part.bone));
        fields.Check(part.bone.find('/') == std::string::npos, "bone", "a name cannot hold a /");
        fields.Optional(MT_FIELD(part.on));
        fields.Optional(MT_FIELD(part.levels));
        for (const Json& child : fields.Items("parts")) part.parts.push_back(ReadPart(Fields(child)));
        // Has to follow all the reads above, including those in ReadShape, or valid keys would
        // count as unknown.
        fields.RejectUnread();
        return part;
    }

    static void ReadPlacement(Fields& fields, RecipePart& part) {
        if (Json at; fields.Optional(MT_FIELD(at))) {
            // [1, 0, 0] is one position and [[1, 0, 0], [2, 0, 0]] is two. An empty list is parsed
            // as a single position.
            const bool several = !at.Items().empty() && at.Items()[0].IsArray();
            part.at = several ? Parse<std::vector<Vec3>>(at) : std::vector{Parse<Vec3>(at)};
        }
        fields.Optional(MT_FIELD(part.turn));
        fields.Optional(MT_FIELD(part.scale));
        // The product is zero as soon as one axis is, as in [1, 0, 1].
        fields.Check(part.scale.x * part.scale.y * part.scale.z != 0, "scale", "must not be zero");
        // The step keys are read only beside "repeat". Without it they stay unread and are left to
        // RejectUnread; "radial" treats its own two keys likewise.
        if (fields.Optional(MT_FIELD(part.repeat))) {
            fields.Optional(MT_FIELD(part.step));
            fields.Optional(MT_FIELD(part.stepTurn));
            fields.Optional(MT_FIELD(part.stepScale));
        }
        if (fields.Optional(MT_FIELD(part.radial))) {
            fields.Optional(MT_FIELD(part.spread));
            fields.Optional(MT_FIELD(part.radius));
        }
        const std::string range = fmt::format("must be from 1 to {}", MostCopies);
        // The limit holds for each key by itself: both at 256 give 65536 copies for every position
        // and mirror image.
        fields.Check(part.repeat >= 1 && part.repeat <= MostCopies, "repeat", range);
        fields.Check(part.radial >= 1 && part.radial <= MostCopies, "radial", range);
        fields.Optional(MT_FIELD(part.mirror));
        fields.Check(part.mirror.size() <= 3 && part.mirror.find_first_not_of("xyz") == std::string::npos, "mirror",
                     "expected axes, as in \"x\" or \"xz\"");
        fields.Optional(MT_FIELD(part.jitter));
        fields.Optional(MT_FIELD(part.seed));
    }

    std::shared_ptr<const RecipePart> Use(const Json& name) const {
        // A definition hides a recipe file of the same name.
        if (const auto* defined = Find(_defined, name.AsText())) return *defined;
        const std::shared_ptr<const ModelRecipe> recipe = Include(name);
        // Points at the root but shares ownership of the whole recipe, which therefore lives as
        // long as the part is used.
        return {recipe, &recipe->root};
    }

    std::shared_ptr<const ModelRecipe> Include(const Json& name) const {
        const std::string& path = name.AsText();
        if (!Resources::Exists(path)) name.Fail(fmt::format("\"{}\" is neither defined above nor a recipe", path));
        // Starts with this file itself, then climbs through the files that led here. If A uses B
        // and B uses A, the reader of B finds A one step up and stops before loading it again.
        for (const RecipeReader* reader = this; reader; reader = reader->_outer)
            if (reader->_path == path) name.Fail(fmt::format("\"{}\" would contain itself", path));
        return Load(path, this);
    }

    std::string_view _path;
    const RecipeReader* _outer;
    OrderedMap<std::string, std::shared_ptr<const RecipePart>> _defined;
};

} // namespace

void PartFinish::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(color));
    fields.Optional(MT_FIELD(stripes));
    fields.Optional(MT_FIELD(staves));
    fields.Optional(MT_FIELD(top));
    fields.Optional(MT_FIELD(vary));
    fields.Optional(MT_FIELD(soften));
    fields.Optional(MT_FIELD(smooth));
    fields.Optional(MT_FIELD(solid));
}

// Stripes alone drop an inherited colour, while "top" and the settings after it are inherited one
// by one.
PartFinish PartFinish::Over(const PartFinish& inherited) const {
    // A colour of its own replaces the whole inherited pattern.
    PartFinish finish = color || stripes || staves ? *this : inherited;
    finish.top = top ? top : inherited.top;
    finish.vary = vary ? vary : inherited.vary;
    finish.soften = soften ? soften : inherited.soften;
    finish.smooth = smooth ? smooth : inherited.smooth;
    finish.solid = solid ? solid : inherited.solid;
    return finish;
}

void PartJitter::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(at));
    fields.Optional(MT_FIELD(turn));
    fields.Optional(MT_FIELD(scale));
    fields.Optional(MT_FIELD(shade));
}

std::shared_ptr<const ModelRecipe> ModelRecipe::Load(std::string_view path) {
    return RecipeReader::Load(path, nullptr);
}

} // namespace mt
