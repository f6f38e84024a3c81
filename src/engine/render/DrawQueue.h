#pragma once

#include <span>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/View.h"

namespace mt {

/// The steps in which a camera's picture is built up, in order.
enum class Pass { Shadow, Contact, Foreground, Opaque, Outlined, Water, Blended, BlendedForeground };

/// One copy of a mesh, laid out as the graphics card takes it.
struct Instance {
    /// The rows of its matrix.
    std::array<Vec4, 3> rows;
    Vec4 tint;
};

/// A mesh to be drawn once. The mesh, the material and the bones stay the submitter's, unchanged, for the frame.
struct DrawItem {
    const MeshPtr& mesh;
    const Material& material;
    const Mat4& matrix;
    /// Blended things are drawn from the greatest to the least; equal ones in the order given.
    float distance = 0;
    Color tint;
    /// Three rows for each.
    std::span<const Vec4> bones;
};

/// One draw call.
struct Batch {
    Pass pass;
    const MeshPtr* mesh;
    const Material* material;
    std::span<const Vec4> bones;
    bool mirrored;
    int firstInstance;
    int instanceCount;
};

/// Gathers what a view shows and sorts it into as few draw calls as it can. It needs no graphics context.
class DrawQueue {
public:
    /// Starts afresh with all live drawables.
    void Gather(const View& view);
    /// In drawing order.
    const std::vector<Batch>& Batches() const { return _batches; }
    std::span<const Batch> Batches(Pass pass) const;
    const std::vector<Instance>& Instances() const { return _instances; }

    // For drawables.

    const View& GetView() const { return _view; }
    bool Shows(const Sphere& sphere) const;
    /// The same for the sphere and for one of the wider radius round the same centre, in one look.
    std::pair<bool, bool> Shows(const Sphere& sphere, float widerRadius) const;
    /// Whether anything within the sphere, no larger than `largest`, might be seen, cast a shadow that is seen, or
    /// shade ground that is seen. False means that none of it can.
    bool MayShowAny(const Sphere& sphere, float largest) const;
    /// Whether something there could throw a shadow that shows.
    bool ShowsShadowOf(const Sphere& sphere) const;
    /// To the pass that its material belongs in.
    void Add(const DrawItem& placement);
    void Add(const DrawItem& placement, Pass pass);
    /// Darkens the ground under a box.
    void AddContactShade(const Bounds& box, const Mat4& matrix);

private:
    struct Entry {
        Batch batch;
        uint64_t material;
        uint64_t mesh;
    };

    /// Orders entries as plain numbers do: by pass and shader order, then, unless blended, by material, mesh and
    /// mirroring, then by distance, and last by the entry's place.
    struct SortKey {
        uint64_t passAndOrder;
        uint64_t material;
        uint64_t mesh;
        uint64_t mirroredDistanceAndEntry;

        /// All but the distance and the entry's place.
        std::array<uint64_t, 4> Group() const { return {passAndOrder, material, mesh, mirroredDistanceAndEntry >> 63}; }
    };

    /// Entries that differ only in distance and place: a draw call, unless bones or blending part them.
    struct Group {
        std::array<uint64_t, 4> key;
        int count = 0;
        int next = 0;
    };

    /// Of the submitter.
    bool InForeground() const { return _inForeground; }
    bool FindsForeground() const;
    /// Last of all that is blended, so that they show through glass and water.
    void AddGizmos();
    /// Sorts by the keys, as one sort of them all would, but group by group: a view has thousands of entries in a few
    /// dozen groups.
    void Sort();
    int GroupOf(const SortKey& key);
    int FindGroup(const std::array<uint64_t, 4>& group);
    static bool SameGroup(const std::array<uint64_t, 4>& a, const std::array<uint64_t, 4>& b) {
        return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
    }

    View _view;
    std::vector<Ref<Node>> _foregrounds;
    /// Only while it submits: a handle would be counted in and out for each of thousands.
    const Node* _submitter = nullptr;
    bool _inForeground = false;
    /// The submitter lies wholly inside the view, and inside the sun's.
    bool _inView = false;
    bool _inSunView = false;
    MaterialPtr _contactShade;
    MeshPtr _gizmos;
    MaterialPtr _gizmoMaterial;
    Mat4 _identity{1};
    std::vector<Entry> _entries;
    std::vector<SortKey> _keys;
    std::vector<Group> _groups;
    /// An open table of the groups' places in `_groups`, -1 where free.
    std::vector<int> _groupSlots;
    std::vector<int> _groupOf;
    /// The group that each pass was last given, -1 for none.
    std::array<int, 8> _recentGroups{};
    std::vector<int> _groupOrder;
    /// The last word of each key, in drawing order.
    std::vector<uint64_t> _sorted;
    std::vector<Instance> _unsorted;
    std::vector<Instance> _instances;
    std::vector<Batch> _batches;
};

} // namespace mt
