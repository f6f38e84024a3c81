#pragma once

#include "engine/base/Global.h"
#include "engine/scene/Node.h"
#include "engine/ui/Forward.h"

namespace mt {

class Building;
class BuildManager;
class CustomJoyStick;
class DeleteUnitUI;
class FurnManager;
class InteractionDetector;
class UpgradeUnitUI;
class WayNotifier;

enum class BuildingUIState { Show, Hide };

/// Build mode: slides the usual controls away and the build panel in. It ends by itself away from the building site.
class BuildingShower : public Component {
public:
    /// That of the HUD, once it has been shown.
    static inline Global<Ref<BuildingShower>> Current;

    void Declare(Fields& fields) override;

    BuildingUIState GetBuildingUIState() const { return _state; }
    /// Too far from the site, it shows the way there instead of opening.
    void ShowOrHide();
    void Hide() { SetState(BuildingUIState::Hide); }

    Ref<UpgradeUnitUI> UpgradeUI;
    Ref<DeleteUnitUI> DeleteUI;

private:
    /// A part of the HUD, and how far from its place in the template it goes to leave the screen.
    struct Slide {
        Ref<Rect> rect;
        Vec2 away;
        Vec2 home;

        void Declare(Fields& fields);
    };

    void OnCreate() override;
    void OnEnable() override { FindSite(); }
    void OnDisable() override;
    void OnFrame() override;
    void FindSite();
    void SetState(BuildingUIState state);
    void SetProgress(float progress);
    bool IsTooFar() const;
    void ShowWay();

    Ref<CustomJoyStick> _joystick;
    Ref<Node> _buildButton;
    Ref<BuildManager> _buildManager;
    Ref<FurnManager> _furnManager;
    float _estimatedTime = 1.5f;
    Slide _panel;
    std::vector<Slide> _usualParts;

    BuildingUIState _state = BuildingUIState::Hide;
    /// 0 in normal play, 1 in build mode.
    float _progress = 0;
    Ref<Building> _site;
    Ref<InteractionDetector> _interactionDetector;
    Ref<WayNotifier> _wayNotifObj;
};

/// Opens or closes build mode.
class ShowHideBuildButton : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_buildingShower)); }

private:
    void OnCreate() override;

    Ref<BuildingShower> _buildingShower;
};

} // namespace mt
