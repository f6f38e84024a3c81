#include "world/map/GlobalMapUI.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "host/Game.h"
#include "rules/world/RaftTravelModule.h"
#include "world/map/AreaIsland.h"
#include "world/map/MapPointers.h"
#include "world/travel/EnergyWidgets.h"
#include "world/travel/StartTripUI.h"
#include "world/travel/TravelManager.h"

namespace mt {
namespace {

/// What the node and its children draw, on the screen.
ScreenBox ExtentOf(const Node& node) {
    ScreenBox extent;
    for (const Ref<Graphic>& graphic : node.GetAllInChildren<Graphic>()) {
        if (!graphic->drawn) continue;
        const ScreenBox box = graphic->GetRect().Place().Box();
        extent = {glm::min(extent.min, box.min), glm::max(extent.max, box.max)};
    }
    return extent;
}

/// The shortest move, along one axis at a time, that takes the box off every obstacle, keeping it in the room. Where
/// none does, the move that comes nearest.
Vec2 LeastMoveOff(ScreenBox box, const std::vector<ScreenBox>& obstacles, const ScreenBox& room) {
    const auto clear = [&](const ScreenBox& at) {
        return std::ranges::none_of(obstacles, [&](const ScreenBox& obstacle) { return obstacle.Overlaps(at); });
    };
    const auto moved = [](const ScreenBox& at, Vec2 move) { return ScreenBox{at.min + move, at.max + move}; };
    // What already stands over the edge, as a pointer does, may stay there, but no further.
    const auto outside = [&](const ScreenBox& at) {
        const Vec2 over = glm::max(room.min - at.min, Vec2(0)) + glm::max(at.max - room.max, Vec2(0));
        return over.x + over.y;
    };
    Vec2 total(0);
    // Off one obstacle may be onto another, so a few rounds.
    for (int round = 0; round < 6 && box.min.x <= box.max.x; ++round) {
        const auto hit =
            std::ranges::find_if(obstacles, [&](const ScreenBox& obstacle) { return obstacle.Overlaps(box); });
        if (hit == obstacles.end()) break;
        const std::array<Vec2, 4> moves{Vec2(hit->min.x - box.max.x, 0), Vec2(hit->max.x - box.min.x, 0),
                                        Vec2(0, hit->min.y - box.max.y), Vec2(0, hit->max.y - box.min.y)};
        std::optional<Vec2> best, bestClear;
        for (const Vec2& move : moves) {
            const ScreenBox there = moved(box, move);
            if (outside(there) > outside(box) + 0.5f) continue;
            const auto shorter = [&](const std::optional<Vec2>& than) {
                return !than || glm::length(move) < glm::length(*than);
            };
            if (shorter(best)) best = move;
            if (clear(there) && shorter(bestClear)) bestClear = move;
        }
        const std::optional<Vec2> chosen = bestClear ? bestClear : best;
        if (!chosen) break;
        box = moved(box, *chosen);
        total += *chosen;
        if (bestClear) break;
    }
    return total;
}

void MoveOff(Rect& rect, const std::vector<ScreenBox>& taken) {
    const Vec2 move = LeastMoveOff(ExtentOf(rect.Owner()), taken, Canvas::ScreenPlace().Box());
    if (move != Vec2(0)) rect.SetScreenPosition(rect.ScreenPosition() + move);
}

} // namespace

void GlobalMapUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_energyButton));
    fields.Required(MT_FIELD(_startTripUi));
    fields.Required(MT_FIELD(_onMapUi));
    fields.Required(MT_FIELD(_hud));
}

void GlobalMapUI::OnStart() {
    TravelManager::Instance()->onTripCanStart.Add(this, &GlobalMapUI::ShowTripPanel);
    _energyButton->onClick.Add(this, EnergyRecovery::Show);
}

void GlobalMapUI::ShowTripPanel(const AreaIsland& island, const Route* route, const Island& islandConfig) {
    if (island.nameKey == Rules<RaftTravelModule>().GetFromTravel()) return;
    if (!route) throw Error("no route leads to {}", island.nameKey);
    _startTripUi->ShowStartTripPanel(*route, islandConfig);
}

std::vector<ScreenBox> GlobalMapUI::HudPlaces() const {
    const float gap = 8 * Canvas::ScaleFactor();
    std::vector<ScreenBox> hud;
    for (const Ref<Node>& panel : _hud)
        if (panel && panel->IsActive())
            for (const Ref<Graphic>& graphic : panel->GetAllInChildren<Graphic>())
                if (graphic->drawn && graphic->color.a > 0) {
                    const ScreenBox box = graphic->GetRect().Place().Box();
                    hud.push_back({box.min - gap, box.max + gap});
                }
    return hud;
}

void GlobalMapUI::KeepOffHud(Rect& rect) const { MoveOff(rect, HudPlaces()); }

void GlobalMapUI::KeepPointerClear(Rect& pointer) const {
    std::vector<ScreenBox> taken = HudPlaces();
    bool before = true;
    for (const Ref<Node>& other : _onMapUi->Children()) {
        if (other == &pointer.Owner()) {
            before = false;
            continue;
        }
        if (before || !other->Get<GlobalMapObjectPointer>()) taken.push_back(ExtentOf(*other));
    }
    MoveOff(pointer, taken);
}

void PinToMap(Rect& rect, Vec3 point) {
    rect.SetScreenPosition(Vec2(Camera::Main()->WorldToScreen(point)));
    GlobalMapUI::Instance()->KeepOffHud(rect);
}

} // namespace mt
