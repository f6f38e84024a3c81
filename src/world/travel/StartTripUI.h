#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "engine/ui/RowList.h"

namespace mt {

struct GameItem;
struct Island;
struct Route;

/// The trip panel: what an island holds, what the trip there takes, and the two ways to set out.
class StartTripUI : public Component {
public:
    enum class TravelCases { CanTravel, NotEnoughResources, NotEnoughTime, NotEnoughEnergy, IslandInactive };

    void Declare(Fields& fields) override;

    void ShowStartTripPanel(const Route& route, const Island& islandConfig);
    static TravelCases CanTravel(const Route& route, const Island& islandConfig, bool isFastTravel);

private:
    void OnCreate() override;
    void Close();
    void StartTrip(bool fast);
    void ShowResources();
    void ShowNeeds();

    Ref<Node> _startTripPanel;
    Ref<Button> _closeTripButton;
    Ref<Button> _backgroundCloseTripButton;
    Ref<Button> _startTripButton;
    Ref<Button> _startFastTripButton;
    Ref<Label> _travelTime;
    Ref<Label> _energyTravelTime;
    Ref<Label> _energyCounter;
    Ref<Node> _islandResContent;
    RowList<Rect> _resources;
    Ref<Node> _difficultContent;
    Ref<Node> _islandRequirementsPanel;
    Ref<Node> _islandRequirementsContent;
    RowList<Rect> _needs;
    TemplatePath _islandResourcePrefab;
    TemplatePath _islandRequirementPrefab;
    Ref<Label> _islandName;
    Ref<Label> _islandDescription;
    Ref<Image> _islandImage;
    Ref<Label> _neededTextKey;

    const Route* _currentRoute = nullptr;
    const Island* _currentIslandConfig = nullptr;
};

/// One pip of an island's difficulty.
class DifficultImage : public Component {
public:
    void Init(bool active);
};

/// Tints a button by whether it can do its work now. It stays pressable, so that a tap can say why not.
class StartTripButtonUI : public Component {
public:
    void Declare(Fields& fields) override;
    void State(bool canUse);

private:
    Ref<Image> _cover;
    Color _activeColor = Color::White;
    Color _inactiveColor = Color::White;
};

} // namespace mt
