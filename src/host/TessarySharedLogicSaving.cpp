/*
 * Stores the running game on the device and uploads it, one ordinary upload at a time, and settles
 * deletion and account switches. `Save` writes to disk first and then decides whether to send; the
 * reply reaches `OnUploadAnswered`, which updates `_lastSendedHash` and `_localSaves`. A switch
 * loads the other account's state with saving off, then either reloads into it or keeps the
 * device's game and turns saving on again. `_canSave` and `_halted` gate every `Save`.
 */
#include "core/HashHelper.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "host/HostPorts.h"
#include "host/ServerDialogs.h"
#include "host/TessarySharedLogic.h"
#include "host/TokenManager.h"
#include "rules/save/ConcreteSLCreater.h"
#include "services/localization/GameLocalization.h"

namespace mt {
namespace {

// This bounds one wait; `OnQuit` can wait twice, so about 3 seconds in all.
constexpr std::chrono::milliseconds PatienceAtQuit(1500);

/// Whether the server may have stored an upload although it did not say so.
bool LeavesDoubt(ResponseStatus status) {
    // `ServerError` is also a refusal in `OnUploadAnswered`: the player is told, yet the upload is
    // still treated as possibly stored.
    return status == ResponseStatus::NetworkError || status == ResponseStatus::ServerError;
}

/// Decides whose game the next start loads.
void RememberSignedIn(bool signedIn) {
    Preferences::SetInt(TessarySharedLogic::IsSocialConnected, signedIn);
    Preferences::Save();
}

} // namespace

void TessarySharedLogic::OnPause(bool paused) {
    if (paused) Save();
}

void TessarySharedLogic::OnQuit() {
    // With an earlier upload still out, the first `Save` normally reaches only the disk. Once that
    // upload is answered, the second `Save` can send the final state; if it is not, a second try
    // would be blocked as well.
    const bool wasBusy = _saveInProgress;
    Save();
    AwaitServer(PatienceAtQuit);
    if (!wasBusy || _saveInProgress) return;
    Save();
    AwaitServer(PatienceAtQuit);
}

void TessarySharedLogic::Save() {
    if (!_canSave || _halted || !IsInitialized()) return;
    // The disk write, the hash and the upload below all read the serialized state, so it is
    // refreshed first.
    _game->UpdateSerializedState();
    const bool onDisk = _localSaves.Save(_game->SerializedState());
    // Once for each time that the disk stops taking saves.
    if (!onDisk && _savesOnDisk) Ports::Dialogs->Notify(Localize("save_failed_notice"));
    _savesOnDisk = onDisk;
    // A state skipped here is not queued; it is on the device if the disk took it, and a later
    // `Save` sends whatever is current then.
    if (_saveInProgress && !GiveUpOverdueUpload()) return;
    // `_network` is set here: `Halt` lets it go only before the game is loaded, and `_halted` has
    // then returned above.
    if (!_network->IsConnected())
        Log::Warning("Try to save without internet");
    else if (_game->SerializesHash() == _lastSendedHash)
        Log::Info("not need to send save nothing change..");
    else if (!FitsOnServer())
        Log::Warning("Not sent: the server could not give back a save of {} bytes", _game->SerialisedUserData().size());
    else
        Upload();
}

bool TessarySharedLogic::FitsOnServer() {
    const bool fits = NetworkManager::FitsInALoadAnswer(_game->SerialisedUserData().size());
    // As a save that the disk refuses: once for each time that saves stop getting through.
    if (!fits && _fitsOnServer) Ports::Dialogs->Notify(Localize("save_too_large_notice"));
    _fitsOnServer = fits;
    return fits;
}

bool TessarySharedLogic::GiveUpOverdueUpload() {
    const int64_t waited = Clock::MonotonicMilliseconds() - _uploadSentAt;
    // At exactly 30,000 ms the upload still counts as in progress; at 30,001 it is given up.
    if (waited <= LongestUploadMilliseconds) return false;
    // The server may hold it, so its delta stays until a later upload is answered.
    Log::Warning("The upload sent {} ms ago is taken for lost", waited);
    _network->Commands.Abandon(_uploadTime);
    _saveInProgress = false;
    // The server may now hold the lost upload. Were the old hash kept, a game back in that earlier
    // state would pass for unchanged and not be sent.
    _lastSendedHash.reset();
    return true;
}

void TessarySharedLogic::Upload() {
    const Bytes& state = _game->SerializedState();
    Log::Info("Sending save, length is {}", state.size());
    // The callback holds its own copy of `state`, since the game may be serialized again before
    // the reply comes.
    _uploadTime =
        _network->Send(CommandsCodes::SaveData, _game->SerialisedUserData(), [this, state](const CmdResponse& reply) {
            _saveInProgress = false;
            OnUploadAnswered(state, reply.Status);
        });
    _uploadSentAt = Clock::MonotonicMilliseconds();
    _saveInProgress = true;
    _localSaves.OnUploading(state);
}

void TessarySharedLogic::OnUploadAnswered(const Bytes& state, ResponseStatus status) {
    // Told once for each time that the server stops taking saves, as when the disk does.
    const bool refused = status == ResponseStatus::BadSaveData || status == ResponseStatus::ServerError ||
                         status == ResponseStatus::ServerIsBusy;
    // `ServerError` twice, `Success`, then `ServerIsBusy` gives two notices, at the first and the
    // last. A lost link gives none.
    if (refused && std::exchange(_uploadsTaken, false)) Ports::Dialogs->Notify(Localize("save_refused_notice"));
    if (status == ResponseStatus::Success) {
        _uploadsTaken = true;
        _lastSendedHash = HashHelper::ComputeHash(state);
        _localSaves.OnAcknowledged(state);
        Log::Info("Save done");
    } else if (LeavesDoubt(status)) {
        _lastSendedHash.reset();
    } else {
        // A plain refusal leaves `_lastSendedHash` alone, as the server still has what it last
        // acknowledged.
        _localSaves.OnRefused(state);
    }
}

void TessarySharedLogic::DeleteSave() {
    Log::Info("Deleting save");
    if (GetConnectionState() != ServerConnectionState::Connected) return;
    Ports::Dialogs->Show(
        Localize("delete_save_title"), Localize("delete_save_description"), Localize("yes_button_key"),
        [host = Ref(this)] { host->SendNewGame(); }, Localize("no_button_key"));
}

void TessarySharedLogic::SendNewGame() {
    const auto fresh = ConcreteSLCreater::CreateNewSharedLogic();
    const auto onReply = [this, state = fresh->SerializedState(), couldSave = _canSave](const CmdResponse& reply) {
        // Saving stays off on this path, so the `Save` in `OnQuit` cannot put the old game back
        // over the new one.
        if (reply.Status == ResponseStatus::Success) {
            TokenManager::Reset();
            _localSaves.StartAfresh(state);
            return Frame::RequestQuit();
        }
        _localSaves.OnUploading(state);
        OnUploadAnswered(state, reply.Status);
        // A halt has its own dialog and has ended saving; going on would close the one and undo
        // the other.
        if (_halted) return;
        _canSave = couldSave;
        Ports::Dialogs->CloseCurrent();
        Ports::Dialogs->Show(Localize("delete_save_title"), Localize("delete_save_failed_description"),
                             Localize("ok_key"));
    };
    // Must follow the making of `onReply`, which captures the earlier value to restore on failure.
    _canSave = false;
    if (_network && _network->IsConnected())
        _network->Send(CommandsCodes::SaveData, fresh->SerialisedUserData(), onReply);
    else
        onReply({.Status = ResponseStatus::NetworkError});
}

void TessarySharedLogic::ProceedSocialConnection() {
    Log::Info("Procceding social conntection in sl");
    SwitchAccount(true);
}

void TessarySharedLogic::ProceedSocialSignOut() {
    Log::Info("Procceding social conntection sing out");
    SwitchAccount(false);
}

void TessarySharedLogic::SwitchAccount(bool connectionToGP) {
    // Comes before `RegisterAndLoad`, which turns saving off and replaces the token.
    Save();
    // A first start without a token can count five answers, but a switch has only two. Measured
    // against the old maximum, its progress would never reset the silence.
    _stepsAnswered = _mostStepsAnswered = 0;
    _silentMilliseconds = 0;
    // Until the switch is settled, the game that is being played belongs to the side it came from.
    RememberSignedIn(!connectionToGP);
    RegisterAndLoad([this, connectionToGP](const Bytes& otherState) { CompareVersions(otherState, connectionToGP); });
}

void TessarySharedLogic::CompareVersions(const Bytes& otherState, bool connectionToGP) {
    Log::Info("Comparing versions");
    if (otherState.empty()) return KeepDeviceState(otherState, connectionToGP);
    try {
        // The other state is built before the player is asked, so one that cannot be read ends the
        // switch instead of being offered.
        const auto other = ConcreteSLCreater::CreateNewSharedLogic(otherState);
        const auto keep = [host = Ref(this), otherState, connectionToGP] {
            host->KeepDeviceState(otherState, connectionToGP);
        };
        const auto take = [host = Ref(this), otherState, connectionToGP] {
            // The state and the preference are settled before the reload, because the new start
            // reads them.
            host->_localSaves.StartAfresh(otherState);
            RememberSignedIn(connectionToGP);
            Ports::Scenes->FullReload();
        };
        Ports::Dialogs->ChooseSave(*_game, *other, connectionToGP, keep, take);
    } catch (const Error& error) {
        Halt();
        ShowServerInteractionError(error.what());
    }
}

void TessarySharedLogic::KeepDeviceState(const Bytes& otherState, bool connectionToGP) {
    _localSaves.TakeServerState(otherState);
    RememberSignedIn(connectionToGP);
    // The hash told of the account just left, so it is dropped to let even an unchanged game go up
    // to this one.
    _lastSendedHash.reset();
    // A halt may have come while the choice was open, and saving must then stay off.
    _canSave = !_halted;
    Save();
}

} // namespace mt
