#pragma once

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace mt {

/// Passes the picture of the camera on its node through a material, while enabled.
class myPostProcess : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(EffectMaterial)); }

    MaterialPtr EffectMaterial;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
};

class DepthModeTurnOn : public Component {
public:
    void Declare(Fields& fields) override { fields.Required("camera", _camera); }

private:
    void OnStart() override { _camera->keepsDepth = true; }

    Ref<Camera> _camera;
};

/// Gives the scene its snow look, while enabled.
class shaderSpecialEvent : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void CoverTerrain();

    Vec3 _snowDirection = Axis::Up;
    Color _snowColor;
    TexturePtr _snowTxr;
    float _snowBrightness = 1;
    MaterialPtr _newMaterial;
    Ref<Node> _terrain;
    Ref<Node> _extraContent;
    /// The pieces of ground that wear the new material, each with its old one.
    std::vector<std::pair<Ref<MeshRenderer>, MaterialPtr>> _covered;
};

} // namespace mt
