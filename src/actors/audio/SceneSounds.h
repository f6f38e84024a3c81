#pragma once

#include "actors/audio/IslandObjectSoundController.h"

namespace mt {

/// The island's music, which ends with its scene.
class IslandPlaylistController : public Component {
public:
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(_playListName)); }

private:
    void OnStart() override;

    std::string _playListName = "Ambient";
};

/// Footsteps, for as long as the player's body really moves.
class PlayerStepsSound : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_soundData)); }

private:
    void OnFrame() override;

    SoundData _soundData;
};

/// Sounds for content to set off, each on a node of its own that goes when it has played.
class SoundStorage : public Component {
public:
    void Declare(Fields& fields) override;
    void Expose(Operations& operations) override;

    void PlaySound() { Play(_audioClip); }
    void Play(std::string_view sound);

private:
    std::string _audioClip;
    /// It comes from the node's place, rather than from everywhere.
    bool _isStereo = false;
};

} // namespace mt
