#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

struct GameItem;

/// A cell that only shows some units of an item, and its hint while it is pressed.
class RewardItemVsCount : public Component {
public:
    void Declare(Fields& fields) override;
    void Setup(const GameItem& item, int count);

private:
    Ref<Image> _icon;
    Ref<Label> _count;
    float _hintAlpha = 1;
};

} // namespace mt
