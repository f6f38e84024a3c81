#pragma once

#include <unordered_map>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace mt {

/// Draws the renderers that it is given, square by square of its node's ground, as a few merged meshes wherever the
/// whole square is so far off that each of them would show its last level of detail anyway, at the qualities that merge
/// distant things. The merged meshes are made of those levels with the faces between neighbours left out and the rest
/// joined into larger rectangles (see `MergeSolids`), so that they look as the renderers would.
///
/// A square comes apart at once when one of its renderers goes, comes back, or changes its mesh or material, and is
/// merged again at a later late step, a square at a step, while the quality merges; one whose renderers move is merged
/// again once they have. Nothing else is built again. On a change to a quality that merges, all that waited is merged
/// at the next late step. A renderer with its own material, a rig, instances or a level-of-detail group is drawn by
/// itself, as is one whose material blends or reads a texture.
class DistantMerge : public Component {
public:
    static constexpr float SquareSize = 16;

    /// Takes the renderer in for as long as it lives, as of the next late step. Again is harmless.
    void Add(MeshRenderer& renderer);

private:
    friend class MeshRenderer;

    struct Member {
        Ref<MeshRenderer> renderer;
        /// Where it was when last merged.
        Mat4 placedAt{0};
    };

    struct Square {
        std::vector<Member> members;
        std::vector<Ref<Node>> merged;
        bool queued = false;
        /// A member may have moved.
        bool stirred = false;
    };

    /// Come apart now, and merge again later.
    void Touch(int square);
    /// Merge again later, if a member has really moved.
    void Stir(int square);

    void OnLateFrame() override;
    void OnDisable() override;
    void Queue(int square);
    void ComeApart(Square& square);
    void Merge(int square);
    int SquareAt(const MeshRenderer& renderer);

    std::vector<Square> _squares;
    std::unordered_map<uint64_t, int> _squareAt;
    std::vector<Ref<MeshRenderer>> _joining;
    std::vector<int> _queue;
    std::vector<int> _stirred;
    /// At the last late step.
    bool _merged = true;
};

} // namespace mt
