/*
 * Opens the trip panel and finds room on the screen for the marks and pointers of the map. Both
 * kinds of placing work by trial: the rect is moved, its drawn extent is measured there and
 * compared with the boxes already taken, and if no place is clear it is sent off the screen. Marks
 * give way to the HUD alone, while pointers also avoid other children of _onMapUi and can slide
 * along their edge.
 */
#include "world/map/GlobalMapUI.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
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
        // An empty caption, such as the raft's time in port, takes no room.
        if (auto* label = dynamic_cast<Label*>(graphic.Get()); label && label->Text().empty()) continue;
        const ScreenBox box = graphic->GetRect().Place().Box();
        // One box round everything, so gaps count as filled: (0, 0)-(10, 10) with (20, 5)-(30, 8)
        // gives (0, 0)-(30, 10).
        extent = {glm::min(extent.min, box.min), glm::max(extent.max, box.max)};
    }
    return extent;
}

/// Where a mark of the chart stands while it has no place on the screen: out of sight and out of reach.
constexpr Vec2 OffTheScreen(-1e5f);

bool Clear(const ScreenBox& box, const std::vector<ScreenBox>& taken) {
    return std::ranges::none_of(taken, [&](const ScreenBox& other) { return other.Overlaps(box); });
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
    // Checked before the route, so a tap on the island that the raft sets out from is ignored and
    // not reported as a missing route.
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

std::vector<ScreenBox> GlobalMapUI::TakenFor(const Rect& pointer) const {
    std::vector<ScreenBox> taken = HudPlaces();
    bool before = true;
    for (const Ref<Node>& other : _onMapUi->Children()) {
        if (other == &pointer.Owner()) {
            before = false;
            continue;
        }
        // Child order decides who gives way: a pointer avoids whatever comes before it, but not
        // the pointers after it. With pointers A, B and C, B avoids A, and C avoids both; if they
        // all avoided one another, two could keep trading places.
        if (before || !other->Get<GlobalMapObjectPointer>()) taken.push_back(ExtentOf(*other));
    }
    return taken;
}

void GlobalMapUI::PlaceMark(Rect& mark, Vec2 at) const {
    // Moved first, because ExtentOf measures the mark where it stands now.
    mark.SetScreenPosition(at);
    if (!Clear(ExtentOf(mark.Owner()), HudPlaces())) mark.SetScreenPosition(OffTheScreen);
}

void GlobalMapUI::PlacePointer(Rect& pointer, Vec2 at, const ScreenBox& band,
                               const std::function<void(Vec2)>& stand) const {
    const std::vector<ScreenBox> taken = TakenFor(pointer);
    // Along the edge that it stands on: up and down a side, or along the top or the bottom; both ways in a corner.
    std::vector<Vec2> ways;
    if (at.x <= band.min.x + 0.5f || at.x >= band.max.x - 0.5f) ways.insert(ways.end(), {Vec2(0, 1), Vec2(0, -1)});
    if (at.y <= band.min.y + 0.5f || at.y >= band.max.y - 0.5f) ways.insert(ways.end(), {Vec2(1, 0), Vec2(-1, 0)});
    // A point away from the edges gets a single try, in place.
    if (ways.empty()) ways.emplace_back(0);
    const float step = 6 * Canvas::ScaleFactor();
    // Half a pixel of slack, so that rounding does not rule out a point on the edge itself.
    const ScreenBox room{band.min - 0.5f, band.max + 0.5f};
    // Tries places ever farther out, in turn on both sides. At a scale of 1, a pointer on the left
    // edge at y = 300 tries 300, 306, 294, 312, 288 and so on, and the first clear one is kept.
    for (int k = 0;; ++k) {
        bool onEdge = false;
        for (const Vec2& way : ways) {
            const Vec2 there = at + way * (step * static_cast<float>(k));
            // At k = 0 the ways share one point, so only the first is tried.
            if (!room.Contains({there, there}) || (k == 0 && way != ways.front())) continue;
            onEdge = true;
            stand(there);
            if (Clear(ExtentOf(pointer.Owner()), taken)) return;
        }
        // Ends when no way has a point left inside the band. The zero way never leaves its point,
        // so without the second test a blocked one would loop for ever.
        if (!onEdge || ways.front() == Vec2(0)) break;
    }
    stand(OffTheScreen);
}

// Needs the scene's GlobalMapUI and main camera. The place holds for the camera's present view, so
// it must be asked for again when the camera moves.
void PinToMap(Rect& rect, Vec3 point) {
    GlobalMapUI::Instance()->PlaceMark(rect, Vec2(Camera::Main()->WorldToScreen(point)));
}

} // namespace mt
