#pragma once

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
    /// Moves something of the chart the least way that takes it from under the screen's panels and buttons, and keeps
    /// it on the screen while it can.
    void KeepOffHud(Rect& rect) const;
    /// The same for a pointer at the edge, which also stands aside for the rest of the chart and for the pointers
    /// before it.
    void KeepPointerClear(Rect& pointer) const;

private:
    void OnStart() override;
    /// Where the panels and buttons are, with a little room round them.
    std::vector<ScreenBox> HudPlaces() const;
    void ShowTripPanel(const AreaIsland& island, const Route* route, const Island& islandConfig);

    Ref<Button> _energyButton;
    Ref<StartTripUI> _startTripUi;
    Ref<Node> _onMapUi;
    /// What lies over the chart.
    std::vector<Ref<Node>> _hud;
};

/// Puts the rectangle's pivot over a point of the world.
void PinToMap(Rect& rect, Vec3 point);

} // namespace mt
