#pragma once

#include "actors/nodes/IDestoryable.h"
#include "engine/scene/Scene.h"

namespace mt {

/// Lets a finished node crumble away.
class TreeBreaker : public Component, public IDestoryable {
public:
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(TerminateSpeed)); }
    void DestroyThis() override;

    /// In seconds.
    float TerminateSpeed = 0.75f;
};

} // namespace mt
