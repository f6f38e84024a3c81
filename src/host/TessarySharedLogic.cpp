#include "host/TessarySharedLogic.h"

#include "core/HashHelper.h"
#include "core/SharedTime.h"
#include "core/serialization/Serializer.h"
#include "engine/desktop/MainLoop.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "host/Game.h"
#include "host/HostPorts.h"
#include "host/ServerDialogs.h"
#include "host/TokenManager.h"
#include "rules/save/ConcreteSLCreater.h"
#include "rules/save/SavesMigrationModule.h"
#include "services/localization/GameLocalization.h"
#include "services/platform/SocialManager.h"
#include "services/settings/SettingsController.h"

namespace mt {

// The host's life and the start-up. Saving is in TessarySharedLogicSaving.cpp.

void TessarySharedLogic::OnAwake() {
    Time::SetScale(1);
    Ports::Dialogs->WatchStartUp(*this);
    SettingsController::onApplying->Add(this, &TessarySharedLogic::Save);
    try {
        _network = std::make_unique<NetworkManager>();
        _network->Commands.OnErrorStatus.Add(this, &TessarySharedLogic::OnErrorStatus);
        _network->OnCommandFail.Add(this, &TessarySharedLogic::OnCommandFail);
        MainLoop::WhilePaused().Add(this, &TessarySharedLogic::Poll);
        MainLoop::BetweenFrames().Add(this, &TessarySharedLogic::AwaitStartUpReplies);
    } catch (const NetworkError&) {
        Log::Error("Failed to initialize network");
        _secondsWithoutServer = 1000;
    }
}

void TessarySharedLogic::OnStart() {
    _heldToken = !TokenManager::Token().empty();
    *SharedTime::UnsyncTimeDetect = [host = Ref(this)] {
        if (host) host->Halt();
        ShowQuitDialog("time_bug_title", "time_bug_description");
    };
    if (const std::string& trouble = *NetworkManager::Unreachable; !trouble.empty()) {
        Halt();
        return ShowServerInteractionError(trouble);
    }
    if (!_network) return;
    _network->Init();
    Start(Connect());
}

void TessarySharedLogic::OnFrame() {
    _droppedNetwork.reset();
    const int64_t now = Clock::MonotonicMilliseconds();
    const int64_t elapsed = now - _lastFrameTime.value_or(now);
    _lastFrameTime = now;
    if (_network && !std::exchange(_needUpdate, !_needUpdate)) Poll();
    // A poll can halt the start-up, which lets the client go.
    if (!_network) return;
    if (!_network->IsConnected()) {
        _secondsWithoutServer += static_cast<float>(elapsed) / 1000;
    } else {
        Time::SetScale(1);
        _secondsWithoutServer = 0;
    }
    WatchSilence();
}

void TessarySharedLogic::WatchSilence() {
    // By the wall clock, as the link keeps it: a test that drives the game's clock still waits for real answers.
    const auto now = std::chrono::steady_clock::now();
    const auto elapsed = now - _lastSilenceCheck.value_or(now);
    _lastSilenceCheck = now;
    if (!_awaitingStep || _halted) return;
    // A large answer over a slow line comes in parts for a while: the server is answering.
    constexpr auto Answering = std::chrono::seconds(2);
    if (now - _network->LastPartArrival() < Answering) return;
    _silentMilliseconds += std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    if (_silentMilliseconds <= LongestSilenceMilliseconds) return;
    // Polls come every second frame: after a long frame the answer may be waiting to be handled.
    const int answered = _stepsAnswered;
    Poll();
    if (!_network || _halted || !_awaitingStep || _stepsAnswered != answered) return;
    Log::Error("The server has left a step unanswered for {} ms", _silentMilliseconds);
    Halt();
    ShowServerInteractionError({}, "server_silent_detail");
}

void TessarySharedLogic::OnReleaseResource() {
    if (_game) _game->Close();
}

void TessarySharedLogic::Poll() {
    if (_network) _network->PollEvents();
}

void TessarySharedLogic::AwaitServer(std::chrono::milliseconds limit) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + limit;
    while (_network && _network->Commands.IsWaiting() && steady_clock::now() < deadline) _network->PollEvents(5ms);
}

void TessarySharedLogic::AwaitStartUpReplies(std::chrono::steady_clock::time_point until) {
    using namespace std::chrono;
    // The start-up waits on nothing but the server, so it goes as fast as the server answers: each answer is taken as
    // it comes, while the frame waits for its turn, and the next step asks at once. A frame's poll alone would cost
    // each step two frames. In play the client is polled every second frame.
    while (_network && !_halted && !IsInitialized()) {
        const auto left = duration_cast<milliseconds>(until - steady_clock::now());
        if (left <= 0ms || (_network->IsConnected() && !_network->Commands.IsWaiting())) return;
        _network->PollEvents(left);
    }
}

ServerConnectionState TessarySharedLogic::GetConnectionState() const {
    return _network ? _network->GetConnectionState() : ServerConnectionState::Disconnected;
}

void TessarySharedLogic::OnErrorStatus(ResponseStatus status) {
    if (status == ResponseStatus::BadToken) TokenManager::SetToken({});
    if (ShowDialogForStatus(status)) Halt();
}

void TessarySharedLogic::OnCommandFail(std::string_view error) {
    // A reply that could not be read, or a step that threw, leaves the start-up waiting for ever.
    if (_halted || IsInitialized()) return;
    Halt();
    ShowServerInteractionError(error);
}

void TessarySharedLogic::Halt() {
    _halted = true;
    _canSave = false;
    if (IsInitialized()) return;
    // A start-up that has stopped asks nothing more of the server, and the notice of its absence would cover the
    // dialog that says why. This may run inside the client's own poll, so the client goes at the next frame; a
    // second halt in the same poll must not free the client that is still polling.
    if (_network) _droppedNetwork = std::move(_network);
    _secondsWithoutServer = 0;
}

Routine TessarySharedLogic::Connect() {
    _startUpStatus = "loading_connecting_key";
    _stepsAnswered = 0;
    while (!_halted && !_network->IsConnected()) co_await NextFrame();
    if (_halted) co_return;
    Log::Info("Server Connected ");
    if (Preferences::GetInt(IsSocialConnected) == 1 && !SocialManager::ISocial().IsAuthenticated())
        TryConnectGP();
    else
        SendSynchTime(false);
}

void TessarySharedLogic::TryConnectGP() {
    SocialManager::ISocial().Authenticate([host = Ref(this)](bool signedIn) {
        if (!host) return;
        if (signedIn) return host->SendSynchTime(false);
        // The dialog that asked for this attempt may still be sliding away.
        Ports::Dialogs->CloseCurrent();
        Ports::Dialogs->Show(
            Localize("gp_failed_title"), Localize("gp_failed_desc"), Localize("repeat"),
            [host] { host->TryConnectGP(); }, Localize("skip"), [host] { host->SendSynchTime(false); });
    });
}

void TessarySharedLogic::Request(CommandsCodes command, Bytes data, CommandProcessor::Callback onSuccess) {
    const auto onReply = [this, command, onSuccess = std::move(onSuccess)](const CmdResponse& reply) {
        if (_halted || !IsAlive()) return;
        _awaitingStep = false;
        // A link that drops every time in the same step, as under an answer too large for it, must not reset the
        // wait by going round again.
        if (reply.Status != ResponseStatus::NetworkError && ++_stepsAnswered > _mostStepsAnswered) {
            _mostStepsAnswered = _stepsAnswered;
            _silentMilliseconds = 0;
        }
        // Only a lost link gives this status. From a server that is still there it is one that the client does not
        // know, and to ask again would only bring it back at once.
        const bool linkLost =
            reply.Status == ResponseStatus::NetworkError && GetConnectionState() != ServerConnectionState::Connected;
        const bool nothingStored = command == CommandsCodes::LoadData && reply.Status == ResponseStatus::NoSaveData;
        const bool noTime = command == CommandsCodes::DateTimeSync && !linkLost;
        if (reply.Status == ResponseStatus::Success) {
            onSuccess(reply);
        } else if (nothingStored || noTime) {
            onSuccess({.Time = reply.Time});
        } else if (linkLost && !IsInitialized()) {
            // The step is still owed: a link that drops each time it is asked, and comes back, is as silent as a
            // server that never answers, and the absence of a server is never told while it keeps coming back.
            _awaitingStep = true;
            Start(Connect());
        } else {
            Halt();
            ShowServerInteractionError(NameOf(reply.Status));
        }
    };
    if (GetConnectionState() == ServerConnectionState::Connected) {
        _network->Send(command, std::move(data), onReply);
        _awaitingStep = true;
    } else
        onReply({.Status = ResponseStatus::NetworkError});
}

void TessarySharedLogic::SendSynchTime(bool isLastTry) {
    Log::Info("{}", isLastTry ? "Syncing time [last]" : "Syncing time");
    _startUpStatus = "loading_time_key";
    Request(CommandsCodes::DateTimeSync, {}, [this, isLastTry](const CmdResponse& reply) {
        if (reply.Data.size() >= sizeof(int64_t)) return SynchTime(reply);
        if (!isLastTry) return SendSynchTime(true);
        Halt();
        ShowServerInteractionError();
    });
}

void TessarySharedLogic::SynchTime(const CmdResponse& reply) {
    Log::Info("Time synced");
    SharedTime::SyncTime(reply.Data, reply.Time);
    Log::Info("Network Registration");
    _startUpStatus = "loading_player_key";
    const OnLoaded initialize = [this](const Bytes& state) { InitializeWithSave(state); };
    // An account is only asked for by a device that has a token, so a device without one goes round twice.
    const OnLoaded RecreateToken = [this, initialize](const Bytes&) { RegisterAndLoad(initialize); };
    RegisterAndLoad(TokenManager::Token().empty() ? RecreateToken : initialize);
}

void TessarySharedLogic::RegisterAndLoad(OnLoaded onLoaded) {
    Log::Info("StartRegistration");
    _canSave = false;
    CmdRegistrationData who;
    try {
        who.UserGuid = Device::Id();
    } catch (const Error& error) {
        Halt();
        return ShowServerInteractionError(error.what());
    }
    if (const ISocialNetwork& social = SocialManager::ISocial();
        social.IsAuthenticated() && !TokenManager::Token().empty())
        who.UserDataString = social.GetId();

    Request(CommandsCodes::Registration, Serializer::Serialize(who),
            [this, onLoaded = std::move(onLoaded)](const CmdResponse& registered) {
                if (registered.Data.empty()) {
                    Halt();
                    return ShowServerInteractionError();
                }
                Log::Info("Registration done , loading save");
                TokenManager::SetToken(std::string(AsText(registered.Data)));
                Request(CommandsCodes::LoadData, {},
                        [this, onLoaded](const CmdResponse& loaded) { CheckHash(loaded.Data, onLoaded); });
            });
}

void TessarySharedLogic::CheckHash(ByteView stored, const OnLoaded& onLoaded) {
    Log::Info("check hash for data of lenght {}", stored.size());
    if (stored.empty()) return onLoaded({});
    const auto fail = [this](std::string_view reason, std::string_view shown) {
        Halt();
        ShowServerInteractionError(shown);
        Log::Info("Server load data hash check failed : {}", reason);
    };
    StructSaveData save;
    try {
        save = Serializer::Deserialize<StructSaveData>(stored);
    } catch (const SerializationError& error) {
        return fail(error.what(), error.what());
    }
    if (HashHelper::ComputeHash(save.DataByteArray) != save.DataHash) return fail("bad hash", {});
    onLoaded(save.DataByteArray);
}

void TessarySharedLogic::InitializeWithSave(const Bytes& serverState) {
    Log::Info("Initializing logic with save length {}", serverState.size());
    std::shared_ptr<SharedLogicCore> game;
    try {
        const Bytes state = _localSaves.Load(
            serverState, [&game](const Bytes& patched) { game = ConcreteSLCreater::CreateNewSharedLogic(patched); });
        _startUpStatus = state == serverState ? "loading_save_key" : "loading_local_key";
        // Nothing stored is not taken for a new player where this device has played: a server that has lost the game,
        // or this device's id, would have its progress written over.
        if (state.empty() && (_heldToken || _localSaves.HoldsAGame())) return AskBeforeStartingAgain();
        if (!game)
            game = state.empty() ? ConcreteSLCreater::CreateNewSharedLogic()
                                 : ConcreteSLCreater::CreateNewSharedLogic(state);
    } catch (const std::exception& error) {
        _startUpStatus = "loading_failed_key";
        Halt();
        if (dynamic_cast<const DeprecatedClientExcepton*>(&error))
            ShowDeprecatedClientDialog();
        else
            ShowServerInteractionError(error.what());
        throw;
    }
    _game = std::move(game);
    SetCurrentGame(_game);
    _canSave = true;
    if (!_localSaves.SetAside().empty()) TellDeltasSetAside(_localSaves.SetAside());
    OnSlInitialized.RaiseGuarded();
    // The loading scene goes on with the game at once, not on the next beat of its frames.
    Frame::Hurry();
}

void TessarySharedLogic::AskBeforeStartingAgain() {
    Log::Warning("The server holds no game for this device, which has played one");
    _startUpStatus = "loading_player_key";
    AskToStartAgain(DataFolder::Path().string(), [host = Ref(this)] {
        if (host) host->StartAgain();
    });
}

void TessarySharedLogic::StartAgain() {
    try {
        for (const auto& file : _localSaves.GiveUpOldDeltas()) Log::Info("Kept aside: {}", file.string());
    } catch (const std::exception& error) {
        Log::Error("The old deltas cannot be moved aside: {}", error.what());
        Halt();
        return ShowServerInteractionError(error.what());
    }
    _heldToken = false;
    InitializeWithSave({});
}

} // namespace mt
