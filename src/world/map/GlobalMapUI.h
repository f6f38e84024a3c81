#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

class AreaIsland;
class StartTripUI;
struct Island;
struct Route;

/// The root of the world map's screen. It comes before the islands in the scene, since they put things on it.
class GlobalMapUI : public Component {
public:
    static GlobalMapUI& Instance() { return **instance; }

    void Declare(Fields& fields) override;
    /// The layer of markers, timers and pointers.
    const Ref<Node>& GetOnMapUiTransform() const { return _onMapUi; }

private:
    void OnEnable() override { *instance = this; }
    void OnStart() override;
    void ShowTripPanel(const AreaIsland& island, const Route* route, const Island& islandConfig);

    static inline Global<Ref<GlobalMapUI>> instance;

    Ref<Button> _energyButton;
    Ref<StartTripUI> _startTripUi;
    Ref<Node> _onMapUi;
};

/// Puts the rectangle's pivot over a point of the world.
void PinToMap(Rect& rect, Vec3 point);

} // namespace mt
