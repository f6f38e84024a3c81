#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "core/patch/BinaryPatchUtility.h"
#include "core/patch/SaveDeltaStruct.h"
#include "engine/base/Worker.h"

namespace mt {

/// Keeps progress that the server has not acknowledged, so that the next start finds the last saved state whatever the
/// server turns out to hold. "localData.d" leads there from the state that the server is known to hold; beside it lies
/// one such delta from each upload that may or may not have arrived.
///
/// Failures of the disk are logged, and leave the files as they were.
///
/// A state that deltas will be made from, the server's or one on its way there, is made ready to patch from on a thread
/// of its own as soon as it is known; a save that comes before it is ready patches from it directly.
class LocalSaves {
public:
    /// Takes what the server holds, and gives the newest state that can be made of it.
    Bytes Load(Bytes serverState);
    /// Whether the state is on the disk.
    bool Save(Bytes state);

    void OnUploading(const Bytes& state);
    /// The server holds this upload, and no other. Writes nothing: the next save makes its deltas from this state.
    void OnAcknowledged(Bytes state);
    /// The server holds this state, which did not come from here: the deltas lead from it at once.
    void TakeServerState(Bytes state);
    /// The server has certainly not stored it this time; an earlier upload of the same state stays in doubt.
    void OnRefused(const Bytes& state);

    /// Gives this game up: deletes every delta, and takes what the server holds.
    void StartAfresh(Bytes serverState);

private:
    /// A state being made ready to patch from.
    struct Source {
        explicit Source(const Bytes& state)
            : state(state),
              sorting([copy = state](const std::stop_token&) mutable { return PatchSource(std::move(copy)); }) {}

        Bytes state;
        Worker<PatchSource> sorting;
        std::optional<PatchSource> ready;
    };

    struct Upload {
        Bytes state;
        /// How often it was sent and not refused.
        int inDoubt = 0;
    };

    static std::filesystem::path MainFile();
    static std::filesystem::path FileFor(ByteView upload);
    static std::optional<SaveDeltaStruct> SaveDelta(const std::filesystem::path& file);
    bool CreateNewDelta(const std::filesystem::path& file, ByteView oldState, ByteView newState);
    bool WriteDeltas();
    void Prepare(const Bytes& state);
    /// Nothing while it is still being made ready.
    const PatchSource* ReadySource(ByteView state);
    /// Lets go of the sources that no delta will start from.
    void DropUnusedSources();
    void DeleteStaleDeltas() const;

    Bytes _lastSendedData;
    Bytes _lastSaved;
    std::map<std::filesystem::path, Upload> _unacknowledged;
    std::vector<std::unique_ptr<Source>> _sources;
};

} // namespace mt
