#include "server/GameServer.h"

#include "core/HashHelper.h"
#include "core/SharedTime.h"
#include "core/protocol/SaveRecords.h"
#include "core/serialization/Serializer.h"
#include "engine/base/Log.h"

namespace mt {
namespace {

/// Enough to keep the disk busy, few enough that a burst of requests of one kind leaves room for the others.
constexpr size_t LargestBatch = 64;

template <class T>
std::optional<T> TryDecode(ByteView bytes) {
    try {
        return Serializer::Deserialize<T>(bytes);
    } catch (const SerializationError&) {
        return std::nullopt;
    }
}

} // namespace

GameServer::GameServer(Settings settings)
    : _settings(std::move(settings)),
      _lock(_settings.folder, "server.lock"),
      _store(_settings.folder / "server.db"),
      _rate(_settings.requestsPerSecond),
      _worker([this](const std::stop_token& stop) { Work(stop); }),
      _listener({.endpoint = _settings.endpoint,
                 .key = ConnectData(_settings.key),
                 .connectionsPerAddress = _settings.connectionsPerAddress,
                 .idleTime = _settings.idleTime,
                 .onRejected = [this](std::string_view address,
                                      std::string_view why) { TurnedAway(std::string(address), why); }},
                [this](ByteView message, LinkListener::Sender sender) { Answer(message, std::move(sender)); }) {}

GameServer::~GameServer() {
    // What was asked before is answered while the listener can still send; what comes after waits in vain.
    _worker.request_stop();
    _worker.join();
}

void GameServer::Answer(ByteView message, LinkListener::Sender sender) {
    const bool allowed = _rate.Allow(sender.address, std::chrono::steady_clock::now());
    auto request = TryDecode<CmdRequest>(message);
    if (!request) return;
    if (!allowed)
        return Busy(*request, sender, fmt::format("it asked more than {} times a second", _settings.requestsPerSecond));
    std::unique_lock lock(_mutex);
    if (const std::string refusal = Refusal(sender.address, message.size()); !refusal.empty()) {
        lock.unlock();
        return Busy(*request, sender, refusal);
    }
    _jobs.push_back({std::move(*request), std::move(sender), message.size()});
    _arrived.notify_one();
}

std::string GameServer::Refusal(const std::string& address, size_t size) {
    if (_backlogBytes + size > _settings.backlogBytes) return "the disk is behind";
    int& waiting = _backlogOf[address];
    if (waiting >= _settings.requestsPerSecond)
        return fmt::format("{} of its requests already wait for the disk", waiting);
    ++waiting;
    _backlogBytes += size;
    return {};
}

void GameServer::Done(const std::vector<Job>& batch) {
    const std::scoped_lock lock(_mutex);
    for (const Job& job : batch) {
        _backlogBytes -= job.size;
        const auto found = _backlogOf.find(job.sender.address);
        if (--found->second == 0) _backlogOf.erase(found);
    }
}

void GameServer::Busy(const CmdRequest& request, const LinkListener::Sender& sender, std::string_view why) {
    TurnedAway(sender.address, why);
    const CmdResponse busy{.Time = request.Time, .Command = request.Command, .Status = ResponseStatus::ServerIsBusy};
    sender.reply(Serializer::Serialize(busy));
}

void GameServer::TurnedAway(const std::string& address, std::string_view why) {
    const auto untold = _notices.Due(address, std::chrono::steady_clock::now());
    if (!untold) return;
    Log::Warning("Turned away {}: {}{}", address, why,
                 *untold > 0 ? fmt::format(" (and {} more times in the last minute)", *untold) : "");
}

void GameServer::Work(const std::stop_token& stop) {
    for (;;) {
        std::vector<Job> batch;
        {
            std::unique_lock lock(_mutex);
            _arrived.wait(lock, stop, [this] { return !_jobs.empty(); });
            if (_jobs.empty()) return;
            const auto end = _jobs.begin() + static_cast<ptrdiff_t>(std::min(_jobs.size(), LargestBatch));
            batch.assign(std::make_move_iterator(_jobs.begin()), std::make_move_iterator(end));
            _jobs.erase(_jobs.begin(), end);
        }
        Handle(batch);
        Done(batch);
    }
}

void GameServer::Handle(std::vector<Job>& jobs) {
    if (_settings.interfere) {
        for (const Job& job : jobs) {
            const GameServer::Serve serve = [&] { return Respond(job.request); };
            if (const auto response = _settings.interfere(job.request, serve)) Reply(job, *response);
        }
        return;
    }
    // One transaction for the whole batch, so that one disk sync stands for every save in it.
    std::vector<CmdResponse> responses;
    const auto begin = [this] { Guarded([this] { _store.Begin(); }); };
    const auto failAll = [&responses] {
        for (CmdResponse& response : responses)
            response = {.Time = response.Time, .Command = response.Command, .Status = ResponseStatus::ServerError};
    };
    begin();
    for (const Job& job : jobs) {
        const bool inTransaction = _store.InTransaction();
        responses.push_back(Respond(job.request));
        if (inTransaction && !_store.InTransaction()) {
            // A failure has undone the transaction, and with it the changes that came before in this batch.
            failAll();
            begin();
        }
    }
    try {
        if (_store.InTransaction()) _store.Commit();
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        failAll();
    }
    for (size_t i = 0; i < jobs.size(); ++i) Reply(jobs[i], responses[i]);
}

void GameServer::Reply(const Job& job, const CmdResponse& response) {
    job.sender.reply(Serializer::Serialize(response));
}

CmdResponse GameServer::Respond(const CmdRequest& request) {
    Outcome outcome{ResponseStatus::ServerError};
    Guarded([&] { outcome = Perform(request); });
    return {.Time = request.Time,
            .Token = std::move(outcome.token),
            .Command = request.Command,
            .Status = outcome.status,
            .Data = std::move(outcome.data)};
}

GameServer::Outcome GameServer::Perform(const CmdRequest& request) {
    if (request.Version != ProtocolVersion) return {ResponseStatus::BadVersion};
    switch (request.Command) {
        case CommandsCodes::DateTimeSync:
            // The clock is for anyone, but only a session it knows is named back.
            return {.data = SharedTime::MakeSyncData(Now()),
                    .token = _store.PlayerOf(request.Token) ? request.Token : std::string()};
        case CommandsCodes::Registration: return Register(request.Data);
        case CommandsCodes::SaveData:
        case CommandsCodes::LoadData: break;
        default: return {ResponseStatus::BadCommand};
    }
    const auto player = _store.PlayerOf(request.Token);
    if (!player) return {ResponseStatus::BadToken};
    Outcome outcome = request.Command == CommandsCodes::SaveData ? Save(*player, request.Data)
                                                                 : Outcome{.data = _store.LoadSave(*player)};
    outcome.token = request.Token;
    return outcome;
}

int64_t GameServer::Now() {
    // Saves are full of timestamps, so the time must not go back with the machine's calendar.
    const int64_t calendar = SharedTime::GetTimestamp(/*synced=*/false);
    _lead = std::max(_lead, _store.LatestSaveTime() - calendar);
    return calendar + _lead;
}

GameServer::Outcome GameServer::Register(ByteView data) {
    const auto who = TryDecode<CmdRegistrationData>(data);
    if (!who || who->UserDataType != 1 || who->UserGuid.empty()) return {ResponseStatus::BadUserData};
    const std::string token = who->UserDataString.empty()
                                  ? _store.Register(PlayerStore::Identity::Device, who->UserGuid)
                                  : _store.Register(PlayerStore::Identity::Account, who->UserDataString);
    return {.data = ToBytes(AsBytes(token)), .token = token};
}

GameServer::Outcome GameServer::Save(PlayerStore::PlayerId player, ByteView data) {
    const auto save = TryDecode<StructSaveData>(data);
    if (!save || HashHelper::ComputeHash(save->DataByteArray) != save->DataHash) return {ResponseStatus::BadSaveData};
    _store.StoreSave(player, data, Now());
    return {};
}

} // namespace mt
