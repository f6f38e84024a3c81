#pragma once

#include "engine/scene/Component.h"

namespace mt {

/// Sets up the saved furniture when the scene starts, and writes all that is placed in the scene back to the rules.
class FurnSaver : public Component {
public:
    void Save();

private:
    void OnStart() override;
};

} // namespace mt
