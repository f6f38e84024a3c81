#include "actors/audio/IslandObjectSoundController.h"

#include "engine/audio/Audio.h"
#include "engine/base/Random.h"

namespace mt {

void SoundData::Declare(Fields& fields) {
    fields.Required("_type", Type);
    fields.Required("_name", Name);
    fields.Optional("_minDelay", MinDelay);
    fields.Optional("_maxDelay", MaxDelay);
    fields.Optional("_playOnTransform", PlayOnTransform);
}

void IslandObjectSoundController::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_soundDatas));
    fields.Optional(MT_FIELD(_periodicSound));
    fields.Optional(MT_FIELD(_periodicSoundsAfterStartDelay));
}

void IslandObjectSoundController::PlaySingle(SoundType soundType) {
    for (const SoundData& sound : _soundDatas) {
        if (sound.Type != soundType || !sound.CanPlay()) continue;
        if (sound.PlayOnTransform)
            Audio::PlayOn(sound.Name, Owner());
        else
            Audio::PlayAt(sound.Name, Owner().Position());
    }
}

void IslandObjectSoundController::OnStart() {
    if (_periodicSound.CanPlay()) Start(PlayPeriodically());
}

void IslandObjectSoundController::OnDisable() {
    StopRoutines();
    Audio::StopAll(Owner());
}

Routine IslandObjectSoundController::PlayPeriodically() {
    co_await Seconds(_periodicSoundsAfterStartDelay);
    while (true) {
        co_await Seconds(Random::Shared().Range(_periodicSound.MinDelay, _periodicSound.MaxDelay));
        Audio::PlayOn(_periodicSound.Name, Owner());
    }
}

void PlaySoundOf(const Node& node, SoundType soundType) {
    if (const auto voice = node.Get<IslandObjectSoundController>()) voice->PlaySingle(soundType);
}

} // namespace mt
