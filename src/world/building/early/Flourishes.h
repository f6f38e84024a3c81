#pragma once

#include "engine/scene/Node.h"

namespace mt {

/// Blends its look in over a second, then goes away.
class PretyBuilder : public Component {
private:
    void OnStart() override { Start(Blend()); }
    Routine Blend();
};

/// Tilts its node by a hair at random, so that rows of alike things do not line up perfectly.
class SimpleRotator : public Component {
private:
    void OnStart() override;
};

/// Marks an object that an icon is made of. Kept for content to carry; nothing in the game places it.
class IconSender : public Component {};

} // namespace mt
