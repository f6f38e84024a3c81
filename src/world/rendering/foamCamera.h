#pragma once

#include "engine/scene/Scene.h"

namespace mt {

/// Draws foam round the spawned things that stand in the water, from quality 3 up. It sits on the sea's node. The sea
/// charts its own shore, so all that this does is to tell it which renderers count.
class foamCamera : public Component {
public:
    /// Set by whoever puts something on the island or takes it away; a resource node that is used up says so itself.
    static inline Global<bool> NeedUpdate;

    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_layers)); }

private:
    void OnStart() override;
    void OnFrame() override;

    /// Only of things that keep still: the shore is charted again whenever one of them changes.
    LayerMask _layers;
};

} // namespace mt
