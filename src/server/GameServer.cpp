#include "server/GameServer.h"

#include "core/HashHelper.h"
#include "core/SharedTime.h"
#include "core/protocol/SaveRecords.h"
#include "core/serialization/Serializer.h"
#include "engine/base/Log.h"

namespace mt {
namespace {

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
      _listener(_settings.endpoint, ConnectData(_settings.key), [this](ByteView message) { return Answer(message); }) {}

std::optional<Bytes> GameServer::Answer(ByteView message) {
    const auto request = TryDecode<CmdRequest>(message);
    if (!request) return std::nullopt;
    const Serve serve = [&] { return Respond(*request); };
    const auto response = _settings.interfere ? _settings.interfere(*request, serve) : serve();
    return response ? std::optional(Serializer::Serialize(*response)) : std::nullopt;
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
