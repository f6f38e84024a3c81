/*
 * Finds the head bone and the main camera once at the start, then has FPCamera place that camera
 * anew in each late frame.
 */
#include "actors/thirdperson/CharacterCameraMover.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"

namespace mt {

void FPCamera::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_camOffset));
    fields.Optional(MT_FIELD(_camLayers));
}

void FPCamera::Init(const Ref<Node>& origin, const Ref<Camera>& camera) {
    _originTrans = origin;
    _mainCam = camera;
    _camTrans = camera->Owner();
}

void FPCamera::PosChange() {
    // Set in each frame, so a change made elsewhere to the camera's layers does not last.
    _mainCam->layers = _camLayers;
    // Rigs have no root motion, so the animator adds no turn of its own.
    const Vec3 angles = _originTrans->Angles();
    _camTrans->SetRotation(Euler(angles.x, angles.y, 0));
    // The offset does follow the head's roll, though the view does not, so the camera keeps its
    // place on a tilted head.
    _camTrans->SetPosition(_originTrans->Position() + _originTrans->Rotation() * _camOffset);
}

void CharacterCameraMover::OnStart() {
    const Ref<Node> head = Owner().Require<Animator>().GetBone(Bone::Head);
    // Both are checked here because PosChange uses them in each frame without a check.
    if (!head) throw Error("{} has no head", Owner().Path());
    const Ref<Camera> camera = Camera::Main();
    if (!camera) throw Error("{} finds no main camera", Owner().Path());
    _firstPersonCamera.Init(head, camera);
}

} // namespace mt
