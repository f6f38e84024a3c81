/*
 * Keeps a connection to the game server and brings each reply back to the callback of its request.
 * Init begins to connect; from then on PollEvents has to be called regularly, since retries, state
 * changes and callbacks all happen inside it. Handle acts on each event of the link, and Receive
 * decodes messages for CommandProcessor, which finds the callback by the request's time. That time
 * is the only key, so Send makes sure that it never repeats.
 */
#include "host/NetworkManager.h"

#include "core/SharedTime.h"
#include "core/serialization/Serializer.h"
#include "engine/base/Fields.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "host/TokenManager.h"
#include "services/BuildSettings.h"

namespace mt {
namespace {

constexpr size_t ShortestReply = 5;
// Counted in the ticks of SharedTime, to which it is added.
constexpr int64_t RejectionPause = 5000;

} // namespace

void CommandProcessor::AddCallBack(const CmdRequest& request, Callback callback) {
    if (!_callbacks.try_emplace(request.Time, Pending{request.Command, std::move(callback)}).second)
        throw Error("a request is already waiting under the time {}", request.Time);
}

void CommandProcessor::Process(const CmdResponse& response) {
    // Taken out of the map before it runs, so the callback is free to send or abandon requests.
    auto pending = _callbacks.extract(response.Time);
    // Comes before the check for a waiting request, so an error status is announced even when its
    // request was abandoned.
    if (response.Status != ResponseStatus::Success) CheckDefaultErrors(response);
    if (!pending) throw Error("Recieve unhandled message");
    pending.mapped().callback(response);
}

void CommandProcessor::CheckDefaultErrors(const CmdResponse& response) {
    Log::Error("error in {}  {}", NameOf(response.Command), NameOf(response.Status));
    OnErrorStatus.RaiseGuarded(response.Status);
}

void CommandProcessor::Flush() {
    // The map is emptied first, so a request added by one of these callbacks is not answered along
    // with the old ones.
    for (const auto& [time, pending] : std::exchange(_callbacks, {})) {
        const CmdResponse lost{.Time = time, .Command = pending.command, .Status = ResponseStatus::NetworkError};
        Guarded([&callback = pending.callback, &lost] { callback(lost); });
    }
}

std::optional<Endpoint> NetworkManager::ReadServerConfig() {
    const auto bytes = Files::Read(DataFolder::Path() / "serverconfig.json");
    if (!bytes) return std::nullopt;
    const Json config = Json::Parse(AsText(*bytes), "serverconfig.json");
    const Json& written = config["port"];
    // The port may be a number or a text, 7000 or "7000"; text is parsed once more to get the
    // number.
    const auto port =
        Parse<uint16_t>(written.IsText() ? Json::Parse(written.AsText(), "serverconfig.json, port") : written);
    if (port == 0) written.Fail("out of range");
    return Endpoint{config["ip"].AsText(), port};
}

bool NetworkManager::FitsInALoadAnswer(size_t savedBytes) {
    // By the server's own measure, so that what goes up is what it keeps.
    return savedBytes + LoadAnswerRoom <= MaxMessageSize;
}

NetworkManager::NetworkManager() : _link({.key = ConnectData(BuildSettings::Get().connectionKey)}) {}

void NetworkManager::Init() {
    Endpoint endpoint = *DefaultEndpoint;
    try {
        endpoint = ReadServerConfig().value_or(endpoint);
    } catch (const Error& error) {
        // A bad file is no reason to stop: endpoint still holds the default.
        Log::Error("Failed to deserialize serverconfig.json {}", error.what());
    }
    _retryTime.reset();
    _state = ServerConnectionState::InProgress;
    _link.Connect(std::move(endpoint));
}

int64_t NetworkManager::Send(CommandsCodes command, Bytes data, CommandProcessor::Callback callback) {
    if (!IsConnected()) throw Error("Try to send while not connected");
    // Strictly rising even if the clock stands still or goes back: two requests at tick 100 get
    // 100 and 101.
    _lastRequestTime = std::max(SharedTime::GetTicks(), _lastRequestTime + 1);
    const CmdRequest request{
        .Time = _lastRequestTime, .Token = TokenManager::Token(), .Command = command, .Data = std::move(data)};
    _link.Send(Serializer::Serialize(request));
    // Adding the callback after sending loses no reply, because replies are read only in
    // PollEvents.
    Commands.AddCallBack(request, std::move(callback));
    return request.Time;
}

// Only the first poll waits; the exchange leaves zero for the others, which just empty the queue.
void NetworkManager::PollEvents(std::chrono::milliseconds wait) {
    if (_retryTime && SharedTime::GetTicks() >= *_retryTime) Init();
    while (const auto event = _link.Poll(std::exchange(wait, {}))) Handle(*event);
}

void NetworkManager::Handle(const Link::Event& event) {
    switch (event.kind) {
        case Link::Event::Kind::Connected:
            Log::Info("SuccesfullConnected");
            _state = ServerConnectionState::Connected;
            _keyRefused = false;
            break;
        case Link::Event::Kind::Disconnected:
            Log::Warning("OnPeerDisconnected {}", event.reason);
            // Set before the callbacks run, so that a Send from one of them throws instead of
            // using the lost link.
            _state = ServerConnectionState::Disconnected;
            Commands.Flush();
            OnDisconnected.RaiseGuarded(event.reason);
            _keyRefused = event.reason == Link::Rejected;
            // A server that has turned us away would only do so again at once.
            _retryTime = SharedTime::GetTicks() + RejectionPause;
            // Init clears the retry time just set, so the pause holds only after Rejected or Busy.
            if (event.reason != Link::Rejected && event.reason != Link::Busy) Init();
            break;
        case Link::Event::Kind::Message: Receive(event.message); break;
        case Link::Event::Kind::StrayDatagram:
            Log::Warning("A datagram from somewhere other than the server was ignored");
            OnReceiveUnconnected.RaiseGuarded();
            break;
    }
}

void NetworkManager::Receive(ByteView message) {
    if (message.size() < ShortestReply) return;
    try {
        Commands.Process(Serializer::Deserialize<CmdResponse>(message));
    } catch (const std::exception& error) {
        // Exceptions from a reply's callback end here too, so the remaining events are still
        // handled.
        Log::Error("{}", error.what());
        OnCommandFail.RaiseGuarded(error.what());
    }
}

} // namespace mt
