#include "actors/commands/CmdPlaySound.h"

namespace mt {

CmdPlaySound& CmdPlaySound::Get(Vec3 soundPos, SoundPtr audioClip, bool oneShot, bool loop, bool autoDestroy,
                                bool isStereo) {
    Node& node = Node::Create("SoundPlayer");
    node.SetPosition(soundPos);
    auto& command = node.Add<CmdPlaySound>();
    command._oneShot = oneShot;
    command._autoDestroy = autoDestroy;
    command._audioSource = node.Add<AudioSource>([&](AudioSource& source) {
        source.clip = std::move(audioClip);
        source.loop = loop;
        source.spatialBlend = isStereo ? 1 : 0;
    });
    return command;
}

void CmdPlaySound::Execute() {
    if (_oneShot)
        _audioSource->PlayOnce(_audioSource->clip);
    else
        _audioSource->Play();
    if (_autoDestroy) UndoAfterPlayEnds();
}

} // namespace mt
