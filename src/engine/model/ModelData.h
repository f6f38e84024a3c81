#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/model/recipe/Paint.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace mt {

/// What a model recipe makes.
struct ModelData {
    /// As many as one renderer can move, less the model's own node.
    static constexpr size_t MostBones = 31;

    struct Level {
        /// The whole model at rest.
        std::shared_ptr<const Mesh> mesh;
        /// The same with each vertex in the space of its bone. None without bones.
        std::shared_ptr<const Mesh> rigged;
        float fromDistance = 0;
    };

    /// A vertex names `bones[i]` as bone i + 1; bone 0 is the model itself.
    struct Bone {
        std::string name;
        int parent = 0;
        /// At rest, relative to the parent.
        Pose pose;
    };

    /// The finest first; never empty.
    std::vector<Level> levels;
    /// Parents come before their children.
    std::vector<Bone> bones;
    /// The parts marked "solid", coarse and at rest. None when there are none.
    std::shared_ptr<const Mesh> solid;
    MaterialPtr material;

    const Mesh& CollisionShape() const { return solid ? *solid : *levels.front().mesh; }

    /// Built on first use and shared. Another seed gives other jitter and other rocks. Throws `ContentError`.
    static std::shared_ptr<const ModelData> Load(std::string_view path, int seed = 0, const Recoloring& recolor = {});

    /// What `Load` is asked for.
    struct Order {
        std::string path;
        int seed = 0;
        Recoloring recolor;
    };
    /// Begins to build these on the side, at the lowest priority, for a scene that will want them: `Load` then takes
    /// what is ready and builds the rest itself, as if nothing had been foreseen. Their recipes are read here. Those
    /// already built, and those that cannot be read, are left to `Load`.
    static void Foresee(std::span<const Order> orders);
    /// Gives up what was foreseen and not yet taken. What is being built is not waited for: it is let go once it is
    /// done, by a later `Load`, `Foresee` or `ForgetForeseen`.
    static void ForgetForeseen();
    /// Foreseen, built and not yet taken.
    static size_t Foreseen();
};

/// The resource path of a model recipe, which is checked when it is read from content.
struct ModelPath {
    std::string path;

    bool operator==(const ModelPath&) const = default;
};

void Read(const Json& json, ModelPath& model);

} // namespace mt
