#pragma once

#include <map>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

/// Puts the HUD's controls away and singles one out. It knows them by their paths, since the HUD outlasts the scene.
class TutorialButtonsManager {
public:
    void Declare(Fields& fields) { fields.Required(MT_FIELD(_buttonUnits)); }

    /// Null for an unknown name, which the three below then ignore.
    Ref<Node> GetButtonObj(const std::string& btnName) const;
    /// Unseen, and fingers and keys pass it by.
    void DisableButton(const std::string& btnName);
    void EnableButton(const std::string& btnName);
    void SetActiveOfButton(const std::string& btnName, bool state);
    /// Also takes the blocker down.
    void SetToStartingStateAllButtons();

    /// Dims and blocks everything else. Call it on every frame for a control that may move.
    void ActiveButtonOn(const std::string& btnName, float koeff = 1);
    static void ActiveButtonOn(const Rect& control, float koeff = 1);
    static void ActiveButtonOff();

private:
    struct StartingState {
        Ref<Graphic> graphic;
        bool drawn, touchable;
    };

    /// From a name to a path in the HUD.
    OrderedMap<std::string, std::string> _buttonUnits;
    std::map<std::string, std::vector<StartingState>> _withheld;
};

} // namespace mt
