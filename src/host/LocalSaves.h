#pragma once

#include <filesystem>
#include <functional>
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
    /// Throws when the game cannot be played from the state.
    using Check = std::function<void(const Bytes& state)>;

    /// Takes what the server holds, and gives the newest state that can be made of it and passes the check: one that a
    /// delta leads to, or else the server's. A delta that cannot be read, applied or played from is kept aside as
    /// "NAME.damaged", and `SetAside` names it; one that leads from another state is only passed over.
    Bytes Load(Bytes serverState, const Check& check = {});
    /// The deltas that the last `Load` found damaged, where they are now.
    const std::vector<std::filesystem::path>& SetAside() const { return _setAside; }
    /// Whether a delta on the disk leads from anything but a new game, or cannot be read: a game was played here.
    bool HoldsAGame() const;
    /// Moves every delta aside as "NAME.old", and takes an empty state from the server. Gives where they went.
    std::vector<std::filesystem::path> GiveUpOldDeltas();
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
    /// Nothing when there is no such file; throws when it is damaged.
    static std::optional<SaveDeltaStruct> SaveDelta(const std::filesystem::path& file);
    static std::vector<std::filesystem::path> DeltaFiles();
    /// Renames the file to the first free "NAME.SUFFIX", "NAME.SUFFIX.2" and so on.
    static std::filesystem::path KeepAside(const std::filesystem::path& file, std::string_view suffix);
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
    std::vector<std::filesystem::path> _setAside;
};

} // namespace mt
