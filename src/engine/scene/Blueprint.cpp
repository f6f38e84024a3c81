/*
 * Turns template files into finished Blueprint trees and holds the registry of component types and
 * shorthand keys that templates may use. Loading a path parses its JSON and applies it to a fresh
 * node. A "from" first loads another template through the same reader and copies it in, and the
 * node's own members are then laid over the copy. Types and shorthands have to be registered
 * before a template that uses them is loaded, since an unknown key fails the read.
 */
#include "engine/scene/Blueprint.h"

#include <map>

#include "engine/base/Resources.h"
#include "engine/base/Text.h"
#include "engine/scene/Template.h"

namespace mt {
namespace {

struct ComponentType {
    // Lets a repeated registration of one type be told from two types that share a name.
    const std::type_info* type;
    ComponentFactory factory;
    // The type name of a component that is added ahead of this one if the node lacks it; empty for
    // none.
    std::string companion;
};

struct Shorthand {
    std::string component;
    std::string field;
};

/// What the program's code offers to templates; the same for the whole life of the process.
struct Vocabulary {
    std::map<std::string, ComponentType, std::less<>> components;
    std::map<std::string, Shorthand, std::less<>> shorthands;
};

// Made on the first call, so registering works even while other static objects are still being set
// up.
Vocabulary& TheVocabulary() {
    static Vocabulary vocabulary;
    return vocabulary;
}

class BlueprintReader {
public:
    const Blueprint& Load(std::string_view path) {
        return *Resources::Shared<const Blueprint>(path, [this](std::string_view file) {
            _open.emplace_back(file);
            Blueprint blueprint{.name = std::string(Split(file, '/').back())};
            Apply(Resources::ParseJson(file), blueprint);
            _open.pop_back();
            return blueprint;
        });
    }

private:
    void Apply(const Json& json, Blueprint& node) {
        Fields fields(json);
        if (TemplatePath base; fields.Optional("from", base)) {
            // If A is built from B, `_open` holds A and B while B is read, so a "from" in B that
            // names A fails here instead of recursing for ever.
            fields.Check(std::ranges::count(_open, base.path) == 0, "from", "the template contains itself");
            // The copy replaces the whole node, name included. A file's root keeps its file name
            // and a changed child its own; a new child, still unnamed, takes the base's.
            std::string name = std::move(node.name);
            node = Load(base);
            if (!name.empty()) node.name = std::move(name);
        }
        fields.Optional(MT_FIELD(node.name));
        fields.Optional(MT_FIELD(node.tag));
        fields.Optional(MT_FIELD(node.layer));
        fields.Optional(MT_FIELD(node.active));
        fields.Optional(MT_FIELD(node.position));
        fields.Optional(MT_FIELD(node.rotation));
        fields.Optional(MT_FIELD(node.scale));

        for (const Json* member : fields.Unread()) {
            if (member->Key() == "components") {
                for (const Json& component : member->Members()) ApplyComponent(component, node);
            } else if (member->Key() == "children") {
                for (const Json& child : member->Items()) Apply(child, node.children.emplace_back());
            } else if (const Shorthand* shorthand = Find(TheVocabulary().shorthands, member->Key())) {
                // Adds the component first if the node has none, so a shorthand alone is enough to
                // get one.
                PartOf(node, shorthand->component, *member).fields.Overlay(shorthand->field, *member);
            } else if (member->Key() != "set") {
                member->Fail("unknown field");
            }
        }
        // Applied last, so that its paths can reach children listed here as well as those from the
        // base.
        if (const Json* changes = json.Find("set"))
            for (const Json& change : changes->Members()) ApplyChange(change, node);
    }

    // Walks down by child names, the first match winning: "Panel/Title" ends with `parent` at
    // Panel and `node` at Title. Null removes that node with all below it; anything else is laid
    // over it.
    void ApplyChange(const Json& change, Blueprint& root) {
        Blueprint* parent = nullptr;
        Blueprint* node = &root;
        for (const std::string_view step : Split(change.Key(), '/')) {
            const auto child = std::ranges::find(node->children, step, &Blueprint::name);
            if (child == node->children.end()) change.Fail(fmt::format("\"{}\" has no child \"{}\"", node->name, step));
            parent = std::exchange(node, &*child);
        }
        if (change.IsNull())
            parent->children.erase(parent->children.begin() + (node - parent->children.data()));
        else
            Apply(change, *node);
    }

    static void ApplyComponent(const Json& json, Blueprint& node) {
        if (json.IsNull()) {
            // Keys are compared whole, so removing "Image" leaves "Image#2" in place.
            if (std::erase_if(node.parts, [&](const Blueprint::Part& part) { return part.key == json.Key(); }) == 0)
                json.Fail("there is no such component to remove");
            return;
        }
        Blueprint::Part& part = PartOf(node, json.Key(), json);
        for (const Json& field : json.Members()) {
            if (field.Key() == "enabled")
                part.enabled = field.AsBool();
            else
                part.fields.Overlay(field.Key(), field);
        }
    }

    static Blueprint::Part& PartOf(Blueprint& node, const std::string& key, const Json& place) {
        auto part = std::ranges::find(node.parts, key, &Blueprint::Part::key);
        if (part == node.parts.end()) {
            const ComponentType* type = Find(TheVocabulary().components, Split(key, '#').front());
            if (!type) place.Fail("unknown component");
            // The companion goes in first and so stands earlier in `parts`. Its insertion may move
            // the vector's storage, which is why `part` is assigned anew below.
            if (!type->companion.empty()) PartOf(node, type->companion, place);
            part =
                node.parts.insert(node.parts.end(), {.key = key, .factory = type->factory, .fields = Json::Object()});
        }
        // A missing field is the fault of whoever last set the component up.
        part->fields.TakePlaceOf(place);
        return *part;
    }

    std::vector<std::string> _open;
};

// Adds to the set, so "Image" and "Image#2" count once.
void CollectTypes(const Blueprint& node, std::set<std::string>& names) {
    for (const Blueprint::Part& part : node.parts) names.emplace(Split(part.key, '#').front());
    for (const Blueprint& child : node.children) CollectTypes(child, names);
}

} // namespace

const Blueprint& Blueprint::Load(std::string_view path) { return BlueprintReader().Load(path); }

void RegisterComponent(const std::string& name, const std::type_info& type, ComponentFactory factory,
                       std::string companion) {
    // An existing entry is kept: registering the same type again changes neither its factory nor
    // its companion.
    const auto entry =
        TheVocabulary().components.try_emplace(name, ComponentType{&type, factory, std::move(companion)}).first;
    if (*entry->second.type != type) throw Error("two component types are named {}", name);
}

std::vector<std::string> ComponentTypeNames() {
    std::vector<std::string> names;
    for (const auto& [name, type] : TheVocabulary().components) names.push_back(name);
    return names;
}

std::set<std::string> ComponentTypesIn(std::string_view path) {
    std::set<std::string> names;
    CollectTypes(Blueprint::Load(path), names);
    return names;
}

void RegisterShorthand(std::string key, std::string component, std::string field) {
    TheVocabulary().shorthands[std::move(key)] = {std::move(component), std::move(field)};
}

} // namespace mt
