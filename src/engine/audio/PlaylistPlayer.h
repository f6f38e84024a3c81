#pragma once

#include "engine/audio/SoundRecipe.h"
#include "engine/scene/Scene.h"

namespace mt {

class Voice;

/// A file in assets/Playlists.
struct Playlist {
    std::vector<SoundPtr> tracks;
    /// Begins at any track.
    bool shuffle = false;
    /// Seconds of silence between tracks.
    float pause = 0;
    /// Seconds in which a track comes in, and goes when it is stopped.
    float fade = 1;

    void Declare(Fields& fields);
};

/// Plays a playlist round and round at the music volume, and fades it out when disabled or destroyed.
class PlaylistPlayer : public Component {
public:
    void Declare(Fields& fields) override;
    void Expose(Operations& operations) override;

    /// Switches to "Playlists/" + name at once. Throws `ContentError` when there is none.
    void Play(std::string_view name);
    void Stop();

private:
    void OnEnable() override;
    void OnDisable() override { FadeOut(); }
    void OnFrame() override;
    void FadeOut();
    void BeginNextTrack();

    std::string _name;
    Playlist _playlist;
    size_t _next = 0;
    Ref<Voice> _track;
    float _silence = 0;
};

} // namespace mt
