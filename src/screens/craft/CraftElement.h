#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

struct CraftRecipe;

enum class CraftElementState : uint8_t {
    /// The player's level is too low.
    Unavailable,
    Opened,
    CanOpen,
    /// Too few skill points.
    CantOpen,
    /// A filler.
    Empty,
};

/// A cell of the recipe book.
class CraftElement : public Component {
public:
    void Declare(Fields& fields) override;

    /// Null for a filler.
    void SetModel(const CraftRecipe* recipe);
    void Draw();
    Toggle& GetToggle() const { return *_toggle; }

private:
    CraftElementState GetElementState() const;

    Ref<Image> _background, _itemImage;
    Ref<Toggle> _toggle;
    Ref<Node> _infoMark, _lockMark;
    SpritePtr _activeBgSprite, _inactiveBgSprite;
    const CraftRecipe* _model = nullptr;
};

} // namespace mt
