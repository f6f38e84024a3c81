#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

struct GameItem;

/// An item's name, description and stats, floating near a finger.
class HintView : public Component {
public:
    static constexpr float UsualAlpha = 0.6f;

    /// `position` is in pixels.
    static void ShowFor(const GameItem& item, Vec2 position, float backgroundAlpha = UsualAlpha);
    static void Hide();

    void Declare(Fields& fields) override;

private:
    void Fill(const GameItem& item);
    void PlaceNear(Vec2 finger);

    Ref<Label> _titleText;
    Ref<Label> _descriptionText;
    Ref<Image> _backgroundImage;
    float _minSizeX = 315;
};

} // namespace mt
