/*
 * Cycles through a playlist, one track after the other. `Play` loads the list and chooses the
 * first index; after that `OnFrame` notices when the track's handle turns false, counts the
 * silence and begins the next. An empty track list means there is nothing to play.
 */
#include "engine/audio/PlaylistPlayer.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/base/Resources.h"
#include "engine/platform/Clock.h"

namespace mt {
namespace {

std::string PathOf(std::string_view playlist) { return fmt::format("Playlists/{}", playlist); }

} // namespace

void Playlist::Declare(Fields& fields) {
    fields.Required(MT_FIELD(tracks));
    fields.Check(!tracks.empty(), "tracks", "a playlist needs a track");
    fields.Optional(MT_FIELD(shuffle));
    fields.Optional(MT_FIELD(pause));
    fields.Optional(MT_FIELD(fade));
}

void PlaylistPlayer::Declare(Fields& fields) {
    if (fields.Optional("playlist", _name))
        fields.Check(Resources::Exists(PathOf(_name)), "playlist", "there is no such playlist");
}

void PlaylistPlayer::Expose(Operations& operations) {
    operations.Add("Play", &PlaylistPlayer::Play);
    operations.Add("Stop", &PlaylistPlayer::Stop);
}

void PlaylistPlayer::Play(std::string_view name) {
    // Loading can throw, so it comes before any change: a bad name leaves the present music
    // playing.
    auto playlist = Parse<Playlist>(Resources::LoadJson(PathOf(name)));
    // Must precede the swap, since the old track goes out with the old playlist's fade.
    FadeOut();
    // `OnEnable` passes a view of `_name` itself, hence the separate copy.
    _name = std::string(name);
    _playlist = std::move(playlist);
    // Only the start is random. With three tracks and a start at 2, the order is 2, 0, 1.
    _next = _playlist.shuffle ? Random(uint64_t(Clock::UnixMilliseconds())).Next() % _playlist.tracks.size() : 0;
    if (IsLive()) BeginNextTrack();
}

void PlaylistPlayer::Stop() {
    FadeOut();
    _name.clear();
    _playlist = {};
}

void PlaylistPlayer::OnEnable() {
    if (!_name.empty()) Play(_name);
}

void PlaylistPlayer::OnFrame() {
    if (_playlist.tracks.empty() || _track) return;
    // The next track is made during the silence before it.
    if (_silence == 0) Audio::Prepare(_playlist.tracks[_next]->name);
    _silence += Time::UnscaledDelta();
    if (_silence >= _playlist.pause) BeginNextTrack();
}

void PlaylistPlayer::FadeOut() {
    if (_track) _track->Stop(_playlist.fade);
}

void PlaylistPlayer::BeginNextTrack() {
    const SoundPtr track = _playlist.tracks[_next];
    _next = (_next + 1) % _playlist.tracks.size();
    _silence = 0;
    // In a longer list a looping voice would never end, and the next track would never come.
    _track = Mixer::Get().Start(track, {.node = Owner(),
                                        .loop = track->loop && _playlist.tracks.size() == 1,
                                        .isMusic = true,
                                        .isReserved = true,
                                        .fadeIn = _playlist.fade});
}

} // namespace mt
