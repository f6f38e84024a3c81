#pragma once

#include <functional>

#include "engine/render/DrawList.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Forward.h"

namespace mt {

class AreaIsland;
class StartTripUI;
struct Island;
struct Route;

/// The root of the world map's screen. It comes before the islands in the scene, since they put things on it.
class GlobalMapUI : public SceneSingleton<GlobalMapUI> {
public:
    void Declare(Fields& fields) override;
    /// The layer of markers, timers and pointers.
    const Ref<Node>& GetOnMapUiTransform() const { return _onMapUi; }
    /// Puts a mark of the chart at its point of the screen, or takes it away while a panel or a button lies there: a
    /// mark moved aside would name the wrong island.
    void PlaceMark(Rect& mark, Vec2 at) const;
    /// Puts a pointer at its point on the edge of the band that pointers keep to, or the nearest one along that edge
    /// that is clear of the panels, of the rest of the chart and of the pointers before it; `stand` puts it at a point.
    /// Where the edge has no room, it is taken away.
    void PlacePointer(Rect& pointer, Vec2 at, const ScreenBox& band, const std::function<void(Vec2)>& stand) const;

private:
    void OnStart() override;
    /// Where the panels and buttons are, with a little room round them.
    std::vector<ScreenBox> HudPlaces() const;
    /// What a pointer must stay off.
    std::vector<ScreenBox> TakenFor(const Rect& pointer) const;
    void ShowTripPanel(const AreaIsland& island, const Route* route, const Island& islandConfig);

    Ref<Button> _energyButton;
    Ref<StartTripUI> _startTripUi;
    Ref<Node> _onMapUi;
    /// What lies over the chart.
    std::vector<Ref<Node>> _hud;
};

/// Puts the rectangle's pivot over a point of the world, unless a panel lies there.
void PinToMap(Rect& rect, Vec3 point);

} // namespace mt
