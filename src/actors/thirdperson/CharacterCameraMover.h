#pragma once

#include "engine/scene/Scene.h"

namespace mt {

class Camera;

/// Carries the main camera on a head bone, upright whatever the head's roll.
struct FPCamera {
    /// From the head, in the head's frame.
    Vec3 _camOffset;
    /// What the camera draws.
    LayerMask _camLayers;

    void Declare(Fields& fields);

    void Init(const Ref<Node>& origin, const Ref<Camera>& camera);
    void PosChange();

private:
    Ref<Node> _originTrans;
    Ref<Node> _camTrans;
    Ref<Camera> _mainCam;
};

/// Puts the main camera on this rig's head. The world map has a camera mover of its own.
class CharacterCameraMover : public Component {
public:
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(_firstPersonCamera)); }

private:
    void OnStart() override;
    // After the rig has been posed, or the camera would lag a frame behind the head.
    void OnLateFrame() override { _firstPersonCamera.PosChange(); }

    FPCamera _firstPersonCamera;
};

} // namespace mt
