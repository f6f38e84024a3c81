#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "core/HashHelper.h"
#include "engine/base/Bytes.h"

namespace mt {

inline constexpr int16_t ProtocolVersion = 5;
inline constexpr uint16_t DefaultServerPort = 8092;
/// The setting's default. The key tells games apart; it protects nothing.
inline constexpr const char* DefaultConnectionKey = "marrowtide";

/// What a client gives when it connects.
inline uint32_t ConnectData(std::string_view key) { return static_cast<uint32_t>(HashHelper::ComputeHash(key)); }

enum class CommandsCodes : uint8_t { DeleteSave = 0, DateTimeSync = 1, Registration = 2, SaveData = 3, LoadData = 4 };

enum class ResponseStatus : uint8_t {
    Success = 0,
    BadCommand = 1,
    BadVersion = 2,
    BadToken = 3,
    BadUserData = 4,
    BadSaveData = 5,
    NoSaveData = 6,
    OtherGameStarted = 8,
    BadNewToken = 12,
    ServerError = 13,
    BadAdminToken = 14,
    ServerIsBusy = 15,
    ReceiptInProcess = 16,
    /// Never sent: the client gives it to requests that were pending when the link was lost.
    NetworkError = 255,
};

struct CmdRequest {
    /// The device's monotonic milliseconds. The reply echoes them, which is how it finds its request.
    int64_t Time = 0;
    std::string Token;
    int16_t Version = ProtocolVersion;
    CommandsCodes Command{};
    Bytes Data;

    auto Serialized() { return std::tie(Time, Token, Version, Command, Data); }
};

struct CmdResponse {
    int64_t Time = 0;
    std::string Token;
    int16_t Version = ProtocolVersion;
    CommandsCodes Command{};
    ResponseStatus Status = ResponseStatus::Success;
    Bytes Data;

    auto Serialized() { return std::tie(Time, Token, Version, Command, Status, Data); }
};

/// What the answer to a load holds besides the save: its time, the token and the small fields, with room to spare. A
/// save is sent, and kept by the server, only if that answer would fit in one message of the link.
inline constexpr size_t LoadAnswerRoom = 512;

/// The payload of `CommandsCodes::Registration`.
struct CmdRegistrationData {
    uint8_t UserDataType = 1;
    /// The device's id.
    std::string UserGuid;
    /// The signed-in player's id, or empty.
    std::string UserDataString;

    auto Serialized() { return std::tie(UserDataType, UserGuid, UserDataString); }
};

/// One call of a rule module's command.
struct CommandData {
    int64_t PlayerId = 0;
    uint16_t CommandId = 0;
    int64_t CommandNumber = 0;
    /// An encoded array of the arguments.
    Bytes Params;

    auto Serialized() { return std::tie(PlayerId, CommandId, CommandNumber, Params); }
};

} // namespace mt
