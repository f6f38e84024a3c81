#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

class MiniMapMain;

/// How an object looks on the mini map. Sizes are in canvas units.
struct MiniMapUnit {
    void Declare(Fields& fields);

    SpritePtr _sprite;
    Vec2 _size{50};
    bool _isLockRotation = false;
    /// Out of range, a pointer on the rim shows the way to it.
    bool _drawPointer = false;
    SpritePtr _pointerSprite;
    Vec2 _pointerSize{50};
};

/// Puts its node on the mini map, from its start until it is disabled.
class MiniMapReceiver : public Component {
public:
    /// Null when there is none of that name.
    static SpritePtr GetMiniMapSprite(std::string_view name);

    void Declare(Fields& fields) override;

    /// Builds the marker anew, after a change to `_mapUnit`.
    void Reset();
    void RemoveMarker();
    /// For good.
    void UnenablePointer();

    MiniMapUnit _mapUnit;
    /// The map is centred on this one, and turns with it.
    bool _isOrigin = false;

private:
    friend class MiniMapMain;

    void OnStart() override { Reset(); }
    void OnDisable() override { RemoveMarker(); }
    void Place(const MiniMapMain& map, Vec3 origin, float heading);

    Ref<Image> _image;
    Ref<Image> _pointerImage;
};

} // namespace mt
