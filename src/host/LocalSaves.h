#pragma once

#include <filesystem>
#include <map>

#include "core/patch/SaveDeltaStruct.h"

namespace mt {

/// Keeps progress that the server has not acknowledged, so that the next start finds the last saved state whatever the
/// server turns out to hold. "localData.d" leads there from the state that the server is known to hold; beside it lies
/// one such delta from each upload that may or may not have arrived.
///
/// Failures of the disk are logged, and leave the files as they were.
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
    struct Upload {
        Bytes state;
        /// How often it was sent and not refused.
        int inDoubt = 0;
    };

    static std::filesystem::path MainFile();
    static std::filesystem::path FileFor(ByteView upload);
    static std::optional<SaveDeltaStruct> SaveDelta(const std::filesystem::path& file);
    static bool CreateNewDelta(const std::filesystem::path& file, ByteView oldState, ByteView newState);
    bool WriteDeltas();
    void DeleteStaleDeltas() const;

    Bytes _lastSendedData;
    Bytes _lastSaved;
    std::map<std::filesystem::path, Upload> _unacknowledged;
};

} // namespace mt
