#pragma once

namespace mt {

void RegisterAudioComponents();

} // namespace mt
