#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/View.h"

namespace mt {

class Drawable;

/// The drawables filed by the square of ground that they stand on, so that a view passes over a whole square at once.
/// A drawable that is new, moves or changes its bounds is filed again when next anyone asks, so that a drawable that
/// moves unseen costs little. One without bounds, or larger than a square, is always a candidate.
class DrawableGrid {
public:
    static DrawableGrid& Get();

    void Join(Drawable& drawable);
    /// Notes that the drawable may have moved or changed its bounds.
    void Refresh(Drawable& drawable);

    struct Candidate {
        Drawable* drawable;
        /// The drawable's square lies wholly inside the view, and so does the drawable.
        bool inView = false;
        /// The same for the sun's view.
        bool inSunView = false;
    };

    /// All that have no square, and of each square for which `mayShow(sphere, largest)` holds, the drawables for which
    /// it holds too: for a square, `sphere` holds those of all its members, and `largest` is the radius of the largest
    /// of them; for a drawable, they are its own sphere and radius. So a drawable that has no part to show is passed
    /// over without a look at it. `holds(sphere)` tells whether a square lies wholly inside the view and inside the
    /// sun's; in a square of the view, each member is taken without a look. Whether each is live is the caller's
    /// question. The order stays as it is while nothing comes, goes or changes its square: what has no square first,
    /// then square by square, oldest first in each. The list lasts until the next question.
    template <class MayShow, class Holds>
    const std::vector<Candidate>& Candidates(MayShow&& mayShow, Holds&& holds) {
        FileChanges();
        _found.clear();
        LetGo(_unfiled);
        for (const Member& member : _unfiled) _found.push_back({member.drawable.Get()});
        for (Square& square : _squares) {
            if (square.members.empty() || !mayShow(square.sphere, square.largest)) continue;
            LetGo(square.members);
            const auto [inView, inSunView] = holds(square.sphere);
            for (const Member& member : square.members)
                if (inView || mayShow(member.sphere, member.sphere.radius))
                    _found.push_back({member.drawable.Get(), inView, inSunView});
        }
        return _found;
    }

    static constexpr float SquareSize = 16;

private:
    struct Member {
        Ref<Drawable> drawable;
        Sphere sphere;
        uint64_t seniority;
    };

    struct Square {
        std::vector<Member> members;
        Sphere sphere;
        float largest = 0;
        /// A member has come or gone since the sphere was measured.
        bool changed = false;
    };

    static constexpr int Unfiled = -1;
    static constexpr int Nowhere = -2;

    void FileChanges();
    void File(Drawable& drawable);
    void Unfile(Drawable& drawable);
    std::vector<Member>& ListOf(int square) { return square == Unfiled ? _unfiled : _squares[square].members; }
    void LetGo(std::vector<Member>& members);
    /// From `slot` on, each knows its place again.
    static void Renumber(std::vector<Member>& members, size_t slot);

    uint64_t _joined = 0;
    std::vector<Square> _squares;
    std::unordered_map<uint64_t, int> _squareAt;
    std::vector<Member> _unfiled;
    std::vector<Ref<Drawable>> _changed;
    std::vector<Candidate> _found;
};

} // namespace mt
