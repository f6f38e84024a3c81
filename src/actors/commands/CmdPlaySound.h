#pragma once

#include "actors/commands/Command.h"
#include "engine/audio/AudioSource.h"

namespace mt {

/// A sound on a node of its own, which goes when the command is undone.
class CmdPlaySound : public TrellactCommand {
public:
    /// `isStereo` places the sound in the world. With `autoDestroy` it undoes itself when it has played.
    static CmdPlaySound& Get(Vec3 soundPos, SoundPtr audioClip, bool oneShot, bool loop, bool autoDestroy,
                             bool isStereo);

    void Execute() override;
    void Undo() override { Owner().Destroy(); }
    void UndoAfterPlayEnds() { Owner().DestroyAfter(_audioSource->clip->length); }

private:
    Ref<AudioSource> _audioSource;
    bool _oneShot = false;
    bool _autoDestroy = false;
};

} // namespace mt
