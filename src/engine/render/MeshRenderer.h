#pragma once

#include <span>

#include "engine/render/Drawable.h"
#include "engine/render/Roster.h"
#include "engine/render/View.h"

namespace mt {

class DistantMerge;
class LodGroup;

/// A simpler mesh that takes over from some distance on.
struct DetailLevel {
    MeshPtr mesh;
    float fromDistance = 0;
};

/// Draws a mesh at its node. Renderers with the same mesh and equal materials share one draw call by themselves.
/// Distances are for the middle quality and an ordinary lens; they shrink and grow with both.
class MeshRenderer : public Drawable {
public:
    static constexpr int MaxBones = 32;

    MeshRenderer();
    void Declare(Fields& fields) override;

    const MeshPtr& GetMesh() const { return _shape.mesh; }
    void SetMesh(MeshPtr mesh);
    /// Nearest first.
    void SetDetailLevels(std::vector<DetailLevel> levels);

    /// Makes the mesh a rig, drawn in one call: each vertex lies in the space of its bone's node. A bone that is
    /// inactive or gone hides its vertices.
    void SetBones(std::vector<Ref<Node>> bones);
    const std::vector<Ref<Node>>& Bones() const { return _shape.bones; }

    /// Draws a copy at each of these places, relative to the node, in place of the one: scenery that needs no nodes.
    /// Each copy is culled by itself, and shrinks away as it nears the draw distance.
    void SetInstances(std::vector<Mat4> instances);
    std::span<const Mat4> Instances() const { return _shape.instances; }
    /// The world matrix of each copy.
    std::vector<Mat4> WorldMatrices() const;

    Bounds WorldBounds() const;
    void Submit(DrawQueue& queue) override;
    void Prefetch() const override;
    /// None for a rig, whose bones move on their own.
    std::optional<Sphere> Extent() const override;

    /// Draws these renderers as a few merged meshes below `root`, and they must no longer move within it. When one of
    /// them is switched off or changed, those merged with it go back to being drawn one by one. Rigs, instances and
    /// renderers with levels of detail are left as they are.
    static void MergeStatic(Node& root, std::span<const Ref<MeshRenderer>> renderers);

    bool castsShadows = true;
    float drawDistance = Infinity;

    /// The sea shoals and foams round it. Not for things that move.
    bool ShapesShore() const { return _shapesShore; }
    void SetShapesShore(bool shapes);
    /// Visits the live renderers that shape the shore, without a walk over all the others.
    template <class Visit>
    static void ForEachShoreShaper(Visit&& visit) {
        Roster<MeshRenderer>::ForEachLive([&](const MeshRenderer& renderer) {
            if (renderer._shapesShore) visit(renderer);
        });
    }

private:
    friend class DistantMerge;
    friend class LodGroup;

    /// What code gives a renderer, and a clone takes over.
    struct Shape {
        MeshPtr mesh;
        std::vector<DetailLevel> levels;
        std::vector<Ref<Node>> bones;
        std::vector<Mat4> instances;

        friend void Read(const Json& json, Shape&) { json.Fail("only code can set this"); }
        friend void Relink(Shape& shape, const Relinker& relinker) { shape.RelinkBones(relinker); }
        void RelinkBones(const Relinker& relinker);
    };

    void OnEnable() override;
    void OnDisable() override { Unmerge(); }
    void OnMoved() override;
    void OnMaterialChanged() override { Unmerge(); }
    void Unmerge();
    /// Whether this merged renderer draws in place of its sources in the view.
    bool StandsIn(const View& view) const;
    void Reshape();
    void Place();
    void FileInCells();
    Sphere PoseBones();
    const std::vector<Bounds>& BoneBounds() const;
    void SubmitCopy(DrawQueue& queue, const Mat4& matrix, const Sphere& sphere) const;

    Shape _shape;
    Ref<MeshRenderer> _mergedInto;
    /// Its sources still give their own contact shade.
    bool _isMerged = false;
    /// A merged renderer that stands in for its sources only where all of this box round them, and so each of them, is
    /// at least this far off, as `ApparentDistance` has it; and only at the qualities that merge distant things.
    std::optional<float> _standsInFrom;
    Bounds _standsInAround;
    /// That of which this is a source, and its square there.
    Ref<DistantMerge> _distant;
    int _distantSquare = -1;
    Ref<LodGroup> _group;

    // The copies in the world, as of this node matrix and mesh revision.
    Mat4 _placedAt;
    uint64_t _placedRevision = 0;
    bool _shapesShore = false;
    /// Renderers join the roster once they first shape the shore, and only then.
    bool _onShoreRoster = false;
    std::vector<Mat4> _matrices;
    std::vector<Sphere> _spheres;
    /// Instances filed by square of ground, so that a square out of sight or beyond the draw distance is passed over
    /// at once.
    std::vector<Sphere> _cells;
    std::vector<float> _cellLargest;
    std::vector<int> _cellOf;
    std::vector<char> _cellInReach;

    std::vector<Vec4> _boneRows;
    mutable std::vector<Bounds> _boneBounds;
    mutable uint64_t _boneBoundsRevision = 0;
};

/// Shows one of several sets of renderers, by how large the whole looks.
class LodGroup : public Component {
public:
    struct Level {
        /// The share of the picture's height down to which this level shows.
        float screenHeight = 0;
        std::vector<Ref<MeshRenderer>> renderers;

        void Declare(Fields& fields);
    };

    void Declare(Fields& fields) override { fields.Optional("levels", _levels); }

    /// The finest first. Below the last one's height nothing shows.
    const std::vector<Level>& Levels() const { return _levels; }
    /// Also measures the whole anew.
    void SetLevels(std::vector<Level> levels);

    bool Shows(const MeshRenderer& renderer, const View& view);

private:
    void OnCreate() override { SetLevels(_levels); }

    std::vector<Level> _levels;
    std::optional<Sphere> _localSphere;
};

} // namespace mt
