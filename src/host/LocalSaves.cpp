/*
 * Stores progress as binary deltas that lead from states the server may hold to the newest one.
 * _lastSendedData is where the main delta starts, _lastSaved is where all of them end, and
 * _unacknowledged holds the uploads still in doubt, each with its own file. Load sets the first
 * two and so comes before any saving. After that, saves move the end, while news from the server
 * moves the start or settles the doubts. Every delta is written through CreateNewDelta, which uses
 * a prepared source when there is one.
 */
#include "host/LocalSaves.h"

#include <algorithm>

#include "core/HashHelper.h"
#include "core/patch/BinaryPatchUtility.h"
#include "core/serialization/Serializer.h"
#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "rules/save/ConcreteSLCreater.h"
#include "rules/save/SavesMigrationModule.h"

namespace mt {

namespace fs = std::filesystem;

fs::path LocalSaves::MainFile() { return DataFolder::Path() / "localData.d"; }

// The name carries the hash of the upload, so that Load can find the delta for whatever state the
// server gives it. The cast keeps a negative hash free of a minus sign: -1 becomes "ffffffff".
fs::path LocalSaves::FileFor(ByteView upload) {
    return DataFolder::Path() /
           fmt::format("localData-{:08x}.d", static_cast<uint32_t>(HashHelper::ComputeHash(upload)));
}

Bytes LocalSaves::Load(Bytes serverState, const Check& check) {
    _lastSaved = _lastSendedData = std::move(serverState);
    _setAside.clear();
    Prepare(_lastSendedData);
    // The main delta fits when the server still holds the state last known to be there; the other
    // fits when an upload in doubt did arrive.
    for (const fs::path& file : {MainFile(), FileFor(_lastSendedData)}) {
        try {
            const auto delta = SaveDelta(file);
            if (!delta || !delta->AppliesTo(_lastSendedData)) continue;
            Bytes patched = BinaryPatchUtility::Apply(_lastSendedData, delta->Data);
            if (!ConcreteSLCreater::CheckIsCorrect(patched)) throw Error("Patch is invalid");
            if (check) check(patched);
            Log::Info("Patch succesfull aplied");
            // Only the end moves. _lastSendedData stays the server's state, since the next delta
            // must start from there.
            return _lastSaved = std::move(patched);
        } catch (const DeprecatedClientExcepton&) {
            // Made by a newer version of the game, which can go on from it.
            throw;
        } catch (const std::exception& error) {
            Log::Error("Failed to apply batch {}: {}", file.filename().string(), error.what());
            Guarded([&] { _setAside.push_back(KeepAside(file, "damaged")); });
        }
    }
    return _lastSaved;
}

bool LocalSaves::HoldsAGame() const {
    // A new game starts from an empty state, so its deltas carry the hash of no bytes.
    const int32_t newGame = HashHelper::ComputeHash(ByteView());
    return std::ranges::any_of(DeltaFiles(), [&](const fs::path& file) {
        try {
            const auto delta = SaveDelta(file);
            return delta && delta->HashAppliedTo != newGame;
        } catch (const std::exception&) {
            return true;
        }
    });
}

std::vector<fs::path> LocalSaves::GiveUpOldDeltas() {
    std::vector<fs::path> aside;
    // A rename that fails throws from here, before the states below are cleared.
    for (const fs::path& file : DeltaFiles()) aside.push_back(KeepAside(file, "old"));
    _lastSaved = _lastSendedData = {};
    _unacknowledged.clear();
    Prepare(_lastSendedData);
    return aside;
}

bool LocalSaves::Save(Bytes state) {
    // Kept even if the writing fails, so that the next attempt starts from the newest state.
    _lastSaved = std::move(state);
    return WriteDeltas();
}

void LocalSaves::OnUploading(const Bytes& state) {
    // The server is known to hold this state already, so sending it again leaves nothing in doubt.
    if (state == _lastSendedData) return;
    Upload& upload = _unacknowledged[FileFor(state)];
    // A new entry starts at 0, so the first upload makes it 1, and sending the same state again
    // makes it 2.
    upload = {state, upload.inDoubt + 1};
    Prepare(state);
    // An upload that is itself the newest state needs no delta yet; the next save writes one if it
    // is still in doubt.
    if (state != _lastSaved) CreateNewDelta(FileFor(state), state, _lastSaved);
}

void LocalSaves::OnAcknowledged(Bytes state) {
    // The files lead to the newest state from this one already: through its own delta, or by being that state. They
    // are brought round to it at the next save, so that hearing the answer costs no patch and no wait for the disk.
    _lastSendedData = std::move(state);
    _unacknowledged.clear();
}

void LocalSaves::TakeServerState(Bytes state) {
    _lastSendedData = std::move(state);
    _unacknowledged.clear();
    // _lastSaved is left alone: the deltas now lead from the server's new state to the progress
    // made here.
    Prepare(_lastSendedData);
    WriteDeltas();
}

void LocalSaves::OnRefused(const Bytes& state) {
    const auto upload = _unacknowledged.find(FileFor(state));
    // Sent twice and refused once, the count goes from 2 to 1 and the entry stays. At 0 it goes,
    // and its file is deleted after the next successful write of the main delta.
    if (upload != _unacknowledged.end() && --upload->second.inDoubt == 0) _unacknowledged.erase(upload);
}

void LocalSaves::StartAfresh(Bytes serverState) {
    _lastSaved = _lastSendedData = std::move(serverState);
    _unacknowledged.clear();
    Prepare(_lastSendedData);
    // DeleteStaleDeltas spares the main file, so it has to be removed here.
    Guarded([] { Files::Remove(MainFile()); });
    DeleteStaleDeltas();
}

bool LocalSaves::WriteDeltas() {
    // A failure among these is logged but does not change the result, which tells of the main file
    // alone.
    for (const auto& [file, upload] : _unacknowledged) CreateNewDelta(file, upload.state, _lastSaved);
    // Until the main file is safe, one of the others may be the only way to the newest state.
    if (!CreateNewDelta(MainFile(), _lastSendedData, _lastSaved)) return false;
    DeleteStaleDeltas();
    DropUnusedSources();
    return true;
}

void LocalSaves::Prepare(const Bytes& state) {
    // Compared by content, so a state that is sent again is not sorted again.
    if (std::ranges::none_of(_sources, [&](const auto& source) { return source->state == state; }))
        _sources.push_back(std::make_unique<Source>(state));
}

const PatchSource* LocalSaves::ReadySource(ByteView state) {
    for (const auto& source : _sources) {
        if (!std::ranges::equal(source->state, state)) continue;
        // Take is called only once the worker has finished, so a save does not wait for the
        // sorting. Without a ready source the caller patches from the plain bytes. The pointer
        // given back stays good while _sources grows, because each source has its own allocation,
        // but not after DropUnusedSources erases it.
        if (!source->ready && !source->sorting.IsRunning()) {
            try {
                source->ready.emplace(source->sorting.Take());
            } catch (const PatchError&) {
                // The patch that is made directly instead tells why.
            }
        }
        return source->ready ? &*source->ready : nullptr;
    }
    return nullptr;
}

void LocalSaves::DropUnusedSources() {
    // One that is still sorting goes later, so that letting it go never waits for it.
    std::erase_if(_sources, [this](const auto& source) {
        return source->state != _lastSendedData &&
               std::ranges::none_of(_unacknowledged,
                                    [&](const auto& upload) { return upload.second.state == source->state; }) &&
               !source->sorting.IsRunning();
    });
}

void LocalSaves::DeleteStaleDeltas() const {
    // Only deltas: those kept aside stay for the player.
    Guarded([this] {
        for (const fs::path& file : DeltaFiles())
            if (file != MainFile() && !_unacknowledged.contains(file)) Files::Remove(file);
    });
}

std::optional<SaveDeltaStruct> LocalSaves::SaveDelta(const fs::path& file) {
    const auto stored = Files::Read(file);
    if (!stored) return std::nullopt;
    return SaveDeltaStruct::Decode(*stored);
}

std::vector<fs::path> LocalSaves::DeltaFiles() {
    std::vector<fs::path> files;
    Guarded([&] {
        for (const fs::path& file : std::vector<fs::path>(fs::directory_iterator(DataFolder::Path()), {})) {
            const std::string name = file.filename().string();
            // Files kept aside end in ".damaged", ".old" or a number, so they do not match and are
            // neither loaded nor deleted.
            if (name == "localData.d" || (name.starts_with("localData-") && name.ends_with(".d")))
                files.push_back(file);
        }
    });
    // A directory is listed in no particular order.
    std::ranges::sort(files);
    return files;
}

fs::path LocalSaves::KeepAside(const fs::path& file, std::string_view suffix) {
    fs::path aside = fs::path(file) += fmt::format(".{}", suffix);
    // On some platforms a rename replaces an existing target, so a free name is sought first: with
    // "localData.d.old" taken, the next is "localData.d.old.2".
    for (int n = 2; fs::exists(aside); ++n) aside = fs::path(file) += fmt::format(".{}.{}", suffix, n);
    fs::rename(file, aside);
    Log::Warning("{} is kept aside as {}", file.string(), aside.string());
    return aside;
}

bool LocalSaves::CreateNewDelta(const fs::path& file, ByteView oldState, ByteView newState) {
    try {
        const PatchSource* ready = ReadySource(oldState);
        Files::Replace(file, Serializer::Serialize(ready ? SaveDeltaStruct::Between(*ready, newState)
                                                         : SaveDeltaStruct::Between(oldState, newState)));
        return true;
    } catch (const std::exception& error) {
        Log::Error("Failed to create locla patch to save {}", error.what());
        return false;
    }
}

} // namespace mt
