#pragma once

#include "actors/IIslandObject.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "rules/design/WorldRecords.h"

namespace mt {

/// The glow of a chest that was never opened.
class ChestVFX : public Component {
public:
    void Declare(Fields& fields) override;

    void InitEffect(VisualEffects properEffect);
    void DisableEffect() { _vfxObject->SetActive(false); }

private:
    OrderedMap<VisualEffects, MaterialPtr> _vfxMaterials;
    Ref<Node> _vfxObject;
};

/// A chest on an island. It is stocked once, when it is first seen, and opened by the `BoxInteraction` beside it.
class IslandBox : public Component, public IIslandObject {
public:
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(_chestVFX)); }
    void SetState(const IslandObjectConfig& config, const std::shared_ptr<IslandObject>& record) override;

private:
    int Stock() const;
    void OnOpened();
    void SaveRecord();

    Ref<ChestVFX> _chestVFX;
    int _index = 0;
    const IslandChests* _def = nullptr;
    std::shared_ptr<IslandObject> _currentObject;
};

} // namespace mt
