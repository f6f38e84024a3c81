#pragma once

#include "engine/scene/Scene.h"

namespace mt {

enum class SoundType { None, Hited, Extract, Death, Periodic, Steps, Attack };

struct SoundData {
    SoundType Type = SoundType::None;
    /// Of the sound group.
    std::string Name;
    /// Between periodic sounds, in seconds.
    float MinDelay = 0;
    float MaxDelay = 0;
    /// The sound follows the node, rather than stay where it began.
    bool PlayOnTransform = true;

    bool CanPlay() const { return !Name.empty() && Type != SoundType::None; }

    void Declare(Fields& fields);
};

/// The voice of a node, a creature or the player. Disabling it cuts all that plays on its node.
class IslandObjectSoundController : public Component {
public:
    void Declare(Fields& fields) override;

    /// Plays every sound of this type.
    void PlaySingle(SoundType soundType);

private:
    void OnStart() override;
    void OnDisable() override;
    Routine PlayPeriodically();

    std::vector<SoundData> _soundDatas;
    SoundData _periodicSound;
    float _periodicSoundsAfterStartDelay = 0;
};

/// Does nothing for a node that has no voice.
void PlaySoundOf(const Node& node, SoundType soundType);

} // namespace mt
