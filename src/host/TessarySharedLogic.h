#pragma once

#include "core/logic/SharedLogicCore.h"
#include "engine/scene/Singleton.h"
#include "host/LocalSaves.h"
#include "host/NetworkManager.h"

namespace mt {

/// Owns the game that is being played and its line to the server: loads it at start-up, and saves it. There is no timed
/// save and no resend; each `Save` stores the state on the device, and uploads it if it can.
class TessarySharedLogic : public SingletonTrellact<TessarySharedLogic> {
public:
    static constexpr int TimeToShowWarningWirhoutInternet = 20;
    /// How long a step of the start-up, or of a switch of accounts, may go unanswered by a server that is connected,
    /// counted from where the steps last got further. It is less than the time after which a missing server is told,
    /// so that a server that drops the link in the middle is told as soon.
    static constexpr int64_t LongestSilenceMilliseconds = 15'000;
    /// An upload that the server leaves unanswered for so long is taken for lost, so that the next save goes up.
    static constexpr int64_t LongestUploadMilliseconds = 30'000;
    /// The preference that is 1 when the next start is to sign in. A switch of accounts changes it once it is settled.
    static constexpr std::string_view IsSocialConnected = "UsingSocialFlag";

    Signal<> OnSlInitialized;

    /// Whether the game is loaded. The scene reaches it through "host/Game.h".
    bool IsInitialized() const { return _game != nullptr; }
    /// How far the start-up has got, as the key of a text; or why it stopped.
    const std::string& StartUpStatus() const { return _startUpStatus; }
    /// Whether the server has been out of reach for so long that the player is to be told.
    bool IsLongWithoutServer() const { return _secondsWithoutServer > TimeToShowWarningWirhoutInternet; }
    ServerConnectionState GetConnectionState() const;
    bool IsKeyRefused() const { return _network && _network->IsKeyRefused(); }

    void Save();
    /// Saves nothing more until `ResumeSaving`: while a switch of accounts is being settled.
    void HoldSaving() { _canSave = false; }
    void ResumeSaving() { _canSave = true; }
    bool CanSave() const { return _canSave; }
    /// Asks the player, replaces the server's state with a new game, and quits.
    void DeleteSave();

    /// After a sign-in or a sign-out: fetches the other account's state and, if there is one, lets the player choose.
    void ProceedSocialConnection();
    void ProceedSocialSignOut();

    /// Handles replies until none is awaited, for at most so much real time.
    void AwaitServer(std::chrono::milliseconds limit);

private:
    /// Takes the checked save map that the server holds; empty when it has none.
    using OnLoaded = std::function<void(const Bytes&)>;

    void OnAwake() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnReleaseResource() override;
    void Poll();
    /// While the game is being loaded, takes the server's answers as they come until then.
    void AwaitStartUpReplies(std::chrono::steady_clock::time_point until);
    void OnErrorStatus(ResponseStatus status);
    void OnCommandFail(std::string_view error);
    /// Saving stays off for the life of this host. Before the game is loaded, the start-up ends too.
    void Halt();

    Routine Connect();
    void TryConnectGP();
    void SendSynchTime(bool isLastTry);
    void SynchTime(const CmdResponse& reply);
    void RegisterAndLoad(OnLoaded onLoaded);
    /// A step of the start-up or of an account switch. `onSuccess` runs only when the step can go on.
    void Request(CommandsCodes command, Bytes data, CommandProcessor::Callback onSuccess);
    void CheckHash(ByteView stored, const OnLoaded& onLoaded);
    void InitializeWithSave(const Bytes& serverState);
    /// The server holds nothing, and the device shows that a game was played here.
    void AskBeforeStartingAgain();
    void StartAgain();
    /// Ends the step that the server has left unanswered for too long.
    void WatchSilence();

    /// Tells the player when saves stop fitting.
    bool FitsOnServer();
    /// Whether the upload in progress has waited too long for its answer, and is now given up.
    bool GiveUpOverdueUpload();
    void Upload();
    void OnUploadAnswered(const Bytes& state, ResponseStatus status);
    void SendNewGame();
    void SwitchAccount(bool connectionToGP);
    void CompareVersions(const Bytes& otherState, bool connectionToGP);
    void KeepDeviceState(const Bytes& otherState, bool connectionToGP);

    /// Null until it is loaded.
    std::shared_ptr<SharedLogicCore> _game;
    std::string _startUpStatus;
    /// While the game is not loaded yet.
    float _secondsWithoutServer = 0;
    /// By the real clock, which goes on when frames are slow.
    std::optional<int64_t> _lastFrameTime;
    /// A step of the start-up or of a switch has been asked and not answered.
    bool _awaitingStep = false;
    /// How long the steps have waited, while connected, since they last got further than ever.
    int64_t _silentMilliseconds = 0;
    std::optional<std::chrono::steady_clock::time_point> _lastSilenceCheck;
    /// Since the steps were last begun, and at most in this start-up or switch.
    int _stepsAnswered = 0;
    int _mostStepsAnswered = 0;
    /// The device had a token before this start-up: the server has known it.
    bool _heldToken = false;
    bool _canSave = true;
    std::unique_ptr<NetworkManager> _network;
    std::unique_ptr<NetworkManager> _droppedNetwork;
    LocalSaves _localSaves;
    /// Of the last upload that the server acknowledged in this run.
    std::optional<int32_t> _lastSendedHash;
    bool _saveInProgress = false;
    /// When the upload in progress was sent, by `Clock`, and the time that its reply answers to.
    int64_t _uploadSentAt = 0;
    int64_t _uploadTime = 0;
    /// Whether the last save reached the disk.
    bool _savesOnDisk = true;
    /// Whether the server took the last upload that it answered.
    bool _uploadsTaken = true;
    /// Whether the last save was small enough for the server to give back.
    bool _fitsOnServer = true;
    bool _needUpdate = false;
    bool _halted = false;
};

} // namespace mt
