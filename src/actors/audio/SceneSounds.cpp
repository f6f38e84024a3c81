#include "actors/audio/SceneSounds.h"

#include "actors/commands/CmdPlaySound.h"
#include "actors/player/FirstPersonControl.h"
#include "engine/audio/Audio.h"
#include "engine/audio/PlaylistPlayer.h"

namespace mt {
namespace {

/// Slower than this is leaning on a wall, or settling on a slope.
constexpr float SlowestWalk = 0.3f;

} // namespace

void IslandPlaylistController::OnStart() { Owner().GetOrAdd<PlaylistPlayer>().Play(_playListName); }

void PlayerStepsSound::OnFrame() {
    if (Owner().Require<FirstPersonControl>().GroundSpeed() < SlowestWalk)
        Audio::Stop(_soundData.Name, Owner());
    else if (!Audio::IsPlaying(_soundData.Name, Owner()))
        Audio::PlayOn(_soundData.Name, Owner());
}

void SoundStorage::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_audioClip));
    fields.Optional(MT_FIELD(_isStereo));
}

void SoundStorage::Expose(Operations& operations) {
    operations.Add("PlaySound", &SoundStorage::PlaySound);
    operations.Add("Play", &SoundStorage::Play);
}

void SoundStorage::Play(std::string_view sound) {
    CmdPlaySound::Get(Owner().Position(), SoundRecipe::Load(sound), true, false, true, _isStereo).Execute();
}

} // namespace mt
