#pragma once

#include "actors/interactions/AbstractInteraction.h"
#include "engine/ui/Forward.h"

namespace mt {

class FirstPersonControl;
class PlayerAutoHarvester;

/// Of the attack button and the interaction button, only the one that applies is bright and can be touched.
class HUDCrutch : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnLateFrame() override;
    void Offer(Image& button, bool applies) const;

    float _scrollSpeed = 5;
    Ref<Image> _attackButton;
    Ref<Image> _interactionButton;
};

/// The interaction button's icon tells what it would do.
class InteractionImageSwitcher : public Component {
public:
    void Declare(Fields& fields) override;

private:
    struct InteractionImage {
        void Declare(Fields& fields);

        IconInteractionType _interactionType = IconInteractionType::Default;
        SpritePtr _interactionSprite;
    };

    void OnFrame() override;

    SpritePtr _defaultInteraction;
    std::vector<InteractionImage> _interactionImages;
    Ref<Image> _interactionImage;
};

/// Crouches and stands up. Its face shows what the next press does.
class SitStandButton : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnFrame() override;

    Ref<Node> _sit;
    Ref<Node> _stand;
    Ref<FirstPersonControl> _firstPersonControl;
};

/// Switches the harvester on and off, and spins while it works.
class AutoHarvestUI : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnFrame() override;

    Ref<Node> _rotationImage;
    /// Degrees a second.
    float _rotationSpeed = 3;
    Ref<PlayerAutoHarvester> _playerHarvester;
};

} // namespace mt
